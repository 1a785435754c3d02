/*
 * Works out which events one request counts, joining what the caller may see with the
 * organizations or person groups asked for. Building a query refreshes the shared index; coverage
 * per entity is then computed on first use and reused by the per-entity methods. Their results are
 * indexed by entity number, so handlers can look up each event row directly.
 */
#include "platform/server/handlers/statistics/StatisticsQuery.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/store/StoreKinds.h"

StatisticsQuery::StatisticsQuery(PlatformServer &server, StatisticsIndex &index,
                                 const ServerSession &session)
    : m_server(server)
    , m_index(index)
    , m_scope(server, session)
{
    m_index.refresh();
}

QVector<char> StatisticsQuery::coveredEntities() const
{
    // Computed once per query and sized to the index as it is then, so the index must not be
    // refreshed while the query is still in use.
    if (!m_coveredKnown) {
        const QVector<StatisticsIndex::Entity> &entities = m_index.entities();
        m_covered = QVector<char>(entities.size(), 0);
        const bool all = m_scope.coversAll();
        for (int i = 0; i < entities.size(); ++i) {
            const StatisticsIndex::Entity &e = entities.at(i);
            if (e.orgId == 0 && e.deviceId == 0)
                continue; // names nothing stored
            // Even a caller who covers everything gets no count for uids that name nothing stored,
            // as those were skipped above.
            m_covered[i] = all ||
                    (e.channelId > 0 ? m_scope.coversChannelId(e.channelId)
                                     : m_scope.coversDeviceId(e.deviceId));
        }
        m_coveredKnown = true;
    }
    return m_covered;
}

bool StatisticsQuery::covers(int entity) const
{
    const QVector<char> covered = coveredEntities();
    return entity >= 0 && entity < covered.size() && covered.at(entity);
}

int StatisticsQuery::organization(int id) const
{
    const StatisticsTree &orgs = m_index.organizations();
    if (id > 0)
        return orgs.contains(id) ? id : -1;
    QJsonObject user;
    if (m_server.store().get(store_kinds::kUser, m_scope.userId(), user)) {
        const int own = user.value(QStringLiteral("group_id")).toInt();
        if (orgs.contains(own))
            return own;
    }
    // Reached when the user is not stored or its organization no longer exists.
    return orgs.roots().isEmpty() ? -1 : orgs.roots().first();
}

int StatisticsQuery::personGroup(int id) const
{
    const StatisticsTree &groups = m_index.personGroups();
    if (id > 0)
        return groups.contains(id) ? id : -1;
    return groups.roots().isEmpty() ? -1 : groups.roots().first();
}

// Turns the organizations of each bar into the bars of each organization, then looks up every
// entity once. With bars 5 and 7, where 7 lies below 5 and is summed into it, an entity of 7 gets
// bars 0 and 1.
QVector<QVector<int>> StatisticsQuery::barsOfEntities(const QList<int> &bars, int scope) const
{
    const StatisticsTree &orgs = m_index.organizations();
    QHash<int, QVector<int>> barsOfOrg;
    for (int b = 0; b < bars.size(); ++b)
        for (int org : orgs.counted(bars.at(b), scope))
            barsOfOrg[org].push_back(b);
    const QVector<StatisticsIndex::Entity> &entities = m_index.entities();
    const QVector<char> covered = coveredEntities();
    QVector<QVector<int>> out(entities.size());
    for (int i = 0; i < entities.size(); ++i)
        if (covered.at(i))
            out[i] = barsOfOrg.value(entities.at(i).orgId);
    return out;
}

QVector<char> StatisticsQuery::entitiesOf(int orgId, int scope) const
{
    const QSet<int> counted = m_index.organizations().counted(orgId, scope);
    const QVector<StatisticsIndex::Entity> &entities = m_index.entities();
    // Starts from a copy of the coverage and only clears elements, so an entity must pass both
    // tests and the cache stays untouched.
    QVector<char> out = coveredEntities();
    for (int i = 0; i < entities.size(); ++i)
        if (out.at(i) && !counted.contains(entities.at(i).orgId))
            out[i] = 0;
    return out;
}

// Groups that count for no bar are absent from the result. Coverage plays no part here, since it
// is decided per channel or device.
QHash<int, QVector<int>> StatisticsQuery::barsOfGroups(const QList<int> &bars, int scope) const
{
    QHash<int, QVector<int>> out;
    for (int b = 0; b < bars.size(); ++b)
        for (int group : m_index.personGroups().counted(bars.at(b), scope))
            out[group].push_back(b);
    return out;
}
