#pragma once

#include <QMetaType>
#include <QObject>

// One transfer result as the person import hands it from thread to thread: a copy of the
// fields of a FileTransStateChangedEvent.
struct FileTransData
{
    int transType = 0; ///< 1 upload
    void *userData = nullptr; ///< not owned, not read
    int taskId = 0;
    int fileCount = 0;
    int fileNumber = 0; ///< from 1
    int percent = 0; ///< 100 the file ended well, -1 it failed, 0 to 99 progress

    /// The file's final result (not a progress report).
    bool isFinal() const { return percent == 100 || percent == -1; }
    bool isSuccess() const { return percent == 100 && fileNumber >= fileCount; }
};

Q_DECLARE_METATYPE(FileTransData)
