// The area-averaging resampler: a rectangle of the result made alone, after a
// change of the source, is bit-identical to the whole result of the changed
// source, for shrinking, enlarging, whole and fractional factors, and it
// reaches no further than the filter's support.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <latch>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/qt/AreaScaler.h"

namespace {

using qtbackend::AreaScaler;

// Pixels of every value: a hash of the position, so that no two neighbours
// agree and a wrong weight or a missed pixel shows.
QImage Noise(QSize size, std::uint32_t seed) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^
                              (static_cast<std::uint32_t>(y) * 0x85EBCA77u);
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 12;
            image.setPixel(x, y, 0xFF000000u | (h & 0xFFFFFFu));
        }
    }
    return image;
}

TEST(AreaScaler, ARectangleMadeAloneIsTheWholeResultThere) {
    struct Factor {
        const char* name;
        QSize from, to;
    };
    // The largest board's picture fitted to 1366 x 768 and to 3840 x 2160 at
    // 2, scaled down to a third of those, besides plain factors.
    const Factor factors[] = {
        {"shrunk for 1366 x 768", {470, 384}, {304, 248}},
        {"enlarged for 3840 x 2160 at 2", {470, 384}, {862, 705}},
        {"halved", {200, 120}, {100, 60}},
        {"doubled", {100, 60}, {200, 120}},
        {"one and a half", {100, 60}, {150, 90}},
        {"a quarter and a bit", {211, 97}, {50, 23}},
        {"one and a quarter", {64, 48}, {80, 60}},
        {"the same size", {64, 48}, {64, 48}},
        {"to one pixel", {37, 29}, {1, 1}},
    };
    for (const Factor& f : factors) {
        SCOPED_TRACE(f.name);
        const AreaScaler scaler(f.from, f.to);
        const QImage before = Noise(f.from, 1);
        const QImage changedEverywhere = Noise(f.from, 2);
        const QImage wholeBefore = scaler.Scale(before);
        ASSERT_EQ(wholeBefore.size(), f.to);
        // Changed rectangles of the source: a cell, a single pixel, the
        // corners and edges, a thin row and column, the whole.
        const int w = f.from.width(), h = f.from.height();
        const QRect changes[] = {{12, 7, 36, 36},      {w / 2, h / 2, 1, 1}, {0, 0, 3, 2},
                                 {w - 1, h - 1, 1, 1}, {0, h / 3, w, 1},     {w / 3, 0, 1, h},
                                 {w - 5, 0, 5, h},     {1, 1, w - 2, h - 2}, {0, 0, w, h}};
        for (const QRect& change : changes) {
            SCOPED_TRACE(std::to_string(change.x()) + "," + std::to_string(change.y()) + " " +
                         std::to_string(change.width()) + "x" + std::to_string(change.height()));
            QImage after = before;
            for (int y = change.top(); y <= change.bottom() && y < h; ++y)
                for (int x = change.left(); x <= change.right() && x < w; ++x)
                    after.setPixel(x, y, changedEverywhere.pixel(x, y));
            const QImage wholeAfter = scaler.Scale(after);
            // The shown picture before, brought up to date only where the
            // change reaches.
            const QRect reach = scaler.ToResult(change);
            QImage partial = wholeBefore.copy();
            ASSERT_TRUE(scaler.Scale(after, partial, reach));
            EXPECT_TRUE(partial == wholeAfter);
            // The reach is no wider than the change's share of the result
            // and one pixel on each side.
            const double sx = static_cast<double>(f.to.width()) / w;
            const double sy = static_cast<double>(f.to.height()) / h;
            const QRect cut = change & QRect(QPoint(0, 0), f.from);
            EXPECT_LE(reach.width(), static_cast<int>(cut.width() * sx) + 2);
            EXPECT_LE(reach.height(), static_cast<int>(cut.height() * sy) + 2);
            // And the source a rectangle of the result reads lies around it.
            const QRect read = scaler.ToSource(reach);
            EXPECT_TRUE(read.contains(cut));
        }
    }
}

TEST(AreaScaler, ThePlainCodeTheVectorCodeAndBandsOnThreadsGiveTheSameResult) {
    for (const auto& [from, to] : {std::pair{QSize(470, 384), QSize(304, 248)},
                                   {QSize(470, 384), QSize(862, 705)},
                                   {QSize(211, 97), QSize(50, 23)},
                                   {QSize(3, 2), QSize(7, 5)}}) {
        const QImage source = Noise(from, 4);
        const AreaScaler scaler(from, to);
        const QImage vector = scaler.Scale(source);
        AreaScaler::UseVectorCode(false);
        const QImage plain = scaler.Scale(source);
        AreaScaler::UseVectorCode(true);
        EXPECT_TRUE(plain == vector) << to.width() << "x" << to.height();
        // Shared out among threads, by bands of rows: the same again.
        for (int bands : {2, 3, 7}) {
            QImage banded(to, QImage::Format_RGB32);
            banded.fill(0u);
            ASSERT_TRUE(scaler.ScaleInBands(source, banded, banded.rect(), bands));
            EXPECT_TRUE(banded == vector) << to.width() << "x" << to.height() << " in " << bands << " bands";
        }
    }
}

