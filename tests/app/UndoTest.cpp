// Undo and Redo on the real window: moves of people and computer players,
// board edits, a finished game, the computer players' wait and search, the
// Edit menu's items and what a screen reader is told.

#include <QAccessible>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "display/BitmapDC.h"
#include "game/GameFile.h"
#include "game/Opening.h"
#include "platform/draw/Bitmap.h"
#include "platform/window/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/app/PlayFixture.h"

namespace {

struct Item {
    std::string text;
    bool enabled = false;
    friend bool operator==(const Item&, const Item&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Item& item) {
        return out << item.text << (item.enabled ? " (enabled)" : " (grey)");
    }
};

class UndoTest : public PlayFixture {
protected:
    // The Edit menu's first two items as a person sees them when it opens.
    Item UndoItem() { return ItemAt(0); }
    Item RedoItem() { return ItemAt(1); }
    // The keys as a person presses them on the board, wherever the keyboard
    // cell is: the board holds the keyboard focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        ASSERT_EQ(QApplication::focusWidget(), Client());
        QTest::keyClick(Client(), key, modifiers);
        CheckShownPicture("a key");
    }
    void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Key(Qt::Key_Y, Qt::ControlModifier); }
    // What the window last told a screen reader.
    std::string Told() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Window());
        return window->child(window->childCount() - 1)->text(QAccessible::Name).toStdString();
    }
    void ExpectOn(const CGame& expected, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Game(), expected);
        EXPECT_EQ(BuildGameFileImage(Game(), true), BuildGameFileImage(expected, true));
        EXPECT_TRUE(ShowsGame());
    }

private:
    Item ItemAt(int index) {
        const QList<QAction*> actions = OpenMenu("&Edit");
        return Item{ItemText(actions[index]), actions[index]->isEnabled()};
    }
};

const Item kNoUndo{"&Undo\tCtrl+Z", false};
const Item kNoRedo{"&Redo\tCtrl+Y", false};
const Item kUndoMove{"&Undo Move\tCtrl+Z", true};
const Item kRedoMove{"&Redo Move\tCtrl+Y", true};

TEST_F(UndoTest, UndoTakesBackThePersonsMoveWithTheComputerMovesAfterItAndRedoPutsThemBack) {
    CGame start;
    SetUpStartUpGame(start);  // players 1 and 4 people, 2 and 3 computer players
    Use(start);
    EXPECT_EQ(UndoItem(), kNoUndo);
    EXPECT_EQ(RedoItem(), kNoRedo);
    ClickCell(1, 1);
    ClickCell(2, 2);
    const CGame afterPerson = Game();
    AdvanceClock(2000);
    ASSERT_EQ(Game(), AfterComputerMove(afterPerson));
    const CGame afterSecond = Game();
    AdvanceClock(2000);
    ASSERT_EQ(Game(), AfterComputerMove(afterSecond));
    ASSERT_EQ(Game().m_current, CELL_P4);
    const CGame end = Game();
    EXPECT_EQ(UndoItem(), kUndoMove);
    EXPECT_EQ(RedoItem(), kNoRedo);
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z from the keyboard cell, then the
    // menu's items: the same each way.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Player 4's piece selected and the keyboard cell shown on it.
        Key(Qt::Key_Right, Qt::NoModifier);
        for (int n = 0; n < 4; ++n) Key(Qt::Key_Right, Qt::NoModifier);
        for (int n = 0; n < 4; ++n) Key(Qt::Key_Down, Qt::NoModifier);
        Key(Qt::Key_Space, Qt::NoModifier);
        ASSERT_EQ(Selection(), CPoint(5, 5));
        if (way < 2)
            Undo();
        else
            TriggerMenuItem("&Edit", "&Undo Move\tCtrl+Z");
        // Back to player 1's turn: its move and the two computer moves after it.
        ExpectOn(start, "undone");
        EXPECT_EQ(Selection(), CPoint(0, 0));
        EXPECT_TRUE(Frame().m_bKeyCellShown);
        EXPECT_EQ(Frame().m_keyCell, (BoardCell{5, 5}));
        EXPECT_FALSE(TimerPending());
        const std::string told = Told();
        EXPECT_EQ(told.rfind("Undone: Player 3 ", 0), 0u) << told;
        EXPECT_NE(told.find(". Player 2 "), std::string::npos) << told;
        EXPECT_TRUE(
            told.ends_with(". Player 1 clones from column 1, row 1 to column 2, row 2. Player 1 to move."))
            << told;
        EXPECT_EQ(UndoItem(), kNoUndo);
        EXPECT_EQ(RedoItem(), kRedoMove);
        AdvanceClock(6000);
        ExpectOn(start, "time passes");
        if (way == 0)
            Redo();
        else if (way == 1)
            Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            TriggerMenuItem("&Edit", "&Redo Move\tCtrl+Y");
        ExpectOn(end, "redone");
        EXPECT_EQ(
            Told().rfind("Redone: Player 1 clones from column 1, row 1 to column 2, row 2. Player 2 ", 0), 0u)
            << Told();
        EXPECT_TRUE(Told().ends_with(". Player 4 to move.")) << Told();
        EXPECT_EQ(UndoItem(), kUndoMove);
        EXPECT_EQ(RedoItem(), kNoRedo);
        EXPECT_FALSE(TimerPending());
        Key(Qt::Key_Escape, Qt::NoModifier);
        Frame().HideKeyCell();
    }
    // A new move after Undo: what was taken back is gone, and the computers
    // move on after it.
    Undo();
    ExpectOn(start, "undone again");
    ClickCell(1, 1);
    ClickCell(1, 2);
    EXPECT_EQ(RedoItem(), kNoRedo);
    ASSERT_TRUE(TimerPending());
    const CGame other = Game();
    AdvanceClock(2000);
    EXPECT_EQ(Game(), AfterComputerMove(other));
    // The last moves a reader asks for follow the history.
    Key(Qt::Key_R, Qt::NoModifier);
    EXPECT_EQ(
        Told().rfind("Last 2 moves: Player 1 clones from column 1, row 1 to column 1, row 2. Player 2 ", 0),
        0u)
        << Told();
}

