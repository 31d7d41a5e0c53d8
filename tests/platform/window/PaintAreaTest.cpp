// A window's update area and its paint, with no toolkit underneath: what
// InvalidateRect and RedrawWindow add, joined until the paint; what the
// toolkit is asked to update; what CPaintDC hands the paint; and the picture
// the window keeps from one paint to the next.

#include <vector>

#include "platform/window/Commands.h"
#include "platform/window/PaintDC.h"
#include "tests/platform/window/WindowFixture.h"

namespace {

constexpr COLORREF kMark = RGB(200, 10, 30);

// A frame whose paint notes what its context holds and marks each rectangle
// it is given with one colour.
class PaintProbe : public CFrameWnd {
public:
    const MessageMap* GetMessageMap() const override { return MessageMapOf(); }
    static const MessageMap* MessageMapOf() {
        static constexpr MessageMapEntry entries[] = {MapPaint<&PaintProbe::OnPaint>()};
        static constexpr MessageMap map = {&CFrameWnd::MessageMapOf, entries};
        return &map;
    }
    void OnPaint() {
        CPaintDC dc(this);
        RECT box{};
        kinds.push_back(dc.GetClipBox(&box));
        boxes.push_back(box);
        rects.emplace_back(dc.GetUpdateRects().begin(), dc.GetUpdateRects().end());
        surfaces.push_back(dc.GetSurface());
        for (const RECT& r : dc.GetUpdateRects()) dc.FillSolidRect(&r, colour);
    }

    COLORREF colour = kMark;
    std::vector<int> kinds;
    std::vector<RECT> boxes;
    std::vector<std::vector<RECT>> rects;
    std::vector<HBITMAP> surfaces;
};

long long Pixels(const std::vector<RECT>& area) {
    long long n = 0;
    for (const RECT& r : area) n += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    return n;
}

// True when no two rectangles share a pixel and together they cover
// exactly the pixels of `expected` (all inside a 64 x 64 grid).
bool CoversExactlyOnce(const std::vector<RECT>& area, const std::vector<RECT>& expected) {
    int grid[64][64] = {};
    bool want[64][64] = {};
    for (const RECT& r : area)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ++grid[y][x];
    for (const RECT& r : expected)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) want[y][x] = true;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (grid[y][x] != (want[y][x] ? 1 : 0)) return false;
    return true;
}

class PaintAreaTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(m_frame.LoadFrame(IDR_PROBE, WS_OVERLAPPEDWINDOW));
        m_frame.MoveWindow(0, 0, 60, 40, FALSE);
        // The first paint: a new picture, all of it to paint.
        m_frame.UpdateWindow();
        m_frame.InvalidateRect(nullptr);
        m_frame.UpdateWindow();
        Memory(m_frame).invalidated.clear();
        Memory(m_frame).invalidations = 0;
        m_frame.kinds.clear();
        m_frame.boxes.clear();
        m_frame.rects.clear();
        m_frame.surfaces.clear();
    }
    void TearDown() override {
        m_frame.DestroyWindow();
        WindowFixture::TearDown();
    }

    PaintProbe m_frame;
};

TEST_F(PaintAreaTest, RectanglesAndRegionsJoinUntilThePaintWhichGetsExactlyThem) {
    MemoryFrame& window = Memory(m_frame);
    RECT box{};
    EXPECT_FALSE(m_frame.GetUpdateRect(&box));
    // Two rectangles that overlap, one already inside the area, and one
    // reaching past the client area: each pixel is asked for once, the
    // client's only.
    const RECT a{2, 2, 10, 10}, b{6, 6, 14, 12}, inside{3, 3, 5, 5}, past{50, 30, 90, 90};
    m_frame.InvalidateRect(&a);
    m_frame.InvalidateRect(&b);
    m_frame.InvalidateRect(&inside);
    CRgn region;
    region.CreateRectRgnIndirect(&past);
    m_frame.RedrawWindow(nullptr, &region, RDW_INVALIDATE);
    const std::vector<RECT> expected{a, b, RECT{50, 30, 60, 40}};
    EXPECT_TRUE(CoversExactlyOnce(window.invalidated, expected));
    EXPECT_EQ(window.invalidations, 3);  // the rectangle inside the area asked for nothing
    EXPECT_TRUE(m_frame.GetUpdateRect(&box));
    EXPECT_EQ(box, (RECT{2, 2, 60, 40}));
    EXPECT_TRUE(m_frame.rects.empty());  // nothing painted yet

    // UPDATENOW paints that area now, and no more.
    m_frame.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW);
    ASSERT_EQ(m_frame.rects.size(), 1u);
    EXPECT_TRUE(CoversExactlyOnce(m_frame.rects[0], expected));
    EXPECT_EQ(m_frame.kinds[0], COMPLEXREGION);
    EXPECT_EQ(m_frame.boxes[0], (RECT{2, 2, 60, 40}));
    EXPECT_TRUE(CoversExactlyOnce(window.lastPresented, expected));
    // The area is empty now: nothing more to paint.
    EXPECT_FALSE(m_frame.GetUpdateRect(nullptr));
    m_frame.UpdateWindow();
    m_frame.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW);
    EXPECT_EQ(m_frame.rects.size(), 1u);

    // A rectangle with UPDATENOW is painted alone, as one rectangle; no
    // rectangle and no region is the whole client area.
    const RECT one{1, 1, 3, 3};
    m_frame.RedrawWindow(&one, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(m_frame.rects.size(), 2u);
    EXPECT_EQ(m_frame.rects[1], std::vector<RECT>({one}));
    EXPECT_EQ(m_frame.kinds[1], SIMPLEREGION);
    m_frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(m_frame.rects[2], std::vector<RECT>({RECT{0, 0, 60, 40}}));
}

