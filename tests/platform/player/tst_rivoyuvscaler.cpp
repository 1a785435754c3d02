// The one-pass scaler that draws planar 4:2:0 pictures into BGRA tiles: against bilinear scaling
// worked out in floating point and converted by libyuv, for enlargement, reduction, odd sizes and a
// part of the picture; it reads nothing outside the source planes, writes nothing outside the drawn
// rows and refuses what it cannot scale.
#include "platform/player/RivoYuvScaler.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include <libyuv/convert_argb.h>

namespace {
// A planar 4:2:0 picture: plane 0 is luma at full size, planes 1 and 2 are chroma at half size
// rounded up. The vectors own the samples, so pointers from at() hold only while this object lives
// and its data is not resized.
struct Planes
{
    int w = 0;
    int h = 0;
    int strides[3] = {0, 0, 0};
    std::vector<uint8_t> data[3];
    // Here x and y count samples of the given plane, so callers halve luma positions for chroma.
    // Nothing is checked against the plane's size.
    const uint8_t *at(int plane, int x = 0, int y = 0) const
    {
        return data[plane].data() + static_cast<size_t>(y) * size_t(strides[plane]) + size_t(x);
    }
};

// Smooth waves with some detail: a sample off by one pixel shows as a clear difference.
Planes wavyPicture(int w, int h)
{
    Planes p;
    p.w = w;
    p.h = h;
    // Rounding up gives an odd last column or row its own chroma sample: 175x143 has chroma planes
    // of 88x72.
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;
    const int sizes[3][2] = {{w, h}, {cw, ch}, {cw, ch}};
    for (int plane = 0; plane < 3; ++plane) {
        // Rows wider than the picture, as decoders give them.
        p.strides[plane] = sizes[plane][0] + 40;
        // The padding is 0, well below every picture sample, so a scaler that blends padding into
        // the right edge shows a clear difference.
        p.data[plane].assign(size_t(p.strides[plane]) * size_t(sizes[plane][1]), 0);
        for (int y = 0; y < sizes[plane][1]; ++y) {
            for (int x = 0; x < sizes[plane][0]; ++x) {
                // Luma stays within 38 to 218 and chroma within 68 to 188, so the cast to a byte
                // cannot wrap. The 3 * plane term shifts the waves of the two chroma planes apart,
                // so exchanging them would change the colours.
                const double v = plane == 0 ? 128 + 90 * std::sin(x / 6.0) * std::cos(y / 5.0)
                                            : 128 + 60 * std::sin((x + 3 * plane) / 4.0 + y / 7.0);
                p.data[plane][size_t(y) * size_t(p.strides[plane]) + size_t(x)] =
                        static_cast<uint8_t>(std::lround(v));
            }
        }
    }
    return p;
}

// Bilinear scaling worked out in floating point (sample centres aligned, edges repeated), then
// libyuv's conversion.
std::vector<uint8_t> bilinearPlane(const uint8_t *src, int stride, int w, int h, int dstW, int dstH)
{
    std::vector<uint8_t> out(size_t(dstW) * size_t(dstH));
    for (int y = 0; y < dstH; ++y) {
        // Aligning centres can point outside the plane, hence the clamp. For 352 samples drawn as
        // 480, output 0 falls at 0.5 * 352 / 480 - 0.5 = -0.13 and becomes 0, output 1 falls at
        // 0.6, and output 479 falls at 351.13 and becomes 351.
        const double sy = std::clamp((y + 0.5) * h / dstH - 0.5, 0.0, double(h - 1));
        // The position is never negative, so the cast rounds down. On the last row y1 equals y0,
        // which repeats the edge instead of reading past the plane.
        const int y0 = int(sy), y1 = std::min(y0 + 1, h - 1);
        for (int x = 0; x < dstW; ++x) {
            const double sx = std::clamp((x + 0.5) * w / dstW - 0.5, 0.0, double(w - 1));
            const int x0 = int(sx), x1 = std::min(x0 + 1, w - 1);
            const auto at = [&](int px, int py) { return double(src[py * stride + px]); };
            const double top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * (sx - x0);
            const double bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * (sx - x0);
            // A blend of four bytes stays within 0 to 255, so rounding needs no clamp.
            out[size_t(y) * size_t(dstW) + size_t(x)] =
                    static_cast<uint8_t>(std::lround(top + (bottom - top) * (sy - y0)));
        }
    }
    return out;
}

// A copy of a plane between pages that cannot be read, its first sample at the start of its pages
// or its last sample at their end: a load outside the plane stops the test.
class GuardedPlane
{
public:
    // Copies w by h samples into fresh pages with the given stride, which may differ from the
    // source's. If mapping or unprotecting fails, data() stays null, and callers must check that
    // before use.
    GuardedPlane(const uint8_t *src, int srcStride, int w, int h, int stride, bool atEnd)
        : m_page(size_t(sysconf(_SC_PAGESIZE)))
    {
        // The last row counts without its padding, so the guard page can follow the last real
        // sample directly. A 352x288 plane with stride 392 takes 392 * 287 + 352 = 112856 bytes,
        // which is 28 pages of 4096.
        const size_t bytes = size_t(stride) * size_t(h - 1) + size_t(w);
        const size_t pages = (bytes + m_page - 1) / m_page;
        m_size = (pages + 2) * m_page;
        // Everything starts unreadable and only the inner pages are opened below, which leaves one
        // guard page on each side.
        void *map = mmap(nullptr, m_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            return;
        // Stored before mprotect so that the destructor releases the mapping even if that call
        // fails.
        m_map = static_cast<uint8_t *>(map);
        if (mprotect(m_map + m_page, pages * m_page, PROT_READ | PROT_WRITE) != 0)
            return;
        // At the end, the copy is pushed up by the unused rest of the pages: 28 * 4096 - 112856 =
        // 1832 bytes in the example above. At the start, that rest stays readable behind the
        // plane, so only the two placements together cover both sides.
        m_data = m_map + m_page + (atEnd ? pages * m_page - bytes : 0);
        for (int y = 0; y < h; ++y)
            std::memcpy(m_data + size_t(y) * size_t(stride), src + size_t(y) * size_t(srcStride),
                        size_t(w));
    }
    ~GuardedPlane()
    {
        if (m_map)
            munmap(m_map, m_size);
    }
    // A copy would unmap the same pages a second time.
    GuardedPlane(const GuardedPlane &) = delete;
    GuardedPlane &operator=(const GuardedPlane &) = delete;
    const uint8_t *data() const { return m_data; }

private:
    size_t m_page;
    size_t m_size = 0;
    uint8_t *m_map = nullptr;
    uint8_t *m_data = nullptr;
};

// Scales each plane on its own and converts afterwards. The chroma is scaled to half the drawn
// size, because libyuv expects 4:2:0 input here as well; its ARGB lies in memory as B, G, R, A on
// little-endian machines. Full range pictures go through the J420 conversion, the others through
// I420.
std::vector<uint8_t> referenceBgra(const uint8_t *const src[3], const int strides[3], int w, int h,
                                   int dstW, int dstH, bool fullRange)
{
    // Rounded up as in the source: a 477x269 tile takes chroma of 239x135.
    const int cw = (dstW + 1) / 2, ch = (dstH + 1) / 2;
    const std::vector<uint8_t> y = bilinearPlane(src[0], strides[0], w, h, dstW, dstH);
    const std::vector<uint8_t> u =
            bilinearPlane(src[1], strides[1], (w + 1) / 2, (h + 1) / 2, cw, ch);
    const std::vector<uint8_t> v =
            bilinearPlane(src[2], strides[2], (w + 1) / 2, (h + 1) / 2, cw, ch);
    std::vector<uint8_t> out(size_t(dstW) * 4 * size_t(dstH));
    if (fullRange)
        libyuv::J420ToARGB(y.data(), dstW, u.data(), cw, v.data(), cw, out.data(), dstW * 4, dstW,
                           dstH);
    else
        libyuv::I420ToARGB(y.data(), dstW, u.data(), cw, v.data(), cw, out.data(), dstW * 4, dstW,
                           dstH);
    return out;
}
} // namespace

// Each test compares whole output buffers and marks the bytes that must stay with 0xA5, so a wrong
// picture and a stray write both show up.
class TestRivoYuvScaler : public QObject
{
    Q_OBJECT

private slots:
    void matchesBilinearReference_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QRect>("part"); // of the source; empty = all of it
        QTest::addColumn<QSize>("drawn");
        QTest::addColumn<bool>("fullRange");

