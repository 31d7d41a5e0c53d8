#pragma once
// CRgn: a set of pixels held as rectangles that do not overlap, and the
// joining of rectangles into such a set. A window's update area (what is to
// be painted at its next paint) is one; RedrawWindow takes one.

#include <span>
#include <vector>

#include "platform/draw/WinTypes.h"

// What GetRgnBox and GetClipBox answer: no pixel, one rectangle, or more.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// CombineRgn modes: the union of both, or a copy of the first.
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_COPY = 5;

// Adds the pixels of rect to area (rectangles that do not overlap), so that
// each pixel stays covered once: only the parts of rect that no rectangle of
// area covers yet are added, as up to four rectangles each. An empty rect
// adds nothing.
void JoinRect(std::vector<RECT>& area, const RECT& rect);
// The smallest rectangle holding all of area; empty (all 0) for none.
RECT BoundingRect(std::span<const RECT> area);
// The rectangle's pixels that lie in both; empty when they do not meet.
RECT IntersectRects(const RECT& a, const RECT& b);
bool IsRectEmpty(const RECT& rect);

class CRgn {
public:
    // The region of one rectangle (nothing for an empty one). TRUE.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(const RECT* lpRect);
    // This region becomes a OR b (RGN_OR) or a copy of a (RGN_COPY); a or b
    // may be this region. Answers the kind of the result (NULLREGION,
    // SIMPLEREGION or COMPLEXREGION), or 0 for another mode.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    // The bounding box, and the kind of region.
    int GetRgnBox(RECT* lpRect) const;

    // Its rectangles, which do not overlap.
    const std::vector<RECT>& GetRects() const { return m_rects; }

private:
    std::vector<RECT> m_rects;
};
