// The computer player's two seconds: it thinks on a worker thread while it
// waits, its move lands at the tick (or when a late search ends), a move
// found for a position that changed meanwhile is never played, and the
// window answers and closes at any time.

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "ai/TreeSearch.h"
#include "game/GameFile.h"
#include "platform/window/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/app/PlayFixture.h"

namespace {

class ComputerWaitTest : public PlayFixture {
protected:
    // The start-up game on the window and the human's first move made:
    // computer player 2's turn has come, and its search has reached the gate.
    CGame HumanMoveThenComputersTurn(SearchGate& gate) {
        CGame start;
        SetUpStartUpGame(start);  // player 1 human; 2 and 3 computer players
        Use(start);
        ClickCell(1, 1);
        ClickCell(2, 2);
        EXPECT_EQ(Game().m_current, CELL_P2);
        EXPECT_TRUE(gate.WaitForSearches(1));
        return Game();
    }

    // Every search started so far has ended and what it sent back has been
    // handed to the window: answers how many sends there were.
    int DeliverEverySearch() {
        WaitForComputerSearches();
        return TestPostedTasks().RunQueued();
    }
};

TEST_F(ComputerWaitTest, TheSearchStartsOffTheWindowThreadWhenTheTurnComesAndItsMoveLandsAtTwoSeconds) {
    SearchGate gate;
    const CGame waiting = HumanMoveThenComputersTurn(gate);
    // The search had the position of the turn, on a thread of its own, before
    // any time passed.
    EXPECT_EQ(gate.Positions(), std::vector<CGame>({waiting}));
    ASSERT_EQ(gate.Threads().size(), 1u);
    EXPECT_NE(gate.Threads()[0], std::this_thread::get_id());
    gate.Open();
    FinishSearch();
    EXPECT_FALSE(Frame().m_search.IsSearching());
    // Found at once, kept until the wait is over.
    AdvanceClock(1999);
    EXPECT_EQ(Game(), waiting);
    AdvanceClock(1);
    EXPECT_EQ(Game(), AfterComputerMove(waiting));
    EXPECT_TRUE(ShowsGame());
    // Player 3's turn has come with that move, and so has its search.
    ASSERT_EQ(Game().m_current, CELL_P3);
    ASSERT_TRUE(gate.WaitForSearches(2));
    EXPECT_EQ(gate.Positions()[1], Game());
}

TEST_F(ComputerWaitTest, EachSearchGetsThePositionsTheGameLeftSinceItWasSetUp) {
    SearchGate gate;
    const CGame start = [] {
        CGame game;
        SetUpStartUpGame(game);
        return game;
    }();
    const CGame waiting = HumanMoveThenComputersTurn(gate);
    ASSERT_EQ(gate.Histories().size(), 1u);
    EXPECT_EQ(gate.Histories()[0], std::vector<std::uint64_t>({PositionKey(start)}));
    gate.Open();
    AdvanceClock(2000);
    ASSERT_EQ(Game(), AfterComputerMove(waiting));
    // Player 3's turn: the start, and the position player 2 moved from.
    ASSERT_TRUE(gate.WaitForSearches(2));
    EXPECT_EQ(gate.Histories()[1], std::vector<std::uint64_t>({PositionKey(start), PositionKey(waiting)}));
    // New Game starts a history of its own: a computer player first searches
    // with none.
    m_prompts.onDialog = [](CDialog& dialog) {
        dialog.GetBackend()->SetCurSel(IDC_SEAT1, 1);
        return IDOK;
    };
    PressKeys(QKeySequence(Qt::Key_F9));
    m_prompts.onDialog = nullptr;
    ASSERT_TRUE(gate.WaitForSearches(3));
    EXPECT_EQ(gate.Positions().back(), Game());
    EXPECT_TRUE(gate.Histories().back().empty());
}

TEST_F(ComputerWaitTest, ASearchStillRunningAtTheTickMovesWhenItEndsAndTheWindowAnswersMeanwhile) {
    SearchGate gate;
    const CGame waiting = HumanMoveThenComputersTurn(gate);
    AdvanceClock(5000);
    EXPECT_EQ(Game(), waiting);
    EXPECT_FALSE(TimerPending());
    // Keys, menus, clicks and paints are answered while the player thinks.
    ASSERT_EQ(QApplication::focusWidget(), Client());
    QTest::keyClick(Client(), Qt::Key_Right);
    EXPECT_TRUE(Frame().m_bKeyCellShown);
    QTest::keyClick(Client(), Qt::Key_Down);
    EXPECT_EQ(Frame().m_keyCell, (BoardCell{1, 2}));
    CheckShownPicture("the arrow keys");
    EXPECT_FALSE(OpenMenu("&Game").isEmpty());
    ClickCell(1, 1);  // refused: a computer player is to move
    EXPECT_EQ(Selection(), CPoint(0, 0));
    const int paints = PaintCount();
    Client()->repaint();
    EXPECT_EQ(PaintCount(), paints + 1);
    EXPECT_TRUE(ShowsGame());
    EXPECT_EQ(Game(), waiting);
    // The search ends: its move is played at once, and the next computer
    // player's two seconds begin with it.
    gate.Open();
    FinishSearch();
    EXPECT_EQ(Game(), AfterComputerMove(waiting));
    EXPECT_TRUE(ShowsGame());
    ASSERT_EQ(Game().m_current, CELL_P3);
    const CGame third = Game();
    AdvanceClock(1999);
    EXPECT_EQ(Game(), third);
    AdvanceClock(1);
    EXPECT_EQ(Game(), AfterComputerMove(third));
}

struct Change {
    const char* name;
    bool searchedAgain;  // a computer player is to move in the changed game
};

TEST_F(ComputerWaitTest, AMoveFoundForAPositionThatChangedMeanwhileIsNeverPlayed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A save game with computer player 1 to move.
    const CGame toLoad = Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2), "1h");
    const std::string file = dir.filePath("computer.kwg").toStdString();
    {
        const std::vector<std::uint8_t> image = BuildGameFileImage(toLoad, true);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    const Change changes[] = {
        {"a cell edited in edit mode", true},      {"the turn handed to player 3 by leaving edit mode", true},
        {"New Game, a human first", false},        {"New Game, a computer player first", true},
        {"Load, a computer player to move", true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        SearchGate gate;
        const CGame waiting = HumanMoveThenComputersTurn(gate);
        if (name == "a cell edited in edit mode") {
            PressKeys(QKeySequence(Qt::Key_F11));
            ClickCell(3, 3);
        } else if (name == "the turn handed to player 3 by leaving edit mode") {
            PressKeys(QKeySequence(Qt::Key_F11));
            for (int x = 1; x <= Game().m_width; ++x)
                for (int y = 1; y <= Game().m_height; ++y)
                    if (Game().GetCell(x, y) == CELL_P2) {
                        m_prompts.popupAnswers = {ID_CELL_EMPTY};
                        RightClickAt(CellCentre(x, y));
                    }
            PressKeys(QKeySequence(Qt::Key_F11));
            ASSERT_EQ(Game().m_current, CELL_P3);
        } else if (name == "Load, a computer player to move") {
            m_prompts.filePaths = {file};
            PressKeys(QKeySequence(Qt::Key_F7));
            ASSERT_EQ(Game().m_width, 4);
        } else {
            const bool computerFirst = name == "New Game, a computer player first";
            m_prompts.onDialog = [computerFirst](CDialog& dialog) {
                if (computerFirst) dialog.GetBackend()->SetCurSel(IDC_SEAT1, 1);
                return IDOK;
            };
            PressKeys(QKeySequence(Qt::Key_F9));
            m_prompts.onDialog = nullptr;
            ASSERT_EQ(Game().m_width, 7);
        }
        const CGame changed = Game();
        ASSERT_NE(changed, waiting);
        // The search of the old position ends and sends its move: nothing is
        // played from it.
        gate.Open();
        EXPECT_GE(DeliverEverySearch(), 1);
        EXPECT_EQ(Game(), changed);
        // A computer player to move in the changed game moves from it, 2000 ms
        // after the turn came (for the edit: the turn that was waiting).
        if (c.searchedAgain) {
            ASSERT_TRUE(gate.WaitForSearches(2));
            EXPECT_EQ(gate.Positions()[1], changed);
            AdvanceClock(1999);
            EXPECT_EQ(Game(), changed);
            AdvanceClock(1);
            EXPECT_EQ(Game(), AfterComputerMove(changed));
        } else {
            EXPECT_EQ(gate.Positions().size(), 1u);
            AdvanceClock(10000);
            EXPECT_EQ(Game(), changed);
            EXPECT_FALSE(TimerPending());
        }
        if (Frame().m_bPlayMode == 0) PressKeys(QKeySequence(Qt::Key_F11));
        m_prompts.messages.clear();
    }
}

TEST_F(ComputerWaitTest, ClosingTheWindowDuringASearchDoesNotWaitForItAndItsMovePlaysNothing) {
    SearchGate gate;
    const CGame waiting = HumanMoveThenComputersTurn(gate);
    AdvanceClock(2000);  // the move is due, its search still held
    TriggerMenuItem("&Game", "E&xit");
    // The window went while the search was still held.
    EXPECT_FALSE(Frame().IsWindow());
    EXPECT_TRUE(SearchGate::Holding());
    gate.Open();
    EXPECT_EQ(DeliverEverySearch(), 1);
    EXPECT_EQ(Game(), waiting);
    AdvanceClock(10000);
    EXPECT_EQ(Game(), waiting);
    EXPECT_EQ(PendingTimerCount(), 0u);
}

// A search that runs until its stop flag is raised (a minute at most) and
// then answers with the real search's move; it notes each position it was
// given and how many searches the flag ended.
class SearchUntilStopped {
public:
    SearchUntilStopped() {
        m_previous = ReplaceComputerSearch([this](const CGame& game, const std::vector<std::uint64_t>&,
                                                  const std::atomic<bool>& stop) { return Run(game, stop); });
    }
    ~SearchUntilStopped() {
        StopComputerSearches();
        ReplaceComputerSearch(std::move(m_previous));
    }
    SearchUntilStopped(const SearchUntilStopped&) = delete;
    SearchUntilStopped& operator=(const SearchUntilStopped&) = delete;

    // Waits until `count` searches in all have started; false when they have
    // not within a minute.
    bool WaitForSearches(std::size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::minutes(1), [&] { return m_positions.size() >= count; });
    }
    std::vector<CGame> Positions() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_positions;
    }
    // Waits until a search has been ended by its flag; false when none has
    // within a minute.
    bool WaitForStopped() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::minutes(1), [&] { return m_stopped >= 1; });
    }

