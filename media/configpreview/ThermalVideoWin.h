#pragma once

#include "media/configpreview/ConfigVideoWin.h"

// The preview of the thermal camera pages: a configuration preview under a class name of its own.
class ThermalVideoWin : public ConfigVideoWin
{
    Q_OBJECT
public:
    explicit ThermalVideoWin(QWidget *parent = nullptr);
    ~ThermalVideoWin() override;
};
