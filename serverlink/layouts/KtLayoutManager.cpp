#include "serverlink/layouts/KtLayoutManager.h"

#include "serverlink/layouts/ZRPClientLayoutManager.h"

KtLayoutManager::KtLayoutManager()
    : QObject(nullptr)
{
    KtLayoutInfo::registerMetaType();
    qRegisterMetaType<QVector<KtLayoutInfo>>("QVector<KtLayoutInfo>");
}

KtLayoutManager *KtLayoutManager::instance()
{
    static KtLayoutManager *manager = new KtLayoutManager();
    return manager;
}

int KtLayoutManager::addLayout(KtLayoutInfo &info, const int &functionId)
{
    return ZRPClientLayoutManager::instance()->addLayout(info, functionId);
}

int KtLayoutManager::deleteLayouts(const QVector<KtLayoutInfo> &layouts)
{
    QVector<KtLayoutInfo> gone = layouts;
    const int result = ZRPClientLayoutManager::instance()->deleteLayout(gone);
    if (result == 0 && !layouts.isEmpty())
        emit deleteLayoutInfo(layouts);
    return result;
}

int KtLayoutManager::updateLayout(const KtLayoutInfo &info)
{
    KtLayoutInfo sent = info;
    const int result = ZRPClientLayoutManager::instance()->updateLayout(sent);
    if (result == 0)
        emit updateLayoutInfo(info);
    return result;
}

int KtLayoutManager::listLayouts(QVector<KtLayoutInfo> &out)
{
    QVector<KtLayoutInfo> listed;
    const int result = ZRPClientLayoutManager::instance()->listLayout(listed);
    if (result == 0) {
        clearLayouts();
        for (const KtLayoutInfo &l : qAsConst(listed))
            appendLayout(l);
    }
    out = m_vecLayouts;
    return result;
}

#include "moc_KtLayoutManager.cpp"
