#pragma once

// Number of windows of a split mode: 0 gives 1, 1 and 9 give 4, 2 and 3 give 6, 4 gives 8,
// 5 gives 9, 6 gives 16, 7 gives 32, 8 gives 64, 10 gives 25, 11 gives 36; 12 and every
// other value give 0 (pages that show two windows side by side count them themselves).
int windowCountOfSplitMode(int splitMode);
