#pragma once

#include "platform/parlex/generated/ParlexFace.h"
#include "serverlink/transfer/DownloadTally.h"

#include <map>

// The picture downloads of the person and vehicle search and the count that decides when a
// result page is complete.
//
// Each download is remembered under its task id with its own copy of the record, its kind
// (0 result card, 1 scene picture) and the result page it belongs to. A new result page
// forgets the downloads of the earlier one: when they complete later they are neither counted
// nor shown. Scene pictures are not counted with the results, and only the last one asked for
// is shown.
class PersonCarDownloads
{
public:
    enum Kind { ResultPicture = 0, ScenePicture = 1 };
    struct Download
    {
        ParlexSnapRetrieval record;
        int kind = ResultPicture;
    };

    // Starts a result page of `expected` pictures: counts from zero, earlier downloads
    // forgotten. The scene picture asked for last stays owed.
    void startPage(int expected);
    // Remembers a queued download.
    void add(int taskId, const ParlexSnapRetrieval &record, int kind);
    // Takes a finished download out; false when it is not owed (an earlier page's, an earlier
    // scene picture's, or unknown).
    bool take(int taskId, Download &out);
    // A result picture that will not come (no picture name, no server, refused): counted as
    // failed at once.
    void countFailed() { m_tally.countFailed(); }
    void countSucceeded() { m_tally.countSucceeded(); }
    // True exactly once per page: when the last expected result picture has been counted.
    bool reachFinished() { return m_tally.reachFinished(); }

    int expected() const { return m_tally.expected(); }
    int succeeded() const { return m_tally.succeeded(); }
    int failed() const { return m_tally.failed(); }
    int owed() const { return int(m_mapTasks.size()); }

private:
    std::map<int, Download> m_mapTasks;
    DownloadTally m_tally;
    int m_nSceneTask = -1;
};
