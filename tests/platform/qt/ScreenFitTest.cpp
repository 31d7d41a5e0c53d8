// The fit of the picture to a screen: the sizes, the smooth scaling, and the
// mapping of a shown point back to the picture pixel drawn there.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "platform/qt/ScreenFit.h"

namespace {

using qtbackend::ScreenFit;

int FixedMenu(int) { return 20; }

TEST(ScreenFit, SizesFitTheRoomWithTheProportionsKeptOrStayAsTheyAre) {
    struct Case {
        const char* name;
        QSize picture;
        QSize room;
        QSize shown;
    };
    const Case cases[] = {
        {"fits exactly", {1408, 1152}, {1408, 1172}, {1408, 1152}},
        {"fits with room to spare", {436, 328}, {1276, 1020}, {436, 328}},
        {"one row of the menu bar too tall", {1408, 1152}, {1408, 1171}, {1407, 1151}},
        {"height limits", {1408, 1152}, {1362, 764}, {909, 744}},
        {"width limits", {1408, 576}, {704, 1000}, {704, 288}},
        {"a tiny room still shows a pixel", {1408, 1152}, {1, 5}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenFit fit = ScreenFit::Compute(c.picture, c.room, &FixedMenu);
        EXPECT_EQ(fit.Picture(), c.picture);
        EXPECT_EQ(fit.Shown(), c.shown);
        EXPECT_EQ(fit.IsScaled(), c.shown != c.picture);
        if (!fit.IsScaled()) continue;
        EXPECT_LE(fit.Shown().width(), c.room.width());
        EXPECT_LE(fit.Shown().height() + 20, std::max(c.room.height(), 21));
        // Proportions: the shorter side is the other's share, to half a pixel.
        const double exact =
            static_cast<double>(fit.Shown().width()) * c.picture.height() / c.picture.width();
        if (fit.Shown().height() > 1) {
            EXPECT_LE(std::abs(exact - fit.Shown().height()), 0.5 + 1e-9);
        }
    }
}

TEST(ScreenFit, AMenuBarThatWrapsWhenNarrowerIsMadeRoomFor) {
    // Two lines of menu bar below 1000 pixels of width.
    const auto wrapping = [](int width) { return width < 1000 ? 40 : 20; };
    const ScreenFit fit = ScreenFit::Compute({1408, 1152}, {1362, 764}, wrapping);
    EXPECT_EQ(fit.Shown().height() + 40, 764);
    EXPECT_EQ(fit.Shown(), QSize(885, 724));
}

TEST(ScreenFit, UnscaledPointsAreThePointsThemselves) {
    const ScreenFit fit(QSize(436, 328));
    for (const QPointF p : {QPointF(0, 0), QPointF(10.4, 20.6), QPointF(435, 327), QPointF(-3, 400)})
        EXPECT_EQ(fit.ToPicture(p, 2.0), p.toPoint());
}

// Picture cells of 36 x 36 in a checkerboard of black and white: every shown
// pixel across the board either is the colour of one cell or a blend of two
// neighbours, and the pixel it maps back to must be in the cell whose colour
// it is nearer to (on an even blend, either: the scaler's fixed-point weights
// make an even blend 126 or 129).
QImage Checkerboard(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, ((x / 36 + y / 36) % 2) ? 0xFFFFFFFFu : 0xFF000000u);
    return image;
}

TEST(ScreenFit, EveryShownPixelMapsBackIntoTheCellItShows) {
    struct Case {
        const char* name;
        QSize room;  // menu bar of 20 included
        qreal ratio;
    };
    const Case cases[] = {
        {"1280 x 1024 at 1", {1276, 1000}, 1.0},  {"1366 x 768 at 1", {1362, 740}, 1.0},
        {"1920 x 1080 at 1", {1916, 1056}, 1.0},  {"3840 x 2160 at 2", {1916, 1056}, 2.0},
        {"a fractional ratio", {1362, 740}, 1.5},
    };
    const QSize pictureSize(1408, 1152);
    const QImage picture = Checkerboard(pictureSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenFit fit = ScreenFit::Compute(pictureSize, c.room, &FixedMenu);
        ASSERT_TRUE(fit.IsScaled());
        const QImage shown = fit.Scale(picture, c.ratio);
        ASSERT_EQ(shown.size(), fit.ShownDevice(c.ratio));
        EXPECT_EQ(shown.devicePixelRatio(), c.ratio);
        // Along a line through the middle of a row of cells (across), and of
        // a column of cells (down).
        const auto check = [&](int dx, int dy, int along, bool across) {
            const QPoint p = fit.ToPicture(QPointF(dx / c.ratio, dy / c.ratio), c.ratio);
            ASSERT_TRUE(QRect(QPoint(), pictureSize).contains(p)) << dx << "," << dy;
            const int grey = qGray(shown.pixel(dx, dy));
            const int expected = qGray(picture.pixel(p));
            EXPECT_LE(std::abs(grey - expected), 130) << (across ? "across at " : "down at ") << along;
            // A pixel of one colour lies wholly inside one cell: that cell.
            if (grey == 0 || grey == 255) {
                EXPECT_EQ(grey, expected) << along;
            }
        };
        const QSize device = shown.size();
        for (int row : {0, 7, 31}) {
            const int dy = static_cast<int>((row * 36 + 18) * static_cast<double>(device.height()) / 1152);
            for (int dx = 0; dx < device.width(); ++dx) check(dx, dy, dx, true);
        }
        for (int column : {0, 12, 38}) {
            const int dx = static_cast<int>((column * 36 + 18) * static_cast<double>(device.width()) / 1408);
            for (int dy = 0; dy < device.height(); ++dy) check(dx, dy, dy, false);
        }
        if (HasFailure()) return;
    }
}

TEST(ScreenFit, ScalingAveragesAreasAndAWholeFactorRepeatsPixels) {
    // One white pixel in four averages to a quarter grey when halved: area
    // averaging, not a pick of one pixel.
    QImage dots(QSize(64, 64), QImage::Format_RGB32);
    dots.fill(0xFF000000u);
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 64; x += 2) dots.setPixel(x, y, 0xFFFFFFFFu);
    const QImage halved = ScreenFit::Scale(dots, QSize(32, 32), 1.0);
    ASSERT_EQ(halved.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_NEAR(qGray(halved.pixel(x, y)), 64, 2) << x << "," << y;

    // Twice the size on a dense screen: each pixel becomes 2 x 2, unblurred.
    const QImage doubled = ScreenFit::Scale(dots, QSize(128, 128), 2.0);
    ASSERT_EQ(doubled.size(), QSize(128, 128));
    EXPECT_EQ(doubled.devicePixelRatio(), 2.0);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(doubled.pixel(x, y), dots.pixel(x / 2, y / 2)) << x << "," << y;

    EXPECT_TRUE(ScreenFit::Scale(QImage(), QSize(10, 10), 1.0).isNull());
}

}  // namespace
