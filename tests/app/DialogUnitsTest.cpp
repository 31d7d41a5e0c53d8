// Dialog units to pixels, with the metrics of a font known from its file
// (tests/app/KnownFont.h): every value below is worked out by hand.

#include <QFontMetrics>

#include "platform/qt/QtDialog.h"
#include "tests/app/KnownFont.h"

namespace {

TEST(DialogUnitsTest, UnitsBecomePixelsByTheFontsAverageWidthAndHeight) {
    const QFont font = KnownDialogFont();
    ASSERT_EQ(QFontInfo(font).family(), "DejaVu Sans Mono");
    // The two base figures the conversion rests on, as the font file gives them.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_TRUE(letters == 501 || letters == 520) << letters;
    EXPECT_EQ(metrics.height(), 19);
    struct Case {
        int x, y;
        QPoint pixels;
    };
    const Case cases[] = {
        {0, 0, {0, 0}},         {4, 8, {10, 19}},  // one character: exactly the base width and height
        {1, 1, {3, 2}},                            // 12 / 4, 23 / 8
        {2, 3, {5, 7}},                            // 22 / 4, 61 / 8
        {7, 10, {18, 24}},                         // 72 / 4, 194 / 8
        {28, 14, {70, 33}},                        // 282 / 4, 270 / 8
        {146, 151, {365, 359}},                    // the New Game dialog: 1462 / 4, 2873 / 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " x " << c.y << " units");
        EXPECT_EQ(qtbackend::DialogUnitsToPixels(font, c.x, c.y), c.pixels);
    }
}

}  // namespace