// The bytes of address space the process holds now (its VmSize).
long long AddressSpaceInUse() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return -1;
    long long pages = -1;
    if (std::fscanf(statm, "%lld", &pages) != 1) pages = -1;
    std::fclose(statm);
    return pages < 0 ? -1 : pages * sysconf(_SC_PAGESIZE);
}

// In a child process whose address space is limited to a little more than it
// holds (less than one thread's stack), so that the system refuses every new
// thread, as it does for root too: the bands whose threads cannot start are
// made on the calling thread, and the result is the whole resampling's.
TEST(AreaScaler, BandsWhoseThreadsCannotStartAreMadeOnTheCallingThread) {
    const QSize from(470, 384), to(862, 705);
    const QImage source = Noise(from, 9);
    const AreaScaler scaler(from, to);
    const QImage whole = scaler.Scale(source);
    QImage banded(to, QImage::Format_RGB32);
    banded.fill(0u);
    // Once in full first, so that the child's resample finds its memory ready.
    ASSERT_TRUE(scaler.Scale(source, banded, banded.rect()));
    banded.fill(0u);

    // The child's answers: 0 the same result, 1 another, 2 no limit could be
    // set, 3 threads kept starting all the same, 4 an exception.
    const pid_t child = fork();
    ASSERT_NE(child, -1) << std::strerror(errno);
    if (child == 0) {
        const long long inUse = AddressSpaceInUse();
        const rlimit limit{static_cast<rlim_t>(inUse + (2 << 20)), static_cast<rlim_t>(inUse + (2 << 20))};
        if (inUse <= 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
        // Threads are started, and held, until the system refuses one: the
        // stacks of threads that have ended are kept for new ones and need no
        // new address space, so those must be taken first. One of them then
        // ends, so that the resample can start one thread and no more.
        try {
            std::latch spareEnds(1);
            std::thread spare;
            try {
                spare = std::thread([&spareEnds] { spareEnds.wait(); });
            } catch (const std::system_error&) {
            }
            std::latch release(1);
            std::vector<std::thread> held;
            held.reserve(1000);
            for (;;) {
                try {
                    held.emplace_back([&release] { release.wait(); });
                } catch (const std::system_error&) {
                    break;
                }
                if (held.size() == 1000) _exit(3);
            }
            spareEnds.count_down();
            if (spare.joinable()) spare.join();
            const bool done = scaler.ScaleInBands(source, banded, banded.rect(), 4);
            release.count_down();
            for (std::thread& thread : held) thread.join();
            _exit(done && std::memcmp(banded.constBits(), whole.constBits(),
                                      static_cast<std::size_t>(whole.sizeInBytes())) == 0
                      ? 0
                      : 1);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the resample threw: %s\n", e.what());
            _exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child) << std::strerror(errno);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "the address space could not be limited";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "threads kept starting inside the limited address space";
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the bands made without threads differ from the whole resampling";
}

TEST(AreaScaler, ShrinkingAveragesAndAWholeFactorRepeatsEveryPixelExactly) {
    // Three columns of 0, 90 and 255 shrunk to two: the middle one is split
    // between them, half a pixel each: (0 + 45) / 1.5 = 30, (45 + 255) / 1.5 = 200.
    QImage three(QSize(3, 1), QImage::Format_RGB32);
    three.setPixel(0, 0, 0xFF000000u);
    three.setPixel(1, 0, 0xFF5A5A5Au);
    three.setPixel(2, 0, 0xFFFFFFFFu);
    const QImage two = AreaScaler(QSize(3, 1), QSize(2, 1)).Scale(three);
    EXPECT_EQ(qRed(two.pixel(0, 0)), 30);
    EXPECT_EQ(qRed(two.pixel(1, 0)), 200);

    const QImage source = Noise(QSize(40, 30), 3);
    for (int k : {2, 3}) {
        const QImage big = AreaScaler(source.size(), source.size() * k).Scale(source);
        int differing = 0;
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x) differing += big.pixel(x, y) != source.pixel(x / k, y / k);
        EXPECT_EQ(differing, 0) << "factor " << k;
    }
    EXPECT_TRUE(AreaScaler(source.size(), source.size()).Scale(source) == source);
    // A source of another size or format is refused, not read past its end.
    QImage result(QSize(20, 15), QImage::Format_RGB32);
    EXPECT_FALSE(
        AreaScaler(QSize(40, 30), QSize(20, 15)).Scale(Noise(QSize(39, 30), 1), result, result.rect()));
    EXPECT_TRUE(AreaScaler(QSize(40, 30), QSize(20, 15)).Scale(Noise(QSize(39, 30), 1)).isNull());
}

}  // namespace
