// Every board fits the screen it is shown on. CTest runs these once for each
// screen under tests/app/screens: the screen named by KELPWICK_TEST_SCREEN
// comes first (the primary, where the window opens), with a second screen of
// another size beside it.

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

#include "app/NewGameDlg.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/ScreenFit.h"
#include "resources/ResourceIds.h"
#include "tests/app/Harness.h"

namespace {

class ScreenFitTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The screen the run asked for, so that a configuration the toolkit
        // did not take cannot pass for it.
        if (const char* named = std::getenv("KELPWICK_TEST_SCREEN")) {
            int width = 0, height = 0;
            double ratio = 0;
            ASSERT_EQ(std::sscanf(named, "%dx%d@%lf", &width, &height, &ratio), 3) << named;
            const QScreen* screen = QGuiApplication::primaryScreen();
            EXPECT_EQ(screen->devicePixelRatio(), ratio);
            EXPECT_EQ(QSize(qRound(screen->geometry().width() * ratio),
                            qRound(screen->geometry().height() * ratio)),
                      QSize(width, height));
        }
    }

    void NewGame(int width, int height, int players) {
        m_prompts.onDialog = [=](CDialog& dialog) {
            const auto edit = [&](int id, int value) {
                auto* control = qobject_cast<QLineEdit*>(qtbackend::DialogControlOf(&dialog, id));
                if (control != nullptr) control->setText(QString::number(value));
            };
            edit(IDC_WIDTH, width);
            edit(IDC_HEIGHT, height);
            edit(IDC_PLAYERS, players);
            return IDOK;
        };
        TriggerMenuItem("&Game", "&New Game\tF9");
        m_prompts.onDialog = nullptr;
        ProcessEvents();
        ASSERT_EQ(Game().m_width, width);
        ASSERT_EQ(Game().m_height, height);
    }

    // The window system's answers to a move and the resizes it brings.
    void Settle() {
        for (int round = 0; round < 4; ++round) ProcessEvents();
    }

    QSize Picture() {
        const CSize total = Frame().m_view.GetTotalSize();
        return QSize(total.cx, total.cy);
    }

    // The whole window, frame included, and the room it may take.
    QRect WindowRect() { return Window()->frameGeometry(); }
    QRect Available() { return Window()->screen()->availableGeometry(); }

    // Does the window at the picture's own size fit the available area?
    bool PictureFits() {
        const QSize frame = Window()->frameGeometry().size() - Window()->geometry().size();
        const QSize whole(Picture().width() + frame.width(),
                          Picture().height() + Window()->MenuBarHeight(Picture().width()) + frame.height());
        return whole.width() <= Available().width() && whole.height() <= Available().height();
    }

    // What the program sees and what the screen shows, checked together: the
    // client area is the picture's size for the program, the window lies in
    // the available area, and the picture is shown as it is when it fits or
    // as large as fits, proportions kept, when it does not.
    // `placed`: the program placed the window (New Game); after a move by
    // the user only its size is the program's.
    void ExpectFitted(const char* what, bool placed = true) {
        SCOPED_TRACE(what);
        const QSize picture = Picture();
        RECT client{};
        Frame().GetClientRect(&client);
        EXPECT_EQ(QSize(client.right, client.bottom), picture);
        const QSize shown = Client()->size();
        std::printf(
            "[ screen %s ] %s: picture %dx%d, client %dx%d, window %dx%d, cell %.2f x %.2f px\n",
            Window()->screen()->name().toUtf8().constData(), what, picture.width(), picture.height(),
            shown.width(), shown.height(), WindowRect().width(), WindowRect().height(),
            Frame().m_view.m_tiles.m_cellWidth * static_cast<double>(shown.width()) / picture.width(),
            Frame().m_view.m_tiles.m_cellHeight * static_cast<double>(shown.height()) / picture.height());
        EXPECT_LE(WindowRect().width(), Available().width());
        EXPECT_LE(WindowRect().height(), Available().height());
        if (placed) {
            EXPECT_TRUE(Available().contains(WindowRect()))
                << "window " << WindowRect().width() << "x" << WindowRect().height() << " at "
                << WindowRect().x() << "," << WindowRect().y();
        }
        EXPECT_EQ(Window()->minimumSize(), Window()->maximumSize());  // still not resizable
        if (PictureFits()) {
            EXPECT_EQ(shown, picture);
            EXPECT_FALSE(Client()->Fit().IsScaled());
        } else {
            EXPECT_LT(shown.width(), picture.width());
            EXPECT_LT(shown.height(), picture.height());
            // Proportions kept to half a pixel, on the side that was rounded.
            const double height = static_cast<double>(shown.width()) * picture.height() / picture.width();
            const double width = static_cast<double>(shown.height()) * picture.width() / picture.height();
            EXPECT_TRUE(std::abs(height - shown.height()) <= 0.5 || std::abs(width - shown.width()) <= 0.5)
                << shown.width() << "x" << shown.height();
            // As large as fits: one side of the window meets its room.
            EXPECT_TRUE(WindowRect().width() == Available().width() ||
                        WindowRect().height() == Available().height());
        }
        // The screen shows the picture of this paint: as it is, or scaled
        // smoothly to the client area's device pixels. It is painted at twice
        // the size from the double-size art where the screen shows it at
        // exactly twice its size (it fits, on a screen of twice the density),
        // and from the plain art everywhere else: fitted to a dense screen,
        // the plain art resampled up repaints as fast as before there was
        // double-size art, where the double-size picture took twice as long.
        Client()->repaint();
        const qreal ratio = Client()->devicePixelRatioF();
        const int scale = PictureFits() && ratio == 2.0 ? 2 : 1;
        EXPECT_EQ(Frame().m_view.GetPaintScale(), scale);
        EXPECT_EQ(Client()->Resampled(), !PictureFits() || ratio != scale);
        const QImage painted = ShownPicture();
        ASSERT_EQ(painted.size(), picture * scale);
        EXPECT_EQ(painted, ExpectedPicture());
        const QImage grabbed = Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QSize device(qRound(shown.width() * ratio), qRound(shown.height() * ratio));
        ASSERT_EQ(grabbed.size(), device);
        QImage expected = PictureFits()
                              ? painted.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              : qtbackend::ScreenFit::Scale(painted, device, ratio);
        expected = expected.convertToFormat(QImage::Format_RGB32);
        expected.setDevicePixelRatio(grabbed.devicePixelRatio());
        EXPECT_TRUE(grabbed == expected);
    }

    // Where a cell is shown, in client pixels (not rounded).
    QRectF ShownCell(int column, int row) {
        const CBoardView& view = Frame().m_view;
        const CSize total = view.GetTotalSize();
        const CSize board = view.GetBoardSize();
        const int cw = view.m_tiles.m_cellWidth;
        const int ch = view.m_tiles.m_cellHeight;
        const QRectF picture(view.GetLeftColumnSize().cx + (column - 1) * cw,
                             (total.cy - board.cy) / 2 + (row - 1) * ch, cw, ch);
        const double sx = static_cast<double>(Client()->width()) / Picture().width();
        const double sy = static_cast<double>(Client()->height()) / Picture().height();
        return QRectF(picture.x() * sx, picture.y() * sy, picture.width() * sx, picture.height() * sy);
    }

    // The centre of a shown cell and a point two whole pixels inside each of
    // its corners.
    std::vector<QPoint> PointsIn(int column, int row) {
        const QRectF cell = ShownCell(column, row);
        const int left = static_cast<int>(std::ceil(cell.left())) + 2;
        const int top = static_cast<int>(std::ceil(cell.top())) + 2;
        const int right = static_cast<int>(std::ceil(cell.right())) - 1 - 2;
        const int bottom = static_cast<int>(std::ceil(cell.bottom())) - 1 - 2;
        return {cell.center().toPoint(), {left, top}, {right, top}, {left, bottom}, {right, bottom}};
    }

    // Every point of every cell: a right click in edit mode selects the cell
    // under it for the cell menu, which opens at the pointer. A left click
    // steps that cell's code and no other.
    void ExpectClicksHitTheirCells(bool leftClicks) {
        Frame().m_bPlayMode = 0;
        const int width = Game().m_width;
        const int height = Game().m_height;
        int misses = 0;
        for (int row = 1; row <= height; ++row) {
            for (int column = 1; column <= width; ++column) {
                for (const QPoint at : PointsIn(column, row)) {
                    m_prompts.popupPoints.clear();
                    RightClickAt(at);
                    const bool hit = Frame().m_view.GetSelection() == CPoint(column, row) &&
                                     m_prompts.popupPoints.size() == 1 &&
                                     m_prompts.popupPoints[0] ==
                                         CPoint(Client()->mapToGlobal(at).x(), Client()->mapToGlobal(at).y());
                    if (!hit && ++misses <= 10)
                        ADD_FAILURE()
                            << "right click at " << at.x() << "," << at.y() << " for cell " << column << ","
                            << row << " selected " << Frame().m_view.GetSelection().x << ","
                            << Frame().m_view.GetSelection().y;
                }
            }
        }
        if (leftClicks) StepCellsByLeftClicks(misses);
        EXPECT_EQ(misses, 0);
        Frame().m_bPlayMode = 1;
    }

    // Left clicks repaint the whole window, so they go to the cells of both
    // diagonals and of the middle row (every cell of a small board), each at
    // its centre and near its four corners.
    void StepCellsByLeftClicks(int& misses) {
        const int width = Game().m_width;
        const int height = Game().m_height;
        for (int row = 1; row <= height; ++row) {
            for (int column = 1; column <= width; ++column) {
                const bool diagonal =
                    column * height == row * width || (width + 1 - column) * height == row * width;
                if (width * height > 100 && !diagonal && row != (height + 1) / 2) continue;
                for (const QPoint at : PointsIn(column, row)) {
                    const CGame before = Game();
                    ClickAt(at);
                    for (int y = 1; y <= height; ++y) {
                        for (int x = 1; x <= width; ++x) {
                            const auto cx = static_cast<std::uint8_t>(x);
                            const auto cy = static_cast<std::uint8_t>(y);
                            const bool changed = Game().GetCell(cx, cy) != before.GetCell(cx, cy);
                            if (changed != (x == column && y == row) && ++misses <= 10)
                                ADD_FAILURE()
                                    << "left click at " << at.x() << "," << at.y() << " for cell " << column
                                    << "," << row << (changed ? " changed " : " left ") << x << "," << y;
                        }
                    }
                }
            }
        }
    }
};

