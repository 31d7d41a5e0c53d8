#include "display/SpriteBitmap.h"

#include <algorithm>

#include "display/BitmapDC.h"
#include "platform/draw/BitmapResource.h"
#include "platform/draw/BitmapSurface.h"

namespace {

bool IsColour(HBITMAP bitmap) { return bitmap != nullptr && bitmap->bitsPixel == 32; }

}  // namespace

BOOL CSpriteBitmap::LoadFromResource(UINT id) {
    DeleteObject();
    const BOOL attached = Attach(::LoadBitmap(id));
    UpdateSize();
    return attached;
}

void CSpriteBitmap::UpdateSize() {
    BITMAP header;
    if (GetObject(&header) != 0) {
        m_width = header.bmWidth;
        m_height = header.bmHeight;
    } else {
        m_width = 0;
        m_height = 0;
    }
    m_transparent = false;
}

void CSpriteBitmap::Draw(CDC* pDC, int x, int y) {
    if (m_transparent)
        DrawTransparent(pDC, x, y);
    else
        DrawOpaque(pDC, x, y);
}

void CSpriteBitmap::DrawOpaque(CDC* pDC, int x, int y) {
    if (GetSafeHandle() == nullptr || pDC == nullptr) return;
    CBitmapDC image(pDC, this);
    if (image.GetCurrentBitmap() == GetSafeHandle())
        pDC->BitBlt(x, y, m_width, m_height, &image, 0, 0, SRCCOPY);
}

void CSpriteBitmap::DrawTransparent(CDC* pDC, int x, int y) {
    if (GetSafeHandle() == nullptr || pDC == nullptr || m_width <= 0 || m_height <= 0) return;

    // 1. The image context and the key colour.
    CBitmapDC image(pDC, this);
    if (image.GetCurrentBitmap() != GetSafeHandle()) return;
    const COLORREF key = image.GetPixel(0, 0);

    // Colour onto colour, the picture's every draw, the mask, cut-out and work
    // area below come down to one keyed copy with the same result in every
    // pixel: the bitmap's pixel where it is not the key, the destination's
    // where it is, each destination pixel written once. The recorded size
    // must be the bitmap's own, since the steps below blacken whatever of the
    // recorded rectangle lies beyond the bitmap.
    const HBITMAP surface = GetSafeHandle();
    if (IsColour(surface) && IsColour(pDC->GetCurrentBitmap()) && surface->width == m_width &&
        surface->height == m_height) {
        pDC->TransparentBlt(x, y, m_width, m_height, &image, 0, 0, key);
        return;
    }

    // 2. The mask: 1 exactly on key-coloured pixels.
    CBitmap maskBitmap;
    maskBitmap.CreateBitmap(m_width, m_height, 1, 1, nullptr);
    CBitmapDC mask(pDC, &maskBitmap);
    image.SetBkColor(key);
    mask.BitBlt(0, 0, m_width, m_height, &image, 0, 0, SRCCOPY);

    // 3. The cut-out: the picture with its key-coloured pixels made black.
    CBitmap cutOutBitmap;
    cutOutBitmap.CreateCompatibleBitmap(&image, m_width, m_height);
    CBitmapDC cutOut(pDC, &cutOutBitmap);
    cutOut.BitBlt(0, 0, m_width, m_height, &image, 0, 0, SRCCOPY);
    cutOut.BitBlt(0, 0, m_width, m_height, &mask, 0, 0, DSTANDNOTSRC);

    // 4. The work area: the destination kept under key pixels, black elsewhere,
    //    then the cut-out merged in.
    CBitmap workBitmap;
    workBitmap.CreateCompatibleBitmap(&image, m_width, m_height);
    CBitmapDC work(pDC, &workBitmap);
    work.BitBlt(0, 0, m_width, m_height, pDC, x, y, SRCCOPY);
    work.BitBlt(0, 0, m_width, m_height, &mask, 0, 0, SRCAND);
    work.BitBlt(0, 0, m_width, m_height, &cutOut, 0, 0, SRCINVERT);

    // 5. One write to the destination.
    pDC->BitBlt(x, y, m_width, m_height, &work, 0, 0, SRCCOPY);
    // 6. The contexts give their bitmaps back and the bitmaps are deleted, in
    //    reverse order of creation, as the locals go out of scope.
}

CSize CSpriteBitmap::GetGridCellSize(int cols, int rows) const {
    if (cols <= 0 || rows <= 0) return CSize(0, 0);
    return CSize(m_width / cols, m_height / rows);
}

void CSpriteBitmap::DrawGridCell(CDC* pDC, int x, int y, int cols, int rows, int col, int row) {
    if (m_transparent)
        DrawGridCellTransparent(pDC, x, y, cols, rows, col, row);
    else
        DrawGridCellOpaque(pDC, x, y, cols, rows, col, row);
}

