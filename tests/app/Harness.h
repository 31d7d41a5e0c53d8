#pragma once
// Drives the real main window through the real Qt backend, off screen, with
// time under the test's control and every prompt answered by the test: the
// fixture installs a ScriptedToolkit whose windows are Qt's.
//
// AppFixture starts the application as the program does (InitInstance) and
// gives the frame, its Qt widgets and helpers to click cells, press keys,
// open menus and read back the picture the window shows.

#include <gtest/gtest.h>

#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/ComputerSearch.h"
#include "app/GameApp.h"
#include "app/MainFrame.h"
#include "game/CellCodes.h"
#include "platform/draw/Bitmap.h"
#include "platform/qt/QtEntry.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/QtToolkit.h"
#include "platform/window/Timers.h"
#include "tests/platform/window/ScriptedToolkit.h"

// Seats, one character per player: 'h' human, or the skill code ('1', '2',
// '4', '8') of a computer player.
inline CGame Seated(CGame game, const std::string& seats) {
    for (std::size_t n = 0; n < seats.size(); ++n) {
        const std::uint8_t flag = NumberToFlag(static_cast<std::uint16_t>(n + 1));
        if (seats[n] == 'h')
            game.SetPlayer(flag, PK_HUMAN, 0);
        else
            game.SetPlayer(flag, PK_COMPUTER, static_cast<std::uint8_t>(seats[n] - '0'));
    }
    return game;
}

// The Qt toolkit on the tests' manual clock: real message boxes, file
// dialogs, popups and modal loops, while window timers still wait for
// AdvanceClock. A test that drives a real prompt installs it, and installs
// the fixture's scripted toolkit again afterwards.
class RealWidgetsOnTestClock : public QtToolkit {
public:
    std::uint64_t NowMs() override { return TestClock().Now(); }
    void WakeAfter(std::int64_t delayMs) override { (void)delayMs; }
    // The tests' one window-thread queue, as the scripted toolkit's.
    void PostToWindowThread(std::function<void()> task) override { TestPostedTasks().Post(std::move(task)); }
};

// The computer player's move in the window tests: ChooseComputerMove with
// the tree search of levels 4 and 8 stopped at 10000 and 100000 positions
// (their budgets before they thought for the whole wait), so that whole
// games stay short. Every window test plays its computer moves by it (the
// fixture puts it in for the window's search) and expects them by it. It
// does not take the game's history (ComputerWaitTest checks that the window
// hands it over).
ScoredMove TestComputerMove(const CGame& game);
// `game` after the computer player to move has made that move.
CGame AfterTestComputerMove(CGame game);

// Holds the computer player's searches at their start until the test opens
// it; open, it lets them run the real search. While it lives, every search
// the window starts goes through it, and it notes what each was given.
class SearchGate {
public:
    SearchGate();
    // Opens, waits for the searches to end, and puts the real search back.
    ~SearchGate();
    SearchGate(const SearchGate&) = delete;
    SearchGate& operator=(const SearchGate&) = delete;

    // Lets every search held now and every later one go on.
    void Open();
    // A gate lives and is closed: a search started now waits in it.
    static bool Holding();
    // Waits until `count` searches in all have reached the gate; false when
    // they have not within a minute.
    bool WaitForSearches(std::size_t count);
    // The position each search was given, and the thread it ran on, in the
    // order they came.
    std::vector<CGame> Positions();
    std::vector<std::thread::id> Threads();
    // The game's history (position keys) each search was given.
    std::vector<std::vector<std::uint64_t>> Histories();

private:
    ScoredMove Pass(const CGame& game, const std::vector<std::uint64_t>& history);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    std::vector<CGame> m_positions;
    std::vector<std::thread::id> m_threads;
    std::vector<std::vector<std::uint64_t>> m_histories;
    ComputerSearchFunction m_previous;
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CMainFrame& Frame() { return *m_frame; }
    CGame& Game() { return m_frame->m_game; }
    qtbackend::FrameWindow* Window() { return qtbackend::FrameWindowOf(m_frame); }
    qtbackend::ClientWidget* Client() { return Window()->Client(); }