TEST_F(ScreenFitTest, TheStartUpWindowIsAsItAlwaysWas) {
    ExpectFitted("start-up game");
    EXPECT_EQ(Client()->size(), QSize(436, 328));
    EXPECT_FALSE(Client()->Fit().IsScaled());
    EXPECT_EQ(Window()->size(), QSize(436, 328 + Window()->MenuBarHeight(436)));
    ExpectClicksHitTheirCells(true);
}

// The boards, each a test of its own (CTest runs each as an entry of its
// own for each screen, side by side).
struct BoardCase {
    int width, height, players;
    bool leftClicks;  // besides right clicks (a left click repaints)
};

class ScreenFitBoardTest : public ScreenFitTest, public testing::WithParamInterface<BoardCase> {};

TEST_P(ScreenFitBoardTest, FitsTheScreenAndEveryClickHitsTheCellShownUnderIt) {
    const BoardCase& c = GetParam();
    const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                             std::to_string(c.players) + " players";
    NewGame(c.width, c.height, c.players);
    ExpectFitted(name.c_str());
    // The pointer's moves drive the move helper's cursor through the same
    // mapping: the arrow anywhere over player 1's piece at (1, 1), the
    // no-entry sign over the empty cells beside it.
    Frame().m_bMoveHelper = 1;
    for (const auto& [column, row, arrow] :
         {std::tuple{1, 1, true}, {2, 1, false}, {1, 2, false}, {2, 2, false}}) {
        for (const QPoint at : PointsIn(column, row)) {
            const Qt::CursorShape expected = arrow ? Qt::ArrowCursor : Qt::ForbiddenCursor;
            MoveMouseTo(at + QPoint(0, 1));
            Client()->setCursor(arrow ? Qt::ForbiddenCursor : Qt::ArrowCursor);
            MoveMouseTo(at);
            EXPECT_EQ(CursorShape(), expected)
                << "cell " << column << "," << row << " at " << at.x() << "," << at.y();
        }
    }
    Frame().m_bMoveHelper = 0;
    ExpectClicksHitTheirCells(c.leftClicks);
    // And back to a small board: the picture at its own size again.
    NewGame(5, 5, 4);
    ExpectFitted(("5 x 5 after " + name).c_str());
    EXPECT_EQ(Client()->size(), Picture());
}

