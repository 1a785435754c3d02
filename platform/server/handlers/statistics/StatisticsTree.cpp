#include "platform/server/handlers/statistics/StatisticsTree.h"

#include <algorithm>

void StatisticsTree::clear()
{
    m_parent.clear();
    m_name.clear();
    m_children.clear();
    m_roots.clear();
}

void StatisticsTree::add(int id, int parent, const QString &name)
{
    m_parent.insert(id, parent);
    m_name.insert(id, name);
}

void StatisticsTree::finish()
{
    m_children.clear();
    m_roots.clear();
    QList<int> ids = m_parent.keys();
    std::sort(ids.begin(), ids.end());
    for (int id : qAsConst(ids)) {
        const int parent = m_parent.value(id);
        if (parent == id || !m_parent.contains(parent))
            m_roots << id;
        else
            m_children[parent] << id;
    }
}

QSet<int> StatisticsTree::subtree(int id) const
{
    QSet<int> out;
    if (!contains(id))
        return out;
    QList<int> pending {id};
    while (!pending.isEmpty()) {
        const int n = pending.takeLast();
        if (out.contains(n))
            continue; // a cycle in the stored parents
        out.insert(n);
        pending << m_children.value(n);
    }
    return out;
}

bool StatisticsTree::isUnder(int node, int ancestor) const
{
    QSet<int> seen;
    for (int n = node; m_parent.contains(n) && !seen.contains(n); n = m_parent.value(n)) {
        if (n == ancestor)
            return true;
        seen.insert(n);
    }
    return false;
}

QList<int> StatisticsTree::bars(int id, int scope) const
{
    if (!contains(id))
        return {};
    QList<int> out {id};
    if (scope == 1)
        out << children(id);
    return out;
}

QSet<int> StatisticsTree::counted(int id, int scope) const
{
    if (scope == 3)
        return contains(id) ? QSet<int> {id} : QSet<int>();
    return subtree(id);
}
