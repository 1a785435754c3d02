#include "app/core/HistPersonPreviewHooks.h"

namespace {

HistPersonPreviewHooks::Previewer &previewer()
{
    static HistPersonPreviewHooks::Previewer p;
    return p;
}

} // namespace

void HistPersonPreviewHooks::setPreviewer(Previewer p)
{
    previewer() = std::move(p);
}

bool HistPersonPreviewHooks::hasPreviewer()
{
    return bool(previewer());
}

bool HistPersonPreviewHooks::preview(QWidget *parent, const ST_MSGHistoryAlarmInfo &record,
                                     const QString &picturePath)
{
    if (!previewer())
        return false;
    previewer()(parent, record, picturePath);
    return true;
}
