#pragma once

#include "app/i18n/AppTranslationHelper.h"
#include "widgets/tree/LibraryTreeBase.h"

#include <QString>
#include <QVector>

#include <vector>

// A library tree over the page's library records. G needs get_id, get_parent_id, get_code and
// get_group_name; a library is its own parent at the root of the list.
template<class G>
class LibraryTreeOf : public LibraryTreeBase
{
public:
    using LibraryTreeBase::LibraryTreeBase;

    const std::vector<G> &libraryList() const { return m_vecGroups; }

    // The record of the current library; null when the list does not hold it.
    G *getCurrentGroup()
    {
        for (G &g : m_vecGroups)
            if (g.get_id() == m_nCurId)
                return &g;
        return nullptr;
    }

    int getParentId(int libId) const override
    {
        const G *g = find(libId);
        return g ? g->get_parent_id() : -1;
    }

    QString getLibCode(int id) const override
    {
        const G *g = find(id);
        return g ? QString::fromStdString(g->get_code()) : QString();
    }

    // Every descendant of the library: its children in list order, then each child's own.
    QVector<int> getChildLibIds(int libId) const
    {
        QVector<int> children;
        for (const G &g : m_vecGroups)
            if (g.get_parent_id() == libId && g.get_id() != libId)
                children << g.get_id();
        QVector<int> all = children;
        for (int child : qAsConst(children))
            all += getChildLibIds(child);
        return all;
    }

protected:
    const G *find(int id) const
    {
        for (const G &g : m_vecGroups)
            if (g.get_id() == id)
                return &g;
        return nullptr;
    }

    QString getLibName(int id) const
    {
        const G *g = find(id);
        return g ? AppTranslationHelper::recordText(g->get_group_name()) : QString();
    }

    bool isDefaultRootLib(int id) const override
    {
        const G *g = find(id);
        return g && g->get_parent_id() == g->get_id();
    }

    bool isLeafLib(int id) const override
    {
        for (const G &g : m_vecGroups)
            if (g.get_parent_id() == id && g.get_id() != id)
                return false;
        return true;
    }

    void forgetLibraries() override { m_vecGroups.clear(); }

    std::vector<G> m_vecGroups;
};
