// kelpwick-paintbench: the time of one full CBoardView::Paint, and of the
// drawing operations it is made of, with the embedded art; one repaint of
// the largest picture from Paint to the image the window shows, unscaled and
// scaled for screens too small for it, beside one plain copy of a picture of
// that size; and the repaint of only the area that one selection or one
// capturing move changes on the largest board.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "display/BitmapDC.h"
#include "display/BoardView.h"
#include "display/ChangedArea.h"
#include "game/Game.h"
#include "game/Opening.h"
#include "platform/draw/PictureDC.h"
#include "resources/EmbeddedResources.h"
#include "resources/ResourceIds.h"
#include "tools/common/Positions.h"
#include "tools/common/ToolSupport.h"
#ifdef KELPWICK_QT_IMAGE
#include "platform/qt/AreaScaler.h"
#include "platform/qt/ImageConvert.h"
#include "platform/qt/ScreenFit.h"
#endif
#ifdef KELPWICK_FRAME_BENCH
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameApp.h"
#include "app/MainFrame.h"
#include "platform/qt/QtEntry.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/QtToolkit.h"
#include "platform/window/Commands.h"
#include "resources/ProgramResources.h"
#endif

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

// A full paint at the scale the benchmark's argument names (1, or 2 from
// the double-size art, into a picture of twice the size each way).
void PaintLoop(benchmark::State& state, CGame& game) {
    InstallBitmapResources();
    CBoardView view;
    view.AttachGame(&game);
    view.SelectCell(1, 1, false);
    const int scale = static_cast<int>(state.range(0));
    if (!view.SetPaintScale(scale)) {
        state.SkipWithError("the view cannot paint at this scale");
        return;
    }
    const CSize total(view.GetTotalSize().cx * scale, view.GetTotalSize().cy * scale);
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
BENCHMARK(BM_PaintStartUp)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_PaintLargestOpening(benchmark::State& state) {
    CGame game;
    LargestGame(game, false);
    PaintLoop(state, game);
}
BENCHMARK(BM_PaintLargestOpening)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_PaintLargestFull(benchmark::State& state) {
    CGame game;
    LargestGame(game, true);
    PaintLoop(state, game);
}
BENCHMARK(BM_PaintLargestFull)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// --- a repaint as the window makes it, beside a plain copy --------------------

// The size of the largest picture.
CSize LargestSize() {
    InstallBitmapResources();
    CGame game;
    LargestGame(game, true);
    CBoardView view;
    view.AttachGame(&game);
    return view.GetTotalSize();
}

// One plain copy of a picture of the largest size: its pixel buffer copied
// with memcpy into another of the same size.
void BM_CopyLargestPicture(benchmark::State& state) {
    const CSize total = LargestSize();
    const std::size_t pixels = static_cast<std::size_t>(total.cx) * static_cast<std::size_t>(total.cy);
    std::vector<std::uint32_t> from(pixels, 0x00336699u), to(pixels, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(to[pixels / 2]);
    state.counters["width"] = total.cx;
    state.counters["height"] = total.cy;
}
BENCHMARK(BM_CopyLargestPicture)->Unit(benchmark::kMicrosecond);

// The same copy as one SRCCOPY BitBlt of the whole surface.
void BM_BlitLargestPicture(benchmark::State& state) {
    const CSize total = LargestSize();
    CBitmap from, to;
    from.CreateCompatibleBitmap(nullptr, total.cx, total.cy);
    to.CreateCompatibleBitmap(nullptr, total.cx, total.cy);
    CBitmapDC source(nullptr, &from), target(nullptr, &to);
    source.FillSolidRect(0, 0, total.cx, total.cy, RGB(9, 99, 199));
    for (auto _ : state) {
        target.BitBlt(0, 0, total.cx, total.cy, &source, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitLargestPicture)->Unit(benchmark::kMicrosecond);

// One repaint as the window makes it: a paint context of the client size,
// Paint on it, and (with Qt) the finished pixels copied into the image the
// window shows, which the window keeps from one paint to the next
// (`newImage` makes a new image every time instead).
void RepaintLargest(benchmark::State& state, bool toImage, bool newImage) {
    InstallBitmapResources();
    CGame game;
    LargestGame(game, true);
    CBoardView view;
    view.AttachGame(&game);
    view.SelectCell(1, 1, false);
    const CSize total = view.GetTotalSize();
#ifdef KELPWICK_QT_IMAGE
    QImage shown;
#endif
    for (auto _ : state) {
        CPictureDC dc(total);
        view.Paint(&dc);
#ifdef KELPWICK_QT_IMAGE
        if (toImage) {
            if (newImage) shown = QImage();
            CopySurfaceToImage(dc.GetSurface(), shown);
            benchmark::DoNotOptimize(shown.constBits());
            continue;
        }
#endif
        benchmark::DoNotOptimize(dc.GetPixel(total.cx / 2, total.cy / 2));
    }
    (void)toImage;
    (void)newImage;
}

void BM_RepaintLargestFullToPaintDC(benchmark::State& state) { RepaintLargest(state, false, false); }
BENCHMARK(BM_RepaintLargestFullToPaintDC)->Unit(benchmark::kMicrosecond);

#ifdef KELPWICK_QT_IMAGE
void BM_RepaintLargestFullToImage(benchmark::State& state) { RepaintLargest(state, true, false); }
BENCHMARK(BM_RepaintLargestFullToImage)->Unit(benchmark::kMicrosecond);

void BM_RepaintLargestFullToNewImage(benchmark::State& state) { RepaintLargest(state, true, true); }
BENCHMARK(BM_RepaintLargestFullToNewImage)->Unit(benchmark::kMicrosecond);

// One repaint of the largest picture on a screen too small for it: Paint, the
// copy into the image, then the one smooth scaling the window makes to its
// client area's device pixels. The screen is given as its size in logical
// pixels and its device pixel ratio; the window takes it whole but for a
// 2-pixel frame and a 19-pixel menu bar (what the window tests measure).
// The benchmark's argument is the scale the picture is painted at: 1, or 2
// from the double-size art (as the window paints on a dense screen), then
// resampled to the same device pixels.
void RepaintLargestScaled(benchmark::State& state, QSize screen, qreal ratio) {
    InstallBitmapResources();
    CGame game;
    LargestGame(game, true);
    CBoardView view;
    view.AttachGame(&game);
    view.SelectCell(1, 1, false);
    const int scale = static_cast<int>(state.range(0));
    if (!view.SetPaintScale(scale)) {
        state.SkipWithError("the view cannot paint at this scale");
        return;
    }
    const CSize total = view.GetTotalSize();
    const qtbackend::ScreenFit fit = qtbackend::ScreenFit::Compute(
        QSize(total.cx, total.cy), screen - QSize(4, 4), [](int) { return 19; });
    const qtbackend::AreaScaler scaler(QSize(total.cx * scale, total.cy * scale), fit.ShownDevice(ratio));
    QImage picture;
    for (auto _ : state) {
        CPictureDC dc(CSize(total.cx * scale, total.cy * scale));
        view.Paint(&dc);
        CopySurfaceToImage(dc.GetSurface(), picture);
        const QImage shown = scaler.Scale(picture);
        benchmark::DoNotOptimize(shown.constBits());
    }
    state.counters["width"] = fit.Shown().width();
    state.counters["height"] = fit.Shown().height();
    state.counters["device_width"] = fit.ShownDevice(ratio).width();
    state.counters["device_height"] = fit.ShownDevice(ratio).height();
}

void BM_RepaintLargestFullScaledFor1366x768(benchmark::State& state) {
    RepaintLargestScaled(state, QSize(1366, 768), 1.0);
}
BENCHMARK(BM_RepaintLargestFullScaledFor1366x768)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_RepaintLargestFullScaledFor3840x2160At2(benchmark::State& state) {
    RepaintLargestScaled(state, QSize(1920, 1080), 2.0);
}
BENCHMARK(BM_RepaintLargestFullScaledFor3840x2160At2)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The conversion alone, of a finished largest picture.
void BM_ImageFromLargestPicture(benchmark::State& state) {
    const CSize total = LargestSize();
    CPictureDC dc(total);
    dc.FillSolidRect(0, 0, total.cx, total.cy, RGB(9, 99, 199));
    QImage shown;
    for (auto _ : state) {
        CopySurfaceToImage(dc.GetSurface(), shown);
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_ImageFromLargestPicture)->Unit(benchmark::kMicrosecond);
#endif

// --- repainting only what changed ------------------------------------------------

// The largest board for four players with the opening corners and, around
// (17, 15), the pieces for one capturing move of player 1: a jump from
// (15, 15) to (17, 15) that takes `captures` (1 to 8) of the eight
// neighbours, which belong to players 2, 3 and 4 in turn.
void LargestCapture(CGame& game, int captures) {
    LargestGame(game, false);
    static constexpr int kAround[8][2] = {{16, 14}, {17, 14}, {18, 14}, {16, 15},
                                          {18, 15}, {16, 16}, {17, 16}, {18, 16}};
    game.EditCell(15, 15, CELL_P1);
    for (int i = 0; i < captures; ++i)
        game.EditCell(static_cast<std::uint8_t>(kAround[i][0]), static_cast<std::uint8_t>(kAround[i][1]),
                      static_cast<std::uint8_t>(CELL_P2 << (i % 3)));
}

// One event on the picture the window keeps: the changed area between the
// game before and after (ChangedArea), then a paint of each of its
// rectangles on a window's paint context that holds the picture before.
// Iterations alternate the two ways (before to after, after to before), so
// that each one repaints a real change of the same area. Reports the area's
// pixels and rectangles.
void RepaintChange(benchmark::State& state, CGame& before, CPoint selectedBefore, CGame& after,
                   CPoint selectedAfter) {
    InstallBitmapResources();
    CBoardView view;
    view.AttachGame(&after);
    const CSize total = view.GetTotalSize();
    const auto show = [&view](CGame& game, CPoint selection) {
        view.m_pGame = &game;
        view.m_selectedColumn = static_cast<BYTE>(selection.x);
        view.m_selectedRow = static_cast<BYTE>(selection.y);
    };
    CPictureDC shown(total);
    show(before, selectedBefore);
    view.Paint(&shown);
    const std::vector<RECT> area = ChangedArea(view, before, selectedBefore, after, selectedAfter);
    bool forward = true;
    for (auto _ : state) {
        CGame& from = forward ? before : after;
        CGame& to = forward ? after : before;
        const CPoint selectedFrom = forward ? selectedBefore : selectedAfter;
        const CPoint selectedTo = forward ? selectedAfter : selectedBefore;
        show(to, selectedTo);
        for (const RECT& r : ChangedArea(view, from, selectedFrom, to, selectedTo)) view.Paint(&shown, r);
        forward = !forward;
        benchmark::DoNotOptimize(shown.GetSurface()->bits);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(CountAreaPixels(area));
    state.counters["rects"] = static_cast<double>(area.size());
    state.counters["picture"] = static_cast<double>(total.cx) * total.cy;
}

// Player 1 selects its piece in the top-left corner of the largest board.
void BM_RepaintChangeSelectionLargest(benchmark::State& state) {
    CGame game;
    LargestGame(game, false);
    CGame same = game;
    RepaintChange(state, game, CPoint(0, 0), same, CPoint(1, 1));
}
BENCHMARK(BM_RepaintChangeSelectionLargest)->Unit(benchmark::kMicrosecond);

// Player 1 jumps and takes 3 pieces of players 2, 3 and 4 (the argument says
// how many of the eight neighbours it takes).
void BM_RepaintChangeCaptureLargest(benchmark::State& state) {
    CGame before;
    LargestCapture(before, static_cast<int>(state.range(0)));
    CGame after = before;
    after.MakeMove(15, 15, 17, 15);
    RepaintChange(state, before, CPoint(15, 15), after, CPoint(0, 0));
}
BENCHMARK(BM_RepaintChangeCaptureLargest)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

// The changed area alone, for the capture of 3: every cell of both games compared.
void BM_ChangedAreaCaptureLargest(benchmark::State& state) {
    InstallBitmapResources();
    CGame before;
    LargestCapture(before, 3);
    CGame after = before;
    after.MakeMove(15, 15, 17, 15);
    CBoardView view;
    view.AttachGame(&after);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChangedArea(view, before, CPoint(15, 15), after, CPoint(0, 0)));
}
BENCHMARK(BM_ChangedAreaCaptureLargest)->Unit(benchmark::kMicrosecond);

#ifdef KELPWICK_FRAME_BENCH
// --- through the real window ------------------------------------------------------
//
// The game's own frame on the Qt toolkit, made once for all these
// benchmarks. A click goes in as the toolkit sends it, a WM_LBUTTONDOWN to
// the frame, and is timed until its handler returns: by then the changed area
// has been painted, converted into the image the window keeps, resampled for
// the screen where the picture is shown resampled, and drawn into the
// window's backing store, which is what the window system is sent.
//
// Off screen (the default) the platform is given six screens side by side,
// and each benchmark runs on the one its name says, the window moved there:
// 1600 x 1200, where the largest picture is shown as it is; 1366 x 768 and
// 3840 x 2160 at twice the density, where it is fitted (scaled to the
// screen); 3200 x 2400 at 2, where it is shown at twice its size pixel for
// pixel; 2400 x 1800 at 1.5 and 4800 x 3600 at 3, where it fits and is
// resampled to the density.
// On another platform (QT_QPA_PLATFORM=xcb under an X server) they run on the
// screen the window opens on, named "this_screen".
//
// Counters, per click (or paint): picture pixels painted and copied into the
// kept image, device pixels resampled, device pixels drawn into the backing
// store and their bytes (4 a pixel), the bytes the process wrote to files
// and sockets (the X server's connection, where the image goes unless shared
// memory carries it: QT_XCB_NO_MITSHM=1 sends it all there), the CPU time of
// the whole process (all its threads) and the process's threads at the end.
// The counters are read once the window system has been sent everything.

char g_programName[] = "kelpwick-paintbench";
ToolkitApplication* g_toolkit = nullptr;
bool g_ownScreens = false;

constexpr const char* kScreens = R"({
  "screens": [
    {"name": "1600x1200", "x": 0, "y": 0, "width": 1600, "height": 1200},
    {"name": "1366x768", "x": 1600, "y": 0, "width": 1366, "height": 768},
    {"name": "3840x2160@2", "x": 2966, "y": 0, "width": 3840, "height": 2160, "logicalDpi": 192},
    {"name": "3200x2400@2", "x": 6806, "y": 0, "width": 3200, "height": 2400, "logicalDpi": 192},
    {"name": "2400x1800@1.5", "x": 10006, "y": 0, "width": 2400, "height": 1800, "logicalDpi": 144},
    {"name": "4800x3600@3", "x": 12406, "y": 0, "width": 4800, "height": 3600, "logicalDpi": 288}
  ]
})";

CMainFrame& TheWindow() {
    static CMainFrame* frame = [] {
        std::string screens;
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
            screens = "/tmp/kelpwick-paintbench-screens-" + std::to_string(getpid()) + ".json";
            if (std::FILE* file = std::fopen(screens.c_str(), "w")) {
                std::fputs(kScreens, file);
                std::fclose(file);
                g_ownScreens = true;
            }
            setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).c_str(), 1);
        }
        InstallProgramResources();
        // Left to the end of the process, with the application object.
        g_toolkit = new ToolkitApplication(g_programName);
        if (!screens.empty()) std::remove(screens.c_str());
        auto* app = new CGameApp;
        if (!app->InitInstance()) std::abort();
        g_toolkit->ProcessEvents();
        return static_cast<CMainFrame*>(app->m_pMainWnd);
    }();
    return *frame;
}

