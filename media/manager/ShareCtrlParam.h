#pragma once

#include <QObject>
#include <QtGlobal>

// Command for the shared mouse control of a four-eye or fisheye window (commands 101 to 105),
// and the head the two other small command records share.
struct ShareCtrlParam
{
    qint32 autoCruise = 0; ///< 0 off, else on
    qint32 x = 0;
    qint32 y = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 wheelDelta = 0;
    qint32 commandType = 0;
    qint32 button = 0;
    qint32 action = 0;
    QObject *window = nullptr; ///< the video window; key of its player
};
