/*
 * Tells owed downloads from stale ones by comparing the generation stored with each task to the
 * current one.
 */
#include "pages/plates/search/PlateSnapBatch.h"

int PlateSnapBatch::start(int expected)
{
    m_mapTasks.clear();
    m_tally.start(expected);
    return ++m_nGeneration;
}

void PlateSnapBatch::drop()
{
    m_mapTasks.clear();
    ++m_nGeneration;
    m_tally.drop();
}

void PlateSnapBatch::add(int taskId, int index, const SnapInfoRecord &record)
{
    m_mapTasks[taskId] = Download {m_nGeneration, index, record};
}

bool PlateSnapBatch::take(int taskId, Download &out)
{
    const auto it = m_mapTasks.find(taskId);
    if (it == m_mapTasks.end())
        return false;
    const bool current = it->second.generation == m_nGeneration;
    out = it->second;
    // Removed even when stale, so a second report of the same task answers false.
    m_mapTasks.erase(it);
    return current;
}
