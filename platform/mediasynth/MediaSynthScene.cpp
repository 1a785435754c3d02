#include "platform/mediasynth/MediaSynthScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

struct Direction
{
    double x, y, z;
};

Direction fromLens(double theta, double phi)
{
    return {std::sin(theta * kDeg) * std::cos(phi * kDeg),
            std::sin(theta * kDeg) * std::sin(phi * kDeg), std::cos(theta * kDeg)};
}

// A 15-degree checker board, darker and lighter grey, so the picture shows its distortion.
uint8_t checker(double a, double b)
{
    const int i = static_cast<int>(std::floor(a / 15.0)) + static_cast<int>(std::floor(b / 15.0));
    return (i & 1) ? 110 : 70;
}

} // namespace

const QVector<MediaSynthScene::Mark> &MediaSynthScene::marks(Kind kind)
{
    static const QVector<Mark> fisheye {{0, 0},    {60, 0},  {60, 90},  {60, 180},
                                        {60, 270}, {30, 45}, {80, 135}, {45, 225},
                                        {75, 315}, {85, 30}, {40, 150}, {20, 280}};
    // One mark per sensor at a different place across it, and one near a seam (88 degrees lies
    // in sensor 0 and in sensor 1).
    static const QVector<Mark> fourEye {{45, 0}, {145, 0}, {245, 0}, {345, 0}, {88, 15}};
    return kind == Kind::Fisheye ? fisheye : fourEye;
}

int MediaSynthScene::fourEyeHeight(int width)
{
    return std::max(16, ((width / 4) * 3 / 4) & ~1);
}

int MediaSynthScene::fourEyeOverlap(int width)
{
    return static_cast<int>((width / 4) * (kSensorFieldDegrees - 90.0) / (2 * kSensorFieldDegrees));
}

MediaSynthScene::MediaSynthScene(Kind kind, int width, int height)
    : m_kind(kind)
    , m_width(width)
    , m_height(height)
{
    const int w = width, h = height, cw = width / 2, ch = height / 2;
    m_planes[0].assign(static_cast<size_t>(w) * h, 16);
    m_planes[1].assign(static_cast<size_t>(cw) * ch, 128);
    m_planes[2].assign(static_cast<size_t>(cw) * ch, 128);
    const QVector<Mark> &list = marks(kind);
    const double cosMark = std::cos(kMarkRadiusDegrees * kDeg);
    std::vector<Direction> markDirs;
    for (const Mark &m : list) {
        if (kind == Kind::Fisheye) {
            markDirs.push_back(fromLens(m.a, m.b));
        } else {
            // Azimuth around the vertical, elevation up from the horizon.
            markDirs.push_back({std::cos(m.b * kDeg) * std::sin(m.a * kDeg), std::sin(m.b * kDeg),
                                std::cos(m.b * kDeg) * std::cos(m.a * kDeg)});
        }
    }
    // Angles of a luma pixel's centre; false outside the picture's content.
    const int sensorW = w / 4;
    auto angles = [&](double x, double y, double *a, double *b) {
        if (kind == Kind::Fisheye) {
            const double radius = std::min(w, h) / 2.0;
            const double dx = x - w / 2.0, dy = y - h / 2.0;
            const double r = std::hypot(dx, dy);
            if (r > radius)
                return false;
            *a = r / radius * 90.0;
            *b = std::atan2(dy, dx) / kDeg;
            return true;
        }
        const int k = std::min(3, static_cast<int>(x) / std::max(1, sensorW));
        *a = 90.0 * k - (kSensorFieldDegrees - 90.0) / 2 +
                kSensorFieldDegrees * (x - k * sensorW) / sensorW;
        *b = kSensorHeightDegrees / 2 - kSensorHeightDegrees * y / h;
        return true;
    };
    auto direction = [&](double a, double b) {
        if (kind == Kind::Fisheye)
            return fromLens(a, b);
        return Direction {std::cos(b * kDeg) * std::sin(a * kDeg), std::sin(b * kDeg),
                          std::cos(b * kDeg) * std::cos(a * kDeg)};
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double a = 0, b = 0;
            if (!angles(x + 0.5, y + 0.5, &a, &b))
                continue;
            uint8_t luma =
                    kind == Kind::Fisheye ? checker(a, b + 360.0) : checker(a + 360.0, b + 90);
            const Direction d = direction(a, b);
            for (const Direction &m : markDirs) {
                if (d.x * m.x + d.y * m.y + d.z * m.z >= cosMark)
                    luma = kMarkLuma;
            }
            m_planes[0][static_cast<size_t>(y) * w + x] = luma;
        }
    }
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            double a = 0, b = 0;
            if (!angles(2 * x + 1.0, 2 * y + 1.0, &a, &b))
                continue;
            const double hue = (kind == Kind::Fisheye ? b : a) * kDeg;
            m_planes[1][static_cast<size_t>(y) * cw + x] =
                    static_cast<uint8_t>(128 + 30 * std::cos(hue));
            m_planes[2][static_cast<size_t>(y) * cw + x] =
                    static_cast<uint8_t>(128 + 30 * std::sin(hue));
        }
    }
}

void MediaSynthScene::paint(uint8_t *const planes[3], const int strides[3], int index) const
{
    for (int p = 0; p < 3; ++p) {
        const int w = p == 0 ? m_width : m_width / 2;
        const int h = p == 0 ? m_height : m_height / 2;
        for (int y = 0; y < h; ++y)
            std::memcpy(planes[p] + static_cast<ptrdiff_t>(y) * strides[p],
                        m_planes[p].data() + static_cast<size_t>(y) * w, static_cast<size_t>(w));
    }
    // A dark disc walking around: on a ring of the circle, or along the four-eye strip.
    double cx = 0, cy = 0;
    const int radius = std::max(4, m_height / 24);
    if (m_kind == Kind::Fisheye) {
        const double ring = std::min(m_width, m_height) / 4.0;
        cx = m_width / 2.0 + ring * std::cos(index * 3.0 * kDeg);
        cy = m_height / 2.0 + ring * std::sin(index * 3.0 * kDeg);
    } else {
        cx = (index * 4) % std::max(1, m_width);
        cy = m_height * 0.75;
    }
    for (int y = std::max(0, int(cy) - radius); y < std::min(m_height, int(cy) + radius); ++y) {
        for (int x = std::max(0, int(cx) - radius); x < std::min(m_width, int(cx) + radius); ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                planes[0][static_cast<ptrdiff_t>(y) * strides[0] + x] = 30;
        }
    }
}
