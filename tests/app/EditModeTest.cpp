// Board edit mode through the window: the switch, the click cycle, the cell
// menu, and positions edited into corners of the rules.

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "app/BoardTexts.h"
#include "game/GameFile.h"
#include "resources/ResourceIds.h"
#include "tests/app/PlayFixture.h"

namespace {

using EditModeTest = PlayFixture;

const char* const kCellMenuTexts[] = {"&Empty",    "Player &1", "Player &2",
                                      "Player &3", "Player &4", "&Blocked"};
const UINT kCellMenuIds[] = {ID_CELL_EMPTY,   ID_CELL_PLAYER1, ID_CELL_PLAYER2,
                             ID_CELL_PLAYER3, ID_CELL_PLAYER4, ID_CELL_BLOCKED};
const std::uint8_t kCellMenuCodes[] = {CELL_EMPTY, CELL_P1, CELL_P2, CELL_P3, CELL_P4, CELL_BLOCKED};

bool EditMenuItemChecked(QList<QAction*> actions) {
    for (QAction* action : actions)
        if (ItemText(action) == "&Board Edit Mode\tF11") return action->isChecked();
    ADD_FAILURE() << "no Board Edit Mode item";
    return false;
}

struct CycleCase {
    std::uint8_t players;
    std::vector<std::uint8_t> codes;  // after each click on an empty cell
    const char* state;                // "human", "computer" (its move pending) or "over"
};

TEST_F(EditModeTest, LeftClicksStepACellThroughTheSeatedPlayersCodesInAnyStateOfTheGame) {
    const CycleCase cases[] = {
        {2, {CELL_P1, CELL_P2, CELL_BLOCKED, CELL_EMPTY, CELL_P1}, "human"},
        {3, {CELL_P1, CELL_P2, CELL_P3, CELL_BLOCKED, CELL_EMPTY}, "over"},
        {4, {CELL_P1, CELL_P2, CELL_P3, CELL_P4, CELL_BLOCKED, CELL_EMPTY}, "computer"},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.players) << " players, " << c.state);
        CGame game = Seated(GameFromPicture({"1...", "....", "....", "...2"}, c.players), "h1hh");
        if (std::string(c.state) == "computer") game.m_current = CELL_P2;
        if (std::string(c.state) == "over") game.m_gameOver = 1;
        Use(game);
        PressKeys(QKeySequence(Qt::Key_F11));
        ASSERT_EQ(Frame().m_bPlayMode, 0);
        for (std::uint8_t expected : c.codes) {
            const int paints = PaintCount();
            ClickCell(2, 3);
            EXPECT_EQ(Game().GetCell(2, 3), expected);
            EXPECT_EQ(PaintCount(), paints + 1);
            EXPECT_EQ(Selection(), CPoint(0, 0));
            EXPECT_TRUE(ShowsGame());
            EXPECT_TRUE(Game().IsConsistent());
        }
        // Editing never passes the turn or ends or resumes the game.
        EXPECT_EQ(Game().m_current, game.m_current);
        EXPECT_EQ(Game().m_gameOver, game.m_gameOver);
        // A click off the board changes nothing and paints nothing.
        const CGame before = Game();
        const int paints = PaintCount();
        ClickAt(OffBoard());
        EXPECT_EQ(Game(), before);
        EXPECT_EQ(PaintCount(), paints);
        PressKeys(QKeySequence(Qt::Key_F11));
    }
}

struct OddCode {
    std::uint8_t players;
    std::uint8_t code;      // stored as a file could leave it
    std::uint8_t expected;  // after one click
};

TEST_F(EditModeTest, ACellHoldingACodeOutsideTheCycleStepsOnSafely) {
    const OddCode cases[] = {
        {2, 3, CELL_EMPTY},         {2, 0x40, CELL_EMPTY},      {4, 0x7f, CELL_EMPTY},
        {2, CELL_P3, CELL_BLOCKED}, {2, CELL_P4, CELL_BLOCKED}, {3, CELL_P4, CELL_BLOCKED},
    };
    for (const OddCode& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.players) << " players, code " << int(c.code));
        CGame game = GameFromPicture({"1...", "....", "....", "...2"}, c.players);
        game.SetCell(3, 3, c.code);
        Use(game);
        Frame().m_bPlayMode = 0;
        ClickCell(3, 3);
        EXPECT_EQ(Game().GetCell(3, 3), c.expected);
        EXPECT_TRUE(Game().IsConsistent());
    }
}

