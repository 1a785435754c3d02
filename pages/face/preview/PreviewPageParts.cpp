#include "pages/face/preview/PreviewPageParts.h"

#include "media/livepage/LiveVideoPage.h"

LastSaveInfo PreviewPageParts::applySavedLayout(FormVideoPlayer *grid, const LastSaveInfo &saved)
{
    LiveVideoPage::applySavedLayout(grid, saved);
    LastSaveInfo emptied;
    emptied.LayoutInfo = saved.LayoutInfo;
    emptied.userNotify = 0;
    emptied.notifyDuration = 0;
    emptied.notifyStart = true;
    return emptied;
}
