#include "platform/qt/AreaScaler.h"

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KELPWICK_AREA_SCALER_SSSE3 1
#endif

namespace qtbackend {

namespace {

constexpr int kWeightBits = 12;
constexpr int kWeightOne = 1 << kWeightBits;

// A source pixel 0xAARRGGBB with its three colours spread 21 bits apart, so
// that one 64-bit multiply-add weighs all three: a weighed sum of 8-bit
// values with weights summing to 4096 needs 20 bits.
inline std::uint64_t Spread(std::uint32_t p) {
    return (p & 0xFFu) | (static_cast<std::uint64_t>(p & 0xFF00u) << 13) |
           (static_cast<std::uint64_t>(p & 0xFF0000u) << 26);
}

constexpr std::uint64_t kField = (1u << 21) - 1;

// One source row resampled across, for result columns [left, right): the
// red, green and blue sums with 8 bits below the point (0 to 65280), in three
// planes of `width` each. `spread` holds the row's pixels spread; every
// result pixel reads `Taps` of them from its start, with weight 0 past its
// own area.
template <int Taps>
void ResampleRow(const std::uint64_t* spread, const int* start, const std::uint16_t* weights, int left,
                 int right, std::uint16_t* __restrict out, int width) {
    std::uint16_t* __restrict red = out;
    std::uint16_t* __restrict green = out + width;
    std::uint16_t* __restrict blue = out + 2 * width;
    for (int j = left; j < right; ++j) {
        const std::uint64_t* from = spread + start[j];
        const std::uint16_t* w = weights + static_cast<std::ptrdiff_t>(j) * Taps;
        std::uint64_t sum = 0;
        for (int t = 0; t < Taps; ++t) sum += from[t] * w[t];
        // 20 bits of sum to 16: rounded, 8 bits kept below the point.
        const int at = j - left;
        red[at] = static_cast<std::uint16_t>((((sum >> 42) & kField) + 8) >> 4);
        green[at] = static_cast<std::uint16_t>((((sum >> 21) & kField) + 8) >> 4);
        blue[at] = static_cast<std::uint16_t>(((sum & kField) + 8) >> 4);
    }
}

void ResampleRowAnyTaps(const std::uint64_t* spread, const int* start, const std::uint16_t* weights, int taps,
                        int left, int right, std::uint16_t* __restrict out, int width) {
    for (int j = left; j < right; ++j) {
        const std::uint64_t* from = spread + start[j];
        const std::uint16_t* w = weights + static_cast<std::ptrdiff_t>(j) * taps;
        std::uint64_t sum = 0;
        for (int t = 0; t < taps; ++t) sum += from[t] * w[t];
        const int at = j - left;
        out[at] = static_cast<std::uint16_t>((((sum >> 42) & kField) + 8) >> 4);
        out[width + at] = static_cast<std::uint16_t>((((sum >> 21) & kField) + 8) >> 4);
        out[2 * width + at] = static_cast<std::uint16_t>(((sum & kField) + 8) >> 4);
    }
}

#ifdef KELPWICK_AREA_SCALER_SSSE3
// ResampleRow with SSSE3, where the processor has it: two source pixels a
// step, their colours paired by one shuffle and weighed by one multiply-add.
// The same integer sums and rounding, so the same result to the bit.
__attribute__((target("ssse3"))) void ResampleRowSsse3(const std::uint32_t* pixels, const int* start,
                                                       const std::uint32_t* paired, int pairs, int left,
                                                       int right, std::uint16_t* __restrict out, int width) {
    // Bytes B0 G0 R0 A0 B1 G1 R1 A1 to 16-bit lanes B0 B1 G0 G1 R0 R1 A0 A1.
    const __m128i interleave = _mm_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    const __m128i half = _mm_set1_epi32(8);
    alignas(16) std::int32_t sums[4];
    for (int j = left; j < right; ++j) {
        const std::uint32_t* from = pixels + start[j];
        const std::uint32_t* w = paired + static_cast<std::ptrdiff_t>(j) * pairs;
        __m128i sum = _mm_setzero_si128();
        for (int t = 0; t < pairs; ++t) {
            const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + 2 * t));
            const __m128i weights = _mm_set1_epi32(static_cast<int>(w[t]));
            sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_shuffle_epi8(two, interleave), weights));
        }
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_srli_epi32(_mm_add_epi32(sum, half), 4));
        const int at = j - left;
        out[at] = static_cast<std::uint16_t>(sums[2]);
        out[width + at] = static_cast<std::uint16_t>(sums[1]);
        out[2 * width + at] = static_cast<std::uint16_t>(sums[0]);
    }
}