TEST_F(EditModeTest, TheCellMenuOffersTheSeatedPlayersAndItsItemSetsTheRightClickedCell) {
    for (std::uint8_t players : {2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << int(players) << " players");
        Use(GameFromPicture({"1...", "....", "....", "...2"}, players));
        Frame().m_bPlayMode = 0;
        for (std::size_t item = 0; item < std::size(kCellMenuIds); ++item) {
            SCOPED_TRACE(kCellMenuTexts[item]);
            const bool enabled = (item != 3 || players >= 3) && (item != 4 || players == 4);
            const CGame before = Game();
            const int paints = PaintCount();
            m_prompts.popupAnswers = {kCellMenuIds[item]};
            RightClickAt(CellCentre(3, 2));
            ASSERT_FALSE(m_prompts.popups.empty());
            // The menu, its states, and its place: the point of the right click.
            const std::vector<MenuItemState>& shown = m_prompts.popups.back();
            ASSERT_EQ(shown.size(), std::size(kCellMenuTexts));
            for (std::size_t i = 0; i < shown.size(); ++i) {
                EXPECT_EQ(shown[i].text, kCellMenuTexts[i]);
                EXPECT_EQ(shown[i].id, kCellMenuIds[i]);
                EXPECT_EQ(shown[i].enabled, (i != 3 || players >= 3) && (i != 4 || players == 4));
            }
            const QPoint global = Client()->mapToGlobal(CellCentre(3, 2));
            EXPECT_EQ(m_prompts.popupPoints.back(), CPoint(global.x(), global.y()));
            CGame expected = before;
            if (enabled) {
                // That cell takes the item's code, nothing stays selected, one
                // repaint; none when the empty cell is made empty.
                ASSERT_GE(expected.EditCell(3, 2, kCellMenuCodes[item]), 0);
                EXPECT_EQ(Selection(), CPoint(0, 0));
                EXPECT_EQ(PaintCount(), paints + (kCellMenuCodes[item] != CELL_EMPTY ? 1 : 0));
                EXPECT_TRUE(ShowsGame());
            } else {
                // A disabled item cannot be picked: as if dismissed. The cell
                // is shown selected (an empty one looks the same).
                EXPECT_EQ(Selection(), CPoint(3, 2));
                EXPECT_LE(PaintCount(), paints + 1);
                EXPECT_TRUE(ShowsGame());
            }
            EXPECT_EQ(Game(), expected);
        }
    }
}

TEST_F(EditModeTest, DismissedMenusRightClicksOffTheBoardAndTheKeyboardMenuChangeNoCell) {
    Use(GameFromPicture({"1...", "....", "....", "...2"}, 2));
    PressKeys(QKeySequence(Qt::Key_F11));
    const CGame before = Game();
    const int paints = PaintCount();
    // Dismissed: the cell stays as it was and selected until the next click;
    // the window shows player 2's piece there in its selected form (one
    // paint, of that cell).
    RightClickAt(CellCentre(4, 4));
    EXPECT_EQ(m_prompts.popups.size(), 1u);
    EXPECT_EQ(Game(), before);
    EXPECT_EQ(Selection(), CPoint(4, 4));
    EXPECT_EQ(PaintCount(), paints + 1);
    EXPECT_EQ(Client()->LastPaintedArea(), QRegion(CellRect(4, 4)));
    // Off the board: no menu, the selection cleared and shown so; a second
    // one changes nothing and paints nothing.
    RightClickAt(OffBoard());
    RightClickAt(QPoint(Client()->width() - 3, Client()->height() - 3));
    EXPECT_EQ(m_prompts.popups.size(), 1u);
    EXPECT_EQ(Selection(), CPoint(0, 0));
    EXPECT_EQ(PaintCount(), paints + 2);
    // From the keyboard: no point on the board, no menu.
    RightClickAt(CellCentre(4, 4));
    KeyboardContextMenu();
    EXPECT_EQ(m_prompts.popups.size(), 2u);
    EXPECT_EQ(Selection(), CPoint(0, 0));
    EXPECT_EQ(Game(), before);
    EXPECT_EQ(PaintCount(), paints + 4);
    // A cell command with nothing selected changes nothing and paints nothing.
    MessageArgs command;
    command.message = WM_COMMAND;
    command.id = ID_CELL_BLOCKED;
    Frame().SendMessage(command);
    EXPECT_EQ(Game(), before);
    EXPECT_EQ(PaintCount(), paints + 4);
    EXPECT_TRUE(ShowsGame());
}

