#pragma once

#include "media/configpreview/ConfigVideoWin.h"

// The preview of the OSD page: a configuration preview under a class name of its own.
class OSDVideoWin : public ConfigVideoWin
{
    Q_OBJECT
public:
    explicit OSDVideoWin(QWidget *parent = nullptr);
    ~OSDVideoWin() override;
};
