#pragma once

#include <QString>

// Icon of a layout's split mode: modes 1 to 8 have their own picture, every other mode the
// single-window one; `playing` gives the picture of a layout that is being shown.
QString layoutIconPath(const int &splitMode, bool playing);
