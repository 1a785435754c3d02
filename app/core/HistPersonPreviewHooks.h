#pragma once

#include "platform/parlex/generated/ParlexAlarms.h"

#include <QString>

#include <functional>

class QWidget;

// Filled by the attendance pages: the preview of one access-control history record with the
// person's picture (a local path, possibly empty), opened over `parent`. While nothing is
// registered, the access-control page shows the record in a small dialog of its own.
class HistPersonPreviewHooks
{
public:
    using Previewer = std::function<void(QWidget *parent, const ST_MSGHistoryAlarmInfo &record,
                                         const QString &picturePath)>;

    static void setPreviewer(Previewer previewer);
    static bool hasPreviewer();
    // False when nothing is registered (nothing was shown).
    static bool preview(QWidget *parent, const ST_MSGHistoryAlarmInfo &record,
                        const QString &picturePath);
};