bool g_vectorCode = true;

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return g_vectorCode && has;
}
#endif

// The rows resampled down and packed: the weighed sum of `n` rows of 16-bit
// sums (three planes of `width`), each element on its own, so that the
// compiler makes vector code of it; on x86-64 an AVX2 build is chosen at load
// time where the processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(KELPWICK_NO_TARGET_CLONES)
__attribute__((target_clones("avx2", "default")))
#endif
void ResampleColumns(const std::uint16_t* const* rows, const std::uint16_t* w, int n, int width,
                     std::uint32_t* __restrict sum, std::uint32_t* __restrict out) {
    const int elements = 3 * width;
    {
        const std::uint16_t* __restrict row = rows[0];
        const std::uint32_t weight = w[0];
        for (int e = 0; e < elements; ++e) sum[e] = weight * row[e];
    }
    for (int t = 1; t < n; ++t) {
        const std::uint16_t* __restrict row = rows[t];
        const std::uint32_t weight = w[t];
        for (int e = 0; e < elements; ++e) sum[e] += weight * row[e];
    }
    constexpr int kShift = kWeightBits + 8;
    constexpr std::uint32_t kHalf = 1u << (kShift - 1);
    const std::uint32_t* __restrict red = sum;
    const std::uint32_t* __restrict green = sum + width;
    const std::uint32_t* __restrict blue = sum + 2 * width;
    for (int j = 0; j < width; ++j)
        out[j] = 0xFF000000u | (((red[j] + kHalf) >> kShift) << 16) | (((green[j] + kHalf) >> kShift) << 8) |
                 ((blue[j] + kHalf) >> kShift);
}

}  // namespace

AreaScaler::Axis AreaScaler::MakeAxis(int from, int to) {
    Axis axis;
    axis.from = from;
    axis.to = to;
    if (from <= 0 || to <= 0) return axis;
    axis.first.resize(static_cast<std::size_t>(to));
    axis.count.resize(static_cast<std::size_t>(to));
    axis.offset.resize(static_cast<std::size_t>(to));
    // In units where a source pixel is `to` wide and a result pixel `from`.
    for (int j = 0; j < to; ++j) {
        const long long begin = static_cast<long long>(j) * from;
        const long long end = begin + from;
        const int first = static_cast<int>(begin / to);
        const int last = static_cast<int>((end - 1) / to);
        const std::size_t at = axis.weights.size();
        int sum = 0;
        std::size_t largest = at;
        for (int k = first; k <= last; ++k) {
            const long long overlap = std::min(end, static_cast<long long>(k + 1) * to) -
                                      std::max(begin, static_cast<long long>(k) * to);
            const int weight = static_cast<int>((overlap * kWeightOne + from / 2) / from);
            axis.weights.push_back(static_cast<std::uint16_t>(weight));
            sum += weight;
            if (weight > axis.weights[largest]) largest = axis.weights.size() - 1;
        }
        // The rounding's remainder goes to the heaviest pixel: 4096 exactly.
        axis.weights[largest] = static_cast<std::uint16_t>(axis.weights[largest] + (kWeightOne - sum));
        axis.first[static_cast<std::size_t>(j)] = first;
        axis.count[static_cast<std::size_t>(j)] = last - first + 1;
        axis.offset[static_cast<std::size_t>(j)] = static_cast<int>(at);
    }
    axis.taps = *std::max_element(axis.count.begin(), axis.count.end());
    axis.start.resize(static_cast<std::size_t>(to));
    axis.padded.assign(static_cast<std::size_t>(to) * static_cast<std::size_t>(axis.taps), 0);
    for (int j = 0; j < to; ++j) {
        const auto index = static_cast<std::size_t>(j);
        const int start = std::min(axis.first[index], from - axis.taps);
        axis.start[index] = start;
        for (int t = 0; t < axis.count[index]; ++t)
            axis.padded[index * static_cast<std::size_t>(axis.taps) +
                        static_cast<std::size_t>(axis.first[index] - start + t)] =
                axis.weights[static_cast<std::size_t>(axis.offset[index] + t)];
    }
    axis.pairs = (axis.taps + 1) / 2;
    if (from < 2 * axis.pairs) return axis;
    axis.pairStart.resize(static_cast<std::size_t>(to));
    axis.paired.assign(static_cast<std::size_t>(to) * static_cast<std::size_t>(axis.pairs), 0);
    for (std::size_t j = 0; j < static_cast<std::size_t>(to); ++j) {
        const int start = std::min(axis.first[j], from - 2 * axis.pairs);
        axis.pairStart[j] = start;
        for (int t = 0; t < axis.count[j]; ++t) {
            const std::uint32_t weight = axis.weights[static_cast<std::size_t>(axis.offset[j] + t)];
            const int at = axis.first[j] - start + t;
            axis.paired[j * static_cast<std::size_t>(axis.pairs) + static_cast<std::size_t>(at / 2)] |=
                at % 2 == 0 ? weight : weight << 16;
        }
    }
    return axis;
}