// The computer player's wait and its search stop with Undo: whatever they
// found never lands, in the wait, after its tick or once its search ends.
TEST_F(UndoTest, UndoDuringAComputersWaitNeverLetsThatComputersMoveLandAfterwards) {
    struct Case {
        const char* name;
        bool searchDone;     // the search has found its move before the Undo
        std::uint64_t wait;  // the time of the wait gone by then
    };
    const Case cases[] = {
        {"the search still running, early in the wait", false, 500},
        {"the search still running, after the tick", false, 2500},
        {"the move found and kept for the tick", true, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchGate gate;
        const CGame start = Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2), "h1");
        Use(start);
        ClickCell(1, 1);
        ClickCell(2, 2);
        const CGame afterPerson = Game();
        ASSERT_TRUE(gate.WaitForSearches(1));
        if (c.searchDone) {
            gate.Open();
            FinishSearch();
        }
        AdvanceClock(c.wait);
        ASSERT_EQ(Game(), afterPerson);
        Undo();
        ExpectOn(start, "undone");
        EXPECT_EQ(Told(),
                  "Undone: Player 1 clones from column 1, row 1 to column 2, row 2. Player 1 to move.");
        gate.Open();
        FinishSearch();
        AdvanceClock(6000);
        FinishSearch();
        ExpectOn(start, "the search ended and the time gone by");
        EXPECT_FALSE(TimerPending());
        // Redo puts the move back, and the computer player's wait starts anew.
        Redo();
        ExpectOn(afterPerson, "redone");
        EXPECT_EQ(Told(),
                  "Redone: Player 1 clones from column 1, row 1 to column 2, row 2. Player 2 to move.");
        ASSERT_TRUE(TimerPending());
        AdvanceClock(1999);
        FinishSearch();
        ExpectOn(afterPerson, "the new wait not over");
        AdvanceClock(1);
        EXPECT_EQ(Game(), AfterComputerMove(afterPerson));
    }
}

TEST_F(UndoTest, AGameOfComputerPlayersOnlyGoesBackAMoveAtATimeAndWaitsUntilRedoRunsOut) {
    const CGame start = Seated(GameFromPicture({"1....", ".....", ".....", ".....", "....2"}, 2), "12");
    Use(start);
    std::vector<CGame> positions{start};
    for (int n = 0; n < 3; ++n) {
        const CGame before = Game();
        AdvanceClock(2000);
        ASSERT_EQ(Game(), AfterComputerMove(before));
        positions.push_back(Game());
    }
    Undo();
    ExpectOn(positions[2], "one move back");
    AdvanceClock(10000);
    FinishSearch();
    ExpectOn(positions[2], "the computers wait");
    EXPECT_FALSE(TimerPending());
    Undo();
    ExpectOn(positions[1], "two moves back");
    Redo();
    ExpectOn(positions[2], "one put back");
    AdvanceClock(10000);
    FinishSearch();
    ExpectOn(positions[2], "the computers still wait");
    EXPECT_FALSE(TimerPending());
    Redo();
    ExpectOn(positions[3], "all put back");
    EXPECT_EQ(RedoItem(), kNoRedo);
    // Nothing left to put back: the computer player to move waits its two
    // seconds and moves.
    ASSERT_TRUE(TimerPending());
    AdvanceClock(2000);
    EXPECT_EQ(Game(), AfterComputerMove(positions[3]));
}