INSTANTIATE_TEST_SUITE_P(Boards, ScreenFitBoardTest,
                         testing::Values(BoardCase{16, 16, 2, true}, BoardCase{32, 32, 4, true},
                                         BoardCase{32, 8, 3, true}, BoardCase{8, 32, 4, true}),
                         [](const testing::TestParamInfo<BoardCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "x" +
                                    std::to_string(info.param.players);
                         });

TEST_F(ScreenFitTest, AWindowGrownNearTheScreensEdgeIsMovedBackOntoIt) {
    // The start-up window moved by the user near the bottom right corner;
    // New Game grows it: it is moved as far as needed to lie on the screen.
    const QRect area = Available();
    Window()->move(area.right() - 300, area.bottom() - 200);
    Settle();
    const QPoint before = WindowRect().topLeft();
    NewGame(16, 16, 2);
    Settle();
    ExpectFitted("16 x 16 grown at the corner");
    NewGame(32, 32, 4);
    Settle();
    ExpectFitted("32 x 32 grown at the corner");
    // A window that fits where it is stays there.
    NewGame(5, 5, 4);
    Settle();
    Window()->move(before - QPoint(200, 200));
    Settle();
    const QPoint placed = WindowRect().topLeft();
    NewGame(6, 6, 2);
    Settle();
    EXPECT_EQ(WindowRect().topLeft(), placed);
}

