#pragma once
// CMatchRunner: plays the games of one kelpwick-match run and keeps the figures.
//
// Every seat is a computer player. After every move the runner checks the
// game's invariants (tables sized to the player count, every piece count equal
// to the board, the player to move seated and, unless the game is over, able to
// move; a game that is over has ended for one of the three reasons of the
// rules) and stops the run at the first break with a message that says what
// broke, in which game, after which move, and shows the board.

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "game/Game.h"
#include "tools/match/MatchOptions.h"

class CMatchRunner {
public:
    explicit CMatchRunner(const MatchOptions& options);

    // Plays every game, printing to `out`. Exit status: 0 all well, 1 a set-up
    // failed (unreadable or invalid file), 2 an invariant broke.
    int Run(std::FILE* out);

    // What is wrong with `game`, or an empty string when every invariant holds.
    static std::string CheckInvariants(const CGame& game);

private:
    // --- one game -------------------------------------------------------------------
    bool SetUp(CGame& game, std::string& error);
    bool LoadFile(CGame& game, std::string& error) const;
    void SetUpBoard(CGame& game, std::uint8_t width, std::uint8_t height, std::uint8_t players,
                    int blockedPercent);
    // Plays to the end; false when an invariant broke (reported on `out`).
    bool Play(CGame& game, int gameNumber, std::FILE* out);
    static std::string Describe(const CGame& game);
    static std::string Picture(const CGame& game);

    MatchOptions m_options;
    std::mt19937 m_rng;

    // --- figures ----------------------------------------------------------------------
    long long m_moves = 0;
    int m_finished = 0;
    int m_unfinished = 0;
    int m_ties = 0;
    int m_wins[4] = {0, 0, 0, 0};
    int m_longestGame = 0;
    double m_totalSeconds = 0;
    double m_slowestSeconds = 0;
    int m_slowestGame = 0;
    int m_slowestMove = 0;
    std::string m_slowestBoard;
    std::uint64_t m_signature = 1469598103934665603ull;  // FNV-1a over every final position
};