const qtbackend::ClientWidget& ClientOf(CMainFrame& frame) {
    return *qtbackend::FrameWindowOf(&frame)->Client();
}

// Moves the window onto the named screen (nothing on another platform's
// screen); false when there is no such screen.
bool OnScreen(CMainFrame& frame, const std::string& name) {
    if (!g_ownScreens) return true;
    qtbackend::FrameWindow* window = qtbackend::FrameWindowOf(&frame);
    if (!window->MoveToScreen(name)) return false;
    for (int i = 0; i < 4; ++i) g_toolkit->ProcessEvents();
    return window->ScreenName() == name;
}

// The game on the window as New Game leaves it, painted; every seat human,
// so that no computer move comes due.
CMainFrame* WindowWith(benchmark::State& state, const CGame& game, const std::string& screen) {
    InstallProgramResources();
    CMainFrame& frame = TheWindow();
    frame.m_game = game;
    for (const std::uint8_t code : {CELL_P1, CELL_P2, CELL_P3, CELL_P4})
        frame.m_game.SetPlayer(code, PK_HUMAN, 0);
    frame.PutGameOnBoard();
    if (!OnScreen(frame, screen)) {
        state.SkipWithError(("no screen " + screen).c_str());
        return nullptr;
    }
    for (int i = 0; i < 3; ++i) g_toolkit->ProcessEvents();
    return &frame;
}

