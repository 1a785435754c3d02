/*
 * Turns the speed index that widgetCtrlPlay steps through, 0 to 6 forward and 9 to 11 in reverse,
 * into the label shown on the bar.
 */
#include "media/playback/PlaySpeedText.h"

QString getPlaySpeedText(const int &index)
{
    switch (index) {
    case 0:
        return QStringLiteral("1/8x");
    case 1:
        return QStringLiteral("1/4x");
    case 2:
        return QStringLiteral("1/2x");
    case 4:
        return QStringLiteral("2x");
    case 5:
        return QStringLiteral("4x");
    case 6:
        return QStringLiteral("8x");
    case 9:
        return QStringLiteral("-2x");
    case 10:
        return QStringLiteral("-4x");
    case 11:
        return QStringLiteral("-8x");
    // Index 3 also lands here.
    default:
        return QStringLiteral("1x");
    }
}
