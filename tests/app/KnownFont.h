#pragma once
// A dialog font whose metrics are known from its file, for geometry worked
// out by hand: DejaVu Sans Mono (fonts-dejavu-core) at 16 pixels.
//
// Every letter advances 1233/2048 em = 9.63 px (10 px when hinted), so the 52
// letters A-Z a-z span 501 px (520 hinted); / 26 gives 19 (20), and the
// average character width (19 + 1) / 2 = 10 px either way. The height is the
// ascent 1901/2048 em = 14.85 px, rounded to 15, plus the descent 483/2048 em
// = 3.77 px, rounded to 4: 19 px. A dialog unit is a quarter of the width
// across and an eighth of the height down, to the nearest pixel:
//   x units -> (10 x + 2) / 4 px,  y units -> (19 y + 4) / 8 px.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

inline constexpr const char* KNOWN_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The font, loaded from its file; a failure (not a skip) when it is missing.
inline QFont KnownDialogFont() {
    static const int id = QFontDatabase::addApplicationFont(KNOWN_FONT_FILE);
    EXPECT_GE(id, 0) << KNOWN_FONT_FILE << " is missing: install fonts-dejavu-core";
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0, "DejaVu Sans Mono"));
    font.setPixelSize(16);
    return font;
}
