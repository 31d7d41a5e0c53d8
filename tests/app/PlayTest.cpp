// Play through the window: clicks, the computer's turn on its timer, the end
// of the game, and a whole game.

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <iostream>

#include "platform/window/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/app/PlayFixture.h"

namespace {

using PlayTest = PlayFixture;

struct ClickStep {
    int column, row;   // 0, 0: a point off the board
    CPoint selection;  // afterwards
    int paints;        // repaints the click causes
    bool moves;        // the click completes a move from the selection
};

TEST_F(PlayTest, ClicksSelectDeselectRefuseAndMoveEachRepaintedExactlyWhereDue) {
    Use(GameFromPicture({"1.2..",  //
                         ".....",  //
                         "..#.2",  //
                         ".....",  //
                         "2...1"},
                        2));
    const ClickStep steps[] = {
        {2, 1, {0, 0}, 0, false},  // nothing selected: an empty cell selects nothing
        {3, 3, {0, 0}, 0, false},  // a blocked cell
        {3, 1, {0, 0}, 0, false},  // an opponent's piece
        {0, 0, {0, 0}, 0, false},  // off the board
        {1, 1, {1, 1}, 1, false},  // one of the mover's pieces: selected and shown
        {1, 1, {0, 0}, 1, false},  // the same piece again: deselected
        {1, 1, {1, 1}, 1, false},
        {5, 5, {1, 1}, 0, false},  // another of the mover's pieces: refused, first one stays
        {4, 4, {1, 1}, 0, false},  // three cells away
        {3, 3, {1, 1}, 0, false},  // blocked, two away
        {3, 1, {1, 1}, 0, false},  // an opponent's piece, two away
        {0, 0, {1, 1}, 0, false},  // off the board keeps the selection
        {2, 2, {0, 0}, 1, true},   // a clone, converting player 2's piece at (3, 1)
        {1, 5, {1, 5}, 1, false},  // player 2 selects
        {3, 5, {0, 0}, 1, true},   // a jump, converting nothing
        {2, 2, {2, 2}, 1, false},  // player 1 again
        {2, 4, {0, 0}, 1, true},   // a jump next to player 2's piece: converts it
    };
    int step = 0;
    for (const ClickStep& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << step++ << " at " << s.column << "," << s.row);
        const CGame before = Game();
        const CPoint from = Selection();
        const int paints = PaintCount();
        const QImage shown = ShownPicture();
        ClickAt(s.column == 0 ? OffBoard() : CellCentre(s.column, s.row));
        EXPECT_EQ(Selection(), s.selection);
        EXPECT_EQ(PaintCount() - paints, s.paints);
        CGame expected = before;
        if (s.moves) {
            ASSERT_EQ(
                expected.MakeMove(static_cast<std::uint8_t>(from.x), static_cast<std::uint8_t>(from.y),
                                  static_cast<std::uint8_t>(s.column), static_cast<std::uint8_t>(s.row)),
                1);
        }
        EXPECT_EQ(Game(), expected);
        if (s.paints > 0) {
            EXPECT_TRUE(ShowsGame());
        } else {
            EXPECT_EQ(ShownPicture(), shown);
        }
    }
    // The last jump converted player 2's piece at (3, 5) and left (2, 2) empty.
    EXPECT_EQ(PictureOf(Game()), std::vector<std::string>({"1.1..", ".....", "..#.2", ".1...", "..1.1"}));
    EXPECT_EQ(Game().m_current, CELL_P2);
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_FALSE(TimerPending());
}

struct ComputerRun {
    const char* seats;
    int computersInARow;
};

