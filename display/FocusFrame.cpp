#include "display/FocusFrame.h"

#include <algorithm>

namespace {

// Fills a rectangle given in the cell's own pixels, at the paint's scale:
// every place and size times it, from the scaled cell's corner.
struct ScaledFill {
    CDC* pDC;
    RECT cell;  // unscaled
    int scale;
    void operator()(int x, int y, int w, int h, COLORREF color) const {
        pDC->FillSolidRect(cell.left * scale + (x - cell.left) * scale,
                           cell.top * scale + (y - cell.top) * scale, w * scale, h * scale, color);
    }
};

// A ring of width 1 at inset `inset` of the cell, in one colour.
void Ring(const ScaledFill& fill, const RECT& r, int inset, COLORREF color) {
    const int left = r.left + inset;
    const int top = r.top + inset;
    const int right = r.right - inset;  // exclusive
    const int bottom = r.bottom - inset;
    if (right - left < 1 || bottom - top < 1) return;
    fill(left, top, right - left, 1, color);
    fill(left, bottom - 1, right - left, 1, color);
    fill(left, top, 1, bottom - top, color);
    fill(right - 1, top, 1, bottom - top, color);
}

// The band between the two outlines, as dashes: along each edge from its
// start, FOCUS_DASH pixels of band, FOCUS_DASH pixels of outline colour.
void DashedBand(const ScaledFill& fill, const RECT& r) {
    const int left = r.left + 1;
    const int top = r.top + 1;
    const int right = r.right - 1;
    const int bottom = r.bottom - 1;
    const int band = FOCUS_FRAME_WIDTH - 2;
    for (int x = left; x < right; x += FOCUS_DASH) {
        const COLORREF c = ((x - left) / FOCUS_DASH) % 2 == 0 ? FOCUS_BAND : FOCUS_OUTLINE;
        const int w = std::min(FOCUS_DASH, right - x);
        fill(x, top, w, band, c);
        fill(x, bottom - band, w, band, c);
    }
    for (int y = top + band; y < bottom - band; y += FOCUS_DASH) {
        const COLORREF c = ((y - top - band) / FOCUS_DASH) % 2 == 0 ? FOCUS_OUTLINE : FOCUS_BAND;
        const int h = std::min(FOCUS_DASH, bottom - band - y);
        fill(left, y, band, h, c);
        fill(right - band, y, band, h, c);
    }
}

}  // namespace

void DrawFocusFrame(CDC* pDC, const RECT& cell, FocusLook look, int scale) {
    if (pDC == nullptr || scale < 1 || cell.right - cell.left < 2 * FOCUS_FRAME_WIDTH ||
        cell.bottom - cell.top < 2 * FOCUS_FRAME_WIDTH)
        return;
    const ScaledFill fill{pDC, cell, scale};
    Ring(fill, cell, 0, FOCUS_OUTLINE);
    if (look == FocusLook::Acts) {
        for (int inset = 1; inset < FOCUS_FRAME_WIDTH - 1; ++inset) Ring(fill, cell, inset, FOCUS_BAND);
    } else {
        DashedBand(fill, cell);
    }
    Ring(fill, cell, FOCUS_FRAME_WIDTH - 1, FOCUS_OUTLINE);
}