TEST_F(UndoTest, AFinishedGameIsTakenBackAndPlaysOn) {
    const CGame start = Seated(GameFromPicture({"11.2", "1122", "1122", "1122"}, 2), "hh");
    Use(start);
    ClickCell(2, 1);
    ClickCell(3, 1);
    ASSERT_EQ(Game().m_gameOver, 1);
    const CGame over = Game();
    EXPECT_EQ(m_prompts.messages, std::vector<std::string>({"Player 1 Wins!"}));
    Undo();
    ExpectOn(start, "the last move undone");
    EXPECT_EQ(Game().m_gameOver, 0);
    EXPECT_EQ(Told(),
              "Undone: Player 1 clones from column 2, row 1 to column 3, row 1 and takes 3 pieces. Player 1 "
              "to move.");
    // Put back: over again, its result told, no second box.
    Redo();
    ExpectOn(over, "redone");
    EXPECT_EQ(
        Told(),
        "Redone: Player 1 clones from column 2, row 1 to column 3, row 1 and takes 3 pieces. Player 1 Wins! "
        "Player 1: 12 pieces, Player 2: 4 pieces.");
    EXPECT_EQ(m_prompts.messages.size(), 1u);
    // Taken back again, another move ends it again, with its box.
    Undo();
    ClickCell(2, 2);
    ClickCell(3, 1);
    EXPECT_EQ(Game().m_gameOver, 1);
    EXPECT_EQ(m_prompts.messages, std::vector<std::string>({"Player 1 Wins!", "Player 1 Wins!"}));
}

TEST_F(UndoTest, EachBoardEditIsAStepOfItsOwnInTheSameHistory) {
    const CGame start = Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2), "hh");
    Use(start);
    ClickCell(1, 1);
    ClickCell(2, 1);
    const CGame moved = Game();
    PressKeys(QKeySequence(Qt::Key_F11));
    ClickCell(3, 3);  // empty -> player 1
    const CGame edit1 = Game();
    ClickCell(3, 3);  // player 1 -> player 2
    const CGame edit2 = Game();
    m_prompts.popupAnswers.push_back(ID_CELL_BLOCKED);
    RightClickAt(CellCentre(4, 1));
    const CGame edit3 = Game();
    ASSERT_EQ(edit3.GetCell(4, 1), CELL_BLOCKED);
    EXPECT_EQ(UndoItem(), (Item{"&Undo Edit\tCtrl+Z", true}));
    Undo();
    ExpectOn(edit2, "the cell menu's edit undone");
    EXPECT_EQ(Told(), "Undone: edit of column 4, row 1 from empty to blocked. Player 2 to move.");
    EXPECT_EQ(RedoItem(), (Item{"&Redo Edit\tCtrl+Y", true}));
    Undo();
    ExpectOn(edit1, "a click's edit undone");
    EXPECT_EQ(Told(), "Undone: edit of column 3, row 3 from player 1 to player 2. Player 2 to move.");
    Undo();
    ExpectOn(moved, "every edit undone");
    EXPECT_EQ(UndoItem(), kUndoMove);
    Redo();
    Redo();
    Redo();
    ExpectOn(edit3, "all put back");
    EXPECT_EQ(RedoItem(), kNoRedo);
    // Back in play mode the edits and the move are taken back one by one.
    PressKeys(QKeySequence(Qt::Key_F11));
    ASSERT_EQ(Frame().m_bPlayMode, 1);
    const CGame settled = Game();
    Undo();
    ExpectOn(edit2, "in play mode, an edit undone");
    Redo();
    ExpectOn(settled, "and put back");
    for (int n = 0; n < 4; ++n) Undo();
    ExpectOn(start, "all undone");
    EXPECT_EQ(UndoItem(), kNoUndo);
}