TEST_F(PlayTest, AfterAHumanMoveEachComputerPlayerMovesAfterItsOwnWaitWhileClicksDoNothing) {
    const ComputerRun runs[] = {{"h2hh", 1}, {"h12h", 2}, {"h248", 3}};
    for (const ComputerRun& run : runs) {
        SCOPED_TRACE(run.seats);
        CGame start;
        SetUpStartUpGame(start);
        Use(Seated(start, run.seats));
        ASSERT_FALSE(TimerPending());
        ClickCell(1, 1);
        ClickCell(2, 2);
        int moves = 0;
        while (Game().m_gameOver == 0 && Game().GetPlayerKind(Game().m_current) == PK_COMPUTER) {
            SCOPED_TRACE(moves);
            ASSERT_TRUE(TimerPending());
            const CGame waiting = Game();
            const int paints = PaintCount();
            // Clicks anywhere during the wait change nothing, repaint nothing,
            // and do not delay the move.
            AdvanceClock(1000);
            for (int x = 1; x <= waiting.m_width; ++x)
                for (int y = 1; y <= waiting.m_height; ++y) ClickCell(x, y);
            ClickAt(OffBoard());
            AdvanceClock(999);
            EXPECT_EQ(Game(), waiting);
            EXPECT_EQ(Selection(), CPoint(0, 0));
            EXPECT_EQ(PaintCount(), paints);
            AdvanceClock(1);
            EXPECT_EQ(Game(), AfterComputerMove(waiting));
            EXPECT_EQ(PaintCount(), paints + 1);
            EXPECT_TRUE(ShowsGame());
            ++moves;
        }
        EXPECT_EQ(moves, run.computersInARow);
        // A human is to move again: no timer, nothing happens while time passes.
        EXPECT_EQ(Game().GetPlayerKind(Game().m_current), PK_HUMAN);
        EXPECT_FALSE(TimerPending());
        EXPECT_EQ(Frame().m_nComputerTimer, COMPUTER_TIMER_ID);
        const CGame waiting = Game();
        AdvanceClock(10000);
        EXPECT_EQ(Game(), waiting);
    }
    EXPECT_TRUE(m_prompts.messages.empty());
}

TEST_F(PlayTest, AComputerPlayerWithoutAMoveTriesAgainEveryTwoSecondsUntilTheBoardIsEdited) {
    // Player 2 is boxed in: an edited position, its move pending.
    Use(Seated(GameFromPicture({"1.....",  //
                                "......",  //
                                "......",  //
                                "...###",  //
                                "...###",  //
                                "...##2"},
                               2, CELL_P2),
               "h1"));
    ASSERT_TRUE(TimerPending());
    const CGame boxedIn = Game();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int paints = PaintCount();
        const QImage shown = ShownPicture();
        AdvanceClock(2000);
        EXPECT_EQ(Game(), boxedIn);
        EXPECT_TRUE(TimerPending());
        // Nothing changed: nothing to paint, the picture stays.
        EXPECT_EQ(PaintCount(), paints);
        EXPECT_EQ(ShownPicture(), shown);
    }
    // Clicks are still refused for the human: the computer player is to move.
    ClickCell(1, 1);
    EXPECT_EQ(Selection(), CPoint(0, 0));
    // Opening a cell in edit mode (blocked -> empty) lets it jump there on the next try.
    PressKeys(QKeySequence(Qt::Key_F11));
    ClickCell(4, 4);
    ASSERT_EQ(Game().GetCell(4, 4), CELL_EMPTY);
    const CGame edited = Game();
    AdvanceClock(2000);
    EXPECT_EQ(Game(), AfterComputerMove(edited));
    EXPECT_EQ(Game().GetCell(4, 4), CELL_P2);
    EXPECT_EQ(Game().m_current, CELL_P1);
    EXPECT_FALSE(TimerPending());
}

struct Ending {
    const char* name;
    std::vector<std::string> picture;
    std::uint8_t players;
    std::uint8_t current;
    const char* seats;
    int fromX, fromY, toX, toY;  // the human's move; 0 for a computer move
    const char* message;
};

