/*
 * Runs the application's main window inside a test: it starts the program, feeds it mouse, key and
 * menu input, and after clicks, keys and menu commands compares the picture on screen with a fresh
 * full paint. SetUp replaces the window's computer search with a budgeted one and hooks
 * FinishSearch into the test clock, so searches are drained around clock ticks. A SearchGate
 * replaces that search again while it lives and blocks the search threads on a condition variable;
 * FinishSearch gives up its wait while the gate is closed. TearDown must unhook the clock and end
 * the searches before it takes the toolkit away.
 */
#include "tests/app/Harness.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/draw/Bitmap.h"
#include "platform/draw/DC.h"
#include "platform/qt/AreaScaler.h"
#include "platform/qt/ImageConvert.h"
#include "platform/qt/ScreenFit.h"

ScoredMove TestComputerMove(const CGame& game) {
    SearchOptions options;
    // The level belongs to the player to move, so in a game with computer players of different
    // levels the limit changes from turn to turn.
    const std::uint8_t level = game.GetPlayerLevel(game.m_current);
    options.nodeLimit = level == 4 ? 10000 : level == 8 ? 100000 : 0;
    return ChooseComputerMove(game, options);
}

CGame AfterTestComputerMove(CGame game) {
    const ScoredMove move = TestComputerMove(game);
    // A none move leaves the copy as it came, so the result then equals the input.
    if (!move.IsNone()) game.MakeMove(move.fromX, move.fromY, move.toX, move.toY);
    return game;
}

void AppFixture::SetUp() {
    // Neither the history nor the atomic flag is passed on, so setting the flag does not cut a
    // search short here: it runs until ChooseComputerMove returns.
    ReplaceComputerSearch([](const CGame& game, const std::vector<std::uint64_t>&, const std::atomic<bool>&) {
        return TestComputerMove(game);
    });
    TestClock().SetSettle([this] { FinishSearch(); });
    // The toolkit must be in place before InitInstance, which may already prompt. The cast gives
    // both branches one pointer type, as the two toolkit classes do not convert to each other.
    InstallToolkit(m_realPromptsAtStart ? static_cast<Toolkit*>(&m_realWidgets) : &m_prompts);
    InitToolkitApplication();
    const BOOL started = m_app.InitInstance();
    // Put back before the result is asserted, because a failed ASSERT leaves SetUp at once and the
    // scripted toolkit would otherwise not be installed.
    InstallToolkit(&m_prompts);
    ASSERT_TRUE(started);
    m_frame = static_cast<CMainFrame*>(m_app.m_pMainWnd);
    ASSERT_NE(m_frame, nullptr);
    Window()->activateWindow();
    QApplication::setActiveWindow(Window());
    ProcessEvents();
}

void AppFixture::TearDown() {
    // The hook holds this fixture and looks into m_frame, so it goes before the frame is deleted.
    TestClock().SetSettle(nullptr);
    delete m_frame;
    m_app.m_pMainWnd = nullptr;
    m_frame = nullptr;
    // The searches still running end here; what they post finds no window.
    WaitForComputerSearches();
    ReplaceComputerSearch(nullptr);
    // The queue is shared by the tests, so what the ended searches posted is run now and not left
    // for the next test.
    TestPostedTasks().RunQueued();
    // Both toolkits are members of the fixture and die with it, so the installed pointer must not
    // outlast this call.
    InstallToolkit(nullptr);
    ProcessEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppFixture::FinishSearch() {
    // A posted task need not be the search's move, so the state is read again after each one.
    // Behind a closed gate the search cannot end until the test opens it, and waiting here would
    // only run into the time limit.
    while (m_frame != nullptr && m_frame->m_search.IsSearching() && !SearchGate::Holding()) {
        if (!TestPostedTasks().WaitAndRun()) {
            ADD_FAILURE() << "the computer player's search sent no move within a minute";
            return;
        }
    }
}

// --- SearchGate -------------------------------------------------------------------------------

namespace {
// Lets the static Holding find the gate. It has room for one, so gates must not overlap: a second
// would replace the first here, and the end of either clears it.
SearchGate* g_gate = nullptr;  // the gate that lives, if one does (window thread)
}

SearchGate::SearchGate() {
    g_gate = this;
    // The function holds this gate, so the gate must outlive every search started through it; the
    // destructor sees to that.
    m_previous = ReplaceComputerSearch([this](const CGame& game, const std::vector<std::uint64_t>& history,
                                              const std::atomic<bool>&) { return Pass(game, history); });
}

// The order matters: searches still held in Pass could never end unless the gate opens first, and
// they use the mutex and the lists, so they must have ended before the members go.
SearchGate::~SearchGate() {
    Open();
    WaitForComputerSearches();
    ReplaceComputerSearch(std::move(m_previous));
    g_gate = nullptr;
}

void SearchGate::Open() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Nothing sets this back to false: a gate once opened stays open, and later searches pass
        // without stopping.
        m_open = true;
    }
    // Searches held in Pass and a test in WaitForSearches sleep on the same condition variable, so
    // all are woken and each tests its own condition.
    m_changed.notify_all();
}

