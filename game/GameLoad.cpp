// Applying a game file to a live game, and reading a file with a hard limit.

#include "game/GameLoad.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "game/Game.h"
#include "game/GameFile.h"

void SettleGame(CGame& game) {
    game.RecountPieces();
    int playersWithPieces = 0;
    for (std::uint16_t count : game.m_pieceCounts)
        if (count > 0) ++playersWithPieces;
    bool anyCanMove = false;
    for (std::uint16_t n = 1; n <= game.m_playerCount; ++n)
        if (game.CanMove(NumberToFlag(n))) anyCanMove = true;
    if (!game.AnyCellHolds(CELL_EMPTY) || playersWithPieces < 2 || !anyCanMove) {
        game.m_gameOver = 1;
        return;
    }
    game.m_gameOver = 0;
    // Some player can move, so this stops within one round of the turn order.
    while (!game.CanMove(game.m_current))
        game.m_current = NextInTurnOrder(game.m_current, game.m_playerCount);
}

LoadResult ApplyGameFile(CGame& game, const std::uint8_t* data, std::size_t count) {
    if (count > MAX_GAME_FILE) return LoadResult::TooLarge;
    const CGame before = game;
    if (!ParseFileChunks(game, data, count)) {
        game = before;
        return LoadResult::Invalid;
    }
    SettleGame(game);
    assert(game.IsConsistent());
    return LoadResult::Loaded;
}

bool ReadGameFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    error.clear();
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    // A folder opens for reading on some systems and fails only at the first
    // read; say what it is before trying.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a folder, not a file";
        return false;
    }
    // The C library's files report failures through errno and never throw.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    bytes.resize(GAME_FILE_READ_LIMIT);
    std::size_t total = 0;
    // The length the file reports is never asked: a device or a pipe reports
    // none, and the limit alone bounds the read.
    while (total < bytes.size()) {
        const std::size_t got = std::fread(bytes.data() + total, 1, bytes.size() - total, file);
        if (got == 0) break;
        total += got;
    }
    const bool failed = std::ferror(file) != 0;
    const int readErrno = errno;
    std::fclose(file);
    if (failed) {
        error = std::strerror(readErrno);
        bytes.clear();
        return false;
    }
    bytes.resize(total);
    return true;
}
