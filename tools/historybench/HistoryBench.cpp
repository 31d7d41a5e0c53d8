// The history of a game (game/GameHistory.h) on the largest board:
//   - its memory, measured from the allocator (mallinfo2), for the longest of
//     a set of seeded random four-player games on 32 x 32, and for a history
//     at its bound (GameHistory::kMaxSteps steps);
//   - the time of an Undo and a Redo of a move in the middle of that game
//     (one of each, together), and of taking the whole game back and
//     putting it back.
// Run: build/tools/kelpwick-historybench

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <random>

#include "game/Game.h"
#include "game/GameHistory.h"
#include "game/Opening.h"
#include "tools/common/Positions.h"
#include "tools/common/ToolSupport.h"

namespace {

constexpr const char* kUsage =
    "usage: kelpwick-historybench [Google Benchmark options]\n"
    "Prints the memory of the history of long 32 x 32 four-player games and of a history at its\n"
    "bound, then times one Undo and one Redo of a move, and a whole game taken back and put back.\n"
    "  --benchmark_filter=REGEX       run only the benchmarks whose name matches\n"
    "  --benchmark_repetitions=N      repeat each one N times and report mean and spread\n"
    "  --help, --version\n"
    "Exit status: 0 done, 1 an unrecognised option.\n";

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// A random four-player game on 32 x 32 played to its end, each move recorded.
CGame PlayLongGame(unsigned seed, GameHistory& history) {
    CGame game;
    game.Reset(32, 32, 4);
    PlaceOpeningPieces(game);
    std::mt19937 rng(seed);
    while (game.m_gameOver == 0) {
        const CGame before = game;
        if (!PlayRandomMove(game, rng)) break;
        history.RecordMove(before, game, 0, 0, 0, 0);
    }
    return game;
}

struct LongGame {
    unsigned seed = 0;
    std::size_t steps = 0;
};

LongGame FindLongestGame() {
    LongGame longest;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        GameHistory history;
        PlayLongGame(seed, history);
        if (history.UndoCount() > longest.steps) longest = LongGame{seed, history.UndoCount()};
    }
    return longest;
}

void DescribeMemory(const LongGame& longest) {
    {
        const std::size_t before = HeapInUse();
        auto* history = new GameHistory;
        PlayLongGame(longest.seed, *history);
        const std::size_t used = HeapInUse() - before;
        std::printf(
            "longest of 20 random 32 x 32 four-player games (seed %u): %zu moves, history %zu bytes "
            "(%.1f bytes a move)\n",
            longest.seed, history->UndoCount(), used, static_cast<double>(used) / history->UndoCount());
        delete history;
    }
    {
        // At the bound: two cells edited back and forth until the oldest steps go.
        const std::size_t before = HeapInUse();
        auto* history = new GameHistory;
        CGame game(7, 7, 2);
        for (std::size_t n = 0; n < GameHistory::kMaxSteps + 1000; ++n) {
            const CGame was = game;
            const auto x = static_cast<std::uint8_t>(1 + n % 2);
            game.EditCell(x, 1, game.GetCell(x, 1) == CELL_EMPTY ? CELL_BLOCKED : CELL_EMPTY);
            history->RecordEdit(was, game, x, 1);
        }
        const std::size_t used = HeapInUse() - before;
        std::printf("a history at its bound: %zu steps of %zu bytes, %zu bytes (%.2f MB)\n",
                    history->UndoCount(), sizeof(HistoryStep), used, used / 1048576.0);
        delete history;
    }
    std::fflush(stdout);
}

LongGame g_longest;

void BM_UndoAndRedoOneMove(benchmark::State& state) {
    GameHistory history;
    CGame game = PlayLongGame(g_longest.seed, history);
    for (std::size_t n = 0; n < history.UndoCount() / 2; ++n) history.Undo(game);
    for (auto _ : state) {
        history.Undo(game);
        history.Redo(game);
        benchmark::DoNotOptimize(game.m_current);
    }
    state.counters["moves"] = static_cast<double>(history.UndoCount() + history.RedoCount());
}
BENCHMARK(BM_UndoAndRedoOneMove);

void BM_WholeGameBackAndForth(benchmark::State& state) {
    GameHistory history;
    CGame game = PlayLongGame(g_longest.seed, history);
    const std::size_t steps = history.UndoCount();
    for (auto _ : state) {
        while (history.Undo(game)) {
        }
        while (history.Redo(game)) {
        }
        benchmark::DoNotOptimize(game.m_current);
    }
    state.counters["moves"] = static_cast<double>(steps);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 2 * steps));
}
BENCHMARK(BM_WholeGameBackAndForth)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (AnswerHelpOrVersion(argc, argv, "kelpwick-historybench", kUsage)) return 0;
    g_longest = FindLongestGame();
    DescribeMemory(g_longest);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