bool SearchGate::Holding() {
    if (g_gate == nullptr) return false;
    const std::lock_guard<std::mutex> lock(g_gate->m_mutex);
    return !g_gate->m_open;
}

bool SearchGate::WaitForSearches(std::size_t count) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Counts arrivals since the gate was made, not searches held now: after two have passed, a
    // count of 3 waits for one more. The condition is tested before sleeping, so earlier arrivals
    // are not missed. The calling thread is blocked meanwhile and handles no events.
    return m_changed.wait_for(lock, std::chrono::minutes(1), [&] { return m_positions.size() >= count; });
}

std::vector<CGame> SearchGate::Positions() {
    // Search threads may be appending at this moment, so a copy is made under the lock.
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_positions;
}

std::vector<std::thread::id> SearchGate::Threads() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_threads;
}

std::vector<std::vector<std::uint64_t>> SearchGate::Histories() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_histories;
}

ScoredMove SearchGate::Pass(const CGame& game, const std::vector<std::uint64_t>& history) {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The three lists grow under one lock, so the same index in each belongs to the same
        // search.
        m_positions.push_back(game);
        m_histories.push_back(history);
        m_threads.push_back(std::this_thread::get_id());
        m_changed.notify_all();
        // Waiting releases the mutex, so further searches can arrive and the test can read the
        // lists while this one is held.
        m_changed.wait(lock, [&] { return m_open; });
    }
    // Computed after the lock is released, so that several searches can run side by side and none
    // blocks Open or Holding.
    return TestComputerMove(game);
}

void AppFixture::ProcessEvents() {
    QCoreApplication::processEvents();
    // Outside a running event loop, processEvents does not carry out deleteLater, so these
    // deletions are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPoint AppFixture::CellCentre(int column, int row) {
    const CBoardView& view = m_frame->m_view;
    const CSize total = view.GetTotalSize();
    const CSize board = view.GetBoardSize();
    const int cw = view.m_tiles.m_cellWidth;
    const int ch = view.m_tiles.m_cellHeight;
    // Columns and rows count from 1, and the board is centred vertically in the view. With 40 by
    // 40 cells, a left column 100 wide, a total height of 400 and a board height of 320, cell (3,
    // 2) gives x = 100 + 80 + 20 = 200 and y = 40 + 40 + 20 = 100.
    return QPoint(view.GetLeftColumnSize().cx + (column - 1) * cw + cw / 2,
                  (total.cy - board.cy) / 2 + (row - 1) * ch + ch / 2);
}

void AppFixture::ClickAt(QPoint point, Qt::MouseButton button) {
    QTest::mouseClick(Client(), button, {}, point);
    CheckShownPicture("a click");
}

void AppFixture::RightClickAt(QPoint point) {
    // A person's right click: the button, then the context-menu request.
    QTest::mouseClick(Client(), Qt::RightButton, {}, point);
    // QTest sends only the press and release; the request that a platform would add has to be made
    // by hand.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, Client()->mapToGlobal(point));
    QApplication::sendEvent(Client(), &event);
    CheckShownPicture("a right click");
}

