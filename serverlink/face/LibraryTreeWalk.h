#pragma once

#include "app/i18n/AppTranslationHelper.h"

#include <QDebug>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

// Walks over a list of library groups (person groups and licence-plate libraries share them).
// A group is its own parent at the root of the list; its code is its parent's code followed by
// three decimal digits. G needs get_id, get_parent_id, get_code and get_group_name.
template<class G>
class LibraryTreeWalk
{
public:
    using List = std::vector<G>;
    // Adds a child (parent id, name) and gives its id; false when the add failed.
    using Creator = std::function<bool(int parentId, const QString &name, int *newId)>;

    // The last three characters of a code give at most 999 children per group.
    static constexpr int kMaxChildren = 999;

    static QString displayName(const std::string &stored)
    {
        if (stored.compare(0, 3, "TK_") == 0)
            return AppTranslationHelper::translate(stored.c_str());
        return QString::fromStdString(stored);
    }

    static const G *find(const List &list, int id)
    {
        for (const G &g : list)
            if (g.get_id() == id)
                return &g;
        return nullptr;
    }

    static QString name(const List &list, int id)
    {
        const G *g = find(list, id);
        return g ? displayName(g->get_group_name()) : QString();
    }

    static int parentId(const List &list, int id)
    {
        const G *g = find(list, id);
        return g ? g->get_parent_id() : -1;
    }

    static void root(const List &list, QString &outName, int &outId)
    {
        for (const G &g : list) {
            if (g.get_id() == g.get_parent_id()) {
                outName = displayName(g.get_group_name());
                outId = g.get_id();
                return;
            }
        }
    }

    static void childNames(const List &list, int parent, QMap<int, QString> &out)
    {
        for (const G &g : list) {
            if (g.get_parent_id() != parent || g.get_id() == parent)
                continue;
            const QString n = displayName(g.get_group_name());
            if (!n.isEmpty())
                out.insert(g.get_id(), n);
        }
    }

    // The groups with the shortest code, by translated name.
    static void topIds(const List &list, QMap<QString, int> &out)
    {
        out.clear();
        if (list.empty())
            return;
        size_t shortest = list.front().get_code().size();
        for (const G &g : list) {
            const size_t len = g.get_code().size();
            if (len > shortest)
                continue;
            if (len < shortest) {
                out.clear();
                shortest = len;
            }
            out.insert(displayName(g.get_group_name()), g.get_id());
        }
    }

    // Code of a new child of parentId: the parent's code and the smallest free three-digit
    // number. Empty without the parent in the list, and when the parent already has 999
    // children (a fourth digit would break the code scheme).
    static QString makeCode(int parentId, const List &list)
    {
        if (list.empty())
            return QStringLiteral("001");
        const G *parent = nullptr;
        for (const G &g : list)
            if (g.get_id() == parentId)
                parent = &g;
        if (!parent) {
            qDebug() << "parent is  nullptr";
            return QString();
        }
        QSet<int> used;
        for (const G &g : list) {
            if (g.get_parent_id() != parentId || g.get_id() == parentId)
                continue;
            const std::string &code = g.get_code();
            if (code.size() >= 3)
                used.insert(QString::fromStdString(code.substr(code.size() - 3)).toInt());
        }
        int n = 1;
        while (used.contains(n))
            ++n;
        if (n > kMaxChildren) {
            qDebug() << "no free child code under group" << parentId;
            return QString();
        }
        return QStringLiteral("%1%2")
                .arg(QString::fromStdString(parent->get_code()))
                .arg(n, 3, 10, QLatin1Char('0'));
    }

    // Names from the stop group down to the group, joined by "/". The walk ends at the stop
    // group or where a parent is missing (what was gathered so far is returned then).
    static QString path(const List &list, int groupId, int stopId, bool keepEmptyNames)
    {
        if (list.empty())
            return QString();
        QString result = name(list, groupId);
        if (result.isEmpty())
            return result;
        int current = groupId;
        int parent = parentId(list, groupId);
        int guard = 0;
        // Ends at the stop group, at a missing parent or at a root that is not the stop group.
        while (current != stopId && parent != -1 && parent != current &&
               guard++ < int(list.size())) {
            const QString n = name(list, parent);
            if (keepEmptyNames || !n.isEmpty())
                result.prepend(n + QLatin1Char('/'));
            current = parent;
            parent = parentId(list, parent);
        }
        return result;
    }

    // Finds or creates every group of a path. The first part is matched by `first`, which
    // returns the id of the group it names or -1. Returns 0, or -1 empty part, -2 no groups,
    // -3 first part unknown, -4 an add failed.
    static int ensurePath(const List &list, const QString &pathText, const QString &separator,
                          const std::function<int(const QString &)> &first, const Creator &create,
                          int *groupId)
    {
        const QStringList parts = pathText.split(separator, Qt::KeepEmptyParts);
        for (const QString &p : parts)
            if (p.isEmpty())
                return -1;
        if (list.empty())
            return -2;
        int current = first(parts.first());
        if (current == -1)
            return -3;
        bool created = false;
        for (int i = 1; i < parts.size(); ++i) {
            const QString &part = parts.at(i);
            if (!created) {
                QMap<int, QString> children;
                childNames(list, current, children);
                int found = -1;
                for (auto it = children.constBegin(); it != children.constEnd(); ++it) {
                    if (it.value() == part) {
                        found = it.key();
                        break;
                    }
                }
                if (found != -1) {
                    current = found;
                    continue;
                }
            }
            int newId = 0;
            if (!create(current, part, &newId))
                return -4;
            current = newId;
            created = true;
        }
        if (groupId)
            *groupId = current;
        return 0;
    }
};
