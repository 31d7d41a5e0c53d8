/*
 * Wraps one owned bitmap handle. Creation builds a new surface first and then hands it to Attach,
 * which frees the one held before, so a failed creation leaves the old bitmap in place. Initial
 * pixels arrive in padded rows and are unpacked into the surface's own layout.
 */
#include "platform/draw/Bitmap.h"

#include <cstddef>
#include <cstdint>

namespace {

// Length of a row of CreateBitmap's initial bits: padded to 16 bits.
LONG RowBytes(int width, int bitsPixel) { return bitsPixel == 1 ? (width + 15) / 16 * 2 : width * 4; }

void CopyInitialBits(BitmapSurface& surface, const unsigned char* bits) {
    // The length of an input row, not of a surface row: 17 monochrome pixels take (17 + 15) / 16 *
    // 2 = 4 bytes.
    const LONG rowBytes = RowBytes(surface.width, surface.bitsPixel);
    for (int y = 0; y < surface.height; ++y) {
        const unsigned char* in = bits + static_cast<std::size_t>(y) * rowBytes;
        if (surface.bitsPixel == 1) {
            std::uint8_t* out = surface.MonoRow(y);
            // Each input bit becomes a whole byte. Pixel 10, for example, is in byte 1, shifted
            // right by 7 - 2 = 5.
            for (int x = 0; x < surface.width; ++x) out[x] = (in[x >> 3] >> (7 - (x & 7))) & 1;
        } else {
            std::uint32_t* out = surface.ColourRow(y);
            for (int x = 0; x < surface.width; ++x) out[x] = RGB(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
        }
    }
}

}  // namespace

CBitmap::~CBitmap() { DeleteObject(); }

BOOL CBitmap::Attach(HBITMAP hBitmap) {
    // Attaching the handle already held must not reach DeleteObject, which would free the very
    // bitmap that is to be kept.
    if (hBitmap == m_hObject) return hBitmap != nullptr;
    DeleteObject();
    m_hObject = hBitmap;
    return hBitmap != nullptr;
}

HBITMAP CBitmap::Detach() {
    HBITMAP handle = m_hObject;
    // Clearing the member keeps the destructor from deleting a bitmap that now belongs to the
    // caller.
    m_hObject = nullptr;
    return handle;
}

BOOL CBitmap::DeleteObject() {
    if (m_hObject == nullptr) return FALSE;
    ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    if (nPlanes != 1) return FALSE;
    HBITMAP surface = CreateBitmapSurface(nWidth, nHeight, static_cast<int>(nBitcount));
    if (surface == nullptr) return FALSE;
    if (lpBits != nullptr) CopyInitialBits(*surface, static_cast<const unsigned char*>(lpBits));
    return Attach(surface);
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap) {
    if (lpBitmap == nullptr) return FALSE;
    // The row length matters only when there are bits to read, since CopyInitialBits steps by its
    // own RowBytes value.
    if (lpBitmap->bmBits != nullptr &&
        lpBitmap->bmWidthBytes != RowBytes(lpBitmap->bmWidth, lpBitmap->bmBitsPixel))
        return FALSE;
    return CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes, lpBitmap->bmBitsPixel,
                        lpBitmap->bmBits);
}

int CBitmap::GetObject(BITMAP* pBitmap) const {
    if (m_hObject == nullptr || pBitmap == nullptr) return 0;
    pBitmap->bmType = 0;
    pBitmap->bmWidth = m_hObject->width;
    pBitmap->bmHeight = m_hObject->height;
    pBitmap->bmWidthBytes = RowBytes(m_hObject->width, m_hObject->bitsPixel);
    pBitmap->bmPlanes = 1;
    pBitmap->bmBitsPixel = static_cast<WORD>(m_hObject->bitsPixel);
    pBitmap->bmBits = nullptr;
    return static_cast<int>(sizeof(BITMAP));
}
