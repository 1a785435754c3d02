#include "pages/playback/download/DownloadWindowLink.h"

#include "pages/playback/download/FormBackupWidget.h"

#include "app/settings/AppConfigHelper.h"

#include <QPointer>

namespace {
QPointer<FormBackupWidget> &downloadWindowSlot()
{
    static QPointer<FormBackupWidget> window;
    return window;
}
} // namespace

void DownloadWindowLink::attach(FormBackupWidget *window)
{
    downloadWindowSlot() = window;
}

FormBackupWidget *DownloadWindowLink::window()
{
    return downloadWindowSlot().data();
}

bool DownloadWindowLink::download(const QVector<RecordInfoBySegment> &records)
{
    FormBackupWidget *window = downloadWindowSlot().data();
    if (!window)
        return false;
    if (!AppConfigHelper::instance()->getPopupBackupWndFlag())
        window->showInCenter();
    window->slot_download(records);
    return true;
}
