// Applying a game file to a live game, and reading a file with a hard limit.

#include "game/GameLoad.h"

#include <cassert>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/Game.h"
#include "game/GameFile.h"

namespace {

// The end-of-game tests and the hand-over of the turn for a position that was
// loaded rather than reached by a move.
void SettleLoadedGame(CGame& game) {
    game.RecountPieces();
    int playersWithPieces = 0;
    for (std::uint16_t count : game.m_pieceCounts)
        if (count > 0) ++playersWithPieces;
    bool anyCanMove = false;
    for (std::uint16_t n = 1; n <= game.m_playerCount; ++n)
        if (game.CanMove(NumberToFlag(static_cast<std::uint8_t>(n)))) anyCanMove = true;
    if (!game.AnyCellHolds(CELL_EMPTY) || playersWithPieces < 2 || !anyCanMove) {
        game.m_gameOver = 1;
        return;
    }
    game.m_gameOver = 0;
    // Some player can move, so this loop stops within one turn cycle.
    std::uint8_t n = FlagToNumber(game.m_current);
    if (n < 1 || n > game.m_playerCount) n = 1;
    while (!game.CanMove(NumberToFlag(n))) n = static_cast<std::uint8_t>(n % game.m_playerCount + 1);
    game.m_current = NumberToFlag(n);
}

}  // namespace

LoadResult ApplyGameFile(CGame& game, const std::uint8_t* data, std::size_t count) {
    if (count > MAX_GAME_FILE) return LoadResult::TooLarge;
    const CGame before = game;
    if (!ParseFileChunks(game, data, count)) {
        game = before;
        return LoadResult::Invalid;
    }
    SettleLoadedGame(game);
    assert(game.IsConsistent());
    return LoadResult::Loaded;
}

bool ReadGameFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    bytes.resize(GAME_FILE_READ_LIMIT);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        error = std::strerror(errno);
        bytes.clear();
        return false;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}
