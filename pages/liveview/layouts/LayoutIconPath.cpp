#include "pages/liveview/layouts/LayoutIconPath.h"

QString layoutIconPath(const int &splitMode, bool playing)
{
    const int picture = splitMode >= 1 && splitMode <= 8 ? splitMode + 1 : 1;
    return QStringLiteral(":/images/default/liveview/tree_layout%1%2.png")
            .arg(picture)
            .arg(playing ? QStringLiteral("_play") : QString());
}