TEST_F(PlayTest, TheEndIsAnnouncedOnceWithTheArrowAndNothingHappensAfterwards) {
    const Ending endings[] = {
        {"human fills the board",
         {"11.2", "1122", "1122", "1122"},
         2,
         CELL_P1,
         "h1",
         2,
         1,
         3,
         1,
         "Player 1 Wins!"},
        {"computer player 3 fills the board",
         {"333.", "3331", "3312", "3312"},
         3,
         CELL_P3,
         "hh1",
         0,
         0,
         0,
         0,
         "Player 3 Wins!"},
        {"computer player 4 takes the last pieces",
         {"4...", ".1..", "....", "...."},
         4,
         CELL_P4,
         "hhh1",
         0,
         0,
         0,
         0,
         "Player 4 Wins!"},
        {"equal counts", {"1.#2", "####", "####", "###2"}, 2, CELL_P1, "h1", 1, 1, 2, 1, "It's a tie!"},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        m_prompts.messages.clear();
        Use(Seated(GameFromPicture(e.picture, e.players, e.current), e.seats));
        // The cursor shows "no" before the last move; the announcement puts the arrow back first.
        SetCursor(LoadCursor(nullptr, IDC_NO));
        ASSERT_EQ(CursorShape(), Qt::ForbiddenCursor);
        Qt::CursorShape cursorDuringBox = Qt::BlankCursor;
        bool showsFinalPosition = false;
        m_prompts.whileOpen = [&] {
            cursorDuringBox = CursorShape();
            showsFinalPosition = ShowsGame() && Game().m_gameOver == 1;
        };
        if (e.fromX != 0) {
            ASSERT_FALSE(TimerPending());
            ClickCell(e.fromX, e.fromY);
            ClickCell(e.toX, e.toY);  // announced at once, inside the click
        } else {
            ASSERT_TRUE(TimerPending());
            AdvanceClock(2000);
        }
        m_prompts.whileOpen = nullptr;
        EXPECT_EQ(m_prompts.messages, std::vector<std::string>({e.message}));
        EXPECT_EQ(cursorDuringBox, Qt::ArrowCursor);
        EXPECT_TRUE(showsFinalPosition);
        ASSERT_EQ(Game().m_gameOver, 1);
        // Over: no timer, clicks and time change nothing, nothing is announced again.
        EXPECT_FALSE(TimerPending());
        const CGame over = Game();
        const int paints = PaintCount();
        for (int x = 1; x <= over.m_width; ++x)
            for (int y = 1; y <= over.m_height; ++y) ClickCell(x, y);
        AdvanceClock(10000);
        EXPECT_EQ(Game(), over);
        EXPECT_EQ(Selection(), CPoint(0, 0));
        EXPECT_EQ(PaintCount(), paints);
        EXPECT_EQ(m_prompts.messages.size(), 1u);
    }
}

// A title bar shows the title beside the window's icon and buttons: the box
// leaves room for them, on a box centred on the main window.
TEST_F(PlayTest, TheResultBoxIsWideEnoughForItsTitleAndTextAndCentredOnTheWindow) {
    for (const char* result : {"Player 1 Wins!", "It's a tie!"}) {
        SCOPED_TRACE(result);
        InstallToolkit(&m_realWidgets);
        QRect box, frame;
        int titleWidth = 0, textWidth = 0, line = 0;
        When([] { return ReadyModal<QMessageBox>() != nullptr; },
             [&] {
                 auto* shown = ReadyModal<QMessageBox>();
                 box = shown->geometry();
                 frame = shown->frameGeometry();
                 const QFontMetrics metrics(shown->font());
                 titleWidth = metrics.horizontalAdvance(shown->windowTitle());
                 textWidth = metrics.horizontalAdvance(shown->text());
                 line = metrics.height();
                 shown->accept();
             });
        AfxMessageBox(result, MB_OK);
        InstallToolkit(&m_prompts);
        ASSERT_GT(line, 0);
        EXPECT_GE(box.width(), titleWidth + 4 * line) << "title " << titleWidth << " px";
        EXPECT_GE(box.width(), textWidth + 2 * line) << "text " << textWidth << " px";
        const QPoint off = frame.center() - Window()->frameGeometry().center();
        EXPECT_LE(std::abs(off.x()), 1) << "box " << frame.x() << "," << frame.y();
        EXPECT_LE(std::abs(off.y()), 1) << "box " << frame.x() << "," << frame.y();
    }
}

