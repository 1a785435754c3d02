#pragma once

#include "media/facecards/CardSlide.h"
#include "serverlink/thermal/SnapComparesMessage.h"

#include <QColor>
#include <QImage>
#include <QString>

// Paints one shown comparison as a slide of the cover-flow strip over the video: the
// snapshot, the name, the temperature (or the time of day), the person group and the camera,
// on a background and in a border coloured by the temperature state.
class PreviewSlidePainter
{
public:
    using Look = CardSlide::Look;
    // Only a measured temperature colours the slide.
    static Look lookFor(bool measured, int temperatureState);
    // The temperature line: the temperature with its unit ("..." below zero), else the time.
    static QString temperatureLine(const SnapComparesMessage &result);
    // The name line and the group line, by the recognition flag and the person id.
    static QString nameLine(const SnapComparesMessage &result);
    static QString groupLine(const SnapComparesMessage &result);
    // The slide; null when the background or the snapshot does not load.
    static QImage paint(const SnapComparesMessage &result);
};
