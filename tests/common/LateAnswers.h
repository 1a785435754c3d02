#pragma once
// What the tests of pages on a server that stalls check of a waiting part.

#include "serverlink/WaitingState.h"
#include "widgets/dialog/KtWaitingOverlay.h"

#include <QWidget>

// Whether anything of what the part showed before its request can be seen: one of its own
// children, its overlay aside, is on show.
inline bool partShowsContent(const WaitingState *wait)
{
    const QWidget *part = wait->part();
    if (!part)
        return false;
    for (const QWidget *child :
         part->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child != wait->overlay() && !child->isWindow() && child->isVisible())
            return true;
    return false;
}
