// One computer move (MakeComputerMove) on three positions, at each level:
// levels 1 and 2 (the greedy and the lookahead profile) by the fast search and
// by the literal search of the tests, levels 4 and 8 (the tree search) as in
// play, stopped by their node limit or their wall-clock cap:
//   opening  the 7 x 7 two-player opening;
//   middle16 a 16 x 16 four-player middle game, about 40% of the cells taken;
//   middle32 a 32 x 32 four-player middle game, about 60% of the cells taken.
// The positions come from random play with fixed seeds, so every run measures
// the same moves. Beside them, the rules themselves: every line of legal moves
// to a fixed depth (perft), made and taken back on the bit-set board of the
// searches, and the same lines on copies of CGame; the counter "moves" is the
// moves made per second. And the tree search of "AI: Awesome" stopped by a
// node limit alone, today's beside the one it replaced (BaselineTreeSearch),
// on the same positions; the counter "nodes" is the positions it visits per
// second, "depth" the plies it finished; and the wall time the search takes
// to finish a fixed depth on 1, 2, 4 and 8 threads ("depth/").
// Run: build/tools/kelpwick-aibench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "ai/BitBoard.h"
#include "ai/SearchClock.h"
#include "ai/SkillProfiles.h"
#include "ai/TreeSearch.h"
#include "game/Game.h"
#include "game/Opening.h"
#include "tests/ai/LiteralSearch.h"
#include "tools/aibench/BaselineTreeSearch.h"
#include "tools/common/Positions.h"
#include "tools/common/ToolSupport.h"