TEST_F(EditModeTest, InPlayModeARightClickOnlyBringsTheWindowForward) {
    Use(GameFromPicture({"1...", "....", "....", "...2"}, 2));
    ClickCell(1, 1);
    ASSERT_EQ(Selection(), CPoint(1, 1));
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    ProcessEvents();
    ASSERT_EQ(QApplication::activeWindow(), &other);
    const CGame before = Game();
    const int paints = PaintCount();
    RightClickAt(CellCentre(2, 2));
    KeyboardContextMenu();
    ProcessEvents();
    EXPECT_EQ(QApplication::activeWindow(), Window());
    EXPECT_TRUE(m_prompts.popups.empty());
    EXPECT_EQ(Game(), before);
    EXPECT_EQ(Selection(), CPoint(1, 1));
    EXPECT_EQ(PaintCount(), paints);
}

TEST_F(EditModeTest, SwitchingTheModeChangesOnlyTheFlagAndTheTurnLoopGoesOnInEditMode) {
    CGame start;
    SetUpStartUpGame(start);
    Use(start);
    // F11 and the menu item, each twice, with a piece selected. Entering edit
    // mode keeps the selection; leaving it lets go of the piece (one repaint
    // shows that), and nothing else changes.
    for (int round = 0; round < 2; ++round) {
        ClickCell(1, 1);
        ASSERT_EQ(Selection(), CPoint(1, 1));
        const CGame selected = Game();
        const int paints = PaintCount();
        if (round == 0)
            PressKeys(QKeySequence(Qt::Key_F11));
        else
            TriggerMenuItem("&Edit", "&Board Edit Mode\tF11");
        EXPECT_EQ(Frame().m_bPlayMode, 0);
        EXPECT_TRUE(EditMenuItemChecked(OpenMenu("&Edit")));
        EXPECT_EQ(Game(), selected);
        EXPECT_EQ(Selection(), CPoint(1, 1));
        EXPECT_EQ(PaintCount(), paints);
        if (round == 0)
            TriggerMenuItem("&Edit", "&Board Edit Mode\tF11");
        else
            PressKeys(QKeySequence(Qt::Key_F11));
        EXPECT_EQ(Frame().m_bPlayMode, 1);
        EXPECT_FALSE(EditMenuItemChecked(OpenMenu("&Edit")));
        EXPECT_EQ(Selection(), CPoint(0, 0));
        EXPECT_EQ(PaintCount(), paints + 1);
        EXPECT_TRUE(ShowsGame());
        EXPECT_EQ(Game(), selected);
    }
    // With nothing selected and nothing to settle, the switch paints nothing.
    const int paints = PaintCount();
    PressKeys(QKeySequence(Qt::Key_F11));
    PressKeys(QKeySequence(Qt::Key_F11));
    EXPECT_EQ(PaintCount(), paints);
    EXPECT_FALSE(TimerPending());

    // A computer move pending across the switch comes when it was due.
    ClickCell(1, 1);
    ClickCell(2, 2);
    ASSERT_TRUE(TimerPending());
    AdvanceClock(1000);
    PressKeys(QKeySequence(Qt::Key_F11));
    ClickCell(3, 3);  // edit mode: a piece of player 1 in the middle
    ASSERT_EQ(Game().GetCell(3, 3), CELL_P1);
    const CGame edited = Game();
    AdvanceClock(999);
    EXPECT_EQ(Game(), edited);
    AdvanceClock(1);
    EXPECT_EQ(Game(), AfterComputerMove(edited));
    EXPECT_EQ(Frame().m_bPlayMode, 0);
    // Player 3 follows, in edit mode too; then human player 4.
    ASSERT_EQ(Game().m_current, CELL_P3);
    const CGame third = Game();
    AdvanceClock(2000);
    EXPECT_EQ(Game(), AfterComputerMove(third));
    ASSERT_EQ(Game().m_current, CELL_P4);
    EXPECT_FALSE(TimerPending());
    // Back in play mode player 4 plays by clicks.
    PressKeys(QKeySequence(Qt::Key_F11));
    const BoardMove m = ListLegalMoves(Game()).front();
    ClickCell(m.fromX, m.fromY);
    ClickCell(m.toX, m.toY);
    EXPECT_NE(Game().m_current, CELL_P4);
}

