// The board as a screen reader reads it, through Qt's accessibility
// interfaces on the real window: the table, its cells' names and states, the
// focus following the keyboard cell, the window's description, the move and
// end announcements, and the names of the New Game dialog's controls.
//
// AccessibilityTest runs off screen. Qt hands accessibility events on only
// while a reader's bridge is active, which needs a desktop session's
// accessibility bus: AccessibilityEventsTest runs on a virtual X server with
// a private session bus and the AT-SPI bus (tests/app/with-accessibility-bus.sh)
// and hears the events through an installed update handler.

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "ai/AISearch.h"
#include "app/BoardTexts.h"
#include "platform/qt/QtDialog.h"
#include "resources/ResourceIds.h"
#include "tests/app/PlayFixture.h"

namespace {

struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    std::string name;
    int index;  // among its parent's children, as its parent counts it; -1 for none
};

std::vector<Heard>* g_heard = nullptr;

void Hear(QAccessibleEvent* event) {
    if (!g_heard) return;
    QAccessibleInterface* iface = event->accessibleInterface();
    QAccessibleInterface* parent = iface ? iface->parent() : nullptr;
    g_heard->push_back({event->type(), iface ? iface->role() : QAccessible::NoRole,
                        iface ? iface->text(QAccessible::Name).toStdString() : std::string(),
                        parent ? parent->indexOfChild(iface) : -1});
}

class AccessibilityTest : public PlayFixture {
protected:
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_EQ(QApplication::focusWidget(), Client());
        QTest::keyClick(Client(), key, modifiers);
    }
    QAccessibleInterface* Board() { return QAccessible::queryAccessibleInterface(Client()); }
    QAccessibleInterface* WindowReader() { return QAccessible::queryAccessibleInterface(Window()); }
    // The window's announcement object: its last child.
    QAccessibleInterface* Announcer() {
        QAccessibleInterface* window = WindowReader();
        return window->child(window->childCount() - 1);
    }
};

class AccessibilityEventsTest : public AccessibilityTest {
protected:
    void SetUp() override {
        AccessibilityTest::SetUp();
        g_heard = &m_heard;
        m_previous = QAccessible::installUpdateHandler(&Hear);
        // The bridge turns active once it has reached the accessibility bus.
        ASSERT_TRUE(ProcessEventsUntil([] { return QAccessible::isActive(); }, "the accessibility bridge"))
            << "no accessibility bus: run under tests/app/with-accessibility-bus.sh";
        m_heard.clear();
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(m_previous);
        g_heard = nullptr;
        AccessibilityTest::TearDown();
    }
    // The names of every event of that type heard so far, in order.
    std::vector<std::string> Heard(QAccessible::Event type, QAccessible::Role role) {
        std::vector<std::string> names;
        for (const struct Heard& h : m_heard)
            if (h.type == type && h.role == role) names.push_back(h.name);
        return names;
    }
    std::vector<struct Heard> m_heard;

private:
    QAccessible::UpdateHandler m_previous = nullptr;
};

