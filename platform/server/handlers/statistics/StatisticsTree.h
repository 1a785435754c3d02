#pragma once
// A tree of organizations or person groups as the store holds them: each record names its
// parent, a root is its own parent (or names none that exists). Walks stop on cycles.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class StatisticsTree
{
public:
    void clear();
    void add(int id, int parent, const QString &name);
    /// Links children to parents once every node is added.
    void finish();

    bool contains(int id) const { return m_parent.contains(id); }
    QString name(int id) const { return m_name.value(id); }
    /// Direct children in id order.
    QList<int> children(int id) const { return m_children.value(id); }
    /// Roots in id order.
    const QList<int> &roots() const { return m_roots; }
    /// The node and every node below it.
    QSet<int> subtree(int id) const;
    /// True when `node` is `ancestor` or lies below it.
    bool isUnder(int node, int ancestor) const;

    /// The nodes a statistic shows for `id` at a scope (1 the node and each of its children,
    /// 2 and 3 the node alone) and the nodes whose events each one counts (3 the node alone,
    /// else its subtree).
    QList<int> bars(int id, int scope) const;
    QSet<int> counted(int id, int scope) const;

private:
    QHash<int, int> m_parent;
    QHash<int, QString> m_name;
    QHash<int, QList<int>> m_children;
    QList<int> m_roots;
};
