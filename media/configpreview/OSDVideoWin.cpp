/*
 * Passes the parent on to ConfigVideoWin and adds no behaviour itself.
 */
#include "media/configpreview/OSDVideoWin.h"

OSDVideoWin::OSDVideoWin(QWidget *parent)
    : ConfigVideoWin(parent)
{
}

OSDVideoWin::~OSDVideoWin() = default;