TEST_F(AccessibilityTest, TheBoardIsAGridOfCellsNamedInWordsWithNoTableInterface) {
    // Every cell code, four players, on a board wider than high.
    Use(Seated(GameFromPicture({"1.2#..",  //
                                "......",  //
                                "...3..",  //
                                "4....#"},
                               4),
               "h12h"));
    QAccessibleInterface* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::Table);
    EXPECT_EQ(board->text(QAccessible::Name), "Board");
    EXPECT_EQ(board->text(QAccessible::Description), "6 columns, 4 rows");
    // No table interface: with one, a reader that reads a whole row when the
    // row changes would read every cell of the row on Up and Down.
    EXPECT_EQ(board->tableInterface(), nullptr);
    EXPECT_EQ(board->childCount(), 24);
    struct Named {
        int column, row;
        const char* name;
    };
    const Named named[] = {
        {1, 1, "column 1, row 1: player 1"}, {2, 1, "column 2, row 1: empty"},
        {3, 1, "column 3, row 1: player 2"}, {4, 1, "column 4, row 1: blocked"},
        {4, 3, "column 4, row 3: player 3"}, {1, 4, "column 1, row 4: player 4"},
        {6, 4, "column 6, row 4: blocked"},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.name);
        const int index = (n.row - 1) * 6 + (n.column - 1);
        QAccessibleInterface* cell = board->child(index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), n.name);
        ASSERT_NE(cell->tableCellInterface(), nullptr);
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), n.row - 1);
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), n.column - 1);
        EXPECT_EQ(cell->parent(), board);
        EXPECT_EQ(board->indexOfChild(cell), index);
        // Its place on the screen is the cell's square in the window.
        const QPoint centre = Client()->mapToGlobal(CellCentre(n.column, n.row));
        EXPECT_TRUE(cell->rect().contains(centre));
        EXPECT_EQ(board->childAt(centre.x(), centre.y()), cell);
    }
    EXPECT_EQ(board->child(24), nullptr);
    EXPECT_EQ(board->child(-1), nullptr);

    // "selected" on the selected piece only, in its state and its name.
    QAccessibleInterface* own = board->child(0);
    EXPECT_FALSE(own->state().selected);
    ClickCell(1, 1);
    EXPECT_TRUE(own->state().selected);
    EXPECT_EQ(own->text(QAccessible::Name), "column 1, row 1: player 1, selected");
    ClickCell(2, 2);  // a clone that takes player 2's only piece
    EXPECT_FALSE(own->state().selected);
    EXPECT_EQ(own->text(QAccessible::Name), "column 1, row 1: player 1");
    EXPECT_EQ(board->child(2)->text(QAccessible::Name), "column 3, row 1: player 1");

    // The window tells whose turn it is (player 2 has no piece left) and the piece counts.
    EXPECT_EQ(
        WindowReader()->text(QAccessible::Description).toStdString(),
        "Player 3 to move. Player 1: 3 pieces, Player 2: 0 pieces, Player 3: 1 piece, Player 4: 1 piece.");
    PressKeys(QKeySequence(Qt::Key_F11));
    EXPECT_EQ(WindowReader()->text(QAccessible::Description).toStdString(),
              "Board edit mode. Player 3 to move. Player 1: 3 pieces, Player 2: 0 pieces, Player 3: 1 piece, "
              "Player 4: 1 "
              "piece.");
    PressKeys(QKeySequence(Qt::Key_F11));
    Frame().KillTimer(COMPUTER_TIMER_ID);

    // A game of another size is a new board of cells.
    Use(Seated(GameFromPicture({"....", "....", "....", "....", "...1"}, 2), "hh"));
    board = Board();
    EXPECT_EQ(board->childCount(), 20);
    EXPECT_EQ(board->text(QAccessible::Description), "4 columns, 5 rows");
    EXPECT_EQ(board->child(19)->text(QAccessible::Name), "column 4, row 5: player 1");
    EXPECT_EQ(board->child(20), nullptr);
    EXPECT_EQ(WindowReader()->text(QAccessible::Description).toStdString(),
              "Player 1 to move. Player 1: 1 piece, Player 2: 0 pieces.");
}

TEST_F(AccessibilityTest, TheKeyboardCellIsTheFocusWhileItIsShown) {
    Use(Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2), "hh"));
    QAccessibleInterface* board = Board();
    EXPECT_EQ(board->focusChild(), nullptr);
    Key(Qt::Key_Right);
    ASSERT_NE(board->focusChild(), nullptr);
    EXPECT_EQ(board->focusChild()->text(QAccessible::Name), "column 1, row 1: player 1");
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    QAccessibleInterface* focus = board->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->text(QAccessible::Name), "column 2, row 2: empty");
    EXPECT_TRUE(focus->state().focused);
    EXPECT_FALSE(board->child(0)->state().focused);
    ClickCell(3, 3);  // the mouse takes over: the board itself has the focus
    EXPECT_EQ(board->focusChild(), nullptr);
    EXPECT_FALSE(focus->state().focused);
    EXPECT_TRUE(board->state().focused);
}