void Click(CMainFrame& frame, int column, int row) {
    const RECT cell = frame.m_view.GetCellRect(column, row);
    MessageArgs args;
    args.message = WM_LBUTTONDOWN;
    args.point = CPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    frame.SendMessage(args);
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Bytes the process has written with write, send and the like (wchar).
long long WrittenBytes() {
    long long written = 0;
    if (std::FILE* io = std::fopen("/proc/self/io", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, io) != nullptr) std::sscanf(line, "wchar: %lld", &written);
        std::fclose(io);
    }
    return written;
}

int ThreadCount() {
    int threads = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.') ++threads;
        closedir(tasks);
    }
    return threads;
}

// What the window has done, in all, and how much CPU the process has used;
// the difference of two is what happened between them.
struct WindowWork {
    long long copied = 0, resampled = 0, drawn = 0, written = 0;
    double cpu = 0;
    static WindowWork Now(CMainFrame& frame) {
        // Everything drawn so far sent to the window system and answered.
        g_toolkit->Sync();
        const qtbackend::ClientWidget& client = ClientOf(frame);
        return {client.PixelsCopied(), client.DevicePixelsResampled(), client.DevicePixelsDrawn(),
                WrittenBytes(), ProcessCpuSeconds()};
    }
    WindowWork& operator+=(const WindowWork& other) {
        copied += other.copied;
        resampled += other.resampled;
        drawn += other.drawn;
        written += other.written;
        cpu += other.cpu;
        return *this;
    }
    WindowWork operator-(const WindowWork& other) const {
        return {copied - other.copied, resampled - other.resampled, drawn - other.drawn,
                written - other.written, cpu - other.cpu};
    }
};

