/*
 * Decodes a rights value behind one shared range check, so 24 grants no view right although its
 * bit 3 is set.
 */
#include "widgets/settings/ArchiveGroupMask.h"

namespace {
bool isMask(int mask)
{
    return mask >= 1 && mask <= 15;
}
} // namespace

void splitMaskBits(int mask, bool &add, bool &remove, bool &edit, bool &view)
{
    add = false;
    remove = false;
    edit = false;
    view = false;
    if (!isMask(mask))
        return;
    add = (mask & 1) != 0;
    remove = (mask & 2) != 0;
    edit = (mask & 4) != 0;
    view = (mask & 8) != 0;
}

bool isMaskBit3Set(int mask)
{
    return isMask(mask) && (mask & 8) != 0;
}