TEST_F(AccessibilityTest, TheStatusBarAndItsNotificationHoldTheLastTextUntilANewGame) {
    Use(Seated(GameFromPicture({"1....", "..2..", ".....", ".....", "....2"}, 2), "hh"));
    QAccessibleInterface* bar = Announcer();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    EXPECT_EQ(bar->parent(), WindowReader());
    ASSERT_EQ(bar->childCount(), 1);
    QAccessibleInterface* notification = bar->child(0);
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->parent(), bar);
    EXPECT_EQ(bar->indexOfChild(notification), 0);
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    // Announced short, with the person to move next.
    const std::string move = "1 to 2 2 takes 1. Player 2 to move.";
    EXPECT_EQ(bar->text(QAccessible::Name).toStdString(), move);
    EXPECT_EQ(notification->text(QAccessible::Name).toStdString(), move);
    // The last move and the result in one text, and the box.
    Use(Seated(GameFromPicture({"11.2", "1122", "1122", "1122"}, 2), "h1"));
    EXPECT_EQ(bar->text(QAccessible::Name), "");  // a new game: the last one's move is gone
    ClickCell(2, 1);
    ClickCell(3, 1);
    EXPECT_EQ(m_prompts.messages, std::vector<std::string>({"Player 1 Wins!"}));
    EXPECT_EQ(bar->text(QAccessible::Name).toStdString(),
              "1 to 3 1 takes 3. Player 1 Wins! Player 1: 12 pieces, Player 2: 4 pieces.");
    EXPECT_EQ(WindowReader()->text(QAccessible::Description).toStdString(),
              "Game over: Player 1 Wins! Player 1: 12 pieces, Player 2: 4 pieces.");
}

// What the player is told, by keys, as the status bar's notification says it.
TEST_F(AccessibilityTest, EachPressSelectionRefusalModeAndQuestionIsToldInWords) {
    Use(Seated(GameFromPicture({"1...", "....", "..#.", "...2"}, 2), "hh"));
    auto said = [&] { return Announcer()->child(0)->text(QAccessible::Name).toStdString(); };
    struct Step {
        std::vector<Qt::Key> keys;
        const char* text;
    };
    const Step steps[] = {
        {{Qt::Key_I}, "Player 1 to move. Player 1: 1 piece, Player 2: 1 piece. No move yet."},
        {{Qt::Key_R}, "No move yet."},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, "empty"},
        {{Qt::Key_Up}, "edge"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Space}, "blocked"},
        {{Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Left, Qt::Key_Space}, "selected"},
        {{Qt::Key_Space}, "selection dropped"},
        {{Qt::Key_Space}, "selected"},
        {{Qt::Key_Escape}, "selection dropped"},
        {{Qt::Key_Space, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, "cannot move there"},
        {{Qt::Key_Left, Qt::Key_Down, Qt::Key_Space}, "1 jumps 1 1 to 3 2. Player 2 to move."},
        {{Qt::Key_Space}, "not your piece"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Space}, "selected"},
        {{Qt::Key_Left, Qt::Key_Space}, "2 to 3 4. Player 1 to move."},
        {{Qt::Key_R},
         "Last 2 moves: Player 1 jumps from column 1, row 1 to column 3, row 2. Player 2 clones from column "
         "4, "
         "row 4 to column 3, row 4."},
        {{Qt::Key_I},
         "Player 1 to move. Player 1: 1 piece, Player 2: 2 pieces. Last move: Player 2 clones from column 4, "
         "row "
         "4 to column 3, row 4."},
        {{Qt::Key_F11}, "Board edit mode on"},
        {{Qt::Key_Space}, "column 3, row 4: blocked"},
        {{Qt::Key_Space}, "column 3, row 4: empty"},
        {{Qt::Key_F11}, "Board edit mode off. Player 1 to move."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        for (Qt::Key key : step.keys) {
            if (key == Qt::Key_F11)
                PressKeys(QKeySequence(key));
            else
                Key(key);
        }
        EXPECT_EQ(said(), step.text);
    }
    PressKeys(QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_EQ(said(), "Move Helper on");
    PressKeys(QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_EQ(said(), "Move Helper off");
    // A computer player to move, and a game over: a press says why nothing happens.
    Use(Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2, CELL_P2), "h1"));
    ClickCell(1, 1);
    EXPECT_EQ(said(), "Wait: Player 2 to move.");
    Frame().KillTimer(COMPUTER_TIMER_ID);
    CGame over = GameFromPicture({"11", "11"}, 2);
    over.m_gameOver = 1;
    Use(Seated(over, "hh"));
    ClickCell(1, 1);
    EXPECT_EQ(said(), "The game is over. Player 1 Wins!");
    // Nothing is said of a click beside the board.
    Use(Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2), "hh"));
    ClickAt(OffBoard());
    EXPECT_EQ(said(), "");
}

