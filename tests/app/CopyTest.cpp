// Copy: the board onto the clipboard, as the picture a full paint draws (a
// PNG image) and as a plain-text diagram.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include "app/BoardDiagram.h"
#include "display/BitmapDC.h"
#include "platform/draw/Bitmap.h"
#include "tests/app/PlayFixture.h"

namespace {

// Checks what a copy leaves on the desktop clipboard by reading it back through Qt and comparing
// it with results worked out apart from the command. The expected picture comes from a second view
// painted over the window's game, the expected text from literals. Both picture helpers end in the
// same 32-bit format, so images compare pixel by pixel. The remaining tests ask for the diagram
// text directly and read the state of the Edit menu's items. The window is shared through the
// fixture, so a copy has to leave selection and keyboard cell as they were.
class CopyTest : public PlayFixture {
protected:
    // The picture kelpwick-render paints for the window's game and
    // selection: a view of its own, painted whole into a fresh bitmap.
    QImage Rendered() {
        // A fresh view knows nothing of the window's keyboard cell, so a copy that included that
        // frame would differ from this picture.
        CBoardView view;
        view.AttachGame(&Game());
        // Cells count from 1, so (0, 0) means no selection and must not be passed on as a cell.
        if (Selection() != CPoint(0, 0)) view.SelectCell(Selection().x, Selection().y, false);
        CBitmap picture;
        EXPECT_TRUE(picture.CreateCompatibleBitmap(nullptr, view.GetTotalSize().cx, view.GetTotalSize().cy));
        {
            // The inner block ends the device context before the bitmap's pixels are read.
            CBitmapDC target(nullptr, &picture);
            view.Paint(&target);
        }
        const HBITMAP surface = picture.GetSafeHandle();
        QImage image(surface->width, surface->height, QImage::Format_RGB32);
        for (int y = 0; y < surface->height; ++y)
            for (int x = 0; x < surface->width; ++x) {
                const std::uint32_t c = surface->ColourRow(y)[x];
                // A colour holds red in its lowest byte while qRgb puts it above green and blue:
                // 0x00112233 becomes 0xFF332211.
                image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        return image;
    }
    // The PNG image the desktop's clipboard holds, and its text.
    QImage ClipboardPicture() {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // Without a PNG the result is a null image of size 0 x 0, which the size check in the copy
        // test turns into a failure.
        if (data == nullptr || !data->hasFormat("image/png")) return {};
        return QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32);
    }
    std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }
};

TEST_F(CopyTest, CopyPutsThePictureAndADiagramOfTheBoardOnTheClipboard) {
    // Seat 1 is human, so the click on its piece at (1, 1) selects it; with a computer player to
    // move it would be refused.
    Use(Seated(GameFromPicture({"1..#.2", "......", "..3...", "4....."}, 4), "h11h"));
    ClickCell(1, 1);
    ASSERT_EQ(Selection(), CPoint(1, 1));
    // The keyboard cell shown: not part of the board's picture.
    QTest::keyClick(Client(), Qt::Key_Right);
    ASSERT_TRUE(Frame().m_bKeyCellShown);
    const char* expectedText =
        "Kelpwick, 6 x 4. Player 1 to move.\n"
        "1..#.2\n"
        "......\n"
        "..3...\n"
        "4.....\n"
        ". empty, 1 player 1, 2 player 2, 3 player 3, 4 player 4, # blocked\n";
    // By Ctrl+C, Ctrl+Insert and the menu.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Emptied each time round, or a way that copied nothing could pass on what the previous
        // one left.
        QGuiApplication::clipboard()->clear();
        const int sets = m_prompts.clipboardSets;
        if (way == 0)
            PressKeys(QKeySequence(Qt::CTRL | Qt::Key_C));
        else if (way == 1)
            PressKeys(QKeySequence(Qt::CTRL | Qt::Key_Insert));
        else
            TriggerMenuItem("&Edit", "&Copy\tCtrl+C");
        // Exactly one set for each copy: picture and text must arrive together, as a second set
        // would replace the first.
        ASSERT_EQ(m_prompts.clipboardSets, sets + 1);
        const QImage rendered = Rendered();
        ASSERT_FALSE(rendered.isNull());
        const QImage copied = ClipboardPicture();
        ASSERT_EQ(copied.size(), rendered.size());
        EXPECT_TRUE(copied == rendered);
        EXPECT_EQ(ClipboardText(), expectedText);
        // Nothing on the board changed.
        EXPECT_EQ(Selection(), CPoint(1, 1));
        EXPECT_TRUE(Frame().m_bKeyCellShown);
    }
}

TEST_F(CopyTest, TheDiagramNamesTheSeatedPlayersAndTheResult) {
    struct Case {
        std::vector<std::string> picture;
        std::uint8_t players;
        bool over;
        const char* text;
    };
    const Case cases[] = {
        {{"1.#.", "....", "....", "...2"},
         2,
         false,
         "Kelpwick, 4 x 4. Player 1 to move.\n1.#.\n....\n....\n...2\n. empty, 1 player 1, 2 player 2, # "
         "blocked\n"},
        {{"1111", "1111", "1122", "1122"},
         3,
         true,
         "Kelpwick, 4 x 4. Player 1 Wins! Player 1: 12 pieces, Player 2: 4 pieces, Player 3: 0 pieces.\n"
         "1111\n1111\n1122\n1122\n"
         ". empty, 1 player 1, 2 player 2, 3 player 3, # blocked\n"},
    };
    for (const Case& c : cases) {
        CGame game = GameFromPicture(c.picture, c.players);
        // The flag is set by hand, with no move played, and picks the result line over the "to
        // move" line. In the second case player 1 has 4 + 4 + 2 + 2 = 12 pieces, and player 3 is
        // listed with 0 because three players take part.
        game.m_gameOver = c.over ? 1 : 0;
        EXPECT_EQ(BoardDiagramText(game), c.text);
    }
}

TEST_F(CopyTest, CutAndPasteStayGreyAndCopyIsAlwaysThere) {
    for (bool editMode : {false, true}) {
        SCOPED_TRACE(editMode);
        // The flag is the reverse of the loop variable: 0 means edit mode. It is set before the
        // menu opens, so the items are read in that mode.
        Frame().m_bPlayMode = editMode ? 0 : 1;
        for (QAction* action : OpenMenu("&Edit")) {
            const std::string text = ItemText(action);
            if (text == "Cu&t\tCtrl+X" || text == "&Paste\tCtrl+V") {
                EXPECT_FALSE(action->isEnabled()) << text;
            }
            if (text == "&Copy\tCtrl+C") {
                EXPECT_TRUE(action->isEnabled());
            }
        }
    }
}

}  // namespace
