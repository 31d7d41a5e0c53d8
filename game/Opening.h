#pragma once
// The positions a game starts from: the opening pieces of a new game and the
// game the main window opens with.

class CGame;

// Places the opening pieces on a game that has just been Reset, with EditCell,
// where W and H are the board's width and height:
//   player 1 at (1, 1), player 2 at (W, 1), and then
//   two players:   player 2 at (1, H), player 1 at (W, H);
//   three players: player 3 at (1, H), player 1 at (W, H);
//   four players:  player 3 at (1, H), player 4 at (W, H).
// Seats and the player to move are not touched.
void PlaceOpeningPieces(CGame& game);

// The start-up game: Reset(5, 5, 4), the four-player opening, players 2 and 3
// computer players of levels 1 and 2, players 1 and 4 human, player 1 to move.
void SetUpStartUpGame(CGame& game);