TEST_F(AccessibilityTest, TheRecentMovesKeySaysTheLastFiveOnlyAndANewGameForgetsThem) {
    Use(Seated(GameFromPicture({"1.....", "......", "......", ".....2"}, 2), "hh"));
    const int moves[][4] = {{1, 1, 2, 1}, {6, 4, 5, 4}, {2, 1, 3, 1},
                            {5, 4, 4, 4}, {3, 1, 4, 1}, {4, 4, 3, 4}};
    for (const auto& m : moves) {
        ClickCell(m[0], m[1]);
        ClickCell(m[2], m[3]);
    }
    Key(Qt::Key_R);
    EXPECT_EQ(
        Announcer()->text(QAccessible::Name).toStdString(),
        "Last 5 moves: Player 2 clones from column 6, row 4 to column 5, row 4. Player 1 clones from column "
        "2, "
        "row 1 to column 3, row 1. Player 2 clones from column 5, row 4 to column 4, row 4. Player 1 clones "
        "from column 3, row 1 to column 4, row 1. Player 2 clones from column 4, row 4 to column 3, row 4.");
    Use(Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2), "hh"));
    Key(Qt::Key_R);
    EXPECT_EQ(Announcer()->text(QAccessible::Name), "No move yet.");
}

TEST_F(AccessibilityTest, TheCellMenuIsNamedForItsCellOpensOnItsContentFromTheKeysAndConfirmsThePick) {
    Use(Seated(GameFromPicture({"1...", ".2..", "....", "...2"}, 2), "hh"));
    PressKeys(QKeySequence(Qt::Key_F11));
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    m_prompts.popupAnswers = {ID_CELL_BLOCKED};
    QTest::keyClick(Client(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(m_prompts.popups.size(), 1u);
    EXPECT_EQ(m_prompts.popupNames[0], "Cell menu for column 2, row 2: player 2");
    std::vector<UINT> current;
    for (const MenuItemState& item : m_prompts.popups[0])
        if (item.current) current.push_back(item.id);
    EXPECT_EQ(current, std::vector<UINT>({ID_CELL_PLAYER2}));
    // The keyboard cell is told again with the focus, holding what was
    // picked: not announced besides, which a reader would say twice.
    EXPECT_EQ(Game().GetCell(2, 2), CELL_BLOCKED);
    EXPECT_EQ(Announcer()->text(QAccessible::Name), "Board edit mode on");
    EXPECT_EQ(Board()->child(5)->text(QAccessible::Name).toStdString(), "column 2, row 2: blocked");
    // Opened with the mouse it opens the usual way, on no item, and the pick
    // is announced: the focus goes to the board as a whole.
    m_prompts.popupAnswers = {ID_CELL_EMPTY};
    RightClickAt(CellCentre(1, 1));
    ASSERT_EQ(m_prompts.popups.size(), 2u);
    EXPECT_EQ(m_prompts.popupNames[1], "Cell menu for column 1, row 1: player 1");
    for (const MenuItemState& item : m_prompts.popups[1]) EXPECT_FALSE(item.current) << item.text;
    EXPECT_EQ(Announcer()->text(QAccessible::Name).toStdString(), "column 1, row 1: empty");
}

TEST_F(AccessibilityEventsTest, MovingTheKeyboardCellMovesTheFocusAndEachChangeIsHeard) {
    Use(Seated(GameFromPicture({"1...", "..2.", "....", "...2"}, 2), "hh"));
    QAccessibleInterface* board = Board();
    // A reader has read the cells it will be told about.
    for (int i = 0; i < board->childCount(); ++i) board->child(i)->text(QAccessible::Name);
    m_heard.clear();
    Key(Qt::Key_Right);  // shows the cell at (1, 1)
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);  // the edge: no move, nothing heard
    EXPECT_EQ(Heard(QAccessible::Focus, QAccessible::Cell),
              std::vector<std::string>({"column 1, row 1: player 1", "column 2, row 1: empty",
                                        "column 2, row 2: empty", "column 2, row 3: empty",
                                        "column 2, row 4: empty"}));
    // A click hides the keyboard cell: the focus goes back to the board itself.
    m_heard.clear();
    ClickCell(1, 1);
    EXPECT_EQ(Heard(QAccessible::Focus, QAccessible::Table), std::vector<std::string>({"Board"}));
    EXPECT_EQ(Heard(QAccessible::StateChanged, QAccessible::Cell),
              std::vector<std::string>({"column 1, row 1: player 1, selected"}));
    m_heard.clear();
    ClickCell(2, 2);  // a clone taking (3, 2)
    EXPECT_EQ(Heard(QAccessible::StateChanged, QAccessible::Cell),
              std::vector<std::string>({"column 1, row 1: player 1"}));
    const std::vector<std::string> renamed = Heard(QAccessible::NameChanged, QAccessible::Cell);
    EXPECT_EQ(renamed, std::vector<std::string>({"column 1, row 1: player 1", "column 2, row 2: player 1",
                                                 "column 3, row 2: player 1"}));
    bool described = false;
    for (const struct Heard& h : m_heard) described = described || h.type == QAccessible::DescriptionChanged;
    EXPECT_TRUE(described);
}

TEST_F(AccessibilityEventsTest, EachMoveIsAnnouncedAndTheEndWithTheTextOfItsMessageBoxBeforeItOpens) {
    // Player 1 by keys takes one piece with a clone; computer player 2 answers.
    Use(Seated(GameFromPicture({"1....",  //
                                "..2..",  //
                                ".....",  //
                                ".....",  //
                                "....2"},
                               2),
               "h1"));
    m_heard.clear();
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    const CGame waiting = Game();
    FinishSearch();  // the window's search first: they would share the random tie-break
    const ScoredMove reply = TestComputerMove(waiting);
    ASSERT_FALSE(reply.IsNone());
    AdvanceClock(2000);
    CGame afterReply = waiting;
    afterReply.MakeMove(reply.fromX, reply.fromY, reply.toX, reply.toY);
    ASSERT_EQ(Game(), afterReply);
    // Each text is shown as a notification, which a reader speaks wherever
    // the focus is; the status bar's name changes with it.
    const std::vector<std::string> said = Heard(QAccessible::ObjectShow, QAccessible::Notification);
    EXPECT_EQ(Heard(QAccessible::NameChanged, QAccessible::StatusBar), said);
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0], "selected");
    EXPECT_EQ(said[1], "1 to 2 2 takes 1.");
    // The computer's reply, and the person's turn after it.
    EXPECT_EQ(said[2], ShortMoveText(waiting, BoardCell{reply.fromX, reply.fromY},
                                     BoardCell{reply.toX, reply.toY}, afterReply) +
                           ". Player 1 to move.");
    EXPECT_EQ(said[2].rfind("2 ", 0), 0u);

    // The last move and the result, heard before the box opens.
    Use(Seated(GameFromPicture({"11.2", "1122", "1122", "1122"}, 2), "h1"));
    m_heard.clear();
    std::vector<std::string> saidBeforeBox;
    m_prompts.whileOpen = [&] { saidBeforeBox = Heard(QAccessible::ObjectShow, QAccessible::Notification); };
    ClickCell(2, 1);
    ClickCell(3, 1);
    m_prompts.whileOpen = nullptr;
    EXPECT_EQ(m_prompts.messages, std::vector<std::string>({"Player 1 Wins!"}));
    EXPECT_EQ(saidBeforeBox,
              std::vector<std::string>(
                  {"selected", "1 to 3 1 takes 3. Player 1 Wins! Player 1: 12 pieces, Player 2: 4 pieces."}));
    // A new game empties the status bar and shows no notification.
    m_heard.clear();
    Use(Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2), "hh"));
    EXPECT_EQ(Heard(QAccessible::NameChanged, QAccessible::StatusBar), std::vector<std::string>({""}));
    EXPECT_TRUE(Heard(QAccessible::ObjectShow, QAccessible::Notification).empty());
}

