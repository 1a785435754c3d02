// The fisheye and four-eye synthetic pictures: marks where the projection puts them, clips of
// both kinds encoded and decodable, and a four-eye clip's text inside what its strip shows.
#include "platform/mediasynth/MediaSynthLibrary.h"
#include "platform/mediasynth/MediaSynthScene.h"

#include <QtTest>

#include <cmath>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

// An 8-bit planar picture with chroma at half size both ways and rows packed without padding.
// Pictures from decodeFirst fill only the luma plane.
struct Picture
{
    int width = 0, height = 0;
    std::vector<uint8_t> planes[3];
    // Fractions are cut off, so 297.6 reads column 297. The point must lie inside the picture, as
    // nothing checks it.
    uint8_t luma(double x, double y) const
    {
        return planes[0][static_cast<size_t>(y) * width + static_cast<size_t>(x)];
    }
};

// Draws one frame straight from the scene with no encoding, so tests can compare luma values
// exactly. The index is the frame number, which moves the disc.
Picture paint(MediaSynthScene::Kind kind, int width, int height, int index = 0)
{
    Picture p;
    p.width = width;
    p.height = height;
    p.planes[0].resize(size_t(width) * height);
    p.planes[1].resize(size_t(width / 2) * (height / 2));
    p.planes[2].resize(size_t(width / 2) * (height / 2));
    uint8_t *planes[3] = {p.planes[0].data(), p.planes[1].data(), p.planes[2].data()};
    const int strides[3] = {width, width / 2, width / 2};
    MediaSynthScene(kind, width, height).paint(planes, strides, index);
    return p;
}