void Report(benchmark::State& state, CMainFrame& frame, const WindowWork& work, const char* per) {
    const auto n = static_cast<double>(state.iterations());
    const std::string suffix = std::string("_per_") + per;
    state.counters["pixels" + suffix] = static_cast<double>(work.copied) / n;
    state.counters["resampled" + suffix] = static_cast<double>(work.resampled) / n;
    state.counters["device_pixels" + suffix] = static_cast<double>(work.drawn) / n;
    state.counters["bytes" + suffix] = 4.0 * static_cast<double>(work.drawn) / n;
    state.counters["written" + suffix] = static_cast<double>(work.written) / n;
    state.counters["process_cpu_us" + suffix] = 1e6 * work.cpu / n;
    state.counters["threads"] = ThreadCount();
    state.counters["fitted"] = ClientOf(frame).Fit().IsScaled() ? 1 : 0;
    state.counters["ratio"] = ClientOf(frame).devicePixelRatioF();
}

// Player 1 selects its piece in the corner and lets it go again, one click
// per iteration.
void WindowClickSelect(benchmark::State& state, const std::string& screen) {
    CGame game;
    LargestGame(game, false);
    CMainFrame* frame = WindowWith(state, game, screen);
    if (frame == nullptr) return;
    const WindowWork before = WindowWork::Now(*frame);
    for (auto _ : state) Click(*frame, 1, 1);
    Report(state, *frame, WindowWork::Now(*frame) - before, "click");
}