TEST_F(AccessibilityEventsTest, TheKeyboardCellHasTheFocusAgainAfterTheWindowHadItBack) {
    Use(Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2), "hh"));
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    // As when a menu, dialog or box closes: the client loses and regains the focus.
    auto* other = new QLineEdit(Window());
    other->show();
    other->setFocus();
    ProcessEvents();
    m_heard.clear();
    Client()->setFocus();
    ProcessEvents();
    std::vector<struct Heard> focus;
    for (const struct Heard& h : m_heard)
        if (h.type == QAccessible::Focus) focus.push_back(h);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().role, QAccessible::Cell);
    EXPECT_EQ(focus.back().name, "column 1, row 2: empty");
    delete other;
}

TEST_F(AccessibilityEventsTest, TheHighlightedMenuItemHasTheFocusACheckItemAsACheckBox) {
    Use(Seated(GameFromPicture({"1...", "....", "....", "...2"}, 2), "hh"));
    // F10 opens the first menu; Down highlights its first item; Right opens
    // the next menu on its first enabled item. Each highlighted item is told
    // as the focus, with its place among the menu's children.
    struct Step {
        Qt::Key key;
        QAccessible::Role role;
        const char* name;
        int index;
    };
    const Step steps[] = {
        {Qt::Key_Down, QAccessible::MenuItem, "New Game", 0},
        {Qt::Key_Right, QAccessible::MenuItem, "Copy", 4},
        {Qt::Key_Down, QAccessible::CheckBox, "Board Edit Mode", 7},
        {Qt::Key_Right, QAccessible::CheckBox, "Move Helper", 0},
        {Qt::Key_Down, QAccessible::CheckBox, "Show Last Move", 1},
        {Qt::Key_Down, QAccessible::MenuItem, "About Kelpwick...", 3},
    };
    Key(Qt::Key_F10);
    ASSERT_TRUE(ProcessEventsUntil([] { return OpenPopup() != nullptr; }, "the first menu"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        m_heard.clear();
        QTest::keyClick(OpenPopup(), step.key);
        auto told = [&] {
            for (const struct Heard& h : m_heard)
                if (h.type == QAccessible::Focus && h.name == step.name) return true;
            return false;
        };
        ASSERT_TRUE(ProcessEventsUntil(told, step.name));
        ProcessEvents();
        // The last focus told is the item's (moving to the next menu, the
        // menu bar's item and the board are told on the way).
        const struct Heard* last = nullptr;
        for (const struct Heard& h : m_heard)
            if (h.type == QAccessible::Focus) last = &h;
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->name, step.name);
        EXPECT_EQ(last->role, step.role);
        EXPECT_EQ(last->index, step.index);
    }
    QTest::keyClick(OpenPopup(), Qt::Key_Escape);
    ASSERT_TRUE(ProcessEventsUntil([] { return OpenPopup() == nullptr; }, "the menu closed"));
}

