#pragma once

#include "platform/parlex/generated/ParlexFace.h"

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
    void countFailed() { ++m_nFailed; }
    void countSucceeded() { ++m_nSucceeded; }
    // True exactly once per page: when the last expected result picture has been counted.
    bool reachFinished();

    int expected() const { return m_nExpected; }
    int succeeded() const { return m_nSucceeded; }
    int failed() const { return m_nFailed; }
    int owed() const { return int(m_mapTasks.size()); }

private:
    std::map<int, Download> m_mapTasks;
    int m_nSceneTask = -1;
    int m_nExpected = 0;
    int m_nSucceeded = 0;
    int m_nFailed = 0;
    bool m_bFinishedShown = false;
};
