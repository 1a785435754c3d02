/*
 * Passes the parent on to ConfigVideoWin and adds no behaviour itself.
 */
#include "media/configpreview/ThermalVideoWin.h"

ThermalVideoWin::ThermalVideoWin(QWidget *parent)
    : ConfigVideoWin(parent)
{
}

ThermalVideoWin::~ThermalVideoWin() = default;
