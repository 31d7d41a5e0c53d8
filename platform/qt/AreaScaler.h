#pragma once
// Resampling a picture to another size by area averaging, a rectangle at a
// time, with exactly the pixels a whole resampling gives there.
//
// Each pixel of the result covers an interval of the source on each axis:
// result column j covers source columns from j * from / to to
// (j + 1) * from / to (the same for rows), and its value is the average of
// the source over that area, every source pixel weighed by how much of it
// lies inside. That is the filter's whole support: no source pixel outside
// the area counts, so a result pixel depends on nothing but the source pixels
// its area touches, and a rectangle of the result worked out alone is
// bit-identical to the same rectangle of the whole result. Smaller results
// average areas (smooth, no pixel skipped); larger ones repeat each source
// pixel, blending only where a result pixel straddles two, and a whole factor
// repeats every pixel exactly.
//
// The weights are fixed-point (12 bits on each axis, each pixel's summing to
// exactly 4096), rows are resampled before columns, and the sums are rounded
// the same way everywhere: the result is a pure function of the two sizes
// and the source pixels. The work is done on the caller's thread; only
// ScaleInBands shares a large area out among threads of its own, which end
// before it returns.

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

namespace qtbackend {

class AreaScaler {
public:
    AreaScaler() = default;
    // Resampling from pictures of `from` to results of `to` (both non-empty;
    // an empty one makes a scaler that does nothing).
    AreaScaler(QSize from, QSize to);

    QSize From() const { return m_from; }
    QSize To() const { return m_to; }

    // The result pixels whose value depends on a source pixel of `source`
    // (cut to the picture): the area to make again when that source changed.
    QRect ToResult(const QRect& source) const;
    // The source pixels that a rectangle of the result reads (cut to the result).
    QRect ToSource(const QRect& result) const;

    // Makes the rectangle `area` of `result` (cut to the result) from
    // `source`, a picture of From() in Format_RGB32; `result` must be an
    // image of To() in Format_RGB32 (false, and nothing done, otherwise).
    // The rest of `result` keeps its pixels.
    bool Scale(const QImage& source, QImage& result, const QRect& area) const;
    // The same, with the rows shared out among up to `bands` threads (this
    // one among them) that end before it returns: for a whole picture made
    // again (a new fit, another screen), where they shorten the wait. Each
    // row is made by the same code, so the result is the same to the bit.
    // The bands of threads that cannot be started are made on this thread.
    bool ScaleInBands(const QImage& source, QImage& result, const QRect& area, int bands) const;
    // A new image of To(), the whole source resampled; null for a source of
    // the wrong size.
    QImage Scale(const QImage& source) const;

    // Whether the processor's vector instructions are used where it has them
    // (the default); off, the plain code runs, which gives the same result to
    // the bit. For the tests that compare the two.
    static void UseVectorCode(bool use);

private:
    // One axis: for each result pixel, the first source pixel its area
    // touches and the weights of the source pixels from there on.
    struct Axis {
        std::vector<int> first;
        std::vector<int> count;
        std::vector<int> offset;             // into weights
        std::vector<std::uint16_t> weights;  // each pixel's sum to 4096
        // The same as `taps` weights for every result pixel, from `start`
        // (kept inside the source), 0 outside its area: a loop of fixed length.
        int taps = 0;
        std::vector<int> start;
        std::vector<std::uint16_t> padded;
        // The weights two by two from `pairStart` (kept inside the source),
        // as (second << 16) | first, `pairs` for every result pixel: 0
        // outside its area. Empty when the source is narrower than that.
        int pairs = 0;
        std::vector<int> pairStart;
        std::vector<std::uint32_t> paired;
        int from = 0;
        int to = 0;
    };
    static Axis MakeAxis(int from, int to);
    // The rows of `cut` (inside the result) into the result's pixels.
    void ScaleRows(const QImage& source, uchar* bits, qsizetype stride, const QRect& cut) const;

    QSize m_from;
    QSize m_to;
    Axis m_columns;
    Axis m_rows;
};

}  // namespace qtbackend
