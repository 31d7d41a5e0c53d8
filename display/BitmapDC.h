#pragma once
// CBitmapDC: a memory device context that holds one bitmap for exactly its own
// lifetime.

#include "platform/draw/Bitmap.h"
#include "platform/draw/BitmapSurface.h"
#include "platform/draw/DC.h"

class CBitmapDC : public CDC {
public:
    // A memory context compatible with pTarget (the screen when null) with
    // pBitmap selected (nothing selected when null).
    CBitmapDC(CDC* pTarget, CBitmap* pBitmap);
    // Selects the bitmap held before back, so the bitmap is free to be deleted
    // or selected elsewhere, then the context is deleted.
    ~CBitmapDC() override;

private:
    HBITMAP m_pPrevious = nullptr;
};
