// The move-helper cursor: its option, and the rule that picks the arrow or
// the no-entry sign on every mouse move.

#include <cstdlib>

#include "tests/app/CursorRuleCases.h"
#include "tests/app/PlayFixture.h"

namespace {

class CursorTest : public PlayFixture {
protected:
    // Moves the mouse to the point with the cursor first set to the other
    // shape, so the shape read afterwards is the one this move chose. (A
    // move to the point the mouse is already at delivers nothing; the first
    // step makes sure it is somewhere else.)
    Qt::CursorShape CursorAt(QPoint point, Qt::CursorShape expected) {
        MoveMouseTo(point + QPoint(1, 0));
        SetCursor(LoadCursor(nullptr, expected == Qt::ArrowCursor ? IDC_NO : IDC_ARROW));
        MoveMouseTo(point);
        return CursorShape();
    }
};

using CursorCase = cursorrule::Case;

TEST_F(CursorTest, EachTestOfTheRuleDecidesInItsTurn) {
    for (const CursorCase& c : cursorrule::kCases) {
        SCOPED_TRACE(c.name);
        UseCursorCase(c);
        ASSERT_FALSE(HasFatalFailure());
        const CGame game = Game();
        const QPoint at = c.column == 0 ? OffBoard() : CellCentre(c.column, c.row);
        const Qt::CursorShape expected = c.arrow ? Qt::ArrowCursor : Qt::ForbiddenCursor;
        EXPECT_EQ(CursorAt(at, expected), expected);
        // The rule only reads: nothing else changes.
        EXPECT_EQ(Game(), game);
        EXPECT_EQ(Selection(), c.selected);
    }
}

TEST_F(CursorTest, OverEveryCellTheArrowShowsExactlyWhereAClickWouldDoSomething) {
    Use(Seated(GameFromPicture({"1..2..#",  //
                                ".#.....",  //
                                "..1.2..",  //
                                "...#...",  //
                                "2.....1",  //
                                "..##...",  //
                                "#....2."},
                               2),
               "hh"));
    Frame().m_bMoveHelper = 1;
    const CGame& game = Game();
    for (const CPoint selected : {CPoint(0, 0), CPoint(3, 3), CPoint(7, 5), CPoint(1, 1)}) {
        SCOPED_TRACE(testing::Message() << "selected " << selected.x << "," << selected.y);
        if (selected != CPoint(0, 0)) {
            // Selected the way a person does it: a click.
            ClickCell(selected.x, selected.y);
            ASSERT_EQ(Selection(), selected);
        }
        for (int x = 1; x <= game.m_width; ++x)
            for (int y = 1; y <= game.m_height; ++y) {
                SCOPED_TRACE(testing::Message() << "over " << x << "," << y);
                const std::uint8_t cell =
                    game.GetCell(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
                bool arrow;
                if (selected == CPoint(0, 0))
                    arrow = cell == game.m_current;
                else
                    arrow =
                        CPoint(x, y) == selected || (cell == CELL_EMPTY && std::abs(x - selected.x) <= 2 &&
                                                     std::abs(y - selected.y) <= 2);
                const Qt::CursorShape expected = arrow ? Qt::ArrowCursor : Qt::ForbiddenCursor;
                EXPECT_EQ(CursorAt(CellCentre(x, y), expected), expected);
            }
        if (selected != CPoint(0, 0)) ClickCell(selected.x, selected.y);  // deselect
    }
}

TEST_F(CursorTest, TheBoardsEdgesDecideToThePixel) {
    Use(GameFromPicture({"....", "....", "....", "...."}, 2));
    Frame().m_bMoveHelper = 1;  // nothing selected, empty cells: "no" on the board, the arrow off it
    const CBoardView& view = Frame().m_view;
    const int left = view.GetLeftColumnSize().cx;
    const int top = (view.GetTotalSize().cy - view.GetBoardSize().cy) / 2;
    const int right = left + view.GetBoardSize().cx - 1;
    const int bottom = top + view.GetBoardSize().cy - 1;
    const int middle = (top + bottom) / 2;
    const int centre = (left + right) / 2;
    struct Edge {
        QPoint at;
        bool onBoard;
    };
    const Edge edges[] = {
        {{left, middle}, true},       {{left - 1, middle}, false},   {{right, middle}, true},
        {{right + 1, middle}, false}, {{centre, top}, true},         {{centre, top - 1}, false},
        {{centre, bottom}, true},     {{centre, bottom + 1}, false},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(testing::Message() << e.at.x() << "," << e.at.y());
        const Qt::CursorShape expected = e.onBoard ? Qt::ForbiddenCursor : Qt::ArrowCursor;
        EXPECT_EQ(CursorAt(e.at, expected), expected);
    }
}

TEST_F(CursorTest, CtrlHAndTheHelpMenuToggleTheOptionAndItsCheckMarkAndTheNextMoveShowsIt) {
    Use(GameFromPicture({"1...", "....", "....", "...2"}, 2));
    auto checked = [&] {
        for (QAction* action : OpenMenu("&Help"))
            if (ItemText(action) == "&Move Helper\tCtrl+H") return action->isChecked();
        ADD_FAILURE() << "no Move Helper item";
        return false;
    };
    const QPoint empty = CellCentre(2, 2);
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Ctrl+H" : "Help menu");
        auto toggle = [&] {
            if (way == 0)
                PressKeys(QKeySequence(Qt::CTRL | Qt::Key_H));
            else
                TriggerMenuItem("&Help", "&Move Helper\tCtrl+H");
        };
        EXPECT_EQ(CursorAt(empty, Qt::ArrowCursor), Qt::ArrowCursor);
        EXPECT_FALSE(checked());
        toggle();
        EXPECT_EQ(Frame().m_bMoveHelper, 1);
        EXPECT_TRUE(checked());
        // Not at once: the cursor changes with the next move.
        EXPECT_EQ(CursorShape(), Qt::ArrowCursor);
        EXPECT_EQ(CursorAt(empty, Qt::ForbiddenCursor), Qt::ForbiddenCursor);
        toggle();
        EXPECT_EQ(Frame().m_bMoveHelper, 0);
        EXPECT_FALSE(checked());
        EXPECT_EQ(CursorShape(), Qt::ForbiddenCursor);
        EXPECT_EQ(CursorAt(empty, Qt::ArrowCursor), Qt::ArrowCursor);
    }
}

}  // namespace