TEST_F(ScreenFitTest, AWindowGrownPastTheScreensEdgeKeepsItsCentreAndComesInside) {
    // The start-up window a third of the way across and down: the largest
    // board grows it past the right and the bottom edge.
    const QRect area = Available();
    Window()->move(area.left() + area.width() / 3, area.top() + area.height() / 3);
    Settle();
    const QPoint centre = WindowRect().center();
    NewGame(32, 32, 4);
    Settle();
    ExpectFitted("32 x 32 grown from a third of the way across");
    // Centred where it was, then moved no further than it must to lie inside.
    QRect expected(QPoint(0, 0), WindowRect().size());
    expected.moveCenter(centre);
    expected.moveLeft(std::clamp(expected.left(), area.left(), area.right() + 1 - expected.width()));
    expected.moveTop(std::clamp(expected.top(), area.top(), area.bottom() + 1 - expected.height()));
    EXPECT_EQ(WindowRect().topLeft(), expected.topLeft())
        << "left gap " << WindowRect().left() - area.left() << ", right gap "
        << area.right() - WindowRect().right();
}

TEST_F(ScreenFitTest, TheRealCellMenuOpensAtThePointer) {
    NewGame(32, 32, 4);
    Frame().m_bPlayMode = 0;
    InstallToolkit(&m_realWidgets);
    const QPoint at = PointsIn(6, 4)[4];
    QPoint menuAt;
    When(OpenPopup, [&] {
        QMenu* menu = OpenPopup();
        menuAt = menu->pos();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    RightClickAt(at);
    InstallToolkit(&m_prompts);
    EXPECT_EQ(Frame().m_view.GetSelection(), CPoint(6, 4));
    // The menu's corner is the pointer (far from the screen's edges here).
    EXPECT_EQ(menuAt, Client()->mapToGlobal(at));
}

TEST_F(ScreenFitTest, TheKeyboardCellsMenuAndTheReadersCellsAreWhereTheCellIsShown) {
    NewGame(32, 32, 4);
    ExpectFitted("32 x 32");
    QTest::keyClick(Client(), Qt::Key_F11);
    ASSERT_EQ(Frame().m_bPlayMode, 0);
    QTest::keyClick(Client(), Qt::Key_Right);  // shows the keyboard cell at (1, 1)
    for (int i = 1; i < 6; ++i) QTest::keyClick(Client(), Qt::Key_Right);
    for (int i = 1; i < 4; ++i) QTest::keyClick(Client(), Qt::Key_Down);
    ASSERT_EQ(Frame().m_keyCell, (BoardCell{6, 4}));
    // Shift+F10: the cell menu opens on the keyboard cell as it is shown.
    m_prompts.popupPoints.clear();
    QTest::keyClick(Client(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(m_prompts.popupPoints.size(), 1u);
    const QPointF menuAt =
        Client()->mapFromGlobal(QPointF(m_prompts.popupPoints[0].x, m_prompts.popupPoints[0].y));
    EXPECT_TRUE(ShownCell(6, 4).adjusted(-1, -1, 1, 1).contains(menuAt)) << menuAt.x() << "," << menuAt.y();
    // A reader finds each cell where it is shown.
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(Client());
    ASSERT_NE(board, nullptr);
    for (const auto& [column, row] : {std::pair{1, 1}, {6, 4}, {32, 32}, {17, 9}}) {
        SCOPED_TRACE(testing::Message() << column << "," << row);
        QAccessibleInterface* cell = board->child((row - 1) * 32 + (column - 1));  // 32 columns
        ASSERT_NE(cell, nullptr);
        const QPoint centre = Client()->mapToGlobal(ShownCell(column, row).center().toPoint());
        EXPECT_TRUE(cell->rect().contains(centre));
        EXPECT_EQ(board->childAt(centre.x(), centre.y()), cell);
    }
}

TEST_F(ScreenFitTest, MovingToAScreenOfAnotherSizeFitsTheWindowAgain) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) GTEST_SKIP() << "needs a second screen";
    QScreen* first = Window()->screen();
    QScreen* other = screens[0] == first ? screens[1] : screens[0];
    ASSERT_NE(first->availableGeometry().size(), other->availableGeometry().size());

    NewGame(32, 32, 4);
    ExpectFitted("32 x 32 on the first screen");
    const QSize before = Client()->size();
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip == 0 ? "there" : "back");
        QScreen* to = trip == 0 ? other : first;
        Window()->move(to->availableGeometry().topLeft());
        Settle();
        ASSERT_EQ(Window()->screen(), to);
        ExpectFitted(trip == 0 ? "32 x 32 moved to the other screen" : "32 x 32 moved back", false);
        for (const auto& [column, row] : {std::pair{1, 1}, {32, 1}, {1, 32}, {32, 32}, {17, 9}}) {
            for (const QPoint at : PointsIn(column, row)) {
                Frame().m_bPlayMode = 0;
                RightClickAt(at);
                EXPECT_EQ(Frame().m_view.GetSelection(), CPoint(column, row)) << at.x() << "," << at.y();
            }
        }
        Frame().m_bPlayMode = 1;
    }
    EXPECT_EQ(Client()->size(), before);

    // A new game on the other screen is fitted to that screen.
    Window()->move(other->availableGeometry().topLeft());
    Settle();
    NewGame(16, 16, 2);
    ExpectFitted("16 x 16 on the other screen");
    NewGame(32, 32, 4);
    ExpectFitted("32 x 32 on the other screen");
}

}  // namespace

