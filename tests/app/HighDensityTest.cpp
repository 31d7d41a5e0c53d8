// On a dense screen (run with QT_SCALE_FACTOR=2 by its own CTest entry, and
// left out of the off-screen run that test discovery makes) the picture is
// painted at twice the size from the double-size art and shown pixel for
// pixel, and clicks still land in the picture's own (logical) pixels.

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "tests/app/Harness.h"
#include "tools/common/Positions.h"

namespace {

using HighDensityTest = AppFixture;

TEST_F(HighDensityTest, PictureIsPaintedAtTwiceTheSizeAndShownPixelForPixelAndClicksHitTheRightCell) {
    const qreal ratio = Window()->devicePixelRatioF();
    // Run by the CTest entry app.high-density only; anywhere else it has
    // nothing to show, and says so by failing.
    ASSERT_EQ(ratio, 2.0) << "run with QT_SCALE_FACTOR=2 (ctest -R app.high-density)";
    EXPECT_EQ(Client()->size(), QSize(436, 328));  // logical pixels

    // The window's picture is the double-size paint, a full paint's pixels,
    // and the screen shows it as it is, without a resampling.
    Client()->repaint();
    FinishPaints();
    EXPECT_EQ(Frame().m_view.GetPaintScale(), 2);
    const QImage picture = ShownPicture();
    ASSERT_EQ(picture.size(), QSize(872, 656));
    EXPECT_EQ(picture, ExpectedPicture());
    EXPECT_FALSE(Client()->Resampled());
    const QImage shown = Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(872, 656));
    EXPECT_EQ(shown, picture.convertToFormat(QImage::Format_RGB32));

    // A click at the centre of cell (1, 1) in logical pixels selects that
    // cell, and the partial repaints after it (and after a key that shows
    // the keyboard cell's frame) keep the picture a full double-size paint.
    ClickCell(1, 1);
    EXPECT_EQ(Frame().m_view.GetSelection(), CPoint(1, 1));
    QTest::keyClick(Client(), Qt::Key_Right);
    FinishPaints();
    EXPECT_TRUE(Frame().m_bKeyCellShown);
    const QImage after = Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(after, ExpectedPicture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(HighDensityTest, TheLastMovesMarksAreDrawnFromTheDoubleSizeArtAndFollowUndo) {
    ASSERT_EQ(Window()->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2 (ctest -R app.high-density)";
    m_frame->m_game = GameFromPicture({"1....", ".....", ".....", ".....", "....2"}, 2);
    m_frame->PutGameOnBoard();
    FinishPaints();
    // On, a jump and a clone, then the clone taken back: every step leaves
    // the shown picture a full double-size paint, marks included.
    PressKeys(QKeySequence(Qt::CTRL | Qt::Key_L));
    ClickCell(1, 1);
    ClickCell(3, 1);
    ClickCell(5, 5);
    ClickCell(4, 4);
    EXPECT_EQ(Frame().m_view.GetLastMoveTo(), CPoint(4, 4));
    PressKeys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    FinishPaints();
    EXPECT_EQ(Frame().m_view.GetLastMoveTo(), CPoint(3, 1));
    EXPECT_EQ(Frame().m_view.GetPaintScale(), 2);
    const QImage shown = Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, ExpectedPicture().convertToFormat(QImage::Format_RGB32));
    // The marks are there: without them the cells of the jump differ.
    Frame().m_view.SetLastMove(CPoint(0, 0), CPoint(0, 0));
    EXPECT_NE(shown, ExpectedPicture().convertToFormat(QImage::Format_RGB32));
    Frame().m_view.SetLastMove(CPoint(1, 1), CPoint(3, 1));
}

}  // namespace
