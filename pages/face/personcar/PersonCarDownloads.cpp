#include "pages/face/personcar/PersonCarDownloads.h"

void PersonCarDownloads::startPage(int expected)
{
    Download scene;
    const bool sceneOwed = m_nSceneTask >= 0 && take(m_nSceneTask, scene);
    m_mapTasks.clear();
    if (sceneOwed)
        add(m_nSceneTask, scene.record, ScenePicture);
    m_tally.start(expected);
}

void PersonCarDownloads::add(int taskId, const ParlexSnapRetrieval &record, int kind)
{
    if (kind == ScenePicture) {
        // Only the scene picture asked for last is shown.
        if (m_nSceneTask >= 0)
            m_mapTasks.erase(m_nSceneTask);
        m_nSceneTask = taskId;
    }
    m_mapTasks[taskId] = Download {record, kind};
}

bool PersonCarDownloads::take(int taskId, Download &out)
{
    const auto it = m_mapTasks.find(taskId);
    if (it == m_mapTasks.end())
        return false;
    out = it->second;
    m_mapTasks.erase(it);
    if (taskId == m_nSceneTask)
        m_nSceneTask = -1;
    return true;
}
