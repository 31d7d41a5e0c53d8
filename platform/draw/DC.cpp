#include "platform/draw/DC.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/draw/Bitmap.h"

namespace {

constexpr COLORREF COLOUR_MASK = 0x00FFFFFF;

enum class Rop { Copy, And, Invert, AndNot };

bool DecodeRop(DWORD rop, Rop& out) {
    switch (rop) {
        case SRCCOPY:
            out = Rop::Copy;
            return true;
        case SRCAND:
            out = Rop::And;
            return true;
        case SRCINVERT:
            out = Rop::Invert;
            return true;
        case DSTANDNOTSRC:
            out = Rop::AndNot;
            return true;
        default:
            return false;
    }
}

template <Rop R, class T>
inline T Apply(T d, T s) {
    if constexpr (R == Rop::Copy)
        return s;
    else if constexpr (R == Rop::And)
        return static_cast<T>(d & s);
    else if constexpr (R == Rop::Invert)
        return static_cast<T>(d ^ s);
    else
        return static_cast<T>(d & static_cast<T>(~s));
}

// One row loop per pair of formats. Source pixels are converted as they are
// read; on monochrome values (0 or 1) the four operations stay within 0..1.
template <Rop R>
void RowColourToColour(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
    if constexpr (R == Rop::Copy) {
        std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
    } else {
        for (int i = 0; i < n; ++i) d[i] = Apply<R>(d[i], s[i]);
    }
}

template <Rop R>
void RowMonoToColour(std::uint32_t* __restrict d, const std::uint8_t* __restrict s, int n, std::uint32_t one,
                     std::uint32_t zero) {
    for (int i = 0; i < n; ++i) d[i] = Apply<R>(d[i], s[i] ? one : zero);
}

template <Rop R>
void RowColourToMono(std::uint8_t* __restrict d, const std::uint32_t* __restrict s, int n, std::uint32_t bk) {
    for (int i = 0; i < n; ++i) d[i] = Apply<R>(d[i], static_cast<std::uint8_t>(s[i] == bk));
}

template <Rop R>
void RowMonoToMono(std::uint8_t* __restrict d, const std::uint8_t* __restrict s, int n) {
    if constexpr (R == Rop::Copy) {
        std::memcpy(d, s, static_cast<std::size_t>(n));
    } else {
        for (int i = 0; i < n; ++i) d[i] = Apply<R>(d[i], s[i]);
    }
}

// Rows shorter than this (a tile's) are copied inline in blocks of eight
// pixels; a library call per row only pays off for long rows. On x86-64 an
// AVX2 build is chosen at load time where the processor has it.
constexpr int SHORT_ROW = 128;

#if defined(__x86_64__) && defined(__GNUC__) && !defined(KELPWICK_NO_TARGET_CLONES)
__attribute__((target_clones("avx2", "default")))
#endif
void RectCopyShort(std::uint32_t* d, std::size_t dstStride, const std::uint32_t* s, std::size_t srcStride, int w,
                   int h) {
    for (int r = 0; r < h; ++r, d += dstStride, s += srcStride) {
        int i = 0;
        for (; i + 8 <= w; i += 8) __builtin_memcpy(d + i, s + i, 8 * sizeof(std::uint32_t));
        if (i + 4 <= w) {
            __builtin_memcpy(d + i, s + i, 4 * sizeof(std::uint32_t));
            i += 4;
        }
        for (; i < w; ++i) d[i] = s[i];
    }
}

struct BlitArea {
    int x, y, w, h, sx, sy;
};

template <Rop R>
void Blit(BitmapSurface& dst, const BitmapSurface& src, BlitArea a, COLORREF srcBk, COLORREF dstBk,
          COLORREF dstText) {
    // Whole rows of two bitmaps of one width lie end to end in memory: walk
    // them as one long row (the usual case for a sprite and its work bitmaps).
    if (a.x == 0 && a.sx == 0 && a.w == dst.width && a.w == src.width) {
        a.w *= a.h;
        a.h = 1;
    }
    if (dst.bitsPixel == 32 && src.bitsPixel == 32) {
        if constexpr (R == Rop::Copy) {
            if (a.w < SHORT_ROW) {
                RectCopyShort(dst.ColourRow(a.y) + a.x, static_cast<std::size_t>(dst.width),
                              src.ColourRow(a.sy) + a.sx, static_cast<std::size_t>(src.width), a.w, a.h);
                return;
            }
        }
        for (int r = 0; r < a.h; ++r)
            RowColourToColour<R>(dst.ColourRow(a.y + r) + a.x, src.ColourRow(a.sy + r) + a.sx, a.w);
    } else if (dst.bitsPixel == 32) {
        for (int r = 0; r < a.h; ++r)
            RowMonoToColour<R>(dst.ColourRow(a.y + r) + a.x, src.MonoRow(a.sy + r) + a.sx, a.w, dstBk,
                               dstText);
    } else if (src.bitsPixel == 32) {
        for (int r = 0; r < a.h; ++r)
            RowColourToMono<R>(dst.MonoRow(a.y + r) + a.x, src.ColourRow(a.sy + r) + a.sx, a.w, srcBk);
    } else {
        for (int r = 0; r < a.h; ++r)
            RowMonoToMono<R>(dst.MonoRow(a.y + r) + a.x, src.MonoRow(a.sy + r) + a.sx, a.w);
    }
}

// Cuts the area down to the part that lies inside both bitmaps; false when
// nothing is left.
bool ClipArea(BlitArea& a, const BitmapSurface& dst, const BitmapSurface& src) {
    auto clipLow = [](int& pos, int& other, int& len) {
        if (pos < 0) {
            other -= pos;
            len += pos;
            pos = 0;
        }
    };
    clipLow(a.x, a.sx, a.w);
    clipLow(a.sx, a.x, a.w);
    clipLow(a.y, a.sy, a.h);
    clipLow(a.sy, a.y, a.h);
    a.w = std::min({a.w, dst.width - a.x, src.width - a.sx});
    a.h = std::min({a.h, dst.height - a.y, src.height - a.sy});
    return a.w > 0 && a.h > 0;
}

std::uint8_t MonoFromColour(COLORREF color) {
    return GetRValue(color) + GetGValue(color) + GetBValue(color) >= 384 ? 1 : 0;
}

}  // namespace