TEST_F(EditModeTest,
       ACellCommandChosenAfterAComputerMoveMadeWhileTheMenuWasOpenAppliesToTheRightClickedCell) {
    CGame start;
    SetUpStartUpGame(start);
    Use(start);
    ClickCell(1, 1);
    ClickCell(2, 2);  // computer player 2 to move
    PressKeys(QKeySequence(Qt::Key_F11));
    const CGame waiting = Game();
    m_prompts.whileOpen = [&] { AdvanceClock(2000); };
    m_prompts.popupAnswers = {ID_CELL_BLOCKED};
    RightClickAt(CellCentre(3, 4));
    m_prompts.whileOpen = nullptr;
    CGame expected = AfterComputerMove(waiting);
    ASSERT_NE(expected, waiting);
    expected.EditCell(3, 4, CELL_BLOCKED);
    EXPECT_EQ(Game(), expected);
    EXPECT_EQ(Selection(), CPoint(0, 0));
    ProcessEvents();
    EXPECT_TRUE(ShowsGame());
    // And a menu dismissed after such a move leaves every cell as the move left it.
    const CGame before = Game();
    m_prompts.whileOpen = [&] { AdvanceClock(2000); };
    RightClickAt(CellCentre(5, 3));
    m_prompts.whileOpen = nullptr;
    EXPECT_EQ(Game(), AfterComputerMove(before));
}

