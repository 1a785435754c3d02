/*
 * Looks the count up in a fixed table. Except for mode 12 it equals the number of cells
 * SplitLayoutCalculator makes, so change both together.
 */
#include "media/split/SplitModeWindowCount.h"

int windowCountOfSplitMode(int splitMode)
{
    switch (splitMode) {
    case 0:
        return 1;
    case 1:
    case 9:
        return 4;
    case 2:
    case 3:
        return 6;
    case 4:
        return 8;
    case 5:
        return 9;
    case 6:
        return 16;
    case 7:
        return 32;
    case 8:
        return 64;
    case 10:
        return 25;
    case 11:
        return 36;
    default:
        return 0;
    }
}