        const QSize cif(352, 288);
        QTest::newRow("CIF into a larger tile") << cif << QRect() << QSize(480, 270) << false;
        QTest::newRow("CIF into a small tile") << cif << QRect() << QSize(240, 135) << false;
        QTest::newRow("CIF into an odd tile") << cif << QRect() << QSize(477, 269) << false;
        // Luma's steps take their outputs in the conversion's order, chroma's cannot.
        QTest::newRow("CIF slightly reduced") << cif << QRect() << QSize(300, 250) << false;
        QTest::newRow("CIF, full range") << cif << QRect() << QSize(476, 267) << true;
        QTest::newRow("720p reduced 1.8 times")
                << QSize(1280, 720) << QRect() << QSize(712, 400) << false;
        QTest::newRow("reduced 2.7 times, four outputs a step")
                << QSize(640, 360) << QRect() << QSize(236, 132) << false;
        QTest::newRow("odd source enlarged")
                << QSize(175, 143) << QRect() << QSize(350, 287) << false;
        // The part starts at even coordinates, so its chroma starts on a whole sample, at 50, 30.
        // It is enlarged 4 times across and about 2.8 times down.
        QTest::newRow("zoomed part") << cif << QRect(100, 60, 120, 96) << QSize(480, 270) << false;
        // 16 columns into 3 is a reduction of 5.33 times, which must still be accepted;
        // refusesWhatItCannotScale covers 6 times.
        QTest::newRow("tiny") << QSize(16, 16) << QRect() << QSize(3, 5) << false;
    }