// Luma of the first picture of a clip, decoded.
Picture decodeFirst(const MediaSynthClip &clip)
{
    // Width stays 0 until a picture has been decoded. That ends the loop, and callers see an empty
    // picture if nothing came out.
    Picture p;
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    avcodec_open2(ctx, codec, nullptr);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    for (int i = 0; i < clip.frameCount() && p.width == 0; ++i) {
        const QByteArray &data = clip.frame(i).data;
        // Allocates the zeroed padding FFmpeg's decoders need past the end of the data, which the
        // byte array itself does not promise.
        av_new_packet(packet, data.size());
        memcpy(packet->data, data.constData(), size_t(data.size()));
        avcodec_send_packet(ctx, packet);
        av_packet_unref(packet);
        // The null packet starts draining, so the decoder hands out the first picture at once
        // instead of holding it back for reordering.
        if (i == 0)
            avcodec_send_packet(ctx, nullptr);
        if (avcodec_receive_frame(ctx, frame) == 0) {
            p.width = frame->width;
            p.height = frame->height;
            // Copied row by row because linesize may be larger than the width, while Picture
            // expects packed rows.
            p.planes[0].resize(size_t(p.width) * p.height);
            for (int y = 0; y < p.height; ++y)
                memcpy(p.planes[0].data() + size_t(y) * p.width,
                       frame->data[0] + y * frame->linesize[0], size_t(p.width));
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    return p;
}

// Here a is the angle from the lens axis, with 90 degrees on the rim of the circle, and b the
// direction around the centre. At 1280x720 the radius is 360, so a = 45 and b = 0 give r = 180 and
// the point (820, 360). Rows grow downwards, so b = 90 lies below the centre.
QPointF fisheyePixel(const MediaSynthScene::Mark &m, int width, int height)
{
    const double radius = std::min(width, height) / 2.0;
    const double r = radius * m.a / 90.0;
    return QPointF(width / 2.0 + r * std::cos(m.b * M_PI / 180),
                   height / 2.0 + r * std::sin(m.b * M_PI / 180));
}

} // namespace

class TestMediaSynthScene : public QObject
{
    Q_OBJECT

private slots:
    // The two shapes make the circle depend once on the height (radius 360) and once on the width
    // (radius 240).
    void fisheyeMarksSitAtTheirLensAngles_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("main") << 1280 << 720;
        QTest::newRow("portrait") << 480 << 640;
    }
    void fisheyeMarksSitAtTheirLensAngles()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const Picture p = paint(MediaSynthScene::Kind::Fisheye, width, height);
        const double radius = std::min(width, height) / 2.0;
        // The mark's size is an angle, scaled to pixels just as fisheyePixel scales a.
        const double markPixels = radius * MediaSynthScene::kMarkRadiusDegrees / 90.0;
        for (const MediaSynthScene::Mark &m :
             MediaSynthScene::marks(MediaSynthScene::Kind::Fisheye)) {
            const QPointF c = fisheyePixel(m, width, height);
            QCOMPARE(p.luma(c.x(), c.y()), MediaSynthScene::kMarkLuma);
            // Just beyond the mark's radius, away from the centre: background.
            const double off = markPixels + 2.5;
            // A unit vector pointing outwards from the centre, so the probe leaves the mark along
            // its own radius.
            const double tx = std::cos(m.b * M_PI / 180), ty = std::sin(m.b * M_PI / 180);
            QVERIFY(p.luma(c.x() + tx * off, c.y() + ty * off) < 180);
        }
        // Outside the circle the picture is black.
        QCOMPARE(p.luma(1, 1), uint8_t(16));
        QCOMPARE(p.luma(width - 2, height - 2), uint8_t(16));
        // The moving disc never covers a mark: every frame of a 10 s clip keeps them.
        for (int index : {0, 30, 60, 90, 119}) {
            const Picture q = paint(MediaSynthScene::Kind::Fisheye, width, height, index);
            for (const MediaSynthScene::Mark &m :
                 MediaSynthScene::marks(MediaSynthScene::Kind::Fisheye)) {
                const QPointF c = fisheyePixel(m, width, height);
                QCOMPARE(q.luma(c.x(), c.y()), MediaSynthScene::kMarkLuma);
            }
        }
    }

    void fourEyeMarksSitInTheirSensors()
    {
        // The height follows from the width at 16:3, so 1280 gives 240 here and 352 gives 66 in
        // the encoded clip.
        const int width = 1280, height = MediaSynthScene::fourEyeHeight(width);
        QCOMPARE(height, 240);
        const Picture p = paint(MediaSynthScene::Kind::FourEye, width, height);
        const int sensorW = width / 4;
        int seen = 0;
        for (const MediaSynthScene::Mark &m :
             MediaSynthScene::marks(MediaSynthScene::Kind::FourEye)) {
            // Row 0 is 30 degrees up and the bottom edge 30 degrees down; b = 0 falls on row 120.
            const double y = (30.0 - m.b) / 60.0 * height;
            for (int k = 0; k < 4; ++k) {
                // Sensor k covers 100 degrees from 90k - 5, so neighbours share 10 degrees. The
                // mark at 88 gives 0.93 in sensor 0 and 0.03 in sensor 1, which are columns 297
                // and 329.
                const double local = (m.a - (90.0 * k - 5.0)) / 100.0;
                // Leaves out marks beyond a sensor or within 2 percent of its edge, where they
                // could be cut.
                if (local < 0.02 || local > 0.98)
                    continue;
                QCOMPARE(p.luma(k * sensorW + local * sensorW, y), MediaSynthScene::kMarkLuma);
                ++seen;
            }
        }
        // Four marks once each, the seam mark (88 degrees) in sensors 0 and 1.
        QCOMPARE(seen, 6);
    }

    void lensClipsAreEncodedApart()
    {
        MediaSynthLibrary &library = MediaSynthLibrary::instance();
        // Two seconds keep the encoding short. The library is shared by the whole process, so the
        // length is put back to 10 at the end.
        library.setClipSeconds(2);
        const auto flat = library.clip(QStringLiteral("Hall"), 3);
        const auto fisheye = library.clip(QStringLiteral("Hall"), 3, MediaSynthClip::Lens::Fisheye);
        const auto fourEye = library.clip(QStringLiteral("Hall"), 3, MediaSynthClip::Lens::FourEye);
        QVERIFY(flat && fisheye && fourEye);
        // These compare pointers: each lens has a clip object of its own, while the same request
        // again, below, returns the very same one.
        QVERIFY(flat != fisheye && fisheye != fourEye);
        QCOMPARE(fisheye, library.clip(QStringLiteral("Hall"), 3, MediaSynthClip::Lens::Fisheye));
        QCOMPARE(QSize(fisheye->params().width, fisheye->params().height), QSize(352, 288));
        QCOMPARE(QSize(fourEye->params().width, fourEye->params().height), QSize(352, 66));
        QVERIFY(fisheye->frame(0).key);

        // H.264 loses some detail, so a mark only has to be clearly bright here, not equal to
        // kMarkLuma.
        const Picture decoded = decodeFirst(*fisheye);
        QCOMPARE(decoded.width, 352);
        for (const MediaSynthScene::Mark &m :
             MediaSynthScene::marks(MediaSynthScene::Kind::Fisheye)) {
            const QPointF c = fisheyePixel(m, 352, 288);
            QVERIFY2(decoded.luma(c.x(), c.y()) > 170,
                     qPrintable(QString("mark %1/%2: %3")
                                        .arg(m.a)
                                        .arg(m.b)
                                        .arg(decoded.luma(c.x(), c.y()))));
        }
        library.setClipSeconds(10);
    }

    // The strip of a four-eye camera leaves out each sensor's overlap with its neighbours (5 of
    // its 100 degrees on either side): the caption and the clock start past the first sensor's,
    // so neither is cut. Found where two clips of different captions differ.
    void fourEyeTextStartsPastTheOverlap()
    {
        MediaSynthLibrary &library = MediaSynthLibrary::instance();
        library.setClipSeconds(2);
        const auto hall = library.clip(QStringLiteral("Hall"), 1, MediaSynthClip::Lens::FourEye);
        const auto gate = library.clip(QStringLiteral("Gate 12"), 1, MediaSynthClip::Lens::FourEye);
        library.setClipSeconds(10);
        QVERIFY(hall && gate);
        const Picture a = decodeFirst(*hall);
        const Picture b = decodeFirst(*gate);
        QCOMPARE(a.width, 1280);
        QCOMPARE(b.height, a.height);
        // For 1280 columns a sensor is 320 wide and the overlap 320 * 5 / 100 = 16.
        const int overlap = a.width / 4 * 5 / 100;
        // Starts at the full width, so if no pixel differs the check against a.width / 8 fails
        // rather than passing by chance.
        int first = a.width;
        // Searches only the top quarter of the first sensor. The difference of more than 60 keeps
        // small coding differences from counting as text.
        for (int y = 0; y < a.height / 4; ++y)
            for (int x = 0; x < a.width / 4; ++x)
                if (std::abs(int(a.luma(x, y)) - int(b.luma(x, y))) > 60)
                    first = std::min(first, x);
        QVERIFY2(first < a.width / 8, "no caption found");
        QVERIFY2(first >= overlap, qPrintable(QStringLiteral("caption from column %1").arg(first)));
    }
};

QTEST_GUILESS_MAIN(TestMediaSynthScene)
#include "tst_mediasynthscene.moc"