CDC::~CDC() { DeleteDC(); }

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/) {
    DeleteDC();
    m_created = true;
    m_surface = GetStockBitmap();
    m_bkColor = 0x00FFFFFF;
    m_textColor = 0x00000000;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_created) return FALSE;
    if (m_surface != nullptr && !m_surface->stock) m_surface->holder = nullptr;
    m_surface = nullptr;
    m_created = false;
    return TRUE;
}

HBITMAP CDC::SelectObject(HBITMAP hBitmap) {
    if (!m_created || hBitmap == nullptr) return nullptr;
    if (!hBitmap->stock && hBitmap->holder != nullptr && hBitmap->holder != &m_surface) return nullptr;
    HBITMAP previous = m_surface;
    if (previous != nullptr && !previous->stock) previous->holder = nullptr;
    m_surface = hBitmap;
    if (!hBitmap->stock) hBitmap->holder = &m_surface;
    return previous;
}

HBITMAP CDC::SelectObject(CBitmap* pBitmap) {
    return pBitmap == nullptr ? nullptr : SelectObject(pBitmap->GetSafeHandle());
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_bkColor;
    m_bkColor = color & COLOUR_MASK;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_textColor;
    m_textColor = color & COLOUR_MASK;
    return previous;
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (m_surface == nullptr || x < 0 || y < 0 || x >= m_surface->width || y >= m_surface->height)
        return CLR_INVALID;
    if (m_surface->bitsPixel == 32) return m_surface->ColourRow(y)[x];
    return m_surface->MonoRow(y)[x] ? 0x00FFFFFF : 0x00000000;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    if (m_surface == nullptr || x < 0 || y < 0 || x >= m_surface->width || y >= m_surface->height)
        return CLR_INVALID;
    if (m_surface->bitsPixel == 32)
        m_surface->ColourRow(y)[x] = color & COLOUR_MASK;
    else
        m_surface->MonoRow(y)[x] = MonoFromColour(color);
    return GetPixel(x, y);
}

void CDC::FillSolidRect(const RECT* lpRect, COLORREF color) {
    if (lpRect != nullptr)
        FillSolidRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                      color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    if (m_surface == nullptr) return;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = static_cast<int>(std::min<long long>(static_cast<long long>(x) + cx, m_surface->width));
    const int bottom =
        static_cast<int>(std::min<long long>(static_cast<long long>(y) + cy, m_surface->height));
    if (left >= right || top >= bottom) return;
    for (int row = top; row < bottom; ++row) {
        if (m_surface->bitsPixel == 32)
            std::fill(m_surface->ColourRow(row) + left, m_surface->ColourRow(row) + right,
                      color & COLOUR_MASK);
        else
            std::memset(m_surface->MonoRow(row) + left, MonoFromColour(color),
                        static_cast<std::size_t>(right - left));
    }
}

