// The fisheye and four-eye correction on generated pictures with marks at known directions:
// every mount and show mode must put the marks where the projection says.
#include "platform/mediasynth/MediaSynthScene.h"
#include "platform/player/RivoFisheyeCorrector.h"

#include <QtTest>

#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

// Angles are kept in degrees throughout: marks, pans, tilts and fields of view. Multiplying by
// kDegree gives the radians a sine, cosine or tangent needs, and dividing by it turns the result
// of atan2 or asin back into degrees.
constexpr double kHalfTurn = 3.14159265358979323846;
constexpr double kDegree = kHalfTurn / 180.0;

using Corrector = RivoFisheyeCorrector;
using FramePtr = RivoRemapTable::FramePtr;

// A direction in the lens's own frame: z runs out along the optical axis, x to the right in the
// source picture and y down in it. A positive y therefore means below the axis for a wall lens.
struct Vec
{
    double x, y, z;
};
Vec operator*(double s, const Vec &v)
{
    return {s * v.x, s * v.y, s * v.z};
}
double dot(const Vec &a, const Vec &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the arguments matters: swapping them turns the result round, which would mirror the
// right and down axes worked out in expectedPoint().
Vec cross(const Vec &a, const Vec &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The vector must not have length zero. The one caller passes the cross product of a view's axis
// and its up vector, so a view must not look straight along up; the tilts used in these tests stay
// well clear of that.
Vec normalized(const Vec &v)
{
    return (1.0 / std::sqrt(dot(v, v))) * v;
}
// A unit vector theta degrees off the optical axis, turned by phi around it from x towards y. The
// mark (60, 0) becomes about (0.866, 0, 0.5).
Vec lensDirection(double theta, double phi)
{
    return {std::sin(theta * kDegree) * std::cos(phi * kDegree),
            std::sin(theta * kDegree) * std::sin(phi * kDegree), std::cos(theta * kDegree)};
}

// Returns null when no picture memory can be had. The caller owns the frame.
FramePtr paintedFrame(MediaSynthScene::Kind kind, int width, int height)
{
    FramePtr frame(av_frame_alloc());
    // Format and size have to be set before av_frame_get_buffer(), which works out the planes and
    // line sizes from them.
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    MediaSynthScene(kind, width, height).paint(frame->data, frame->linesize, 0);
    return frame;
}

// The generated picture of a kind and size, painted once per run (a new reference each call).
FramePtr sceneFrame(MediaSynthScene::Kind kind, int width, int height)
{
    // The cache lives until the process ends and has no lock; it relies on the test functions
    // running one after another on one thread.
    static QHash<QString, std::shared_ptr<AVFrame>> painted;
    // Kind and size together make the key: kind number 1 at 640 x 360 gives "1/640x360".
    const QString key = QStringLiteral("%1/%2x%3").arg(int(kind)).arg(width).arg(height);
    if (!painted.contains(key)) {
        FramePtr frame = paintedFrame(kind, width, height);
        if (!frame)
            return nullptr;
        // release() hands the frame over to the shared pointer, which needs the same deleter
        // because an AVFrame must be freed with its own function, not with delete.
        painted.insert(key,
                       std::shared_ptr<AVFrame>(frame.release(), RivoRemapTable::FrameDeleter()));
    }
    // A clone is a new AVFrame on the same pixel buffers, so handing one out is cheap. For the
    // same reason a test must not paint into the frame it gets, or later tests would see the
    // change.
    return FramePtr(av_frame_clone(painted.value(key).get()));
}

// Centroid of the bright pixels within `radius` of (x, y); the pixel count in *count.
QPointF brightCentroid(const AVFrame &frame, double x, double y, int radius, int *count)
{
    // Looks at a square window, clipped to the picture, and averages the positions of the luma
    // samples that reach the threshold. A second mark inside the window would pull the average
    // away, so the radius has to stay small next to the distance between marks.
    double sx = 0, sy = 0;
    int n = 0;
    for (int j = std::max(0, int(y) - radius); j < std::min(frame.height, int(y) + radius); ++j) {
        for (int i = std::max(0, int(x) - radius); i < std::min(frame.width, int(x) + radius);
             ++i) {
            if (frame.data[0][j * frame.linesize[0] + i] >= 180) {
                // Half a pixel is added because positions are measured from the picture's edge and
                // a sample lies in the middle of its pixel: bright columns 100 and 101 give 101.0,
                // the line between them.
                sx += i + 0.5;
                sy += j + 0.5;
                ++n;
            }
        }
    }
    *count = n;
    // Without a bright pixel the result is (-1, -1), which is also what a caller would measure a
    // distance from, so the count has to be looked at first.
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

// Where a lens direction should appear in a cell of the corrected picture, worked out from the
// documented projections (independently of the corrector's code). False when it does not show.
bool expectedPoint(const Corrector::State &s, const Corrector::Cell &cell, int srcW, int srcH,
                   const Vec &d, QPointF *out)
{
    // The lens's image circle touches the shorter sides of the source and its rim is 90 degrees
    // off the axis. At 1280 x 720 the radius is 360, which makes 4 pixels per degree.
    const double radius = std::min(srcW, srcH) / 2.0;
    // atan2 of the sideways part and z stays accurate close to the axis, where an arc cosine loses
    // digits.
    const double theta = std::atan2(std::hypot(d.x, d.y), d.z) / kDegree;
    double phi = std::atan2(d.y, d.x) / kDegree;
    // Brings the angle from -180..180 into 0..360, which the ring cells need: -90 becomes 630 and
    // then 270.
    phi = std::fmod(phi + 720.0, 360.0);
    switch (cell.kind) {
    case Corrector::CircleCell: {
        // The circle's bounding square is scaled into the largest square that fits the cell,
        // centred. The mark (60, 0) sits at (880, 360) in a 1280 x 720 source; in a 640 x 360 cell
        // the side is 360, so it lands at 140 + (880 - 280) * 360 / 720 = 440 across and 180 down.
        const double side = std::min(cell.w, cell.h);
        const double lx = srcW / 2.0 + radius * theta / 90.0 * std::cos(phi * kDegree);
        const double ly = srcH / 2.0 + radius * theta / 90.0 * std::sin(phi * kDegree);
        *out = QPointF(
                cell.x + (cell.w - side) / 2 + (lx - (srcW / 2.0 - radius)) * side / (2 * radius),
                cell.y + (cell.h - side) / 2 + (ly - (srcH / 2.0 - radius)) * side / (2 * radius));
        return true;
    }
    case Corrector::RingCell: {
        // A desktop lens looks up, so going round the room runs the other way in its picture and
        // the angle is mirrored: 90 becomes 270. The outer fmod brings 360 back to 0.
        double az = s.mount == Corrector::Desktop ? std::fmod(360.0 - phi, 360.0) : phi;
        // The strip shows the ring from 20 to 90 degrees off the axis, with the room's upper side
        // on top. For a ceiling lens the horizon (90) is the top row, for a desktop lens it is the
        // bottom row: theta 60 lies at 30/70 = 0.43 of the height on the ceiling and at 40/70 =
        // 0.57 on a desktop.
        const double v =
                s.mount == Corrector::Desktop ? (theta - 20.0) / 70.0 : (90.0 - theta) / 70.0;
        double span = 360.0;
        // Indexes 1 and 2 are the two halves of the double strip, each 180 degrees over the full
        // cell width; other indexes hold the whole turn. An azimuth of 250 shows just in half 2,
        // at 70/180 of its width.
        if (cell.index == 1 || cell.index == 2) {
            span = 180.0;
            if ((az >= 180.0) != (cell.index == 2))
                return false;
            if (cell.index == 2)
                az -= 180.0;
        }
        *out = QPointF(cell.x + az / span * cell.w, cell.y + v * cell.h);
        // The point has been written even when the answer is false, so a caller must not use it
        // without looking at the result.
        return v >= 0 && v <= 1;
    }
    case Corrector::WallPanoramaCell: {
        const double lambda = std::atan2(d.x, d.z) / kDegree;
        // The sign is turned because y points down while beta counts upwards. asin needs a unit
        // vector. Straight ahead gives the middle of the cell; the mark (60, 0) gives lambda 60
        // and beta 0, that is 150/180 of the width at half height.
        const double beta = std::asin(-d.y) / kDegree;
        *out = QPointF(cell.x + (lambda + 90.0) / 180.0 * cell.w,
                       cell.y + (45.0 - beta) / 90.0 * cell.h);
        return std::fabs(lambda) < 90 && std::fabs(beta) < 45;
    }
    case Corrector::ViewCell: {
        const int i = cell.index;
        Vec f, up;
        if (s.mount == Corrector::Wall) {
            // On a wall, pan is the angle to the right of the optical axis and tilt the angle
            // above it. A positive tilt gives a negative y, which is up in the lens's frame.
            const double l = s.pan[i] * kDegree, b = s.tilt[i] * kDegree;
            f = {std::cos(b) * std::sin(l), -std::sin(b), std::cos(b) * std::cos(l)};
            up = {0, -1, 0};
        } else {
            // Here pan goes round the optical axis and tilt is measured from the horizon, so pan 0
            // with tilt 30 looks 60 degrees off the axis, straight at the mark (60, 0).
            f = lensDirection(90.0 - s.tilt[i], s.pan[i]);
            // Up in the room is against the optical axis for a ceiling lens, which looks down, and
            // along it for a desktop lens.
            up = {0, 0, s.mount == Corrector::Ceiling ? -1.0 : 1.0};
        }
        // For a wall view straight ahead, f = (0, 0, 1) and up = (0, -1, 0) give right = (1, 0, 0)
        // and down = (0, 1, 0), matching the picture. The cross product is shorter than 1 when the
        // view is tilted, hence the scaling; down needs none, since f and right are unit vectors
        // at right angles.
        const Vec right = normalized(cross(f, up));
        const Vec down = cross(f, right);
        // Directions more than about 84 degrees off the view's axis are given up. Near 90 the
        // division below would throw the point towards infinity, and behind the view it would
        // mirror it into the picture.
        if (dot(d, f) <= 0.1)
            return false;
        // Zoom divides the field of view across the cell's width, 90 degrees at zoom 1. A 640
        // pixel cell has a focal length of 320 at zoom 1 and of 320 / tan(30) = 554 at zoom 1.5,
        // used for both axes.
        const double focal = cell.w / 2.0 / std::tan(90.0 / s.zoom[i] / 2 * kDegree);
        *out = QPointF(cell.x + cell.w / 2.0 + dot(d, right) / dot(d, f) * focal,
                       cell.y + cell.h / 2.0 + dot(d, down) / dot(d, f) * focal);
        return true;
    }
    default:
        return false;
    }
}

// Checks every fisheye mark that lands well inside a cell; returns how many were checked.
int checkMarks(const Corrector::State &state, const AVFrame &out, int srcW, int srcH)
{
    // The cells come from the corrector's own layout, so this checks what is drawn inside them;
    // their overall size is compared separately by the caller. A mark seen in several cells is
    // checked and counted in each.
    const Corrector::Layout layout = Corrector::layoutFor(state, srcW, srcH);
    int checked = 0;
    for (const MediaSynthScene::Mark &m : MediaSynthScene::marks(MediaSynthScene::Kind::Fisheye)) {
        const Vec d = lensDirection(m.a, m.b);
        for (const Corrector::Cell &cell : layout.cells) {
            QPointF e;
            // The margin is wider than the search radius of 16 used below, so the search window
            // cannot reach into a neighbouring cell and pick up a mark there.
            const int margin = 24;
            if (!expectedPoint(state, cell, srcW, srcH, d, &e) || e.x() < cell.x + margin ||
                e.y() < cell.y + margin || e.x() > cell.x + cell.w - margin ||
                e.y() > cell.y + cell.h - margin)
                continue;
            int count = 0;
            const QPointF c = brightCentroid(out, e.x(), e.y(), 16, &count);
            if (count < 10) {
                qWarning("mark (%g, %g) not found near (%g, %g) in cell %d", m.a, m.b, e.x(), e.y(),
                         cell.index);
                // -1 fails the caller's test for a minimum count, and the warning printed before
                // it says which mark was wrong.
                return -1;
            }
            // The tolerance of 1.5 pixels leaves room for sampling and rounding, but not for a
            // wrong angle: in the 1280 x 720 circle a single degree is already 4 pixels.
            if (std::hypot(c.x() - e.x(), c.y() - e.y()) > 1.5) {
                qWarning("mark (%g, %g) at (%g, %g), expected (%g, %g)", m.a, m.b, c.x(), c.y(),
                         e.x(), e.y());
                return -1;
            }
            ++checked;
        }
    }
    return checked;
}

// Builds a block that setParameters() accepts for the given mount, if the mode suits that mount.
// Fields not set here are zero.
ST_FisheyeRectifyParam block(int mount, int mode)
{
    ST_FisheyeRectifyParam b {};
    b.nMountType = mount;
    b.nShowMode = mode;
    for (int i = 0; i < RIVO_FISHEYE_VIEWS; ++i) {
        // Neighbouring views get different values, so that views mixed up with each other show. A
        // wall gets pans -45, -15, 15, 45 with tilts 0, -10, -20; the other mounts get pans 37,
        // 77, 117 and so on with tilts 25 to 40. Zoom goes through 1, 1.25 and 1.5.
        b.fPan[i] = mount == Corrector::Wall ? -45.0f + 30.0f * (i % 4) : 37.0f + 40.0f * i;
        b.fTilt[i] = mount == Corrector::Wall ? -10.0f * (i % 3) : 25.0f + 5.0f * (i % 4);
        b.fZoom[i] = 1.0f + 0.25f * (i % 3);
    }
    return b;
}

} // namespace

// Runs the corrector on painted scenes and compares where the marks come out with positions worked
// out separately. The picture tests share one path: sceneFrame() gives the source, a setter
// chooses the state, correct() returns the picture and brightCentroid() measures it. The parameter
// tests compare whole blocks byte for byte around a call, which also shows that a refused call
// changed nothing. Each test makes its own corrector; the cached source pictures are what they
// share.
class TestRivoFisheye : public QObject
{
    Q_OBJECT

private slots:
    void marksLandWhereTheProjectionSays_data()
    {
        QTest::addColumn<int>("mount");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("outWidth");
        QTest::addColumn<int>("outHeight");
        using C = Corrector;
        // The strip keeps degrees square: 70 of them high against 360 wide is 1280 * 70 / 360 =
        // 248.9, cut to 248.
        QTest::newRow("ceiling panorama")
                << int(C::Ceiling) << int(C::Panorama360) << 1280 << 720 << 1280 << 248;
        QTest::newRow("desktop panorama")
                << int(C::Desktop) << int(C::Panorama360) << 1280 << 720 << 1280 << 248;
        // Each strip covers half a turn over the same width and is therefore twice as high as the
        // single one: 2 * 496 = 992.
        QTest::newRow("ceiling double")
                << int(C::Ceiling) << int(C::DoublePanorama) << 1280 << 720 << 1280 << 992;
        QTest::newRow("desktop double")
                << int(C::Desktop) << int(C::DoublePanorama) << 1280 << 720 << 1280 << 992;
        // 180 by 90 degrees, so the height is half the width.
        QTest::newRow("wall panorama")
                << int(C::Wall) << int(C::WallPanorama) << 1280 << 720 << 1280 << 640;
        // The modes with views keep the size of the source, whatever the number of cells.
        QTest::newRow("ceiling one view")
                << int(C::Ceiling) << int(C::OneView) << 1280 << 720 << 1280 << 720;
        QTest::newRow("desktop one view")
                << int(C::Desktop) << int(C::OneView) << 1280 << 720 << 1280 << 720;
        QTest::newRow("wall one view")
                << int(C::Wall) << int(C::OneView) << 1280 << 720 << 1280 << 720;
        QTest::newRow("ceiling four views")
                << int(C::Ceiling) << int(C::FourViews) << 1280 << 720 << 1280 << 720;
        QTest::newRow("desktop four views")
                << int(C::Desktop) << int(C::FourViews) << 1280 << 720 << 1280 << 720;
        QTest::newRow("wall four views")
                << int(C::Wall) << int(C::FourViews) << 1280 << 720 << 1280 << 720;
        QTest::newRow("ceiling circle+3")
                << int(C::Ceiling) << int(C::CircleThreeViews) << 1280 << 720 << 1280 << 720;
        QTest::newRow("wall circle+3")
                << int(C::Wall) << int(C::CircleThreeViews) << 1280 << 720 << 1280 << 720;
        QTest::newRow("ceiling 180 is the double strip")
                << int(C::Ceiling) << int(C::Panorama180) << 1280 << 720 << 1280 << 992;
        QTest::newRow("ceiling 360 and one view")
                << int(C::Ceiling) << int(C::Panorama360OneView) << 1280 << 720 << 1280 << 720;
        QTest::newRow("ceiling 360 and three views")
                << int(C::Ceiling) << int(C::Panorama360ThreeViews) << 1280 << 720 << 1280 << 720;
        QTest::newRow("desktop 360 and eight views")
                << int(C::Desktop) << int(C::Panorama360EightViews) << 1280 << 720 << 1280 << 720;
        QTest::newRow("ceiling circle and eight views")
                << int(C::Ceiling) << int(C::CircleEightViews) << 1280 << 720 << 1280 << 720;
        QTest::newRow("wall two views")
                << int(C::Wall) << int(C::TwoViews) << 1280 << 720 << 1280 << 720;
        QTest::newRow("sub stream panorama")
                << int(C::Ceiling) << int(C::Panorama360) << 640 << 360 << 640 << 124;
        // With a square source the image circle touches all four sides, so no black bars are left
        // beside it.
        QTest::newRow("square source views")
                << int(C::Ceiling) << int(C::FourViews) << 800 << 800 << 800 << 800;
    }
    void marksLandWhereTheProjectionSays()
    {
        QFETCH(int, mount);
        QFETCH(int, mode);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, outWidth);
        QFETCH(int, outHeight);
        const FramePtr source = sceneFrame(MediaSynthScene::Kind::Fisheye, width, height);
        QVERIFY(source);
        Corrector corrector(RIVO_OPEN_FISHEYE);
        ST_FisheyeRectifyParam b = block(mount, mode);
        // Views that look at marks: view 0 straight at the mark (60, 0) where it exists.
        if (mount != Corrector::Wall) {
            b.fPan[0] = 0;
            b.fTilt[0] = 30;
        }
        QCOMPARE(corrector.setParameters(b), RIVO_OK);
        const FramePtr out = corrector.correct(*source, 0);
        QVERIFY(out);
        QCOMPARE(out->width, outWidth);
        QCOMPARE(out->height, outHeight);
        int w = 0, h = 0;
        corrector.outputSize(&w, &h);
        QCOMPARE(QSize(w, h), QSize(outWidth, outHeight));
        // The state is read back from the corrector, so the expected positions follow what it
        // really uses and not just what was asked for.
        const int checked = checkMarks(corrector.state(), *out, width, height);
        // Without a minimum, a layout with no cells or with no mark inside them would pass
        // unchecked.
        QVERIFY2(checked >= 2, qPrintable(QString("%1 marks checked").arg(checked)));
        // Applying the kept table again gives the same picture.
        const FramePtr again = corrector.correct(*source, 40000);
        // Samples every 37th row to keep it quick, and compares just the visible width, since the
        // padding at the end of a row holds no picture.
        for (int y = 0; y < out->height; y += 37)
            QVERIFY(std::memcmp(out->data[0] + y * out->linesize[0],
                                again->data[0] + y * again->linesize[0], out->width) == 0);
    }

    void circleModeAndOrdinaryPortsPassThrough()
    {
        const FramePtr source = sceneFrame(MediaSynthScene::Kind::Fisheye, 640, 360);
        Corrector fisheye(RIVO_OPEN_FISHEYE); // circle by default
        FramePtr out = fisheye.correct(*source, 0);
        // The same data pointer means the picture was handed on by reference, neither redrawn nor
        // copied.
        QCOMPARE(out->data[0], source->data[0]);
        Corrector normal(RIVO_OPEN_NORMAL);
        // An ordinary port accepts the block although it does not apply it, so setting parameters
        // there is no error.
        QCOMPARE(normal.setParameters(block(Corrector::Ceiling, Corrector::Panorama360)), RIVO_OK);
        out = normal.correct(*source, 0);
        QCOMPARE(out->data[0], source->data[0]);
        // A format the table cannot sample, and a picture too small to correct, come through.
        QCOMPARE(fisheye.setShowMode(Corrector::Panorama360, false), RIVO_OK);
        FramePtr rgb(av_frame_alloc());
        rgb->format = AV_PIX_FMT_RGB24;
        rgb->width = 64;
        rgb->height = 64;
        QVERIFY(av_frame_get_buffer(rgb.get(), 0) >= 0);
        out = fisheye.correct(*rgb, 0);
        QVERIFY(out);
        QCOMPARE(out->width, 64);
        const FramePtr tiny = sceneFrame(MediaSynthScene::Kind::Fisheye, 8, 8);
        out = fisheye.correct(*tiny, 0);
        QVERIFY(out);
        QCOMPARE(out->width, 8);
        // A picture whose corrected form would be too large for a table comes through too.
        QCOMPARE(fisheye.setShowMode(Corrector::DoublePanorama, false), RIVO_OK);
        // Two strips 4000 pixels wide would need about 3100 rows. The picture is left unpainted
        // because just its pointer is compared.
        FramePtr huge(av_frame_alloc());
        huge->format = AV_PIX_FMT_YUV420P;
        huge->width = 4000;
        huge->height = 3000;
        QVERIFY(av_frame_get_buffer(huge.get(), 0) >= 0);
        out = fisheye.correct(*huge, 0);
        QVERIFY(out);
        QCOMPARE(out->data[0], huge->data[0]);
    }

    void setThenGetGivesBackTheBlock_data()
    {
        QTest::addColumn<int>("mount");
        QTest::addColumn<int>("mode");
        QTest::newRow("ceiling four views") << int(Corrector::Ceiling) << int(Corrector::FourViews);
        QTest::newRow("desktop panorama") << int(Corrector::Desktop) << int(Corrector::Panorama360);
        QTest::newRow("wall panorama") << int(Corrector::Wall) << int(Corrector::WallPanorama);
        QTest::newRow("wall circle") << int(Corrector::Wall) << int(Corrector::Circle);
    }
    void setThenGetGivesBackTheBlock()
    {
        QFETCH(int, mount);
        QFETCH(int, mode);
        Corrector corrector(RIVO_OPEN_FISHEYE);
        const ST_FisheyeRectifyParam in = block(mount, mode);
        QCOMPARE(corrector.setParameters(in), RIVO_OK);
        const ST_FisheyeRectifyParam out = corrector.parameters();
        // A comparison of bytes asks for exact values: nothing may be rounded or wrapped, and the
        // views that the mode does not show must come back as well.
        QVERIFY(std::memcmp(&in, &out, sizeof in) == 0);
    }

    void showModesAndMountsByTheirSetters()
    {
        Corrector corrector(RIVO_OPEN_FISHEYE);
        const ST_FisheyeRectifyParam initial = corrector.parameters();
        QCOMPARE(initial.nMountType, int(Corrector::Ceiling));
        QCOMPARE(initial.nShowMode, int(Corrector::Circle));
        // The block a new corrector reports has to be one it would accept, so that a caller can
        // read it, change one field and set it again.
        QVERIFY(Corrector::validBlock(initial));
        QCOMPARE(corrector.setShowMode(Corrector::DoublePanorama, false), RIVO_OK);
        // The second argument says that the mode is meant for a wall mount. While the mount is the
        // ceiling it is just remembered, so the reported mode stays DoublePanorama until the mount
        // changes.
        QCOMPARE(corrector.setShowMode(Corrector::WallPanorama, true), RIVO_OK);
        QCOMPARE(corrector.parameters().nShowMode, int(Corrector::DoublePanorama));
        QCOMPARE(corrector.setMountType(Corrector::Wall), RIVO_OK);
        QCOMPARE(corrector.parameters().nShowMode, int(Corrector::WallPanorama));
        QVERIFY(Corrector::validBlock(corrector.parameters())); // views fit the wall now
        // Ceiling and desktop share one remembered mode, and the wall has its own. Going back from
        // the wall therefore brings DoublePanorama up again.
        QCOMPARE(corrector.setMountType(Corrector::Desktop), RIVO_OK);
        QCOMPARE(corrector.parameters().nShowMode, int(Corrector::DoublePanorama));
        // Refused: each leaves everything as it was.
        const ST_FisheyeRectifyParam before = corrector.parameters();
        QCOMPARE(corrector.setMountType(3), RIVO_ERR_PARAM);
        QCOMPARE(corrector.setMountType(-1), RIVO_ERR_PARAM);
        // The 360-degree modes need a lens looking down or up; numbers past the tool's are none.
        QCOMPARE(corrector.setShowMode(Corrector::Panorama360ThreeViews, true), RIVO_ERR_PARAM);
        QCOMPARE(corrector.setShowMode(Corrector::Panorama360, true), RIVO_ERR_PARAM);
        QCOMPARE(corrector.setShowMode(12, false), RIVO_ERR_PARAM);
        // The 180-degree panorama is one for every mount: two strips, or the wall's panorama.
        QCOMPARE(corrector.setShowMode(Corrector::Panorama180, false), RIVO_OK);
        QCOMPARE(corrector.setShowMode(Corrector::Panorama180, true), RIVO_OK);
        QCOMPARE(corrector.setFourEyeMode(6), RIVO_ERR_PARAM);
        const ST_FisheyeRectifyParam after = corrector.parameters();
        // The block is unchanged although the two Panorama180 calls were accepted: for this
        // desktop mount the mode is reported as DoublePanorama, which was already set.
        QVERIFY(std::memcmp(&before, &after, sizeof before) == 0);
    }

    void malformedBlockIsRefused_data()
    {
        QTest::addColumn<int>("field");
        // One double column serves whole numbers and fractions alike. NaN and infinity are used
        // with the float fields alone, as converting them to int is undefined.
        QTest::addColumn<double>("value");
        // field: 0 mount, 1 show mode, 2 pan, 3 tilt, 4 zoom (view 5), 5 show mode on a wall
        QTest::newRow("mount 3") << 0 << 3.0;
        QTest::newRow("mount -1") << 0 << -1.0;
        QTest::newRow("show mode 12") << 1 << 12.0;
        QTest::newRow("show mode -1") << 1 << -1.0;
        QTest::newRow("360 panorama on a wall") << 5 << double(Corrector::Panorama360);
        // NaN compares false with everything, so a check of the form "below the minimum or above
        // the maximum" would let it through.
        QTest::newRow("pan NaN") << 2 << double(NAN);
        QTest::newRow("pan 400") << 2 << 400.0;
        QTest::newRow("tilt below the horizon") << 3 << -5.0;
        QTest::newRow("tilt infinite") << 3 << double(INFINITY);
        // Zoom divides the field of view, so zero has to be refused before any table is worked out
        // from it.
        QTest::newRow("zoom 0 (zeroed block)") << 4 << 0.0;
        QTest::newRow("zoom 9") << 4 << 9.0;
        QTest::newRow("zoom NaN") << 4 << double(NAN);
    }
    void malformedBlockIsRefused()
    {
        QFETCH(int, field);
        QFETCH(double, value);
        Corrector corrector(RIVO_OPEN_FISHEYE);
        // A known good block is set first, so that "unchanged" can be told apart from "reset to
        // the defaults".
        QCOMPARE(corrector.setParameters(block(Corrector::Ceiling, Corrector::OneView)), RIVO_OK);
        const ST_FisheyeRectifyParam before = corrector.parameters();
        ST_FisheyeRectifyParam bad = before;
        switch (field) {
        case 0:
            bad.nMountType = int(value);
            break;
        case 1:
            bad.nShowMode = int(value);
            break;
        case 2:
            // View 5 is not shown in the one-view mode set above; its values must be checked all
            // the same, since a later change of mode could show it.
            bad.fPan[5] = float(value);
            break;
        case 3:
            bad.fTilt[5] = float(value);
            break;
        case 5:
            bad.nMountType = int(Corrector::Wall);
            bad.nShowMode = int(value);
            break;
        default:
            bad.fZoom[5] = float(value);
            break;
        }
        QCOMPARE(corrector.setParameters(bad), RIVO_ERR_PARAM);
        const ST_FisheyeRectifyParam after = corrector.parameters();
        QVERIFY(std::memcmp(&before, &after, sizeof before) == 0);
    }

    void mouseTurnsTheViewUnderThePointer_data()
    {
        QTest::addColumn<int>("mount");
        QTest::newRow("ceiling") << int(Corrector::Ceiling);
        QTest::newRow("desktop") << int(Corrector::Desktop);
        QTest::newRow("wall") << int(Corrector::Wall);
    }
    void mouseTurnsTheViewUnderThePointer()
    {
        QFETCH(int, mount);
        const FramePtr source = sceneFrame(MediaSynthScene::Kind::Fisheye, 1280, 720);
        Corrector corrector(RIVO_OPEN_FISHEYE);
        ST_FisheyeRectifyParam b = block(mount, Corrector::FourViews);
        // View 3 (bottom right) looks straight at the mark (60, 0).
        b.fPan[3] = mount == Corrector::Wall ? 60 : 0;
        b.fTilt[3] = mount == Corrector::Wall ? 0 : 30;
        // At zoom 1 the 640 pixel wide cell has a focal length of 320, which the distances below
        // build on.
        b.fZoom[3] = 1;
        QCOMPARE(corrector.setParameters(b), RIVO_OK);
        const FramePtr before = corrector.correct(*source, 0);
        // Four views split 1280 x 720 into cells of 640 x 360; view 3 covers 640..1280 by
        // 360..720, with its middle here.
        const QPointF centre(960, 540);
        int count = 0;
        const QPointF start = brightCentroid(*before, centre.x(), centre.y(), 16, &count);
        QVERIFY(count > 10);
        QVERIFY(std::hypot(start.x() - centre.x(), start.y() - centre.y()) < 1.5);

        // Drag right and down by 60 pixels: the mark follows the pointer.
        QCOMPARE(corrector.mouseButton(0, 1, 900, 500), RIVO_OK);
        // The drag comes in two steps of 30 pixels, so the movements have to add up to 60 and not
        // be counted twice from the place of the press.
        QCOMPARE(corrector.mouseDrag(930, 530), RIVO_OK);
        QCOMPARE(corrector.mouseDrag(960, 560), RIVO_OK);
        QCOMPARE(corrector.mouseButton(0, 0, 960, 560), RIVO_OK);
        QCOMPARE(corrector.mouseDrag(1000, 600), RIVO_OK); // released: no effect
        const FramePtr dragged = corrector.correct(*source, 40000);
        const QPointF moved =
                brightCentroid(*dragged, centre.x() + 60, centre.y() + 60, 24, &count);
        QVERIFY(count > 10);
        // More play than for a still view, because turning a perspective view does not shift its
        // whole picture evenly.
        QVERIFY2(std::fabs(moved.x() - (centre.x() + 60)) < 6 &&
                         std::fabs(moved.y() - (centre.y() + 60)) < 6,
                 qPrintable(QString("mark at %1, %2").arg(moved.x()).arg(moved.y())));
        // Only view 3 changed, and Get reports the change.
        const ST_FisheyeRectifyParam after = corrector.parameters();
        QVERIFY(after.fPan[3] != b.fPan[3]);
        QVERIFY(after.fTilt[3] != b.fTilt[3]);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(after.fPan[i], b.fPan[i]);
            QCOMPARE(after.fTilt[i], b.fTilt[i]);
        }
        QVERIFY(Corrector::validBlock(after));

        // The wheel zooms the view under the pointer only: the mark moves away from the centre.
        QCOMPARE(corrector.mouseScroll(2, 1000, 600), RIVO_OK);
        // Each wheel step multiplies the zoom by 1.25, so two steps take it from 1 to 1.5625.
        QCOMPARE(corrector.parameters().fZoom[3], 1.5625f);
        QCOMPARE(corrector.parameters().fZoom[0], b.fZoom[0]);
        const FramePtr zoomed = corrector.correct(*source, 80000);
        // The mark moves further than the zoom factor says, because zoom divides the angle: 90 /
        // 1.5625 = 57.6 degrees makes the focal length 320 / tan(28.8), or 1.82 times as long.
        // From 60 pixels it goes to about 109, inside the window of 40 around 93.75.
        const QPointF far = brightCentroid(*zoomed, centre.x() + 60 * 1.5625,
                                           centre.y() + 60 * 1.5625, 40, &count);
        QVERIFY(count > 10);
        QVERIFY(far.x() > moved.x() + 20 && far.y() > moved.y() + 20);
        // A hundred steps would multiply the zoom far beyond its range; it stops at the limit and
        // the call still succeeds.
        QCOMPARE(corrector.mouseScroll(100, 1000, 600), RIVO_OK);
        QCOMPARE(corrector.parameters().fZoom[3], float(Corrector::kMaxZoom));
        QCOMPARE(corrector.mouseScroll(NAN, 1000, 600), RIVO_ERR_PARAM);
        QCOMPARE(corrector.mouseDrag(INFINITY, 0), RIVO_ERR_PARAM);
    }

    void dragOutsideAViewChangesNothing()
    {
        const FramePtr source = sceneFrame(MediaSynthScene::Kind::Fisheye, 1280, 720);
        Corrector corrector(RIVO_OPEN_FISHEYE);
        QCOMPARE(corrector.setParameters(block(Corrector::Ceiling, Corrector::CircleThreeViews)),
                 RIVO_OK);
        // The result is not needed, but mouse positions are pixels of the corrected picture, and
        // in this test correct() is the call that hands over the picture size the cells depend on.
        corrector.correct(*source, 0);
        const ST_FisheyeRectifyParam before = corrector.parameters();
        // The circle cell (top left), then a right-button drag on a view.
        corrector.mouseButton(0, 1, 100, 100);
        corrector.mouseDrag(200, 200);
        corrector.mouseButton(0, 0, 200, 200);
        // This point lies in the bottom right view, where the left button would turn the view;
        // button 1 must not.
        corrector.mouseButton(1, 1, 1000, 600);
        corrector.mouseDrag(1100, 650);
        const ST_FisheyeRectifyParam after = corrector.parameters();
        QVERIFY(std::memcmp(&before, &after, sizeof before) == 0);
    }

    void fourEyeModesPickTheRightSensors_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("strip") << int(Corrector::Strip);
        QTest::newRow("grid") << int(Corrector::Grid);
        QTest::newRow("sensor 1") << int(Corrector::Sensor1);
        QTest::newRow("sensor 3") << int(Corrector::Sensor3);
        QTest::newRow("sensor 4") << int(Corrector::Sensor4);
    }
    void fourEyeModesPickTheRightSensors()
    {
        QFETCH(int, mode);
        // The source holds four sensor pictures of 320 x 240 side by side.
        const int width = 1280, height = MediaSynthScene::fourEyeHeight(width), sensorW = 320;
        QCOMPARE(height, 240);
        const FramePtr source = sceneFrame(MediaSynthScene::Kind::FourEye, width, height);
        Corrector corrector(RIVO_OPEN_FOUR_EYE);
        QCOMPARE(corrector.setFourEyeMode(mode), RIVO_OK);
        const FramePtr out = corrector.correct(*source, 0);
        QVERIFY(out);
        int checked = 0;
        for (const MediaSynthScene::Mark &m :
             MediaSynthScene::marks(MediaSynthScene::Kind::FourEye)) {
            // A sensor sees 60 degrees from top to bottom, 30 above the middle and 30 below:
            // elevation 0 lies at row 120.
            const double y = (30.0 - m.b) / 60.0 * height;
            QVector<QPointF> expected;
            if (mode == Corrector::Strip) {
                // A sensor shows 100 degrees on 320 pixels, 3.2 per degree, so a full turn without
                // the overlaps is 360 * 3.2 = 1152 wide.
                QCOMPARE(out->width, 1152);
                expected << QPointF(m.a / 360.0 * out->width, y);
            } else {
                for (int k = 0; k < 4; ++k) {
                    // Sensor k covers 90k - 5 to 90k + 95 degrees, overlapping each neighbour by
                    // 10. An angle of 45 is at 0.5 of sensor 0; for sensor 1 it gives (45 - 85) /
                    // 100 = -0.4 and is skipped.
                    const double local = (m.a - (90.0 * k - 5.0)) / 100.0;
                    // The outer tenth on each side is the part two sensors share, so marks there
                    // are left out.
                    if (local < 0.1 || local > 0.9)
                        continue;
                    // The grid places sensors 0 and 1 on top and 2 and 3 below them; k = 3 starts
                    // at (320, 240). For the single modes the subtraction further down relies on
                    // Sensor1 to Sensor4 being consecutive numbers.
                    if (mode == Corrector::Grid)
                        expected << QPointF((k % 2) * sensorW + local * sensorW,
                                            (k / 2) * height + y);
                    else if (k == mode - Corrector::Sensor1)
                        expected << QPointF(local * sensorW, y);
                }
            }
            for (const QPointF &e : expected) {
                int count = 0;
                const QPointF c = brightCentroid(*out, e.x(), e.y(), 14, &count);
                QVERIFY2(count > 10, qPrintable(QString("mark %1 missing").arg(m.a)));
                QVERIFY2(std::hypot(c.x() - e.x(), c.y() - e.y()) < 1.5,
                         qPrintable(QString("mark %1 at %2,%3 not %4,%5")
                                            .arg(m.a)
                                            .arg(c.x())
                                            .arg(c.y())
                                            .arg(e.x())
                                            .arg(e.y())));
                ++checked;
            }
        }
        // A mark that a mode does not show adds nothing to the list, so at least one must have
        // been checked for the row to mean anything.
        QVERIFY(checked >= 1);
        if (mode >= Corrector::Sensor1) {
            QCOMPARE(QSize(out->width, out->height), QSize(sensorW, height));
            // Only this sensor's own mark is there: one bright blob.
            int bright = 0;
            for (int y = 0; y < out->height; ++y)
                for (int x = 0; x < out->width; ++x)
                    bright += out->data[0][y * out->linesize[0] + x] >= 180;
            QVERIFY(bright > 20 && bright < 400);
        }
    }

    void autoCruiseWalksThroughTheSensors()
    {
        const FramePtr source = sceneFrame(MediaSynthScene::Kind::FourEye, 1280, 240);
        Corrector corrector(RIVO_OPEN_FOUR_EYE);
        // The cruise starts from the sensor chosen here, number 2, whose mark is at 0.6 of the
        // width.
        QCOMPARE(corrector.setFourEyeMode(Corrector::Sensor2), RIVO_OK);
        QCOMPARE(corrector.setAutoCruise(true), RIVO_OK);
        const int64_t t0 = 1700000000000000LL;
        // Sensor k's mark sits at 0.5 + 0.1 k of the sensor's width.
        const double expectedLocal[] = {0.6, 0.7, 0.8, 0.5, 0.6};
        // The time stamps are exactly one cruise step apart, so each call has to move on by one
        // sensor: 2, 3, 4, then round to 1 and 2 again.
        for (int step = 0; step < 5; ++step) {
            const FramePtr out =
                    corrector.correct(*source, t0 + step * Corrector::kCruiseStepUs + 1000);
            int count = 0;
            const QPointF c = brightCentroid(*out, expectedLocal[step] * 320, 120, 14, &count);
            QVERIFY2(count > 10, qPrintable(QString("step %1").arg(step)));
            QVERIFY(std::fabs(c.x() - expectedLocal[step] * 320) < 1.5);
        }
        // A time stamp far out of order starts the cruise again without harm.
        QVERIFY(corrector.correct(*source, INT64_MIN));
        // The distance from INT64_MIN to INT64_MAX does not fit into an int64_t, so subtracting
        // the two time stamps directly would overflow, which is undefined for signed numbers.
        QVERIFY(corrector.correct(*source, INT64_MAX));
    }
};

// The guiless main starts a QCoreApplication, so the test runs without a display; it works on
// pictures in memory alone.
QTEST_GUILESS_MAIN(TestRivoFisheye)
#include "tst_rivofisheye.moc"
