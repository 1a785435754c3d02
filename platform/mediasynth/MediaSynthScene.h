#pragma once

#include <QVector>

#include <cstdint>
#include <vector>

// Synthetic pictures of special lenses, with bright marks at known directions so that a test
// can find where a direction lands after correction:
// - Fisheye: a 180-degree circular fisheye picture, equidistant projection (the angle from the
//   lens axis grows linearly from the circle's centre to its edge), circle centred with the
//   radius half the shorter side; outside the circle black.
// - FourEye: four sensor pictures side by side; sensor k (0..3) covers the azimuths
//   90k - 5 .. 90k + 95 degrees (5 degrees of overlap with each neighbour) linearly across its
//   width and the elevations +30 (top) .. -30 (bottom) linearly down its height.
// The base picture is computed once; paint() adds a dark moving disc so the clip is alive.
class MediaSynthScene
{
public:
    enum class Kind { Fisheye, FourEye };
    struct Mark
    {
        double a; // fisheye: angle from the lens axis; four-eye: azimuth (degrees)
        double b; // fisheye: angle in the circle (0 right, 90 down); four-eye: elevation
    };
    static constexpr double kMarkRadiusDegrees = 2.0;
    static constexpr uint8_t kMarkLuma = 235;
    static constexpr double kSensorFieldDegrees = 100.0;
    static constexpr double kSensorHeightDegrees = 60.0;

    static const QVector<Mark> &marks(Kind kind);
    // Picture height of a four-eye frame of the given width (sensors of 4:3).
    static int fourEyeHeight(int width);
    // Pixels at either side of a four-eye sensor's picture that its neighbour sees too (the
    // sensor's field beyond its 90 degrees), in a frame of the given width.
    static int fourEyeOverlap(int width);

    MediaSynthScene(Kind kind, int width, int height);
    void paint(uint8_t *const planes[3], const int strides[3], int index) const;

private:
    Kind m_kind;
    int m_width;
    int m_height;
    std::vector<uint8_t> m_planes[3];
};
