/*
 * Passes the parent on to ConfigVideoWin and adds no behaviour itself.
 */
#include "media/configpreview/SensorVideoWin.h"

SensorVideoWin::SensorVideoWin(QWidget *parent)
    : ConfigVideoWin(parent)
{
}

SensorVideoWin::~SensorVideoWin() = default;
