/*
 * Passes the parent on to ConfigVideoWin and adds no behaviour itself.
 */
#include "media/configpreview/moveDetectionWin.h"

moveDetectionWin::moveDetectionWin(QWidget *parent)
    : ConfigVideoWin(parent)
{
}

moveDetectionWin::~moveDetectionWin() = default;