TEST_F(PlayTest, TheRealMessageBoxShowsTheResultAndItsOkButtonClosesIt) {
    Use(GameFromPicture({"11.2", "1122", "1122", "1122"}, 2));
    InstallToolkit(&m_realWidgets);
    QString text;
    bool closedByOk = false;
    When([] { return ReadyModal<QMessageBox>() != nullptr; },
         [&] {
             auto* box = ReadyModal<QMessageBox>();
             text = box->text();
             for (QPushButton* button : box->findChildren<QPushButton*>()) {
                 if (box->buttonRole(button) == QMessageBox::AcceptRole) {
                     closedByOk = true;
                     button->click();
                 }
             }
         });
    // A safety net that is never reached when the box closes by its button.
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    ClickCell(2, 1);
    ClickCell(3, 1);
    InstallToolkit(&m_prompts);
    EXPECT_EQ(text, "Player 1 Wins!");
    EXPECT_TRUE(closedByOk);
    EXPECT_EQ(Game().m_gameOver, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PlayTest, AComputerMoveDueWhileABoxIsOpenIsMadeThenAndShownWhenItCloses) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString junk = dir.filePath("junk.kwg");
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a game at all");
    }
    enum class Box { FileDialog, MessageBox, About };
    for (Box box : {Box::FileDialog, Box::MessageBox, Box::About}) {
        SCOPED_TRACE(static_cast<int>(box));
        CGame start;
        SetUpStartUpGame(start);
        Use(start);
        m_prompts.messages.clear();
        ClickCell(1, 1);
        ClickCell(2, 2);  // computer player 2 is to move
        ASSERT_TRUE(TimerPending());
        const CGame waiting = Game();
        bool movedWhileOpen = false;
        m_prompts.whileOpen = [&] {
            // Inside the file dialog, or inside the message box that follows it.
            if (box == Box::FileDialog || !m_prompts.messages.empty()) {
                AdvanceClock(2000);
                movedWhileOpen = Game() != waiting;
            }
        };
        m_prompts.onDialog = [&](CDialog&) {
            AdvanceClock(2000);
            movedWhileOpen = Game() != waiting;
            return IDOK;
        };
        if (box == Box::About) {
            TriggerMenuItem("&Help", "&About Kelpwick...");
        } else {
            m_prompts.filePaths = {box == Box::MessageBox ? junk.toStdString() : ""};
            PressKeys(QKeySequence(Qt::Key_F7));
        }
        m_prompts.whileOpen = nullptr;
        m_prompts.onDialog = nullptr;
        EXPECT_TRUE(movedWhileOpen);
        EXPECT_EQ(Game(), AfterComputerMove(waiting));
        ProcessEvents();
        EXPECT_TRUE(ShowsGame());
        if (box == Box::MessageBox) {
            EXPECT_EQ(m_prompts.messages,
                      std::vector<std::string>(
                          {"The file \"" + junk.toStdString() +
                           "\" could not be loaded. This file is not a valid game or gameboard."}));
        }
        // The loop goes on: player 3, a computer player too, is next.
        EXPECT_EQ(Game().m_current, CELL_P3);
        EXPECT_TRUE(TimerPending());
    }
}

TEST_F(PlayTest, AStaleTickAfterANewGameLeavesTheHumansSelectionAlone) {
    CGame start;
    SetUpStartUpGame(start);
    Use(start);
    ClickCell(1, 1);
    ClickCell(2, 2);  // computer player 2's move is pending
    AdvanceClock(1500);
    // New Game with the dialog's own values: a human player 1 begins.
    m_prompts.onDialog = [](CDialog&) { return IDOK; };
    PressKeys(QKeySequence(Qt::Key_F9));
    ProcessEvents();
    ASSERT_EQ(Game().m_width, 7);
    ASSERT_EQ(Game().GetPlayerKind(Game().m_current), PK_HUMAN);
    ClickCell(1, 1);
    ASSERT_EQ(Selection(), CPoint(1, 1));
    const CGame fresh = Game();
    const int paints = PaintCount();
    AdvanceClock(2000);
    EXPECT_EQ(Game(), fresh);
    EXPECT_EQ(Selection(), CPoint(1, 1));
    EXPECT_EQ(PaintCount(), paints);
    EXPECT_FALSE(TimerPending());
    ClickCell(2, 2);
    EXPECT_EQ(Game().GetCell(2, 2), CELL_P1);
}