TEST_F(UndoTest, NewGameAndLoadStartANewHistory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CGame saved = Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2), "hh");
    const std::string file = dir.filePath("game.kwg").toStdString();
    {
        const std::vector<std::uint8_t> image = BuildGameFileImage(saved, true);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "New Game" : "Load");
        Use(saved);
        ClickCell(1, 1);
        ClickCell(2, 1);
        Undo();
        ClickCell(1, 1);
        ClickCell(1, 2);
        Undo();
        EXPECT_EQ(UndoItem(), kNoUndo);
        EXPECT_EQ(RedoItem(), kRedoMove);
        if (way == 0) {
            m_prompts.onDialog = [](CDialog&) { return IDOK; };
            TriggerMenuItem("&Game", "&New Game\tF9");
            m_prompts.onDialog = nullptr;
        } else {
            Frame().LoadGameFile(file);
            ExpectOn(saved, "loaded");
        }
        ProcessEvents();
        EXPECT_EQ(UndoItem(), kNoUndo);
        EXPECT_EQ(RedoItem(), kNoRedo);
    }
}

// Where the shown picture differs from a full paint of the same game and
// selection without the last move's marks: the bounding rectangle, empty
// when it does not differ.
QRect MarkedArea(const QImage& shown, CGame& game, CPoint selection) {
    CBoardView view;
    view.AttachGame(&game);
    if (selection != CPoint(0, 0)) view.SelectCell(selection.x, selection.y, false);
    CBitmap picture;
    if (!picture.CreateCompatibleBitmap(nullptr, view.GetTotalSize().cx, view.GetTotalSize().cy)) return {};
    {
        CBitmapDC target(nullptr, &picture);
        view.Paint(&target);
    }
    const HBITMAP surface = picture.GetSafeHandle();
    QRect area;
    for (int y = 0; y < surface->height && y < shown.height(); ++y)
        for (int x = 0; x < surface->width && x < shown.width(); ++x) {
            const std::uint32_t c = surface->ColourRow(y)[x];
            if (shown.pixel(x, y) != qRgb(GetRValue(c), GetGValue(c), GetBValue(c)))
                area |= QRect(x, y, 1, 1);
        }
    return area;
}

TEST_F(UndoTest, ShowLastMoveMarksTheLastMovesCellsAndFollowsUndoAndRedo) {
    const CGame start = Seated(GameFromPicture({"1....", ".....", ".....", ".....", "....2"}, 2), "hh");
    Use(start);
    auto marked = [&] {
        FinishPaints();
        return MarkedArea(ShownPicture().convertToFormat(QImage::Format_RGB32), Game(), Selection());
    };
    auto cells = [&](int x1, int y1, int x2, int y2) { return CellRect(x1, y1) | CellRect(x2, y2); };
    // Off at start: the moves mark nothing.
    ClickCell(1, 1);
    ClickCell(3, 1);  // a jump
    EXPECT_EQ(marked(), QRect());
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(Told(), "Show Last Move on");
    EXPECT_EQ(Frame().m_view.GetLastMoveFrom(), CPoint(1, 1));
    EXPECT_EQ(Frame().m_view.GetLastMoveTo(), CPoint(3, 1));
    // The marks lie in the emptied cell and the landing cell, in both.
    QRect area = marked();
    EXPECT_TRUE(cells(1, 1, 3, 1).contains(area));
    EXPECT_TRUE(area.intersects(CellRect(1, 1)));
    EXPECT_TRUE(area.intersects(CellRect(3, 1)));
    // A clone: the cloning piece is the source.
    ClickCell(5, 5);
    ClickCell(4, 4);
    area = marked();
    EXPECT_TRUE(cells(5, 5, 4, 4).contains(area));
    EXPECT_TRUE(area.intersects(CellRect(5, 5)));
    EXPECT_TRUE(area.intersects(CellRect(4, 4)));
    // Undo: the move before is marked; to the start, nothing.
    Undo();
    EXPECT_TRUE(cells(1, 1, 3, 1).contains(marked()));
    EXPECT_TRUE(marked().intersects(CellRect(3, 1)));
    Undo();
    EXPECT_EQ(marked(), QRect());
    Redo();
    Redo();
    EXPECT_TRUE(cells(5, 5, 4, 4).contains(marked()));
    // An edit is no move: nothing marked after it.
    PressKeys(QKeySequence(Qt::Key_F11));
    ClickCell(2, 5);
    EXPECT_EQ(marked(), QRect());
    Undo();
    EXPECT_TRUE(marked().intersects(CellRect(4, 4)));
    PressKeys(QKeySequence(Qt::Key_F11));
    // Off again: the picture is the one without marks.
    TriggerMenuItem("&Help", "Show &Last Move\tCtrl+L");
    EXPECT_EQ(Told(), "Show Last Move off");
    EXPECT_EQ(marked(), QRect());
}

}  // namespace