namespace {

using SurfaceCopy = std::unique_ptr<BitmapSurface, BOOL (*)(HBITMAP)>;

// Within one bitmap the source is copied aside first when the two rectangles
// overlap, so that they read the pixels as they were before the blit. Points src at the
// copy (and the area's source corner at its origin); false when memory ran out.
bool SetSourceAside(const BitmapSurface*& src, const BitmapSurface& dst, BlitArea& a, SurfaceCopy& copy) {
    if (src != &dst) return true;
    // Rectangles that do not overlap: the blit writes no pixel it reads.
    if (a.x + a.w <= a.sx || a.sx + a.w <= a.x || a.y + a.h <= a.sy || a.sy + a.h <= a.y) return true;
    copy.reset(CreateBitmapSurface(a.w, a.h, src->bitsPixel));
    if (!copy) return false;
    const std::size_t pixelBytes = src->bitsPixel == 32 ? 4 : 1;
    for (int r = 0; r < a.h; ++r) {
        const auto* from = static_cast<const unsigned char*>(src->bits) +
                           (static_cast<std::size_t>(a.sy + r) * src->width + a.sx) * pixelBytes;
        auto* to = static_cast<unsigned char*>(copy->bits) + static_cast<std::size_t>(r) * a.w * pixelBytes;
        std::memcpy(to, from, static_cast<std::size_t>(a.w) * pixelBytes);
    }
    src = copy.get();
    a.sx = 0;
    a.sy = 0;
    return true;
}

// The keyed copy of a rectangle, rows `dstStride` and `srcStride` pixels
// apart: a compare and a select per pixel, which the compiler turns into
// vector code. On x86-64 an AVX2 build of it is chosen at load time where the
// processor has it; the choice is made once a blit, not once a row, since a
// sprite's rows are short.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(KELPWICK_NO_TARGET_CLONES)
__attribute__((target_clones("avx2", "default")))
#endif
void RectKeyed(std::uint32_t* d, std::size_t dstStride, const std::uint32_t* s, std::size_t srcStride, int w,
               int h, std::uint32_t key) {
    for (int r = 0; r < h; ++r, d += dstStride, s += srcStride) {
        std::uint32_t* __restrict out = d;
        const std::uint32_t* __restrict in = s;
        for (int i = 0; i < w; ++i) {
            const std::uint32_t p = in[i];
            out[i] = p == key ? out[i] : p;
        }
    }
}

// The two bitmaps of a blit and the area to draw, clipped to both; within one
// bitmap, the source is a copy set aside.
struct BlitSides {
    BitmapSurface* dst = nullptr;
    const BitmapSurface* src = nullptr;
    BlitArea area{};
    SurfaceCopy copy{nullptr, &::DeleteObject};
};

enum class BlitStart { Refused, NothingToDraw, Ready };

// What every blit does first: both contexts must hold a bitmap (else
// Refused), the area is clipped to both (NothingToDraw when none is left),
// and a source within the destination is set aside (Refused when memory ran
// out).
BlitStart StartBlit(HBITMAP dst, HBITMAP src, BlitArea area, BlitSides& sides) {
    if (dst == nullptr || src == nullptr) return BlitStart::Refused;
    if (!ClipArea(area, *dst, *src)) return BlitStart::NothingToDraw;
    sides.dst = dst;
    sides.src = src;
    sides.area = area;
    if (!SetSourceAside(sides.src, *dst, sides.area, sides.copy)) return BlitStart::Refused;
    return BlitStart::Ready;
}

}  // namespace

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    Rop rop;
    if (!DecodeRop(dwRop, rop) || pSrcDC == nullptr) return FALSE;
    BlitSides sides;
    const BlitStart start =
        StartBlit(m_surface, pSrcDC->m_surface, {x, y, nWidth, nHeight, xSrc, ySrc}, sides);
    if (start != BlitStart::Ready) return start == BlitStart::NothingToDraw ? TRUE : FALSE;
    BitmapSurface& dst = *sides.dst;
    const BitmapSurface* src = sides.src;
    const BlitArea a = sides.area;

    const COLORREF srcBk = pSrcDC->m_bkColor;
    switch (rop) {
        case Rop::Copy:
            Blit<Rop::Copy>(dst, *src, a, srcBk, m_bkColor, m_textColor);
            break;
        case Rop::And:
            Blit<Rop::And>(dst, *src, a, srcBk, m_bkColor, m_textColor);
            break;
        case Rop::Invert:
            Blit<Rop::Invert>(dst, *src, a, srcBk, m_bkColor, m_textColor);
            break;
        case Rop::AndNot:
            Blit<Rop::AndNot>(dst, *src, a, srcBk, m_bkColor, m_textColor);
            break;
    }
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         COLORREF crTransparent) {
    if (pSrcDC == nullptr) return FALSE;
    const HBITMAP source = pSrcDC->m_surface;
    // Colour to colour only.
    if ((m_surface != nullptr && m_surface->bitsPixel != 32) ||
        (source != nullptr && source->bitsPixel != 32))
        return FALSE;
    BlitSides sides;
    const BlitStart start = StartBlit(m_surface, source, {x, y, nWidth, nHeight, xSrc, ySrc}, sides);
    if (start != BlitStart::Ready) return start == BlitStart::NothingToDraw ? TRUE : FALSE;
    BitmapSurface& dst = *sides.dst;
    const BitmapSurface* src = sides.src;
    const BlitArea a = sides.area;
    RectKeyed(dst.ColourRow(a.y) + a.x, static_cast<std::size_t>(dst.width), src->ColourRow(a.sy) + a.sx,
              static_cast<std::size_t>(src->width), a.w, a.h, crTransparent);
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    const int bitsPixel = pDC != nullptr ? pDC->GetCompatibleBitsPixel() : 32;
    return Attach(CreateBitmapSurface(nWidth, nHeight, bitsPixel));
}

int CDC::GetCompatibleBitsPixel() const {
    // A window or screen context is colour; a memory context takes the format of
    // its bitmap, which is monochrome while it holds the stock bitmap.
    return m_surface != nullptr ? m_surface->bitsPixel : 32;
}
