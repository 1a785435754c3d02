#pragma once

#include "media/configpreview/ConfigVideoWin.h"

// The preview of the face detection page: a configuration preview under a class name of its own.
class FaceDetectionVideoWin : public ConfigVideoWin
{
    Q_OBJECT
public:
    explicit FaceDetectionVideoWin(QWidget *parent = nullptr);
    ~FaceDetectionVideoWin() override;
};