// Player 1's jump from (15, 15) to (17, 15) that takes three pieces: the
// click on the landing cell is timed. Untimed: the position put back on the
// live game and shown by a click that changes nothing else (on an empty
// cell), then the piece selected, as a person's clicks would leave it.
void WindowClickCapture(benchmark::State& state, const std::string& screen) {
    CGame game;
    LargestCapture(game, 3);
    CMainFrame* frame = WindowWith(state, game, screen);
    if (frame == nullptr) return;
    const CGame start = frame->m_game;
    WindowWork work;
    for (auto _ : state) {
        state.PauseTiming();
        frame->m_game = start;
        Click(*frame, 30, 30);
        Click(*frame, 15, 15);
        const WindowWork before = WindowWork::Now(*frame);
        state.ResumeTiming();
        Click(*frame, 17, 15);
        state.PauseTiming();
        work += WindowWork::Now(*frame) - before;
        if (frame->m_game.GetCell(17, 15) != CELL_P1) state.SkipWithError("the move was not made");
        state.ResumeTiming();
    }
    Report(state, *frame, work, "click");
}

// A full repaint of the largest, fullest picture through the window, as
// exposure, New Game and Load make it: RedrawWindow of the whole window.
void WindowRepaintWhole(benchmark::State& state, const std::string& screen) {
    CGame game;
    LargestGame(game, true);
    CMainFrame* frame = WindowWith(state, game, screen);
    if (frame == nullptr) return;
    const WindowWork before = WindowWork::Now(*frame);
    for (auto _ : state) frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Report(state, *frame, WindowWork::Now(*frame) - before, "paint");
}

