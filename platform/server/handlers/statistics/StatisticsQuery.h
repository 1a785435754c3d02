#pragma once
// What one statistics request counts: the caller's channels (only those its role covers
// count), the organization or person group it asks about with the scope's bars, and the
// common checks of its fields.
//
// Organizations: 0 (or an empty list) is the caller's own organization; an id the store does
// not hold gives an empty answer. Scope 1 shows the organization and each of its direct
// sub-organizations, each with its sub-organizations summed in; 2 the organization with all
// below it summed; 3 the organization alone. Person groups follow the same rules.

#include "platform/server/handlers/statistics/StatisticsIndex.h"
#include "platform/server/security/CallerScope.h"

#include <algorithm>
#include <functional>
#include <QList>
#include <QSet>
#include <QVector>

class PlatformServer;
class ServerSession;

class StatisticsQuery
{
public:
    StatisticsQuery(PlatformServer &server, StatisticsIndex &index, const ServerSession &session);

    StatisticsIndex &index() { return m_index; }
    const StatisticsIndex &index() const { return m_index; }
    const CallerScope &scope() const { return m_scope; }

    static bool isScope(int scope) { return scope >= 1 && scope <= 3; }
    static bool isSort(int sort) { return sort == 1 || sort == 2; }

    /// True when the caller's role covers the channel or device the entity names.
    bool covers(int entity) const;
    /// The organization a request names: 0 or less the caller's own, -1 when unknown.
    int organization(int id) const;
    /// The person group a request names: 0 or less the first root, -1 when unknown.
    int personGroup(int id) const;

    /// Per entity the bars (indices into `bars`) its events count for: organizations of the
    /// bars at the scope, entities the caller does not cover count for none.
    QVector<QVector<int>> barsOfEntities(const QList<int> &bars, int scope) const;
    /// Per entity whether its events count for the organization at the scope.
    QVector<char> entitiesOf(int orgId, int scope) const;
    /// Per entity whether it is a channel or device the caller covers.
    QVector<char> coveredEntities() const;

    /// Per person group of the bars, the bars its persons count for.
    QHash<int, QVector<int>> barsOfGroups(const QList<int> &bars, int scope) const;

    /// Items ordered by value (1 descending, 2 ascending), equal values in their given order.
    template<class Item>
    static void sortByValue(QVector<Item> &items, int sort,
                            const std::function<qint64(const Item &)> &value)
    {
        std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) {
            return sort == 1 ? value(a) > value(b) : value(a) < value(b);
        });
    }

private:
    PlatformServer &m_server;
    StatisticsIndex &m_index;
    CallerScope m_scope;
    mutable QVector<char> m_covered;
    mutable bool m_coveredKnown = false;
};