AreaScaler::AreaScaler(QSize from, QSize to) {
    if (from.isEmpty() || to.isEmpty()) return;
    m_from = from;
    m_to = to;
    m_columns = MakeAxis(from.width(), to.width());
    m_rows = MakeAxis(from.height(), to.height());
}

QRect AreaScaler::ToResult(const QRect& source) const {
    const QRect cut = source & QRect(QPoint(0, 0), m_from);
    if (cut.isEmpty()) return {};
    // Result pixel j touches source pixel k when j * from < (k + 1) * to and
    // (j + 1) * from > k * to.
    const auto low = [](int k, int from, int to) {
        return static_cast<int>(static_cast<long long>(k) * to / from);
    };
    const auto high = [](int k, int from, int to) {
        return static_cast<int>((static_cast<long long>(k) * to + from - 1) / from);
    };
    const int left = low(cut.left(), m_from.width(), m_to.width());
    const int right = high(cut.left() + cut.width(), m_from.width(), m_to.width());
    const int top = low(cut.top(), m_from.height(), m_to.height());
    const int bottom = high(cut.top() + cut.height(), m_from.height(), m_to.height());
    return QRect(left, top, right - left, bottom - top);
}

QRect AreaScaler::ToSource(const QRect& result) const {
    const QRect cut = result & QRect(QPoint(0, 0), m_to);
    if (cut.isEmpty()) return {};
    const auto end = [](const Axis& axis, int j) {
        return axis.first[static_cast<std::size_t>(j)] + axis.count[static_cast<std::size_t>(j)];
    };
    const int left = m_columns.first[static_cast<std::size_t>(cut.left())];
    const int top = m_rows.first[static_cast<std::size_t>(cut.top())];
    return QRect(left, top, end(m_columns, cut.right()) - left, end(m_rows, cut.bottom()) - top);
}

bool AreaScaler::Scale(const QImage& source, QImage& result, const QRect& area) const {
    if (m_from.isEmpty() || source.size() != m_from || source.format() != QImage::Format_RGB32 ||
        result.size() != m_to || result.format() != QImage::Format_RGB32)
        return false;
    const QRect cut = area & QRect(QPoint(0, 0), m_to);
    if (cut.isEmpty()) return true;
    ScaleRows(source, result.bits(), result.bytesPerLine(), cut);
    return true;
}

