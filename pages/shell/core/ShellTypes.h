#pragma once

#include "app/core/AppTypes.h"
#include "app/settings/LastSaveInfo.h"

#include <QMetaType>

// The saved or requested state of one preview-type page. The three integers of the
// record carry, in this order: previewRequest (1 asks that the record be shown in
// live-view preview 1), requestValue (handed on unchanged) and openIfAbsent (a new page
// is opened when none is found).
using PreviewConfigParam = LastSaveInfo;

namespace ShellPreview {
inline int previewRequest(const PreviewConfigParam &p)
{
    return p.nSaved;
}
inline void setPreviewRequest(PreviewConfigParam &p, int value)
{
    p.nSaved = value;
}
inline int requestValue(const PreviewConfigParam &p)
{
    return p.nExtra;
}
inline void setRequestValue(PreviewConfigParam &p, int value)
{
    p.nExtra = value;
}
inline bool openIfAbsent(const PreviewConfigParam &p)
{
    return p.nNotify != 0;
}
inline void setOpenIfAbsent(PreviewConfigParam &p, bool value)
{
    p.nNotify = value ? 1 : 0;
}
} // namespace ShellPreview

Q_DECLARE_METATYPE(LastSaveInfo)