    // The client point at the centre of cell (column, row).
    QPoint CellCentre(int column, int row);
    void ClickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void ClickCell(int column, int row) { ClickAt(CellCentre(column, row)); }
    void RightClickAt(QPoint point);
    void KeyboardContextMenu();
    void MoveMouseTo(QPoint point);
    void PressKeys(const QKeySequence& keys);
    // Opens the top-level menu with that title as a person does (its update
    // handlers run) and answers its actions.
    QList<QAction*> OpenMenu(const QString& title);
    void TriggerMenuItem(const QString& menuTitle, const QString& itemText);
    int PaintCount() { return Client()->PaintCount(); }
    QImage ShownPicture() { return Client()->Picture(); }
    // What Paint draws for the frame's game, painted apart from the window.
    QImage ExpectedPicture();
    // Waits until no paint is due: one asked for (a new game's, queued for
    // the event loop) has been made, as it is a moment later on a screen.
    void FinishPaints();
    // The picture the window shows is, pixel for pixel, a fresh full paint of
    // the frame's game and selection (once a paint that is due has been
    // made): a test failure, naming the step and the first pixel that
    // differs, otherwise. The click, key and menu helpers check it after
    // every step, so that a part of the picture left unpainted fails the test
    // that made the change.
    void CheckShownPicture(const char* after);
    // The same check: empty when it holds, else what differs. The picture
    // shown changes only by a paint, and a full paint only with the game or
    // the selection, so it is compared again only when one of these changed
    // since the last time it held.
    std::string ShownPictureDifference();
    // A new window was made: the next check compares whatever it shows.
    void ForgetCheckedPicture() { m_checkedFrame = nullptr; }
    Qt::CursorShape CursorShape() { return Client()->cursor().shape(); }
    void ProcessEvents();
    // Waits until the window's computer search, unless a SearchGate holds
    // it, has ended and its move has reached the window, which plays it if
    // its tick has come. The tests' clock does this before and after each
    // tick: on it, a search takes no time.
    void FinishSearch();

    CGameApp m_app;
    // Prompts answered by the test, windows made by Qt.
    ScriptedToolkit m_prompts{&TheQtToolkit()};
    RealWidgetsOnTestClock m_realWidgets;
    // The start (InitInstance) shows its prompts for real, as the program
    // started with a file does; the scripted ones are installed afterwards.
    bool m_realPromptsAtStart = false;
    CMainFrame* m_frame = nullptr;

private:
    // What the picture was last found right for.
    const CMainFrame* m_checkedFrame = nullptr;
    int m_checkedPaints = -1;
    CGame m_checkedGame;
    CPoint m_checkedSelection;
    // The keyboard cell's frame as last checked: shown or not, where, and its look.
    struct KeyFrameState {
        bool shown = false;
        BoardCell cell;
        FocusLook look = FocusLook::Acts;
        friend bool operator==(const KeyFrameState&, const KeyFrameState&) = default;
    };
    KeyFrameState m_checkedKeyFrame;
    std::pair<CPoint, CPoint> m_checkedMarks;
    // The full paint of the last check (PaintExpected), its bitmap kept from
    // check to check: a picture of several million pixels made anew after
    // every event would cost each check as much again in fresh memory.
    CBitmap m_expectedBitmap;
    QImage m_expected;
    // A full paint of the frame's game and selection, into the kept bitmap
    // and image (a black picture first, as a new one is).
    const QImage& PaintExpected();
    // The last full paint a resampled picture was checked against (a copy of
    // its own), and its whole resampling (WholeResampling).
    QImage m_resampledFrom;
    QImage m_resampledWhole;
    // A whole resampling of `expected` for the window's screen, kept from
    // check to check and brought up to date where the expected pictures
    // differ: the resampler's rectangles are tested to be bit-identical to
    // whole resamplings (tests/platform/qt/AreaScalerTest.cpp), and the
    // area is found here by comparing pixels, not taken from the window.
    const QImage& WholeResampling(const QImage& expected);
};

// A menu item's text as the menu template gives it: the item's own text,
// then, after a tab, its key as its shortcut says it ("&New Game\tF9").
std::string ItemText(const QAction* action);

// Runs `step` from the event loop once `ready` holds (a real dialog, box or
// popup is up as the step needs it), polling; gives up after a minute with a
// failure and closes what is modal or open, so that a fault cannot hang the
// run.
void When(std::function<bool()> ready, std::function<void()> step);

// The states a step waits for, each the state the step then acts on or
// asserts. Null until it holds.
// The modal dialog or box on top, once a person can use it: shown, the
// active window, and holding the keyboard focus (on one of its controls).
QWidget* ReadyModal();
template <class Widget>
Widget* ReadyModal() {
    return qobject_cast<Widget*>(ReadyModal());
}
// The popup menu that is open: shown and the active popup.
QMenu* OpenPopup();

// Processes events until `state` holds; a failure naming `what` if it has
// not after a minute.
bool ProcessEventsUntil(const std::function<bool()>& state, const char* what);
