#pragma once

#include "widgets/layout/KtLayoutInfo.h"

#include <QObject>
#include <QVector>

// Front of the layout requests that every layout screen goes through: forwards each operation
// to ZRPClientLayoutManager, keeps the layouts of the last successful listing and announces
// successful changes so that every open screen follows them. A layout just added is announced
// by ZRPClientLayoutManager::addLayoutInfo. GUI thread only; one instance, created on first
// use, never destroyed.
class KtLayoutManager : public QObject
{
    Q_OBJECT
public:
    static KtLayoutManager *instance();

    /// On success `info` carries the platform's id; `functionId` is the saving page's.
    int addLayout(KtLayoutInfo &info, const int &functionId);
    /// Deletes all of them in one request; deleteLayoutInfo follows a success on a non-empty
    /// vector.
    int deleteLayouts(const QVector<KtLayoutInfo> &layouts);
    int updateLayout(const KtLayoutInfo &info);
    /// Lists into the cache and copies it into `out`; a failure (-1) keeps the cache as it was
    /// and `out` receives that.
    int listLayouts(QVector<KtLayoutInfo> &out);
    QVector<KtLayoutInfo> layouts() const { return m_vecLayouts; }

    void clearLayouts() { m_vecLayouts.clear(); }
    void appendLayout(const KtLayoutInfo &info) { m_vecLayouts.append(info); }

signals:
    void updateLayoutInfo(KtLayoutInfo p_layoutInfo);
    void deleteLayoutInfo(QVector<KtLayoutInfo> p_vecLayoutId);

private:
    KtLayoutManager();

    QVector<KtLayoutInfo> m_vecLayouts;
};
