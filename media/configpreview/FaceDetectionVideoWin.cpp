/*
 * Passes the parent on to ConfigVideoWin and adds no behaviour itself.
 */
#include "media/configpreview/FaceDetectionVideoWin.h"

FaceDetectionVideoWin::FaceDetectionVideoWin(QWidget *parent)
    : ConfigVideoWin(parent)
{
}

FaceDetectionVideoWin::~FaceDetectionVideoWin() = default;