namespace {

constexpr std::time_t kFixedTime = 1766361600;

std::time_t FixedClock() { return kFixedTime; }

constexpr const char* kUsage =
    "usage: kelpwick-aibench [Google Benchmark options]\n"
    "Times one computer move on three fixed positions at each level: levels 1 and 2 by the fast\n"
    "search and by the literal search of the tests, levels 4 and 8 by the tree search as in play.\n"
    "  --benchmark_filter=REGEX       run only the benchmarks whose name matches\n"
    "  --benchmark_repetitions=N      repeat each one N times and report mean and spread\n"
    "  --benchmark_format=json        machine-readable output\n"
    "  --help, --version\n"
    "Exit status: 0 done, 1 an unrecognised option.\n";

// The New Game opening.
CGame Opening(std::uint8_t width, std::uint8_t height, std::uint8_t players) {
    CGame game;
    game.Reset(width, height, players);
    PlaceOpeningPieces(game);
    return game;
}

// Random play from the opening until `filled` of the cells hold pieces, every
// player still in the game.
CGame MiddleGame(std::uint8_t size, double filled, unsigned seed) {
    for (;; ++seed) {
        std::mt19937 rng(seed);
        CGame game = Opening(size, size, 4);
        const unsigned target = static_cast<unsigned>(filled * size * size);
        while (game.m_gameOver == 0 && game.CountCells(CELL_EMPTY) > size * size - target)
            if (!PlayRandomMove(game, rng)) break;
        bool allIn = game.m_gameOver == 0;
        for (std::uint16_t n = 1; n <= 4; ++n) allIn = allIn && game.GetPieceCount(NumberToFlag(n)) > 0;
        if (allIn) return game;
    }
}

CGame WithSeats(CGame game, std::uint8_t level) {
    for (std::uint16_t n = 1; n <= game.m_playerCount; ++n)
        game.SetPlayer(NumberToFlag(n), PK_COMPUTER, level);
    return game;
}

const CGame& Position(int which) {
    static const CGame kPositions[] = {Opening(7, 7, 2), MiddleGame(16, 0.4, 16), MiddleGame(32, 0.6, 32)};
    return kPositions[which];
}

const char* const kPositionNames[] = {"opening7x7_2p", "middle16x16_4p", "middle32x32_4p"};

// Level 1: greedy profile; level 2: lookahead profile; 4 and 8: the tree search.
void FastMove(benchmark::State& state, int which, std::uint8_t level) {
    const CGame start = WithSeats(Position(which), level);
    // A fixed seed for the profiles; the tree search keeps the real clock, so
    // that its wall-clock cap applies as in play.
    const SearchClockFn previous = level <= 2 ? SetSearchClock(&FixedClock) : SetSearchClock(nullptr);
    for (auto _ : state) {
        CGame game = start;
        benchmark::DoNotOptimize(game.MakeComputerMove());
        benchmark::ClobberMemory();
    }
    SetSearchClock(previous);
}

void LiteralMove(benchmark::State& state, int which, std::uint8_t level) {
    const CGame start = WithSeats(Position(which), level);
    for (auto _ : state) {
        CGame game = start;
        benchmark::DoNotOptimize(LiteralComputerMove(game, static_cast<unsigned>(kFixedTime)));
        benchmark::ClobberMemory();
    }
}

// The lines of legal moves `depth` plies deep, every move of the player to
// move (each source and destination), made and taken back in place.
template <int N>
std::uint64_t Perft(bitboard::CBitBoard<N>& board, int depth) {
    if (depth == 0 || board.GameOver()) return 1;
    std::uint64_t lines = 0;
    const int seat = board.Current();
    const auto pieces = board.Pieces(seat);
    pieces.ForEach([&](int from) {
        auto play = [&](int to, bool jump) {
            const bitboard::Move move{std::uint16_t(from), std::uint16_t(to), jump};
            bitboard::Undo<N> undo;
            board.Make(move, undo);
            lines += Perft(board, depth - 1);
            board.Unmake(move, undo);
        };
        board.ForEachClone(from, [&](int to) { play(to, false); });
        board.ForEachJump(from, [&](int to) { play(to, true); });
    });
    return lines;
}

// The same on copies of the game, the plain way.
std::uint64_t GamePerft(const CGame& game, int depth) {
    if (depth == 0 || game.m_gameOver != 0) return 1;
    std::uint64_t lines = 0;
    for (const BoardMove& m : ListLegalMoves(game)) {
        CGame next = game;
        next.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
        lines += GamePerft(next, depth - 1);
    }
    return lines;
}

struct PerftCase {
    const char* name;
    CGame game;
    int depth;
};

const std::vector<PerftCase>& PerftCases() {
    static const std::vector<PerftCase> kCases = {
        {"opening7x7_2p", Opening(7, 7, 2), 4},
        {"opening8x8_2p", Opening(8, 8, 2), 4},
        {"middle16x16_4p", MiddleGame(16, 0.4, 16), 2},
        {"middle32x32_4p", MiddleGame(32, 0.6, 32), 2},
    };
    return kCases;
}

void KernelPerft(benchmark::State& state, int which) {
    const PerftCase& c = PerftCases()[static_cast<std::size_t>(which)];
    std::uint64_t lines = 0;
    bitboard::WithBitBoard(c.game, [&](auto& board) {
        for (auto _ : state) {
            lines = Perft(board, c.depth);
            benchmark::DoNotOptimize(lines);
        }
        return 0;
    });
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}

void GameCopyPerft(benchmark::State& state, int which) {
    const PerftCase& c = PerftCases()[static_cast<std::size_t>(which)];
    std::uint64_t lines = 0;
    for (auto _ : state) {
        lines = GamePerft(c.game, c.depth);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}

// The tree search at Awesome's settings, a fixed node limit and no clock.
template <TreeResult (*Search)(const CGame&, const TreeSettings&, std::uint32_t)>
void TreeNodes(benchmark::State& state, int which) {
    const PerftCase& c = PerftCases()[static_cast<std::size_t>(which)];
    TreeSettings settings = TREE_AWESOME;
    settings.nodeLimit = c.game.m_width * c.game.m_height <= 64 ? 400000 : 100000;
    settings.timeLimitMs = 0;
    TreeResult result;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        result = Search(c.game, settings, 1);
        nodes += result.nodes;
        benchmark::DoNotOptimize(result);
    }
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["depth"] = result.depth;
}

// The time to finish a fixed depth, no limit, on 1 or more threads.
void TreeDepth(benchmark::State& state, int which, int threads) {
    const PerftCase& c = PerftCases()[static_cast<std::size_t>(which)];
    TreeSettings settings = TREE_AWESOME;
    settings.nodeLimit = 0;
    settings.timeLimitMs = 0;
    settings.maxDepth = c.game.m_width * c.game.m_height <= 64 ? 8 : 3;
    settings.threads = threads;
    TreeResult result;
    for (auto _ : state) {
        result = SearchTree(c.game, settings, 1);
        benchmark::DoNotOptimize(result);
    }
    state.counters["depth"] = result.depth;
    state.counters["nodes"] = static_cast<double>(result.nodes);
}

void RegisterAll() {
    for (int which = 0; which < static_cast<int>(PerftCases().size()); ++which) {
        const std::string name = PerftCases()[static_cast<std::size_t>(which)].name;
        for (int threads : {1, 2, 4, 8})
            benchmark::RegisterBenchmark(("depth/threads" + std::to_string(threads) + "/" + name).c_str(),
                                         TreeDepth, which, threads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        benchmark::RegisterBenchmark(("tree/bitboard/" + name).c_str(), TreeNodes<&SearchTree>, which)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("tree/baseline/" + name).c_str(), TreeNodes<&BaselineSearchTree>, which)
            ->Unit(benchmark::kMillisecond);
    }
    for (int which = 0; which < static_cast<int>(PerftCases().size()); ++which) {
        const std::string name = PerftCases()[static_cast<std::size_t>(which)].name;
        benchmark::RegisterBenchmark(("perft/bitboard/" + name).c_str(), KernelPerft, which)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("perft/game-copy/" + name).c_str(), GameCopyPerft, which)
            ->Unit(benchmark::kMillisecond);
    }
    for (int which = 0; which < 3; ++which) {
        for (std::uint8_t level : {std::uint8_t(1), std::uint8_t(2), std::uint8_t(4), std::uint8_t(8)}) {
            const std::string profile = level == 1   ? "greedy"
                                        : level == 2 ? "lookahead"
                                        : level == 4 ? "tree-good"
                                                     : "tree-awesome";
            const std::string suffix = std::string(kPositionNames[which]) + "/" + profile;
            benchmark::RegisterBenchmark(("fast/" + suffix).c_str(), FastMove, which, level)
                ->Unit(benchmark::kMicrosecond);
            if (level <= 2)
                benchmark::RegisterBenchmark(("literal/" + suffix).c_str(), LiteralMove, which, level)
                    ->Unit(benchmark::kMicrosecond);
        }
    }
}

void DescribePositions() {
    for (int which = 0; which < 3; ++which) {
        const CGame& g = Position(which);
        const unsigned cells = g.m_width * g.m_height;
        std::printf("%s: %ux%u, %u players, %u of %u cells taken (%.0f%%), player %u to move\n",
                    kPositionNames[which], g.m_width, g.m_height, g.m_playerCount,
                    cells - g.CountCells(CELL_EMPTY), cells,
                    100.0 * (cells - g.CountCells(CELL_EMPTY)) / cells, FlagToNumber(g.m_current));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (AnswerHelpOrVersion(argc, argv, "kelpwick-aibench", kUsage)) return 0;
    DescribePositions();
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