// The same fit as an X server shows it (its own CTest entry, under xvfb-run
// with a 1280 x 1024 screen and the xcb platform): the window the server
// holds lies on its screen, and the server's pixels in the client area are
// the picture scaled smoothly.
class X11ScreenFitTest : public ScreenFitTest {};

// The window's rectangle as the X server holds it, read with xwininfo.
QRect ServerRect(WId window) {
    char command[96];
    std::snprintf(command, sizeof command, "xwininfo -id 0x%llx 2>&1",
                  static_cast<unsigned long long>(window));
    std::FILE* pipe = popen(command, "r");
    if (pipe == nullptr) return {};
    int x = -1, y = -1, width = -1, height = -1;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::sscanf(line, " Absolute upper-left X: %d", &x);
        std::sscanf(line, " Absolute upper-left Y: %d", &y);
        std::sscanf(line, " Width: %d", &width);
        std::sscanf(line, " Height: %d", &height);
    }
    if (pclose(pipe) != 0) return {};
    return QRect(x, y, width, height);
}

TEST_F(X11ScreenFitTest, TheLargestBoardLiesOnTheServersScreenScaledSmoothly) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
    const QRect root = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(root.size(), QSize(1280, 1024));
    NewGame(32, 32, 4);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ServerRect(Window()->winId()).size() == Window()->size(); }, 60000))
        << "the server's window stayed " << ServerRect(Window()->winId()).width() << "x"
        << ServerRect(Window()->winId()).height();
    const QRect server = ServerRect(Window()->winId());
    std::printf("[ X server 1280x1024 ] 32 x 32: window %dx%d at %d,%d, client %dx%d\n", server.width(),
                server.height(), server.x(), server.y(), Client()->width(), Client()->height());
    EXPECT_TRUE(root.contains(server));
    EXPECT_TRUE(Client()->Fit().IsScaled());
    EXPECT_EQ(server.height(), 1024);  // as large as fits: the height limits

    // The server's pixels where the client area is: the picture of the last
    // paint, scaled as the window scales it.
    Client()->repaint();
    const QImage expected = qtbackend::ScreenFit::Scale(ShownPicture(), Client()->size(), 1.0)
                                .convertToFormat(QImage::Format_RGB32);
    const QPoint at = Client()->mapToGlobal(QPoint(0, 0));
    QImage seen;
    const bool same = QTest::qWaitFor(
        [&] {
            QGuiApplication::sync();
            seen = QGuiApplication::primaryScreen()
                       ->grabWindow(0, at.x(), at.y(), Client()->width(), Client()->height())
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
            return seen == expected;
        },
        60000);
    EXPECT_TRUE(same) << "the server shows " << seen.width() << "x" << seen.height() << " other pixels";
}