void AreaScaler::ScaleRows(const QImage& source, uchar* bits, qsizetype stride, const QRect& cut) const {
    const int left = cut.left();
    const int right = cut.left() + cut.width();
    const int width = cut.width();
    const auto elements = static_cast<std::size_t>(width) * 3;
    // The source columns the result's columns read, spread once per row.
    const int from = m_columns.start[static_cast<std::size_t>(left)];
    const int to = m_columns.start[static_cast<std::size_t>(right - 1)] + m_columns.taps;
    std::vector<std::uint64_t> spread(static_cast<std::size_t>(to - from));
    // The rows resampled across, kept while result rows still read them: a
    // result row reads at most `window` consecutive source rows, so a source
    // row's slot is its number modulo that.
    const int window = m_rows.taps;
    std::vector<std::uint16_t> across(static_cast<std::size_t>(window) * elements);
    std::vector<int> held(static_cast<std::size_t>(window), -1);
    std::vector<const std::uint16_t*> rows(static_cast<std::size_t>(window));
    std::vector<std::uint32_t> sum(elements);
    const int* start = m_columns.start.data();
    const std::uint16_t* padded = m_columns.padded.data();
    for (int i = cut.top(); i < cut.top() + cut.height(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const int first = m_rows.first[index];
        const int n = m_rows.count[index];
        for (int t = 0; t < n; ++t) {
            const int l = first + t;
            const auto slot = static_cast<std::size_t>(l % window);
            std::uint16_t* row = across.data() + slot * elements;
            if (held[slot] != l) {
                const auto* pixels = reinterpret_cast<const std::uint32_t*>(source.constScanLine(l));
#ifdef KELPWICK_AREA_SCALER_SSSE3
                if (!m_columns.paired.empty() && HasSsse3()) {
                    ResampleRowSsse3(pixels, m_columns.pairStart.data(), m_columns.paired.data(),
                                     m_columns.pairs, left, right, row, width);
                    held[slot] = l;
                    rows[static_cast<std::size_t>(t)] = row;
                    continue;
                }
#endif
                for (int k = from; k < to; ++k)
                    spread[static_cast<std::size_t>(k - from)] = Spread(pixels[k]);
                // Indexed from the row's first pixel.
                const std::uint64_t* at = spread.data() - from;
                switch (m_columns.taps) {
                    case 1:
                        ResampleRow<1>(at, start, padded, left, right, row, width);
                        break;
                    case 2:
                        ResampleRow<2>(at, start, padded, left, right, row, width);
                        break;
                    case 3:
                        ResampleRow<3>(at, start, padded, left, right, row, width);
                        break;
                    case 4:
                        ResampleRow<4>(at, start, padded, left, right, row, width);
                        break;
                    default:
                        ResampleRowAnyTaps(at, start, padded, m_columns.taps, left, right, row, width);
                        break;
                }
                held[slot] = l;
            }
            rows[static_cast<std::size_t>(t)] = row;
        }
        ResampleColumns(rows.data(), m_rows.weights.data() + m_rows.offset[index], n, width, sum.data(),
                        reinterpret_cast<std::uint32_t*>(bits + i * stride) + left);
    }
}

bool AreaScaler::ScaleInBands(const QImage& source, QImage& result, const QRect& area, int bands) const {
    const QRect cut = area & QRect(QPoint(0, 0), m_to);
    bands = std::clamp(bands, 1, std::max(1, cut.height()));
    if (bands == 1 || m_from.isEmpty() || source.size() != m_from ||
        source.format() != QImage::Format_RGB32 || result.size() != m_to ||
        result.format() != QImage::Format_RGB32)
        return Scale(source, result, area);
    // The image's pixels taken once, here: no thread detaches or touches the
    // image itself, and each writes only its own rows.
    uchar* bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    const auto band = [&, this](int n) {
        const int top = cut.top() + cut.height() * n / bands;
        const int bottom = cut.top() + cut.height() * (n + 1) / bands;
        ScaleRows(source, bits, stride, QRect(cut.left(), top, cut.width(), bottom - top));
    };
    // A band whose thread the system will not start (no memory for its
    // stack, the limit of processes reached) is made here after band 0: the
    // result is the same, only later. Room for every thread is taken first,
    // so that a refusal leaves the started ones in the vector to be joined.
    std::vector<std::thread> others;
    others.reserve(static_cast<std::size_t>(bands - 1));
    int started = 1;
    for (; started < bands; ++started) {
        try {
            others.emplace_back(band, started);
        } catch (const std::system_error&) {
            break;
        }
    }
    band(0);
    for (int n = started; n < bands; ++n) band(n);
    for (std::thread& other : others) other.join();
    return true;
}

void AreaScaler::UseVectorCode(bool use) {
#ifdef KELPWICK_AREA_SCALER_SSSE3
    g_vectorCode = use;
#else
    (void)use;
#endif
}

QImage AreaScaler::Scale(const QImage& source) const {
    if (m_from.isEmpty() || source.size() != m_from) return QImage();
    const QImage rgb =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    QImage result(m_to, QImage::Format_RGB32);
    if (result.isNull() || !Scale(rgb, result, result.rect())) return QImage();
    return result;
}

}  // namespace qtbackend
