#pragma once

#include "app/core/AppTypes.h"
#include "app/settings/LastSaveInfo.h"

#include <QMetaType>

// The saved or requested state of one preview-type page. The record's user-notify members
// carry: previewRequest (userNotify; 1 asks that the record be shown in live-view
// preview 1), requestValue (notifyDuration, the preview's seconds) and openIfAbsent
// (notifyStart; a start opens a new page when none is found).
using PreviewConfigParam = LastSaveInfo;

namespace ShellPreview {
inline int previewRequest(const PreviewConfigParam &p)
{
    return p.userNotify;
}
inline void setPreviewRequest(PreviewConfigParam &p, int value)
{
    p.userNotify = value;
}
inline int requestValue(const PreviewConfigParam &p)
{
    return p.notifyDuration;
}
inline void setRequestValue(PreviewConfigParam &p, int value)
{
    p.notifyDuration = value;
}
inline bool openIfAbsent(const PreviewConfigParam &p)
{
    return p.notifyStart;
}
inline void setOpenIfAbsent(PreviewConfigParam &p, bool value)
{
    p.notifyStart = value;
}
} // namespace ShellPreview

Q_DECLARE_METATYPE(LastSaveInfo)