// On a fractional scale as the desktop sets it (its own CTest entries, under
// xvfb-run with QT_SCALE_FACTOR of 1.25, 1.5 and 1.75): the window the server
// holds is the picture and menu bar times the factor, at start-up and after
// each New Game alike, and its pixels below the menu bar are the whole
// picture resampled, the last row and column included.
TEST_F(X11ScreenFitTest, AFractionalScaleShowsEveryRowAndColumnOfThePicture) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
    const qreal ratio = Client()->devicePixelRatioF();
    ASSERT_TRUE(ratio == 1.25 || ratio == 1.5 || ratio == 1.75)
        << "run with QT_SCALE_FACTOR=1.25, 1.5 or 1.75";
    const auto expectWhole = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(Client()->Fit().IsScaled());
        const QSize picture = Picture();
        const int menu = Window()->MenuBarHeight(picture.width());
        const QSize device(qRound(picture.width() * ratio), qRound((picture.height() + menu) * ratio));
        // Every size is whole in device pixels: the picture's and the menu bar's.
        EXPECT_EQ(device.width(), picture.width() * ratio);
        EXPECT_EQ(device.height(), (picture.height() + menu) * ratio);
        EXPECT_EQ(Client()->mapTo(Window(), QPoint(0, 0)), QPoint(0, menu));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ServerRect(Window()->winId()).size() == device; }, 60000))
            << "the server's window is " << ServerRect(Window()->winId()).width() << "x"
            << ServerRect(Window()->winId()).height() << ", not " << device.width() << "x" << device.height();
        // The shown picture once the window is exposed and painted at its size.
        const QSize shownSize(device.width(), qRound(picture.height() * ratio));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                Client()->repaint();
                return Client()->Shown().size() == shownSize;
            },
            60000))
            << "the shown picture is " << Client()->Shown().width() << "x" << Client()->Shown().height();
        const QImage shown = Client()->Shown();
        const int top = qRound(menu * ratio);
        QImage seen;
        const bool same = QTest::qWaitFor(
            [&] {
                QGuiApplication::sync();
                seen = Window()
                           ->screen()
                           ->grabWindow(Window()->winId())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32)
                           .copy(0, top, shown.width(), shown.height());
                seen.setDevicePixelRatio(shown.devicePixelRatio());
                return seen == shown;
            },
            60000);
        EXPECT_TRUE(same) << "the server shows other pixels below the menu bar";
        std::printf("[ X server, scale %.2f ] %s: window %dx%d device pixels, picture %dx%d from row %d\n",
                    ratio, what, device.width(), device.height(), shown.width(), shown.height(), top);
    };
    expectWhole("start-up");
    NewGame(16, 16, 4);
    expectWhole("16 x 16 after New Game");
    NewGame(5, 5, 4);
    expectWhole("5 x 5 after New Game");
    // Clicks land in the picture's own pixels, as at any scale.
    ClickCell(1, 1);
    EXPECT_EQ(Frame().m_view.GetSelection(), CPoint(1, 1));
}
