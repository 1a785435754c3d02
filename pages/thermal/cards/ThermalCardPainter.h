#pragma once

#include "media/facecards/CardSlide.h"
#include "serverlink/thermal/SnapComparesMessage.h"

#include <QColor>
#include <QImage>
#include <QString>

// Paints one comparison result as a large card of the screening page's card strip: the
// snapshot, name, temperature, person group and camera on a background and border coloured
// by the temperature state.
class ThermalCardPainter
{
public:
    using Style = CardSlide::Look;

    // The background, text colour and border of a result (only measured temperatures count).
    static Style styleFor(bool measured, int temperatureState);
    // The temperature text (or the time of day without a measured temperature).
    static QString temperatureText(const SnapComparesMessage &result);
    // "group", or "parent/group" when the two translated names differ; "..." for a stranger.
    static QString groupText(const SnapComparesMessage &result);
    // The painted card, null when the background or the snapshot does not load.
    // `backgroundLoaded` tells which of the two failed.
    static QImage paint(const SnapComparesMessage &result, bool *backgroundLoaded = nullptr);

    static constexpr int kBackgroundWidth = 427;
    static constexpr int kBackgroundHeight = 562;
    static constexpr int kBorderWidth = CardSlide::kBorderWidth;
    static constexpr int kBorderHeight = CardSlide::kBorderHeight;
};
