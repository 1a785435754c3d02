#pragma once

#include "serverlink/playback/RecordInfoBySegment.h"

#include <QVector>

class FormBackupWidget;

// Reaches the download window from the playback page's pieces (the control bar's batch
// dialog, the timeline's cut): the window the shell created last takes the requests.
class DownloadWindowLink
{
public:
    static void attach(FormBackupWidget *window);
    static FormBackupWidget *window();
    // Hands the records to the window and opens it centred unless the operator asked it not
    // to open for new requests. False when there is no window.
    static bool download(const QVector<RecordInfoBySegment> &records);
};
