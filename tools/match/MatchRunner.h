#pragma once
// CMatchRunner: plays the games of one kelpwick-match run and keeps the figures.
//
// Every seat is a computer player. After every move the runner checks the
// game's invariants (the game's own consistency check, then the rules: the
// player to move able to move unless the game is over, and a game that is over
// ended for one of the three reasons of the rules) and stops the run at the
// first break with a message that says what broke, in which game, after which
// move, and shows the board.
//
// Seeds: the run has one seed (given, or drawn from a random source); each
// game's seed follows from it and the game's number, and drives both the
// game's random set-up and the seeds of its searches (the game's seed, then
// one more for every move). The tree search of levels 4 and 8 stops at its
// node limit alone unless --clock is given. The same run seed therefore plays
// the same games, move for move.
//
// Reference seats (--seats dD) play the fixed-depth search of
// tools/match/ReferenceSearch.h; --opening-plies starts every game after
// random plies drawn from the game's seed alone. The tree search of levels 4
// and 8 is given the positions the game has left (opening plies included).
//
// Besides the wins per seat the summary gives the wins per level (a game is
// won by a level when the winner's seat has it), each level's think time
// per move (median and maximum) and, for the tree search, the positions it
// visited per move.

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/Game.h"
#include "tools/match/MatchOptions.h"

class CMatchRunner {
public:
    // `options.seeded` false: the run seed is drawn here from std::random_device.
    explicit CMatchRunner(const MatchOptions& options);

    // Plays every game: one line per game and the summary on `out`, set-up
    // errors and invariant breaks on `err`, progress on `err` when `progress`.
    // Exit status: 0 all well, 1 a set-up failed (unreadable or refused file),
    // 2 an invariant broke, 130 interrupted (RequestStop).
    int Run(std::FILE* out, std::FILE* err, bool progress);

    // Ends the run after the current move; safe to call from a signal handler.
    static void RequestStop();

    // What is wrong with `game`, or an empty string when every invariant holds.
    static std::string CheckInvariants(const CGame& game);

    // The seed of game `gameNumber` (from 1) of a run with seed `runSeed`.
    static std::uint32_t GameSeed(std::uint32_t runSeed, int gameNumber);

    std::uint32_t RunSeed() const { return m_runSeed; }

private:
    // --- one game -------------------------------------------------------------------
    bool SetUp(CGame& game, std::string& error);
    bool LoadFile(CGame& game, std::string& error) const;
    void SetUpBoard(CGame& game, std::uint8_t width, std::uint8_t height, std::uint8_t players,
                    int blockedPercent);
    // Plays to the end; false when an invariant broke (reported on `err`) or
    // the run was stopped (m_interrupted set).
    bool Play(CGame& game, int gameNumber, std::uint32_t gameSeed, std::FILE* out, std::FILE* err);
    void ShowProgress(int gameNumber, int moves, bool force);
    void ClearProgress();
    // Plays the --opening-plies random plies on the set-up game; false when
    // every opening drawn ended the game.
    bool PlayOpening(CGame& game, std::uint32_t gameSeed);
    // The reference depth of a seat (0: it plays its level's search).
    int ReferenceDepth(std::uint8_t flag) const;
    // The key of a seat's figures: its level byte, or kReferenceKey + D for
    // a reference seat of depth D; and the key as the summary names it.
    static constexpr int kReferenceKey = 1000;
    int SeatKey(const CGame& game, std::uint8_t flag) const;
    static std::string KeyName(int key);
    std::string Describe(const CGame& game) const;
    static std::string Picture(const CGame& game);

    MatchOptions m_options;
    std::uint32_t m_runSeed = 0;
    std::mt19937 m_rng;
    std::vector<std::uint8_t> m_fileBytes;  // the --load file, read once
    std::uint64_t m_openingHash = 0;        // the board after this game's opening plies
    std::vector<std::uint64_t> m_history;   // PositionKey of each position this game has left

    // --- progress and interruption ---------------------------------------------------
    std::FILE* m_progress = nullptr;  // standard error when it is a terminal
    double m_lastProgress = -1;
    bool m_progressShown = false;
    bool m_interrupted = false;
    int m_interruptedGame = 0;
    int m_interruptedMoves = 0;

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
    struct LevelFigures {
        int games = 0;  // finished games with a seat of this level
        int wins = 0;
        std::vector<double> moveSeconds;
        std::vector<std::uint64_t> moveNodes;  // the tree search's positions per move (levels 4, 8)
    };
    std::map<int, LevelFigures> m_levels;
    void PrintLevels(std::FILE* out);
};