private:
    ScoredMove Run(const CGame& game, const std::atomic<bool>& stop) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_positions.push_back(game);
        }
        m_changed.notify_all();
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!stop.load() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (stop.load()) ++m_stopped;
        }
        m_changed.notify_all();
        return TestComputerMove(game);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<CGame> m_positions;
    int m_stopped = 0;
    ComputerSearchFunction m_previous;
};

TEST_F(ComputerWaitTest, EverySearchNoLongerWantedIsStoppedThroughItsFlag) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CGame toLoad = Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2), "1h");
    const std::string file = dir.filePath("computer.kwg").toStdString();
    {
        const std::vector<std::uint8_t> image = BuildGameFileImage(toLoad, true);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    const char* const changes[] = {"New Game", "Load", "a cell edited in edit mode", "the wait over",
                                   "the program's end"};
    for (const std::string change : changes) {
        SCOPED_TRACE(change);
        SearchUntilStopped search;
        CGame start;
        SetUpStartUpGame(start);
        Use(start);
        ClickCell(1, 1);
        ClickCell(2, 2);
        ASSERT_EQ(Game().m_current, CELL_P2);
        ASSERT_TRUE(search.WaitForSearches(1));
        const CGame waiting = Game();
        if (change == "New Game") {
            m_prompts.onDialog = [](CDialog&) { return IDOK; };
            PressKeys(QKeySequence(Qt::Key_F9));
            m_prompts.onDialog = nullptr;
        } else if (change == "Load") {
            m_prompts.filePaths = {file};
            PressKeys(QKeySequence(Qt::Key_F7));
            ASSERT_EQ(Game().m_width, 4);
        } else if (change == "a cell edited in edit mode") {
            PressKeys(QKeySequence(Qt::Key_F11));
            ClickCell(3, 3);
        } else if (change == "the wait over") {
            // The tick as the timer brings it (the test clock lets searches
            // end before its time moves on, and this one would not).
            Frame().OnTimer(COMPUTER_TIMER_ID);
        } else {
            TriggerMenuItem("&Game", "E&xit");
            m_app.ExitInstance();
        }
        // The search of the turn ended by its flag, not by running out.
        ASSERT_TRUE(search.WaitForStopped());
        if (change == "a cell edited in edit mode") {
            // Its move is thrown away when it arrives, and the edited board
            // searched from then.
            while (!Frame().m_search.IsSearching(Game()) && TestPostedTasks().WaitAndRun()) {
            }
            EXPECT_NE(Game(), waiting);
            ASSERT_TRUE(search.WaitForSearches(2));
            EXPECT_EQ(search.Positions().back(), Game());
            PressKeys(QKeySequence(Qt::Key_F11));
        } else if (change == "the wait over") {
            // Stopped at the tick, it plays the move it has at once.
            const CGame expected = AfterTestComputerMove(waiting);
            while (Game() == waiting && TestPostedTasks().WaitAndRun()) {
            }
            EXPECT_EQ(Game(), expected);
        } else if (change == "the program's end") {
            EXPECT_EQ(Game(), waiting);
        }
        m_prompts.messages.clear();
    }
}

