// kelpwick-paintbench: the time of one full CBoardView::Paint, and of the
// drawing operations it is made of, with the embedded art.

#include <benchmark/benchmark.h>

#include "display/BitmapDC.h"
#include "display/BoardView.h"
#include "game/Game.h"
#include "game/Opening.h"
#include "resources/EmbeddedResources.h"
#include "resources/ResourceIds.h"
#include "tools/common/ToolSupport.h"

namespace {

// A 32 x 32 board for four players: the opening corners only, or every cell
// holding a piece (the most transparent draws a paint can have).
void LargestGame(CGame& game, bool full) {
    game.Reset(32, 32, 4);
    PlaceOpeningPieces(game);
    if (full) {
        for (std::uint8_t x = 1; x <= 32; ++x) {
            for (std::uint8_t y = 1; y <= 32; ++y)
                game.EditCell(x, y, static_cast<std::uint8_t>(1u << ((x + y) % 4)));
        }
    }
    game.SetPlayer(CELL_P2, PK_COMPUTER, 1);
    game.SetPlayer(CELL_P3, PK_COMPUTER, 2);
}

void PaintLoop(benchmark::State& state, CGame& game) {
    InstallBitmapResources();
    CBoardView view;
    view.AttachGame(&game);
    view.SelectCell(1, 1, false);
    const CSize total = view.GetTotalSize();
    CBitmap window;
    window.CreateCompatibleBitmap(nullptr, total.cx, total.cy);
    CBitmapDC target(nullptr, &window);
    for (auto _ : state) {
        view.Paint(&target);
        benchmark::DoNotOptimize(target.GetPixel(total.cx / 2, total.cy / 2));
    }
    state.counters["width"] = total.cx;
    state.counters["height"] = total.cy;
}

void BM_PaintStartUp(benchmark::State& state) {
    CGame game;
    SetUpStartUpGame(game);
    PaintLoop(state, game);
}
BENCHMARK(BM_PaintStartUp)->Unit(benchmark::kMicrosecond);

void BM_PaintLargestOpening(benchmark::State& state) {
    CGame game;
    LargestGame(game, false);
    PaintLoop(state, game);
}
BENCHMARK(BM_PaintLargestOpening)->Unit(benchmark::kMicrosecond);

void BM_PaintLargestFull(benchmark::State& state) {
    CGame game;
    LargestGame(game, true);
    PaintLoop(state, game);
}
BENCHMARK(BM_PaintLargestFull)->Unit(benchmark::kMicrosecond);

// One transparent 36 x 36 piece: mask, cut-out, work area and the final copy.
void BM_DrawTransparentTile(benchmark::State& state) {
    InstallBitmapResources();
    CSpriteBitmap tile;
    tile.LoadFromResource(IDB_P3_SELECTED);
    tile.m_transparent = true;
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(nullptr, 64, 64);
    CBitmapDC dc(nullptr, &canvas);
    for (auto _ : state) tile.Draw(&dc, 10, 10);
}
BENCHMARK(BM_DrawTransparentTile);

// One transparent digit: a sheet-sized 160 x 32 draw.
void BM_DrawTransparentDigit(benchmark::State& state) {
    InstallBitmapResources();
    CSpriteBitmap digits;
    digits.LoadFromResource(IDB_DIGITS_HUMAN);
    digits.m_transparent = true;
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(nullptr, 200, 64);
    CBitmapDC dc(nullptr, &canvas);
    for (auto _ : state) digits.DrawGridCell(&dc, 10, 10, 10, 1, 7, 0);
}
BENCHMARK(BM_DrawTransparentDigit);

// One opaque 36 x 36 copy (the cell base).
void BM_DrawOpaqueTile(benchmark::State& state) {
    InstallBitmapResources();
    CSpriteBitmap tile;
    tile.LoadFromResource(IDB_CELL_BASE);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(nullptr, 64, 64);
    CBitmapDC dc(nullptr, &canvas);
    for (auto _ : state) tile.Draw(&dc, 10, 10);
}
BENCHMARK(BM_DrawOpaqueTile);

}  // namespace

int main(int argc, char** argv) {
    static constexpr const char* kUsage =
        "usage: kelpwick-paintbench [Google Benchmark options]\n"
        "Times one full paint of the board view and the drawing operations it is made of.\n"
        "  --benchmark_filter=REGEX       run only the benchmarks whose name matches\n"
        "  --benchmark_repetitions=N      repeat each one N times and report mean and spread\n"
        "  --benchmark_format=json        machine-readable output\n"
        "  --help, --version\n"
        "Exit status: 0 done, 1 an unrecognised option.\n";
    if (AnswerHelpOrVersion(argc, argv, "kelpwick-paintbench", kUsage)) return 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