void CSpriteBitmap::DrawGridCellOpaque(CDC* pDC, int x, int y, int cols, int rows, int col, int row) {
    if (GetSafeHandle() == nullptr || pDC == nullptr) return;
    const CSize cell = GetGridCellSize(cols, rows);
    CDC sheet;
    sheet.CreateCompatibleDC(pDC);
    HBITMAP previous = sheet.SelectObject(this);
    if (previous == nullptr) return;
    pDC->BitBlt(x, y, cell.cx, cell.cy, &sheet, cell.cx * col, cell.cy * row, SRCCOPY);
    sheet.SelectObject(previous);
    sheet.DeleteDC();
}

void CSpriteBitmap::DrawGridCellTransparent(CDC* pDC, int x, int y, int cols, int rows, int col, int row) {
    // 1. The whole sheet's header.
    BITMAP header;
    if (pDC == nullptr || GetObject(&header) == 0) return;

    // Colour onto colour, with the cell inside the sheet and starting with the
    // sheet's key colour (the usual case), the steps below give exactly a
    // keyed copy of the cell: the sheet-sized copy is key everywhere but the
    // cell, and its key, its top-left pixel, is the sheet's key.
    const CSize cell = GetGridCellSize(cols, rows);
    if (IsColour(GetSafeHandle()) && IsColour(pDC->GetCurrentBitmap()) && cell.cx > 0 && cell.cy > 0 &&
        col >= 0 && col < cols && row >= 0 && row < rows) {
        CBitmapDC sheet(pDC, this);
        if (sheet.GetCurrentBitmap() == GetSafeHandle()) {
            const COLORREF key = sheet.GetPixel(0, 0);
            if (sheet.GetPixel(cell.cx * col, cell.cy * row) == key) {
                pDC->TransparentBlt(x, y, cell.cx, cell.cy, &sheet, cell.cx * col, cell.cy * row, key);
                return;
            }
        }
    }

    // 2. A sheet-sized bitmap of the same format ...
    CSpriteBitmap single;
    if (!single.CreateBitmapIndirect(&header)) return;
    {
        CBitmapDC singleDC(pDC, &single);
        // 3. ... filled with the sheet's key colour ...
        singleDC.FillSolidRect(0, 0, header.bmWidth, header.bmHeight, GetKeyColor(pDC));
        // 4. ... with the one cell copied into its top-left corner.
        DrawGridCellOpaque(&singleDC, 0, 0, cols, rows, col, row);
    }
    // 5. Drawn transparently, so that only the cell's own pixels land.
    single.UpdateSize();
    single.m_transparent = true;
    single.Draw(pDC, x, y);
}

COLORREF CSpriteBitmap::GetKeyColor(CDC* pDC) {
    if (GetSafeHandle() == nullptr) return CLR_INVALID;
    CBitmapDC image(pDC, this);
    return image.GetCurrentBitmap() == GetSafeHandle() ? image.GetPixel(0, 0) : CLR_INVALID;
}

void CSpriteBitmap::FillTiled(CDC* pDC, const RECT& rect) {
    // A bitmap that failed to load has no size to step by.
    if (GetSafeHandle() == nullptr || pDC == nullptr || m_width <= 0 || m_height <= 0) return;

    // 1. A single pixel gives a solid colour.
    if (m_width == 1 && m_height == 1) {
        const COLORREF color = GetKeyColor(pDC);
        if (color != CLR_INVALID) pDC->FillSolidRect(&rect, color);
        return;
    }

    // 2. Otherwise tiles from the top-left corner, column by column.
    CBitmapDC tile(pDC, this);
    if (tile.GetCurrentBitmap() != GetSafeHandle()) return;
    // On a colour target that holds the whole rectangle, the first tile is
    // drawn and then the filled part copied beside itself, doubling, along
    // the first row of tiles and then down: the same pixels as one blit per
    // tile, in a handful of long copies instead of one call per tile (a
    // small tile, such as a solid colour's at twice the size, would make
    // millions of them on a large picture).
    const HBITMAP target = pDC->GetCurrentBitmap();
    const HBITMAP own = GetSafeHandle();
    if (target != own && IsColour(target) && IsColour(own) && rect.left >= 0 && rect.top >= 0 &&
        rect.right <= target->width && rect.bottom <= target->height) {
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (width <= 0 || height <= 0) return;
        const int tileRows = std::min(m_height, height);
        pDC->BitBlt(rect.left, rect.top, std::min(m_width, width), tileRows, &tile, 0, 0, SRCCOPY);
        for (int filled = m_width; filled < width; filled *= 2)
            pDC->BitBlt(rect.left + filled, rect.top, std::min(filled, width - filled), tileRows, pDC,
                        rect.left, rect.top, SRCCOPY);
        for (int filled = m_height; filled < height; filled *= 2)
            pDC->BitBlt(rect.left, rect.top + filled, width, std::min(filled, height - filled), pDC,
                        rect.left, rect.top, SRCCOPY);
        return;
    }
    for (int x = rect.left; x <= rect.right; x += m_width) {
        const int w = x + m_width > rect.right ? rect.right - x : m_width;
        for (int y = rect.top; y <= rect.bottom; y += m_height) {
            const int h = y + m_height > rect.bottom ? rect.bottom - y : m_height;
            pDC->BitBlt(x, y, w, h, &tile, 0, 0, SRCCOPY);
        }
    }
}