void AppFixture::KeyboardContextMenu() {
    const QPoint inside = CellCentre(1, 1);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, inside, Client()->mapToGlobal(inside));
    QApplication::sendEvent(Client(), &event);
    CheckShownPicture("the keyboard's context menu");
}

void AppFixture::MoveMouseTo(QPoint point) { QTest::mouseMove(Client(), point); }

void AppFixture::PressKeys(const QKeySequence& keys) {
    // Only the first combination is pressed: of a sequence such as "Ctrl+K, Ctrl+C", just Ctrl+K.
    // The sequence must not be empty.
    const QKeyCombination combination = keys[0];
    QTest::keyClick(Window(), combination.key(), combination.keyboardModifiers());
    CheckShownPicture("a key");
}

QList<QAction*> AppFixture::OpenMenu(const QString& title) {
    for (QAction* top : Window()->menuBar()->actions()) {
        if (top->text() == title && top->menu()) {
            // The signal is emitted without showing the menu, so its update handlers run but no
            // popup opens that would have to be closed.
            emit top->menu()->aboutToShow();
            return top->menu()->actions();
        }
    }
    ADD_FAILURE() << "no menu " << title.toStdString();
    return {};
}

void AppFixture::TriggerMenuItem(const QString& menuTitle, const QString& itemText) {
    for (QAction* action : OpenMenu(menuTitle)) {
        if (ItemText(action) == itemText.toStdString()) {
            action->trigger();
            CheckShownPicture("a menu command");
            return;
        }
    }
    ADD_FAILURE() << "no item " << itemText.toStdString();
}

std::string ItemText(const QAction* action) {
    std::string text = action->text().toStdString();
    // The portable form spells a key the same on every platform, so expected texts need no
    // variants.
    if (!action->shortcut().isEmpty())
        text += "\t" + action->shortcut().toString(QKeySequence::PortableText).toStdString();
    return text;
}

namespace {

// Where two images differ first, named; empty when they are equal.
std::string FirstDifference(const QImage& shown, const QImage& expected) {
    // Checked first, because the loops below read both images at the same coordinates.
    if (shown.size() != expected.size()) {
        return "the window shows a picture of " + std::to_string(shown.width()) + " x " +
               std::to_string(shown.height()) + ", a full paint is " + std::to_string(expected.width()) +
               " x " + std::to_string(expected.height());
    }
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y)) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "the window's pixel (%d, %d) is %08x, a full paint makes it %08x", x, y,
                              shown.pixel(x, y), expected.pixel(x, y));
                return text;
            }
        }
    }
    return {};
}

}  // namespace