TEST_F(EditModeTest, TheRealCellMenuShowsItsItemsAndTakesAClickOrEscape) {
    Use(GameFromPicture({"1...", "....", "....", "...2"}, 3));
    Frame().m_bPlayMode = 0;
    InstallToolkit(&m_realWidgets);
    for (bool pick : {true, false}) {
        SCOPED_TRACE(pick ? "picked" : "escaped");
        QStringList texts;
        QList<bool> enabled;
        When(OpenPopup, [&] {
            QMenu* menu = OpenPopup();
            for (QAction* action : menu->actions()) {
                texts << action->text();
                enabled << action->isEnabled();
            }
            if (!pick) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            for (QAction* action : menu->actions())
                if (action->text() == "&Blocked")
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        // A safety net that is never reached when the menu closes as asked.
        QTimer::singleShot(5000, [] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        });
        RightClickAt(CellCentre(2, 3));
        EXPECT_EQ(texts,
                  QStringList({"&Empty", "Player &1", "Player &2", "Player &3", "Player &4", "&Blocked"}));
        EXPECT_EQ(enabled, QList<bool>({true, true, true, true, false, true}));
        EXPECT_EQ(Game().GetCell(2, 3), CELL_BLOCKED);  // picked the first time, left alone the second
        EXPECT_EQ(Selection(), pick ? CPoint(0, 0) : CPoint(2, 3));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    InstallToolkit(&m_prompts);
}

struct EditedPosition {
    const char* name;
    std::vector<std::string> picture;
    std::uint8_t current;
    const char* seats;
};

TEST_F(EditModeTest, PositionsEditedBeyondTheRulesKeepTheWindowWorking) {
    const EditedPosition positions[] = {
        {"no pieces for the human to move", {"....", "....", "....", "...2"}, CELL_P1, "h1"},
        {"no pieces for the computer to move", {"1...", "....", "....", "...."}, CELL_P2, "h1"},
        {"a full board, human to move", {"1212", "2121", "1212", "2121"}, CELL_P1, "h1"},
        {"a full board, computer to move", {"1212", "2121", "1212", "2121"}, CELL_P2, "h1"},
        {"no empty cell, only blocked ones", {"1###", "####", "####", "###2"}, CELL_P1, "hh"},
        {"nothing on the board", {"....", "....", "....", "...."}, CELL_P2, "11"},
    };
    for (const EditedPosition& p : positions) {
        SCOPED_TRACE(p.name);
        m_prompts.messages.clear();
        Use(Seated(GameFromPicture(p.picture, 2, p.current), p.seats));
        const CGame edited = Game();
        const bool computer = Game().GetPlayerKind(Game().m_current) == PK_COMPUTER;
        EXPECT_EQ(TimerPending(), computer);
        // Every cell clicked twice, the menus opened, time passes: nobody can move.
        for (int x = 1; x <= 4; ++x)
            for (int y = 1; y <= 4; ++y) {
                ClickCell(x, y);
                ClickCell(x, y);
            }
        OpenMenu("&Game");
        PressKeys(QKeySequence(Qt::CTRL | Qt::Key_H));
        for (int x = 1; x <= 4; ++x) MoveMouseTo(CellCentre(x, x));
        AdvanceClock(6000);
        EXPECT_EQ(Game(), edited);
        EXPECT_EQ(TimerPending(), computer);
        EXPECT_TRUE(m_prompts.messages.empty());
        EXPECT_TRUE(Frame().IsWindow());
        // Edit mode still edits; back in play mode the edited player is still to move.
        PressKeys(QKeySequence(Qt::Key_F11));
        m_prompts.popupAnswers = {ID_CELL_EMPTY};
        RightClickAt(CellCentre(2, 2));
        EXPECT_EQ(Game().GetCell(2, 2), CELL_EMPTY);
        PressKeys(QKeySequence(Qt::Key_F11));
        // Back in play mode the game is over or its player to move can move.
        EXPECT_TRUE(Game().m_gameOver == 1 || Game().CanMove(Game().m_current));
        EXPECT_TRUE(Game().IsConsistent());
        // A game found over says so, once; a board with no piece yet is no finished game.
        EXPECT_EQ(m_prompts.messages.size(), Game().m_gameOver == 1 && !HasNoPieceYet(Game()) ? 1u : 0u);
        Frame().m_bMoveHelper = 0;
    }
}

// Leaving edit mode plays on from the board as edited, as after a load.

TEST_F(EditModeTest, APlayerToMoveEditedOutOfPiecesHandsTheTurnOnAndTheComputerMovesOnItsTimer) {
    CGame start;
    SetUpStartUpGame(start);  // player 1 human to move; 2 and 3 computer players
    Use(start);
    PressKeys(QKeySequence(Qt::Key_F11));
    m_prompts.popupAnswers = {ID_CELL_EMPTY};
    RightClickAt(CellCentre(1, 1));
    ASSERT_EQ(Game().GetPieceCount(CELL_P1), 0);
    EXPECT_EQ(Game().m_current, CELL_P1);  // editing never passes the turn
    EXPECT_FALSE(TimerPending());
    PressKeys(QKeySequence(Qt::Key_F11));
    EXPECT_EQ(Game().m_current, CELL_P2);
    EXPECT_EQ(Game().m_gameOver, 0);
    EXPECT_TRUE(TimerPending());
    ProcessEvents();
    EXPECT_TRUE(ShowsGame());
    const CGame edited = Game();
    AdvanceClock(1999);
    EXPECT_EQ(Game(), edited);
    AdvanceClock(1);
    EXPECT_EQ(Game(), AfterComputerMove(edited));
    EXPECT_TRUE(m_prompts.messages.empty());
}

TEST_F(EditModeTest, AComputerMoveAlreadyDueIsNotPutBackByLeavingEditMode) {
    CGame start;
    SetUpStartUpGame(start);
    Use(start);
    ClickCell(1, 1);
    ClickCell(2, 2);  // computer player 2 to move, its move due in 2000 ms
    ASSERT_TRUE(TimerPending());
    const CGame waiting = Game();
    AdvanceClock(1000);
    PressKeys(QKeySequence(Qt::Key_F11));
    PressKeys(QKeySequence(Qt::Key_F11));
    AdvanceClock(999);
    EXPECT_EQ(Game(), waiting);
    AdvanceClock(1);
    EXPECT_EQ(Game(), AfterComputerMove(waiting));
}

TEST_F(EditModeTest, ATurnHandedToAnotherComputerPlayerByLeavingEditModeWaitsItsOwnTwoSeconds) {
    CGame start;
    SetUpStartUpGame(start);  // player 1 human; 2 and 3 computer players
    Use(start);
    ClickCell(1, 1);
    ClickCell(2, 2);  // computer player 2 to move, its move due in 2000 ms
    ASSERT_TRUE(TimerPending());
    AdvanceClock(1000);
    // Player 2's pieces edited away: leaving edit mode hands the turn to
    // computer player 3, whose own two seconds begin then.
    PressKeys(QKeySequence(Qt::Key_F11));
    for (int x = 1; x <= Game().m_width; ++x)
        for (int y = 1; y <= Game().m_height; ++y)
            if (Game().GetCell(x, y) == CELL_P2) {
                m_prompts.popupAnswers = {ID_CELL_EMPTY};
                RightClickAt(CellCentre(x, y));
            }
    ASSERT_EQ(Game().GetPieceCount(CELL_P2), 0);
    PressKeys(QKeySequence(Qt::Key_F11));
    ASSERT_EQ(Game().m_current, CELL_P3);
    const CGame handed = Game();
    AdvanceClock(1999);
    EXPECT_EQ(Game(), handed);
    AdvanceClock(1);
    EXPECT_EQ(Game(), AfterComputerMove(handed));
    // And a turn left with the same player keeps the wait it had (above:
    // AComputerMoveAlreadyDueIsNotPutBackByLeavingEditMode).
}

TEST_F(EditModeTest, AFinishedGameEditedIntoAPlayableOneGoesOn) {
    // A gameboard of blocked cells only, loaded: nothing can move, but with
    // no piece on it yet it is no finished game.
    CGame blocked = GameFromPicture({"####", "####", "####", "####"}, 2);
    const std::vector<std::uint8_t> image = BuildGameFileImage(blocked, false);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = (folder.path() + "/blocked.kwm").toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    m_prompts.filePaths = {path};
    PressKeys(QKeySequence(Qt::Key_F7));
    ASSERT_EQ(Game().GetCell(1, 1), CELL_BLOCKED);
    ASSERT_EQ(Game().m_gameOver, 1);
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_EQ(Window()->Announcement(),
              "Loaded: 4 columns, 4 rows, 2 players; all human. No pieces yet: Board Edit Mode places them.");
    m_prompts.messages.clear();
    // Pieces of both players by clicks (blocked, empty, player 1, player 2),
    // and a few empty cells.
    PressKeys(QKeySequence(Qt::Key_F11));
    for (int i = 0; i < 2; ++i) ClickCell(1, 1);
    for (int i = 0; i < 3; ++i) ClickCell(4, 4);
    for (QPoint cell : {QPoint(2, 1), QPoint(2, 2), QPoint(3, 3), QPoint(3, 4)})
        ClickCell(cell.x(), cell.y());
    ASSERT_EQ(PictureOf(Game()), std::vector<std::string>({"1.##", "#.##", "##.#", "##.2"}));
    EXPECT_EQ(Game().m_gameOver, 1);  // still over while editing
    PressKeys(QKeySequence(Qt::Key_F11));
    EXPECT_EQ(Game().m_gameOver, 0);
    EXPECT_EQ(Game().m_current, CELL_P1);
    // Player 1 selects its piece and clones into (2, 2), as a person clicks.
    ClickCell(1, 1);
    EXPECT_EQ(Selection(), CPoint(1, 1));
    ClickCell(2, 2);
    EXPECT_EQ(Game().GetCell(2, 2), CELL_P1);
    EXPECT_EQ(Game().GetCell(1, 1), CELL_P1);
    EXPECT_EQ(Game().m_current, CELL_P2);
    EXPECT_TRUE(m_prompts.messages.empty());
    ProcessEvents();
    EXPECT_TRUE(ShowsGame());
}

TEST_F(EditModeTest, APlayableGameEditedDownToOneColourIsOverAndSaysSoOnceWithoutATimer) {
    // Player 2 is a computer player: with the game over it must not move.
    Use(Seated(GameFromPicture({"1...", "....", "....", "..22"}, 2), "h1"));
    PressKeys(QKeySequence(Qt::Key_F11));
    m_prompts.popupAnswers = {ID_CELL_EMPTY, ID_CELL_EMPTY};
    RightClickAt(CellCentre(3, 4));
    RightClickAt(CellCentre(4, 4));
    ASSERT_EQ(Game().GetPieceCount(CELL_P2), 0);
    PressKeys(QKeySequence(Qt::Key_F11));
    EXPECT_EQ(Game().m_gameOver, 1);
    // Said as a finished move says it: the box, and the screen reader hears
    // the result with the mode switch.
    EXPECT_EQ(m_prompts.messages, std::vector<std::string>{"Player 1 Wins!"});
    EXPECT_EQ(Window()->Announcement().toStdString(),
              "Board edit mode off. Player 1 Wins! Player 1: 1 piece, Player 2: 0 pieces.");
    EXPECT_FALSE(TimerPending());
    // Play-mode clicks are those of a finished game: nothing happens.
    const CGame over = Game();
    ClickCell(1, 1);
    ClickCell(2, 2);
    AdvanceClock(4000);
    EXPECT_EQ(Game(), over);
    EXPECT_EQ(Selection(), CPoint(0, 0));
    // Once: the mode switched twice over the same finished game says nothing more.
    PressKeys(QKeySequence(Qt::Key_F11));
    PressKeys(QKeySequence(Qt::Key_F11));
    EXPECT_EQ(m_prompts.messages.size(), 1u);
}

// A cell menu dismissed in edit mode leaves its cell selected; play never
// takes that for the player's choice.

TEST_F(EditModeTest, ADismissedMenuOnAnEmptyCellDoesNotStopThePlayerSelectingAndCloning) {
    CGame start;
    SetUpStartUpGame(start);
    Use(start);
    PressKeys(QKeySequence(Qt::Key_F11));
    // The real cell menu, closed with Escape as a person does.
    InstallToolkit(&m_realWidgets);
    bool menuShown = false;
    When(OpenPopup, [&] {
        menuShown = true;
        QTest::keyClick(OpenPopup(), Qt::Key_Escape);
    });
    QTimer::singleShot(5000, [] {  // a safety net, never reached when Escape works
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    RightClickAt(CellCentre(3, 3));
    InstallToolkit(&m_prompts);
    ASSERT_TRUE(menuShown);
    // Off screen no window manager hands the activation back when the popup
    // closes; on a desktop the main window is active again.
    QApplication::setActiveWindow(Window());
    ProcessEvents();
    ASSERT_EQ(Selection(), CPoint(3, 3));
    PressKeys(QKeySequence(Qt::Key_F11));
    EXPECT_EQ(Selection(), CPoint(0, 0));
    const int paints = PaintCount();
    ClickCell(1, 1);
    EXPECT_EQ(Selection(), CPoint(1, 1));
    EXPECT_EQ(PaintCount(), paints + 1);
    ClickCell(2, 2);
    EXPECT_EQ(Game().GetCell(2, 2), CELL_P1);
    EXPECT_EQ(Game().GetCell(1, 1), CELL_P1);
    EXPECT_EQ(Game().m_current, CELL_P2);
}

TEST_F(EditModeTest, ADismissedMenuOnTheMoversPieceMakesNoMoveThePlayerDidNotChoose) {
    CGame start;
    SetUpStartUpGame(start);
    Use(start);
    PressKeys(QKeySequence(Qt::Key_F11));
    RightClickAt(CellCentre(1, 1));
    ASSERT_EQ(Selection(), CPoint(1, 1));
    PressKeys(QKeySequence(Qt::Key_F11));
    const CGame before = Game();
    const int paints = PaintCount();
    ClickCell(3, 3);
    EXPECT_EQ(Game(), before);
    EXPECT_EQ(Selection(), CPoint(0, 0));
    EXPECT_EQ(PaintCount(), paints);
}

// The same stale selection met directly, as a later change to the mode
// switch could leave it: a click treats it as no selection.
TEST_F(EditModeTest, APlayClickTakesASelectionThatIsNotAPieceOfTheMoverForNone) {
    CGame start;
    SetUpStartUpGame(start);
    Use(start);
    for (QPoint stale : {QPoint(3, 3), QPoint(5, 1)}) {  // empty; player 2's piece
        SCOPED_TRACE(testing::Message() << stale.x() << ", " << stale.y());
        Frame().m_view.SelectCell(CellCentre(stale.x(), stale.y()).x(), CellCentre(stale.x(), stale.y()).y(),
                                  true);
        ASSERT_EQ(Selection(), CPoint(stale.x(), stale.y()));
        const CGame before = Game();
        ClickCell(2, 2);  // would be a move from the stale cell
        EXPECT_EQ(Game(), before);
        EXPECT_EQ(Selection(), CPoint(0, 0));
    }
    ClickCell(1, 1);
    EXPECT_EQ(Selection(), CPoint(1, 1));
}

}  // namespace