    void matchesBilinearReference()
    {
        QFETCH(QSize, source);
        QFETCH(QRect, part);
        QFETCH(QSize, drawn);
        QFETCH(bool, fullRange);
        const Planes picture = wavyPicture(source.width(), source.height());
        if (part.isEmpty())
            part = QRect(QPoint(0, 0), source);
        // Only the start pointers select the part; the strides remain those of the whole picture.
        // Halving the offsets keeps chroma in step with luma only for even x and y.
        const uint8_t *src[3] = {picture.at(0, part.x(), part.y()),
                                 picture.at(1, part.x() / 2, part.y() / 2),
                                 picture.at(2, part.x() / 2, part.y() / 2)};
        // Rows wider than drawn, filled with a mark that must stay.
        const int stride = drawn.width() * 4 + 64;
        // The extra row at the end catches writes below the picture, the 64 spare bytes per row
        // those to its right.
        std::vector<uint8_t> out(size_t(stride) * size_t(drawn.height() + 1), 0xA5);
        RivoYuvScaler scaler;
        // Twice: the second picture reuses the tables of the first.
        for (int round = 0; round < 2; ++round) {
            // The size passed is that of the part, so edges are repeated at the part's border, as
            // in the reference, which gets the same pointers and size.
            QVERIFY(scaler.scale(src, picture.strides, part.width(), part.height(), fullRange,
                                 out.data(), stride, drawn.width(), drawn.height()));
        }
        const std::vector<uint8_t> expected =
                referenceBgra(src, picture.strides, part.width(), part.height(), drawn.width(),
                              drawn.height(), fullRange);
        int worst = 0;
        double total = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            const uint8_t *row = out.data() + size_t(y) * size_t(stride);
            for (int x = 0; x < drawn.width() * 4; ++x) {
                const int diff =
                        std::abs(int(row[x]) -
                                 int(expected[size_t(y) * size_t(drawn.width()) * 4 + size_t(x)]));
                // Differences are taken per byte, so alpha counts as a channel too.
                worst = std::max(worst, diff);
                total += diff;
            }
            for (int x = drawn.width() * 4; x < stride; ++x)
                QCOMPARE(int(row[x]), 0xA5);
        }
        const uint8_t *after = out.data() + size_t(stride) * size_t(drawn.height());
        for (int x = 0; x < stride; ++x)
            QCOMPARE(int(after[x]), 0xA5);
        const double mean = total / (double(drawn.width()) * 4 * drawn.height());
        // The two limits catch different errors: the mean a slight shift over the whole picture,
        // the worst value a few bad pixels that the mean would hide. Small rounding differences
        // between the two ways of calculating pass both.
        QVERIFY2(mean < 1.0 && worst <= 8,
                 qPrintable(QStringLiteral("mean %1 worst %2").arg(mean).arg(worst)));
    }

    // A tile aligned to cache lines (as shared images are) gets the same picture as one that is
    // not, and nothing past its rows.
    void alignedTileMatchesUnaligned_data()
    {
        QTest::addColumn<QSize>("drawn");
        QTest::newRow("whole steps") << QSize(480, 270);
        QTest::newRow("a part step at each row's end") << QSize(477, 269);
    }

    void alignedTileMatchesUnaligned()
    {
        QFETCH(QSize, drawn);
        const Planes cif = wavyPicture(352, 288);
        const uint8_t *src[3] = {cif.at(0), cif.at(1), cif.at(2)};
        // 2048 bytes is a multiple of 64, so once the first row is aligned, every row is.
        const int stride = 512 * 4;
        const size_t bytes = size_t(stride) * size_t(drawn.height() + 1);
        // 64-byte aligned, and the same shifted by four bytes.
        std::vector<uint8_t> storage(bytes + 128, 0xA5);
        // The step is 1 to 64 bytes, never 0: an address with remainder 16 moves by 48, an aligned
        // one by a full 64. The 128 spare bytes leave room for that.
        uint8_t *aligned = storage.data() + (64 - reinterpret_cast<uintptr_t>(storage.data()) % 64);
        // Memory from operator new is aligned for the basic types, so a start four bytes further
        // on can never be a multiple of 64.
        std::vector<uint8_t> shifted(bytes + 4, 0xA5);
        RivoYuvScaler scaler;
        QVERIFY(scaler.scale(src, cif.strides, 352, 288, false, aligned, stride, drawn.width(),
                             drawn.height()));
        QVERIFY(scaler.scale(src, cif.strides, 352, 288, false, shifted.data() + 4, stride,
                             drawn.width(), drawn.height()));
        // The loop runs one row past the picture; for that row drawnBytes is 0, so all of it must
        // still hold the mark.
        for (int y = 0; y <= drawn.height(); ++y) {
            const uint8_t *a = aligned + size_t(y) * size_t(stride);
            const uint8_t *b = shifted.data() + 4 + size_t(y) * size_t(stride);
            // The whole stride is compared, so together with the mark check on the aligned rows
            // this also proves the margins of the shifted tile untouched.
            QVERIFY2(std::equal(a, a + stride, b), qPrintable(QStringLiteral("row %1").arg(y)));
            const int drawnBytes = y < drawn.height() ? drawn.width() * 4 : 0;
            QVERIFY(std::all_of(a + drawnBytes, a + stride, [](uint8_t v) { return v == 0xA5; }));
        }
    }

    // Planes ending where the readable memory ends (or starting where it starts), with rows as
    // long as the picture or longer: the same picture as from ordinary planes, and no load
    // outside them, whether the rows are blended before the column pass, in it, or not at all.
    void readsNothingOutsideItsPlanes_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("drawn");
        QTest::addColumn<int>("padding"); // bytes after each row
        const QSize cif(352, 288);
        // Without padding, a load running past a row's end reaches the next row, and on the last
        // row it reaches the guard page.
        for (const int padding : {0, 40}) {
            const QByteArray rows = padding ? "padded rows" : "rows as long as the picture";
            QTest::newRow("enlarged, " + rows) << cif << QSize(480, 270) << padding;
            QTest::newRow("reduced, " + rows) << cif << QSize(240, 135) << padding;
            QTest::newRow("same size, " + rows) << cif << cif << padding;
            QTest::newRow("odd sizes, " + rows) << QSize(175, 143) << QSize(101, 77) << padding;
        }
    }

    void readsNothingOutsideItsPlanes()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, drawn);
        QFETCH(int, padding);
        const Planes picture = wavyPicture(source.width(), source.height());
        const uint8_t *plain[3] = {picture.at(0), picture.at(1), picture.at(2)};
        const int stride = drawn.width() * 4;
        std::vector<uint8_t> expected(size_t(stride) * size_t(drawn.height()));
        RivoYuvScaler scaler;
        // The expected picture comes from the scaler itself, not from the floating-point
        // reference, so the guarded runs can be required to match it exactly.
        QVERIFY(scaler.scale(plain, picture.strides, source.width(), source.height(), false,
                             expected.data(), stride, drawn.width(), drawn.height()));
        const int sizes[3][2] = {{source.width(), source.height()},
                                 {(source.width() + 1) / 2, (source.height() + 1) / 2},
                                 {(source.width() + 1) / 2, (source.height() + 1) / 2}};
        for (const bool atEnd : {true, false}) {
            // Held by pointer because GuardedPlane can be neither copied nor moved. The vector
            // keeps the mappings alive until the scaled picture has been compared.
            std::vector<std::unique_ptr<GuardedPlane>> planes;
            const uint8_t *src[3];
            int strides[3];
            for (int i = 0; i < 3; ++i) {
                // With no padding this differs from the stride of the ordinary planes, so the
                // result must not depend on the stride either.
                strides[i] = sizes[i][0] + padding;
                planes.push_back(std::make_unique<GuardedPlane>(picture.at(i), picture.strides[i],
                                                                sizes[i][0], sizes[i][1],
                                                                strides[i], atEnd));
                src[i] = planes.back()->data();
                // Null means the guarded pages could not be set up; the test fails here instead of
                // passing a null plane to the scaler.
                QVERIFY(src[i]);
            }
            std::vector<uint8_t> out(expected.size(), 0);
            QVERIFY(scaler.scale(src, strides, source.width(), source.height(), false, out.data(),
                                 stride, drawn.width(), drawn.height()));
            // An exact match, since memory placement and stride must not change a single byte.
            QVERIFY(out == expected);
        }
    }

    void refusesWhatItCannotScale_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("drawn");
        QTest::newRow("reduced 6 times") << QSize(1280, 720) << QSize(213, 120);
        // One pixel is too narrow even though the height is well within range, so each direction
        // has to be acceptable by itself.
        QTest::newRow("one pixel wide") << QSize(352, 288) << QSize(1, 100);
        QTest::newRow("one pixel source") << QSize(1, 1) << QSize(100, 100);
    }

    void refusesWhatItCannotScale()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, drawn);
        const Planes picture = wavyPicture(source.width(), source.height());
        const uint8_t *src[3] = {picture.at(0), picture.at(1), picture.at(2)};
        const int stride = drawn.width() * 4;
        std::vector<uint8_t> out(size_t(stride) * size_t(drawn.height()), 0xA5);
        RivoYuvScaler scaler;
        // A refusal means returning false before anything is written: the mark must still fill the
        // whole buffer, so a caller can draw the picture another way into the same tile.
        QVERIFY(!scaler.scale(src, picture.strides, source.width(), source.height(), false,
                              out.data(), stride, drawn.width(), drawn.height()));
        QVERIFY(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xA5; }));
        // Sizes it can take still work afterwards.
        const Planes cif = wavyPicture(352, 288);
        // The same scaler object is used again on purpose: a refused size must not leave state
        // behind that spoils the next call.
        const uint8_t *cifPlanes[3] = {cif.at(0), cif.at(1), cif.at(2)};
        std::vector<uint8_t> tile(size_t(480) * 4 * 270);
        QVERIFY(scaler.scale(cifPlanes, cif.strides, 352, 288, false, tile.data(), 480 * 4, 480,
                             270));
    }
};

// The scaler works on plain memory, so no display or GUI application is needed.
QTEST_GUILESS_MAIN(TestRivoYuvScaler)
#include "tst_rivoyuvscaler.moc"