const QImage& AppFixture::WholeResampling(const QImage& expected) {
    const qreal ratio = Client()->devicePixelRatioF();
    const QSize device = Client()->Fit().ShownDevice(ratio);
    // m_resampledWhole is kept as the resampling of m_resampledFrom. A change of size, format,
    // target size or pixel ratio makes the old result useless as a base, so everything is scaled
    // anew.
    if (m_resampledFrom.size() != expected.size() || m_resampledFrom.format() != expected.format() ||
        m_resampledWhole.size() != device || m_resampledWhole.devicePixelRatio() != ratio) {
        m_resampledWhole = qtbackend::ScreenFit::Scale(expected, device, ratio);
        m_resampledFrom = expected.copy();
        return m_resampledWhole;
    }
    // The rectangle around every pixel that differs: the rows that differ,
    // found a row at a time, and in them the columns from either end.
    const int width = expected.width();
    // Rows are compared as 32-bit pixels, so the picture must have a format of four bytes per
    // pixel.
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    int left = width, top = -1, right = -1, bottom = -1;
    for (int y = 0; y < expected.height(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        auto* before = reinterpret_cast<QRgb*>(m_resampledFrom.scanLine(y));
        if (std::memcmp(now, before, rowBytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        // Each scan covers only columns outside the range found so far, so the range can only
        // widen. In a picture 10 wide, row 2 differing at 4 and 7 sets left 4 and right 7; row 5
        // differing only at 6 then changes neither, and the rectangle runs from (4, 2) to (7, 5).
        for (int x = 0; x < left; ++x) {
            if (now[x] != before[x]) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (now[x] != before[x]) {
                right = x;
                break;
            }
        }
        // Comes after the column scans, which still need the old row, and brings the kept copy
        // level with the new picture for the next call.
        std::memcpy(before, now, rowBytes);
    }
    // A negative bottom means that no row differed, and the kept result stands as it is.
    if (bottom >= 0) {
        const qtbackend::AreaScaler scaler(expected.size(), device);
        scaler.Scale(expected, m_resampledWhole,
                     scaler.ToResult(QRect(QPoint(left, top), QPoint(right, bottom))));
    }
    return m_resampledWhole;
}

QImage AppFixture::ExpectedPicture() { return PaintExpected(); }

const QImage& AppFixture::PaintExpected() {
    // At the scale the window paints at: twice the size on a dense screen.
    const CSize total = m_frame->m_view.GetTotalSize();
    const int scale = m_frame->m_view.GetPaintScale();
    const HBITMAP kept = m_expectedBitmap.GetSafeHandle();
    if (kept == nullptr || kept->width != total.cx * scale || kept->height != total.cy * scale) {
        m_expectedBitmap.CreateBitmap(total.cx * scale, total.cy * scale, 1, 32, nullptr);
    } else {
        // Pixels that Paint leaves untouched would otherwise still show the previous check's
        // drawing.
        std::memset(kept->bits, 0,
                    static_cast<std::size_t>(kept->width) * kept->height * sizeof(std::uint32_t));
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HBITMAP previous = dc.SelectObject(&m_expectedBitmap);
    m_frame->m_view.Paint(&dc);
    // The keyboard cell's frame, while it is shown, as the window draws it.
    if (m_frame->m_bKeyCellShown)
        DrawFocusFrame(&dc, m_frame->m_view.GetCellRect(m_frame->m_keyCell.x, m_frame->m_keyCell.y),
                       m_frame->KeyCellLook(), scale);
    CopySurfaceToImage(m_expectedBitmap.GetSafeHandle(), m_expected);
    // The bitmap outlives this local DC, so it is taken out again before the DC is destroyed.
    dc.SelectObject(previous);
    return m_expected;
}

void AppFixture::FinishPaints() {
    // A window that is shown paints what it was asked to.
    ProcessEventsUntil(
        [this] {
            RECT client{};
            m_frame->GetClientRect(&client);
            const int scale = m_frame->PictureScale();
            // A hidden window gets no paint, so waiting for one would run into the time limit. A
            // visible one is done when nothing is left to update, the view has taken the current
            // scale, and the picture has the client's size at that scale: 800 x 600 at scale 2
            // needs 1600 x 1200.
            return !Client()->isVisible() ||
                   (!m_frame->GetUpdateRect(nullptr) && m_frame->m_view.GetPaintScale() == scale &&
                    ShownPicture().size() == QSize(client.right * scale, client.bottom * scale));
        },
        "the paint that is due");
}

void AppFixture::CheckShownPicture(const char* after) {
    const std::string difference = ShownPictureDifference();
    if (!difference.empty()) ADD_FAILURE() << "after " << after << ": " << difference;
}

std::string AppFixture::ShownPictureDifference() {
    // Exit leaves no window to look at.
    if (m_frame == nullptr || !m_frame->IsWindow() || qtbackend::FrameWindowOf(m_frame) == nullptr) return {};
    FinishPaints();
    const CPoint selection = m_frame->m_view.GetSelection();
    const KeyFrameState keyFrame{m_frame->m_bKeyCellShown, m_frame->m_keyCell, m_frame->KeyCellLook()};
    // The marks of Show Last Move are the last move's, as the history says.
    CPoint markFrom, markTo;
    m_frame->LastMoveMarks(markFrom, markTo);
    // The expected picture is painted by the same view with the same marks, so wrong marks would
    // look alike in both; they are checked against the game instead.
    if (m_frame->m_view.GetLastMoveFrom() != markFrom || m_frame->m_view.GetLastMoveTo() != markTo)
        return "the picture's last-move marks are not the last move's";
    const std::pair<CPoint, CPoint> marks{markFrom, markTo};
    if (m_checkedFrame == m_frame && m_checkedPaints == PaintCount() && m_checkedGame == Game() &&
        m_checkedSelection == selection && m_checkedKeyFrame == keyFrame && m_checkedMarks == marks)
        return {};
    // Called only when the pictures agree, so a wrong picture is compared and reported again at
    // the next check.
    const auto remember = [&] {
        m_checkedFrame = m_frame;
        m_checkedPaints = PaintCount();
        m_checkedGame = Game();
        m_checkedSelection = selection;
        m_checkedKeyFrame = keyFrame;
        m_checkedMarks = marks;
    };
    const QImage shown = ShownPicture();
    QImage converted;
    const QImage* painted = &PaintExpected();
    // QImage counts images of different formats as unequal even if their pixels match, so the
    // expected one is brought to the window's format first.
    if (painted->format() != shown.format()) {
        converted = painted->convertToFormat(shown.format());
        painted = &converted;
    }
    const QImage& expected = *painted;
    // Equal images are the common case and compare fast; only a difference
    // is looked for pixel by pixel, to name it.
    if (shown == expected) {
        // Shown resampled (fitted to the screen, or on a dense screen): the
        // device pixels kept for the screen are a whole resampling of it.
        if (Client()->Resampled()) {
            const QImage& device = Client()->Shown();
            const QImage& whole = WholeResampling(expected);
            if (device != whole)
                return "the shown picture is not a whole resampling of a full paint: " +
                       FirstDifference(device, whole);
        }
        remember();
        return {};
    }
    const std::string difference = FirstDifference(shown, expected);
    // Images that compare unequal but have the same value at every pixel also count as a match.
    if (difference.empty()) remember();
    return difference;
}

namespace {
// How long a wait may take before it is a failure: far beyond any state's
// arrival on a loaded machine, short enough that a fault ends the run.
constexpr std::int64_t kGiveUpMs = 60000;
}  // namespace

// Runs `step` from the event loop once the condition holds, polling.
void When(std::function<bool()> ready, std::function<void()> step) {
    // A timer also fires inside the nested event loop of a dialog or popup, so the step can run
    // while the call that opened it is still blocked. When must therefore be called before the
    // action that blocks.
    auto* poll = new QTimer(qApp);
    auto giveUp = std::make_shared<QDeadlineTimer>(kGiveUpMs);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, giveUp, ready, step] {
        if (ready()) {
            // Stopped before the step runs: the step may start an event loop of its own, in which
            // the timer would fire again and repeat it.
            poll->stop();
            poll->deleteLater();
            step();
        } else if (giveUp->hasExpired()) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "the awaited window never came";
            // The popup goes first, since it may lie over the modal window. Closing them ends
            // their loops, so the blocked call can return.
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        }
    });
    poll->start(10);
}

QWidget* ReadyModal() {
    QWidget* modal = QApplication::activeModalWidget();
    // Being visible is not enough: until the dialog is active and has the focus, keys would go
    // elsewhere.
    if (modal == nullptr || !modal->isVisible() || QApplication::activeWindow() != modal) return nullptr;
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && modal->isAncestorOf(focus) ? modal : nullptr;
}

QMenu* OpenPopup() {
    // The cast also gives null for popups that are not menus, such as a combo box's list.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu != nullptr && menu->isVisible() ? menu : nullptr;
}

bool ProcessEventsUntil(const std::function<bool()>& state, const char* what) {
    const QDeadlineTimer giveUp(kGiveUpMs);
    // The state is tested before the deadline, so one that already holds succeeds without any
    // event being processed.
    while (!state()) {
        if (giveUp.hasExpired()) {
            ADD_FAILURE() << "never came: " << what;
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The pause keeps the loop from spinning and leaves time to other threads; it is skipped
        // once the state holds.
        if (!state()) QThread::msleep(1);
    }
    return true;
}
