#include "pages/system/SystemInstall.h"

void SystemInstall::install() { }