// The window benchmarks, one for each screen (or the one screen there is).
void RegisterWindowBenchmarks() {
    const bool offscreen = std::getenv("QT_QPA_PLATFORM") == nullptr;
    const std::vector<std::string> screens =
        offscreen ? std::vector<std::string>{"1600x1200",   "1366x768",      "3840x2160@2",
                                             "3200x2400@2", "2400x1800@1.5", "4800x3600@3"}
                  : std::vector<std::string>{"this_screen"};
    const struct {
        const char* name;
        void (*run)(benchmark::State&, const std::string&);
    } kinds[] = {{"BM_WindowClickSelectLargest", &WindowClickSelect},
                 {"BM_WindowClickCaptureLargest", &WindowClickCapture},
                 {"BM_WindowRepaintWholeLargest", &WindowRepaintWhole}};
    for (const auto& kind : kinds) {
        for (const std::string& screen : screens) {
            auto run = kind.run;
            benchmark::RegisterBenchmark((std::string(kind.name) + "/" + screen).c_str(),
                                         [run, screen](benchmark::State& state) { run(state, screen); })
                ->Unit(benchmark::kMicrosecond);
        }
    }
}
#endif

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
        "Times one full paint of the board view and the drawing operations it is made of,\n"
        "and the repaint of only what one selection or one capture changes.\n"
        "  --benchmark_filter=REGEX       run only the benchmarks whose name matches\n"
        "  --benchmark_repetitions=N      repeat each one N times and report mean and spread\n"
        "  --benchmark_format=json        machine-readable output\n"
        "  --help, --version\n"
        "Exit status: 0 done, 1 an unrecognised option.\n";
    if (AnswerHelpOrVersion(argc, argv, "kelpwick-paintbench", kUsage)) return 0;
    benchmark::Initialize(&argc, argv);
#ifdef KELPWICK_FRAME_BENCH
    RegisterWindowBenchmarks();
#endif
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