TEST_F(ComputerWaitTest, AWindowObjectDeletedDuringASearchIsNotReachedByItsMove) {
    SearchGate gate;
    HumanMoveThenComputersTurn(gate);
    AdvanceClock(2000);  // the move is due, its search still held
    // As the program does after its loop: the window closed, then deleted.
    Frame().DestroyWindow();
    delete m_frame;
    m_frame = nullptr;
    m_app.m_pMainWnd = nullptr;
    gate.Open();
    // The move comes back to nobody (the sanitizer build would see a freed
    // window touched).
    EXPECT_EQ(DeliverEverySearch(), 1);
    EXPECT_EQ(PendingTimerCount(), 0u);
}

// The program's own route: the Qt toolkit, its event queue and its loop.
class QtQueueOnTestClock : public QtToolkit {
public:
    std::uint64_t NowMs() override { return TestClock().Now(); }
    void WakeAfter(std::int64_t delayMs) override { (void)delayMs; }
};

// Runs Qt's event loop, as the program's loop does, until `done` holds;
// false when it does not within a minute.
bool RunLoopUntil(const std::function<bool()>& done) {
    bool expired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { expired = true; });
    guard.start(60000);
    while (!done() && !expired) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

TEST_F(ComputerWaitTest, ThroughQtsOwnQueueTheLateMoveIsPlayedByTheEventLoop) {
    QtQueueOnTestClock qt;
    SearchGate gate;
    InstallToolkit(&qt);
    const CGame waiting = HumanMoveThenComputersTurn(gate);
    AdvanceClock(2000);
    EXPECT_EQ(Game(), waiting);
    gate.Open();
    EXPECT_TRUE(RunLoopUntil([&] { return Game() != waiting; }));
    // Player 3's search runs, and its move comes the same way.
    EXPECT_TRUE(RunLoopUntil([&] { return !Frame().m_search.IsSearching(); }));
    EXPECT_EQ(Game(), AfterComputerMove(waiting));
    EXPECT_TRUE(ShowsGame());
    InstallToolkit(&m_prompts);
}

TEST(QtToolkitPostTest, TasksPostedFromOtherThreadsRunOnTheWindowThreadInTheOrderPosted) {
    Toolkit* const before = InstalledToolkit();
    InstallToolkit(&TheQtToolkit());
    const std::thread::id windowThread = std::this_thread::get_id();
    std::vector<int> ran;
    bool elsewhere = false;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            TheQtToolkit().PostToWindowThread([&, i] {
                ran.push_back(i);
                elsewhere = elsewhere || std::this_thread::get_id() != windowThread;
            });
    });
    poster.join();
    EXPECT_TRUE(ran.empty());  // nothing runs until the loop does
    EXPECT_TRUE(RunLoopUntil([&] { return ran.size() == 100; }));
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(ran, expected);
    EXPECT_FALSE(elsewhere);
    InstallToolkit(before);
}

}  // namespace
