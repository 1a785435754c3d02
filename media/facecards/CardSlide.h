#pragma once

#include "platform/parlex/generated/ParlexFace.h"

#include <QColor>
#include <QImage>
#include <QString>

// One recognition as a slide of the cover-flow strip over the video: the snapshot on a card
// background with four lines of text (name, time or temperature, group, camera), the card set
// in a border picture. The previews and the live attendance page paint their slides with it.
class CardSlide
{
public:
    struct Look
    {
        QString background;
        QColor text;
        QString border;
    };
    struct Lines
    {
        QString name;
        QString second;
        QString group;
        QString camera;
    };
    // The border's size when its picture does not load.
    static constexpr int kBorderWidth = 472;
    static constexpr int kBorderHeight = 603;

    // The background, text colour and border by the temperature state; only a measured
    // temperature colours the card.
    static Look lookFor(bool measured, int temperatureState);
    // The temperature with its unit ("..." below zero), or the time of day of the snapshot
    // when no temperature was measured.
    static QString timeOrTemperature(const ParlexSnapTargetSource &source);

    // The slide; null when the background or the snapshot does not load (`backgroundLoaded`
    // tells which). The slide's image text "bordeImage" names the border picture.
    static QImage paint(const Look &look, const QString &snapshotPath, const Lines &lines,
                        bool *backgroundLoaded = nullptr);
};
