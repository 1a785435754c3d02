#pragma once

#include <QString>

// Label of a play-speed index: 0 "1/8x", 1 "1/4x", 2 "1/2x", 3 "1x", 4 "2x", 5 "4x", 6 "8x",
// 9 "-2x", 10 "-4x", 11 "-8x"; 7, 8 and every other value "1x". Reads no state.
QString getPlaySpeedText(const int &index);
