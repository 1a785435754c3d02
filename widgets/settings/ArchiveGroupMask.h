#pragma once

// Rights of a face or plate library, read from its privilege value as a four-bit mask:
// bit 0 add, bit 1 delete, bit 2 edit, bit 3 view. Only values 1 to 15 are masks; 0, every
// negative value and everything above 15 grant nothing. Safe from any thread.

/// Writes all four flags on every call; all false for a value outside 1..15.
void splitMaskBits(int mask, bool &add, bool &remove, bool &edit, bool &view);

/// The view flag alone: true exactly for 8..15.
bool isMaskBit3Set(int mask);
