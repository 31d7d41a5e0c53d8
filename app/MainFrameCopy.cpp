// CMainFrame: Copy, the board onto the clipboard as its picture and as text.

#include "app/BoardDiagram.h"
#include "app/MainFrame.h"
#include "display/BitmapDC.h"
#include "platform/draw/Bitmap.h"
#include "platform/window/Toolkit.h"

void CMainFrame::OnEditCopy() {
    // The picture of the board as a full paint draws it, at its own size
    // (what kelpwick-render paints for the position, the selection and the
    // last move's marks), from a
    // view of its own: the window's view keeps its paint scale.
    CBoardView view;
    view.AttachGame(&m_game);
    const CPoint selection = m_view.GetSelection();
    if (selection != CPoint(0, 0)) view.SelectCell(selection.x, selection.y, false);
    view.SetLastMove(m_view.GetLastMoveFrom(), m_view.GetLastMoveTo());
    const CSize total = view.GetTotalSize();
    CBitmap picture;
    ClipboardContent content;
    if (picture.CreateCompatibleBitmap(nullptr, total.cx, total.cy)) {
        {
            CBitmapDC target(nullptr, &picture);
            view.Paint(&target);
        }
        const HBITMAP surface = picture.GetSafeHandle();
        content.width = surface->width;
        content.height = surface->height;
        content.rgba.reserve(static_cast<std::size_t>(surface->width) * surface->height * 4);
        for (int y = 0; y < surface->height; ++y) {
            const std::uint32_t* row = surface->ColourRow(y);
            for (int x = 0; x < surface->width; ++x) {
                content.rgba.push_back(GetRValue(row[x]));
                content.rgba.push_back(GetGValue(row[x]));
                content.rgba.push_back(GetBValue(row[x]));
                content.rgba.push_back(255);
            }
        }
    }
    content.text = BoardDiagramText(m_game);
    GetToolkit().SetClipboard(content);
    Announce("Board copied");
}