TEST_F(PlayTest, AWholeGameWithAHumanAtTheMouseAndThreeComputerPlayersEndsWithItsAnnouncement) {
    CGame start(8, 8, 4);
    PlaceOpeningPieces(start);
    Use(Seated(start, "h248"));
    WholeGame game;
    // The human plays a move picked along the list: clones and jumps alike.
    PlayToTheEnd(
        7,
        [&](const BoardMove& m, int) {
            ClickCell(m.fromX, m.fromY);
            ClickCell(m.toX, m.toY);
        },
        game);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(ShowsGame());
    std::cout << "[ whole game ] " << game.humanMoves << " human and " << game.computerMoves
              << " computer moves; " << game.result << "\n";
}

TEST_F(PlayTest, AWanderingHoleGameNeverEndsAndTheWindowKeepsTakingNewGameLoadAndExit) {
    // One empty cell among pieces that stand two apart between blocked cells:
    // every move is a jump into the hole, nothing is ever converted, and the
    // board never fills.
    const CGame wandering = Seated(GameFromPicture({"1#2#1",  //
                                                    "#####",  //
                                                    "2#.#1",  //
                                                    "#####",  //
                                                    "2#1#2"},
                                                   2),
                                   "12");
    Use(wandering);
    ASSERT_TRUE(TimerPending());
    for (int move = 0; move < 200; ++move) {
        SCOPED_TRACE(move);
        const CGame before = Game();
        AdvanceClock(2000);
        ASSERT_NE(Game(), before);
        ASSERT_EQ(Game().m_gameOver, 0);
        ASSERT_EQ(Game().CountCells(CELL_EMPTY), 1u);
        ASSERT_EQ(Game().GetPieceCount(CELL_P1) + Game().GetPieceCount(CELL_P2), 8);
        ASSERT_TRUE(TimerPending());
        // Between moves the window takes menus and keys as always.
        if (move % 50 == 0) {
            PressKeys(QKeySequence(Qt::CTRL | Qt::Key_H));
            TriggerMenuItem("&Edit", "&Board Edit Mode\tF11");
            TriggerMenuItem("&Edit", "&Board Edit Mode\tF11");
            ASSERT_EQ(Frame().m_bPlayMode, 1);
        }
    }
    // Load, cancelled: the game goes on.
    PressKeys(QKeySequence(Qt::Key_F7));
    EXPECT_EQ(m_prompts.fileRequests.size(), 1u);
    const CGame beforeLoad = Game();
    AdvanceClock(2000);
    EXPECT_NE(Game(), beforeLoad);
    // New Game, accepted: a fresh seven by seven board, human to move.
    m_prompts.onDialog = [](CDialog&) { return IDOK; };
    PressKeys(QKeySequence(Qt::Key_F9));
    EXPECT_EQ(m_prompts.dialogsShown, 1);
    EXPECT_EQ(Game().m_width, 7);
    EXPECT_EQ(Game().CountCells(CELL_EMPTY), 45u);
    // Back to the wandering game, and Exit while its next move is pending.
    Use(wandering);
    ASSERT_TRUE(TimerPending());
    TriggerMenuItem("&Game", "E&xit");
    EXPECT_FALSE(Frame().IsWindow());
    EXPECT_EQ(PendingTimerCount(), 0u);
    const CGame atExit = Game();
    AdvanceClock(10000);
    EXPECT_EQ(Game(), atExit);
}

}  // namespace