TEST_F(PaintAreaTest, TheToolkitsPaintAreaJoinsAndTheOneAskedForOnlyIsPainted) {
    // A paint the toolkit makes for an area of its own (what the window
    // system exposed) paints that area and what was waiting.
    const RECT waiting{0, 0, 4, 4};
    m_frame.InvalidateRect(&waiting);
    const std::vector<RECT> exposed{RECT{20, 20, 30, 25}};
    MessageArgs paint;
    paint.message = WM_PAINT;
    paint.updateArea = exposed;
    m_frame.SendMessage(paint);
    ASSERT_EQ(m_frame.rects.size(), 1u);
    EXPECT_TRUE(CoversExactlyOnce(m_frame.rects[0], {waiting, exposed[0]}));
    EXPECT_EQ(Pixels(m_frame.rects[0]), 16 + 50);
}

TEST_F(PaintAreaTest, ThePictureIsKeptFromPaintToPaintAndMadeAgainOnlyForANewSize) {
    MemoryFrame& window = Memory(m_frame);
    // The whole picture marked, then one rectangle painted in another colour:
    // the rest of the picture still holds the first paint's pixels.
    m_frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    m_frame.colour = RGB(1, 2, 3);
    const RECT one{10, 10, 12, 11};
    m_frame.RedrawWindow(&one, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(m_frame.surfaces.size(), 2u);
    EXPECT_EQ(m_frame.surfaces[0], m_frame.surfaces[1]);
    const BitmapSurface& picture = *window.lastPicture;
    EXPECT_EQ(picture.ColourRow(10)[10], RGB(1, 2, 3));
    EXPECT_EQ(picture.ColourRow(10)[12], kMark);
    EXPECT_EQ(picture.ColourRow(0)[0], kMark);
    EXPECT_EQ(window.lastPresented, std::vector<RECT>({one}));

    // A new client size: a new picture, black, and all of it to paint,
    // whatever was asked for.
    m_frame.MoveWindow(0, 0, 30, 20, FALSE);
    m_frame.RedrawWindow(&one, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(m_frame.rects.size(), 3u);
    EXPECT_EQ(m_frame.rects[2], std::vector<RECT>({RECT{0, 0, 30, 20}}));
    EXPECT_EQ(window.pictureSize, CSize(30, 20));
    EXPECT_EQ(window.lastPresented, std::vector<RECT>({RECT{0, 0, 30, 20}}));
}

TEST_F(PaintAreaTest, AtTwiceTheSizeThePictureAndItsAreaAreDoubledAndTheClientStaysAsItIs) {
    MemoryFrame& window = Memory(m_frame);
    // A dense screen: a new picture of twice the client size, all of it to
    // paint, handed over doubled.
    window.pictureScale = 2;
    const RECT one{10, 10, 12, 11};
    m_frame.RedrawWindow(&one, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(window.pictureSize, CSize(120, 80));
    EXPECT_EQ(window.lastPresented, std::vector<RECT>({RECT{0, 0, 120, 80}}));
    RECT client{};
    m_frame.GetClientRect(&client);
    EXPECT_EQ(client, (RECT{0, 0, 60, 40}));
    // Then a rectangle asked for in client pixels is painted doubled, on the
    // same picture.
    m_frame.RedrawWindow(&one, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(m_frame.rects.size(), 2u);
    EXPECT_EQ(m_frame.rects[1], std::vector<RECT>({RECT{20, 20, 24, 22}}));
    EXPECT_EQ(m_frame.surfaces[0], m_frame.surfaces[1]);
    // A window limited to 1 paints at its size again, whatever the screen.
    m_frame.LimitPictureScale(1);
    m_frame.RedrawWindow(&one, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(window.pictureSize, CSize(60, 40));
    EXPECT_EQ(window.lastPresented, std::vector<RECT>({RECT{0, 0, 60, 40}}));
}

TEST(Region, JoinedRectanglesCoverTheirUnionOnceAndCombineAlike) {
    const std::vector<RECT> rects{{0, 0, 10, 10}, {5, 5, 15, 15}, {2, 2, 4, 4},  {20, 0, 30, 5},
                                  {0, 8, 40, 9},  {9, 9, 9, 20},  {-3, -3, 1, 1}};
    std::vector<RECT> area;
    for (const RECT& r : rects) JoinRect(area, r);
    // The empty one adds nothing; the one reaching off the grid is cut here.
    std::vector<RECT> onGrid;
    for (const RECT& r : area) onGrid.push_back(IntersectRects(r, RECT{0, 0, 64, 64}));
    EXPECT_TRUE(CoversExactlyOnce(
        onGrid, {{0, 0, 10, 10}, {5, 5, 15, 15}, {20, 0, 30, 5}, {0, 8, 40, 9}, {0, 0, 1, 1}}));
    EXPECT_EQ(BoundingRect(area), (RECT{-3, -3, 40, 15}));

    CRgn first, second, both;
    first.CreateRectRgn(0, 0, 10, 10);
    second.CreateRectRgn(5, 5, 15, 15);
    EXPECT_EQ(both.CombineRgn(&first, &second, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(Pixels(both.GetRects()), 100 + 100 - 25);
    RECT box{};
    EXPECT_EQ(both.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 15, 15}));
    EXPECT_EQ(both.CombineRgn(&first, nullptr, RGN_COPY), SIMPLEREGION);
    CRgn none;
    none.CreateRectRgn(3, 3, 3, 9);
    EXPECT_EQ(none.GetRgnBox(&box), NULLREGION);
    EXPECT_EQ(both.CombineRgn(&first, &second, 99), 0);
}

}  // namespace
