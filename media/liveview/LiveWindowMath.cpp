/*
 * Pure arithmetic on the arguments, with no state kept between calls. A drag becomes a positioning
 * command through scaleAxis, while a window point becomes a stream pixel by simple proportion.
 * Each division by a size or area runs only once that value is known to be positive.
 */
#include "media/liveview/LiveWindowMath.h"

#include <QDebug>

#include <cstdlib>

namespace LiveWindowMath {

bool isFinalPlayError(int code)
{
    switch (code) {
    case -7999:
    case -7011:
    case -7008:
    case -7005:
    case -7004:
    case -7003:
    case -7002:
    case -7001:
    case -4005:
        return true;
    default:
        return false;
    }
}

// Maps 0..size onto -100..100 in two halves that meet at 0. With size 400 the factor is 2, so 300
// gives (300 - 200) / 2 = 50 and 100 gives 100 / 2 - 100 = -50.
static int scaleAxis(int value, int size)
{
    if (size <= 0)
        return 0;
    const float factor = static_cast<float>(size) / 200.0f;
    const float scaled = value > size / 2 ? static_cast<float>(value - size / 2) / factor
                                          : static_cast<float>(value) / factor - 100.0f;
    const int truncated = static_cast<int>(scaled);
    return qBound(-100, truncated, 100);
}

QVector<int> compute3DCommand(const QPoint &press, const QPoint &release, int width, int height)
{
    int x = press.x();
    int y = press.y();
    int zoom = 0;
    if (press != release) {
        // Round towards the corner with the larger x (the release point on a tie).
        const QPoint &p = press.x() > release.x() ? press : release;
        const QPoint &q = press.x() > release.x() ? release : press;
        x = p.x() - (p.x() - q.x()) / 2;
        y = p.y() - (p.y() - q.y()) / 2;
        const long long area = static_cast<long long>(std::abs(press.x() - release.x())) *
                std::abs(press.y() - release.y());
        // A straight horizontal or vertical drag has no area and keeps zoom 0, though its midpoint
        // is still used. A 100 x 50 rectangle in a 400 x 200 window gives 80000 / 5000 = 16.
        if (area > 0) {
            zoom = static_cast<int>(static_cast<long long>(width) * height / area);
            if (release.y() < press.y())
                zoom = -zoom;
        }
    }
    return {scaleAxis(x, width), scaleAxis(y, height), qBound(-127, zoom, 127)};
}

bool mapToStreamPoint(const QPoint &point, int width, int height, int channelId, int streamId,
                      const QVector<LiveStreamResolution> &resolutions, QPoint *out)
{
    if (point.x() <= 0 || point.y() <= 0 || width <= 0 || height <= 0)
        return false;
    for (const LiveStreamResolution &r : resolutions) {
        // One entry of another channel ahead of the match rejects the whole list.
        if (r.channelId != channelId) {
            qDebug() << "ChannelId is not matched!";
            return false;
        }
        if (r.streamId != streamId)
            continue;
        if (r.width <= 0 || r.height <= 0)
            break;
        const int px = static_cast<int>(static_cast<long long>(point.x()) * r.width / width);
        const int py = static_cast<int>(static_cast<long long>(point.y()) * r.height / height);
        // A point on the right edge (x == width) scales to r.width, one past the last pixel, hence
        // the limit.
        if (out)
            *out = QPoint(qMin(px, r.width - 1), qMin(py, r.height - 1));
        return true;
    }
    qInfo() << "resolution = 0!";
    return false;
}

int splitModeForCount(int count)
{
    if (count == 1)
        return 0;
    if (count == 2)
        return 12;
    if (count >= 3 && count <= 4)
        return 1;
    if (count >= 5 && count <= 6)
        return 2;
    if (count >= 7 && count <= 9)
        return 5;
    if (count >= 10 && count <= 16)
        return 6;
    if (count >= 17 && count <= 32)
        return 7;
    // Reached above 32, and also for zero or negative counts.
    return 8;
}

} // namespace LiveWindowMath
