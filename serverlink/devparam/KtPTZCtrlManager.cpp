#include "serverlink/devparam/KtPTZCtrlManager.h"

KtPTZCtrlManager::KtPTZCtrlManager(QObject *parent)
    : QObject(parent)
{
    Q_UNUSED(m_nSpare);
    Q_UNUSED(m_vecTours);
}

KtPTZCtrlManager::~KtPTZCtrlManager() = default;

void KtPTZCtrlManager::addPendingReply(long handle)
{
    m_setPending.insert(handle);
}

bool KtPTZCtrlManager::takePendingReply(long handle)
{
    return m_setPending.remove(handle);
}

bool KtPTZCtrlManager::hasPendingReply(long handle) const
{
    return m_setPending.contains(handle);
}

void KtPTZCtrlManager::clearPendingReplies()
{
    m_setPending.clear();
}

#include "moc_KtPTZCtrlManager.cpp"
