#include "pages/plates/search/PlateSnapBatch.h"

#include <QtGlobal>

int PlateSnapBatch::start(int expected)
{
    m_mapTasks.clear();
    m_nExpected = qMax(0, expected);
    m_nSucceeded = 0;
    m_nFailed = 0;
    m_bFinishedShown = false;
    return ++m_nGeneration;
}

void PlateSnapBatch::drop()
{
    m_mapTasks.clear();
    ++m_nGeneration;
    m_bFinishedShown = true;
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
    m_mapTasks.erase(it);
    return current;
}

bool PlateSnapBatch::reachFinished()
{
    if (m_bFinishedShown || m_nSucceeded + m_nFailed < m_nExpected)
        return false;
    m_bFinishedShown = true;
    return true;
}
