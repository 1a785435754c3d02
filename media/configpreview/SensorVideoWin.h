#pragma once

#include "media/configpreview/ConfigVideoWin.h"

// The preview of the image page: a configuration preview under a class name of its own.
class SensorVideoWin : public ConfigVideoWin
{
    Q_OBJECT
public:
    explicit SensorVideoWin(QWidget *parent = nullptr);
    ~SensorVideoWin() override;
};
