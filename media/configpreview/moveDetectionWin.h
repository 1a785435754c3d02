#pragma once

#include "media/configpreview/ConfigVideoWin.h"

// The preview of the motion detection page: a configuration preview under a class name of its own.
class moveDetectionWin : public ConfigVideoWin
{
    Q_OBJECT
public:
    explicit moveDetectionWin(QWidget *parent = nullptr);
    ~moveDetectionWin() override;
};
