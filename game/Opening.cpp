// The opening pieces of a new game, and the start-up game.

#include "game/Opening.h"

#include "game/Game.h"

void PlaceOpeningPieces(CGame& game) {
    const std::uint8_t w = game.m_width;
    const std::uint8_t h = game.m_height;
    game.EditCell(1, 1, CELL_P1);
    game.EditCell(w, 1, CELL_P2);
    // The third and fourth corners follow the player count because EditCell refuses the pieces of
    // players 3 and 4 when they have no seat.
    switch (game.m_playerCount) {
        case 2:
            game.EditCell(1, h, CELL_P2);
            game.EditCell(w, h, CELL_P1);
            break;
        case 3:
            game.EditCell(1, h, CELL_P3);
            game.EditCell(w, h, CELL_P1);
            break;
        default:
            game.EditCell(1, h, CELL_P3);
            game.EditCell(w, h, CELL_P4);
            break;
    }
}

void SetUpStartUpGame(CGame& game) {
    // Reset comes first: it makes the four seats that the edits and SetPlayer calls below depend
    // on.
    game.Reset(5, 5, 4);
    PlaceOpeningPieces(game);
    game.SetPlayer(CELL_P2, PK_COMPUTER, 1);
    game.SetPlayer(CELL_P3, PK_COMPUTER, 2);
}