TEST_F(AccessibilityTest, EveryControlOfTheNewGameDialogIsNamedByItsLabel) {
    struct Control {
        int id;
        const char* name;
        bool labelled;  // the label is its buddy (edits and lists; a spin steps its edit)
    };
    const Control controls[] = {
        {IDC_WIDTH, "Width", true},
        {IDC_WIDTH_SPIN, "Width", false},
        {IDC_HEIGHT, "Height", true},
        {IDC_HEIGHT_SPIN, "Height", false},
        {IDC_PLAYERS, "Players:", true},
        {IDC_PLAYERS_SPIN, "Players:", false},
        {IDC_SEAT1, "Player 1", true},
        {IDC_SEAT2, "Player 2", true},
        {IDC_SEAT3, "Player 3", true},
        {IDC_SEAT4, "Player 4", true},
        {IDOK, "OK", false},
        {IDCANCEL, "Cancel", false},
    };
    bool looked = false;
    m_prompts.onDialog = [&](CDialog& dialog) -> int {
        looked = true;
        for (const Control& c : controls) {
            SCOPED_TRACE(c.name);
            QWidget* w = qtbackend::DialogControlOf(&dialog, c.id);
            if (!w) {
                ADD_FAILURE() << "no control " << c.id;
                continue;
            }
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w);
            if (!reader) {
                ADD_FAILURE() << "no reader";
                continue;
            }
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                // On Linux Qt reads a list's name as its chosen entry and its
                // label through the relation below; its own name is set all the same.
                EXPECT_EQ(w->accessibleName().toStdString(), c.name);
                EXPECT_EQ(reader->text(QAccessible::Value), combo->currentText());
                // The entry is its description too, as it changes.
                EXPECT_EQ(reader->text(QAccessible::Description), combo->currentText());
                combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
                EXPECT_EQ(reader->text(QAccessible::Description), combo->currentText());
            } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                // A number stepped by a spin: a spin button with value and range.
                EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), c.name);
                EXPECT_EQ(reader->role(), QAccessible::SpinBox);
                QAccessibleValueInterface* value = reader->valueInterface();
                if (!value) {
                    ADD_FAILURE() << "no value";
                    continue;
                }
                EXPECT_EQ(value->currentValue().toInt(), edit->text().toInt());
                const int low = value->minimumValue().toInt();
                const int high = value->maximumValue().toInt();
                EXPECT_EQ(low, c.id == IDC_PLAYERS ? 2 : 4);
                EXPECT_GE(high, c.id == IDC_PLAYERS ? 4 : low);
                // Width and height may be typed up to 32, past the arrows' 16.
                const std::string range = std::to_string(low) + " to " + std::to_string(high);
                EXPECT_EQ(reader->text(QAccessible::Description).toStdString(),
                          c.id == IDC_PLAYERS ? range : range + " with the arrows, 4 to 32 typed");
                QTest::keyClick(edit, Qt::Key_Down);
                EXPECT_EQ(value->currentValue().toInt(), edit->text().toInt());
                value->setCurrentValue(high + 5);  // held to the range
                EXPECT_EQ(edit->text().toInt(), high);
            } else {
                EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), c.name);
            }
            if (c.labelled) {
                bool found = false;
                for (const auto& [other, relation] : reader->relations(QAccessible::Label))
                    found = found || other->text(QAccessible::Name).toStdString() == c.name;
                EXPECT_TRUE(found) << "no label relation";
            }
        }
        return IDCANCEL;
    };
    PressKeys(QKeySequence(Qt::Key_F9));
    EXPECT_TRUE(looked);
}

}  // namespace
