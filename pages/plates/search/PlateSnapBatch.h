#pragma once

#include "platform/parlex/generated/ParlexFace.h"
#include "serverlink/transfer/DownloadTally.h"

#include <map>

// The plate picture downloads of one result page (or one export page) and the count that
// decides when the page is complete.
//
// Every batch has a generation of its own; each queued download is remembered by its task id
// with the generation it belongs to, its index in the page and its record. A new batch forgets
// the downloads of the earlier one, so reports that arrive late for a stopped search or an
// earlier page are neither counted nor shown.
class PlateSnapBatch
{
public:
    struct Download
    {
        int generation = 0;
        int index = -1;
        SnapInfoRecord record;
    };

    // Starts a batch of `expected` pictures and answers its generation.
    int start(int expected);
    // Forgets every download without starting a batch (a stopped search).
    void drop();
    int generation() const { return m_nGeneration; }

    // Remembers a queued download of the current batch.
    void add(int taskId, int index, const SnapInfoRecord &record);
    // Takes a finished download out; false when it is not owed (an earlier batch's or unknown).
    bool take(int taskId, Download &out);

    void countSucceeded() { m_tally.countSucceeded(); }
    void countFailed() { m_tally.countFailed(); }
    // True exactly once per batch: when the last expected picture has been counted.
    bool reachFinished() { return m_tally.reachFinished(); }

    int expected() const { return m_tally.expected(); }
    int succeeded() const { return m_tally.succeeded(); }
    int failed() const { return m_tally.failed(); }
    int owed() const { return int(m_mapTasks.size()); }

private:
    std::map<int, Download> m_mapTasks;
    DownloadTally m_tally;
    int m_nGeneration = 0;
};
