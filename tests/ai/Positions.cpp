#include "tests/ai/Positions.h"

CGame GameFromPicture(const std::vector<std::string>& rows, std::uint8_t players, std::uint8_t current) {
    CGame game;
    const auto height = static_cast<std::uint8_t>(rows.size());
    const auto width = static_cast<std::uint8_t>(rows.empty() ? 0 : rows[0].size());
    game.Reset(width, height, players);
    for (std::uint8_t y = 1; y <= height; ++y) {
        for (std::uint8_t x = 1; x <= width; ++x) {
            const char c = rows[y - 1][x - 1];
            const std::uint8_t code = c == '#'                 ? CELL_BLOCKED
                                      : (c >= '1' && c <= '4') ? NumberToFlag(c - '0')
                                                               : CELL_EMPTY;
            game.EditCell(x, y, code);
        }
    }
    game.m_current = current;
    return game;
}

bool PlayRandomMove(CGame& game, std::mt19937& rng) {
    struct Move {
        std::uint8_t fx, fy, tx, ty;
    };
    std::vector<Move> moves;
    for (int x = 1; x <= game.m_width; ++x)
        for (int y = 1; y <= game.m_height; ++y) {
            if (game.GetCell(x, y) != game.m_current) continue;
            for (int tx = x - 2; tx <= x + 2; ++tx)
                for (int ty = y - 2; ty <= y + 2; ++ty)
                    if (game.IsLegalMove(x, y, tx, ty))
                        moves.push_back(
                            {std::uint8_t(x), std::uint8_t(y), std::uint8_t(tx), std::uint8_t(ty)});
        }
    if (moves.empty()) return false;
    const Move m = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
    return game.MakeMove(m.fx, m.fy, m.tx, m.ty) == 1;
}

CGame RandomPosition(std::mt19937& rng, const RandomPositionRecipe& recipe) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto width = static_cast<std::uint8_t>(pick(recipe.minSize, recipe.maxSize));
    const auto height = static_cast<std::uint8_t>(pick(recipe.minSize, recipe.maxSize));
    const auto players = static_cast<std::uint8_t>(pick(2, 4));
    CGame game;
    game.Reset(width, height, players);
    const int blockedPercent = pick(0, recipe.maxBlockedPercent);
    for (std::uint8_t x = 1; x <= width; ++x)
        for (std::uint8_t y = 1; y <= height; ++y)
            if (pick(0, 99) < blockedPercent) game.EditCell(x, y, CELL_BLOCKED);
    // The opening of the New Game command: the corners.
    game.EditCell(1, 1, CELL_P1);
    game.EditCell(width, 1, CELL_P2);
    game.EditCell(1, height, players == 2 ? CELL_P2 : CELL_P3);
    game.EditCell(width, height, players == 4 ? CELL_P4 : CELL_P1);
    // Random play; a few positions start with another player to move.
    const int moves = pick(0, recipe.maxMoves);
    for (int i = 0; i < moves && game.m_gameOver == 0; ++i) {
        CGame next = game;
        if (!PlayRandomMove(next, rng) || next.m_gameOver != 0) break;
        game = next;
    }
    return game;
}
