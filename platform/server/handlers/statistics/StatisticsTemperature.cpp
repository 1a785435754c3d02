// Body temperatures by person group and person, the handling of over-temperature alarms and
// the temperature classes of an organization's measurements. A measurement is abnormal when
// its class is not 0 (normal); the person figures count abnormal measurements.

#include "platform/parlex/generated/ParlexStatistics.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/statistics/StatisticsRequests.h"
#include "platform/zrp/ZrpTypes.h"

#include <QMap>

namespace statistics_requests {

namespace {

// Any class other than 0 passes, a negative one included, whereas temperatureDistributionOfOrgas
// leaves negative classes out of its table.
bool abnormal(const StatisticsIndex::Temperature &t)
{
    return t.temperatureClass != 0;
}

// Per entity whether it is covered; the person figures count only the caller's cameras.
struct Counted
{
    // One flag per entity, addressed by the entity's position in the index. The vector must be as
    // long as the index's entity list, because the lookup uses the measurement's entity number
    // without a range test.
    QVector<char> covered;
    bool operator()(const StatisticsIndex::Temperature &t) const { return covered.at(t.entity); }
};

// Organizations of a StatisticsQueryOfOrga: its ids (none: the caller's own), each with those
// below it.
QVector<char> entitiesOfQuery(const StatisticsQuery &query, const StatisticsQueryOfOrga &q)
{
    // The mask starts all zero, so a request naming just unknown organizations ends with nothing
    // covered and counts nothing.
    QVector<char> mask(query.index().entities().size(), 0);
    std::vector<int> ids = q.get_organization_ids();
    // An empty list becomes the single id 0, so the caller's own organization goes through the
    // same loop as named ones.
    if (ids.empty())
        ids.push_back(0);
    for (int id : ids) {
        const int org = query.organization(id);
        // An id that resolves to no organization is passed over instead of refusing the request;
        // the other ids still count.
        if (org < 0)
            continue;
        const QVector<char> of = query.entitiesOf(org, 2);
        // The masks are joined with OR, so an entity below two listed organizations is still
        // flagged once and its events are not counted twice.
        for (int i = 0; i < mask.size(); ++i)
            mask[i] = mask.at(i) || of.at(i);
    }
    return mask;
}

// Reads a request over a StatisticsQueryOfOrga and its range: 0, else the refusal.
template<class Request>
int readOfOrga(const ServerCall &call, Request &req, StatisticsTime::Range &range)
{
    // The times and the grain sit in a nested object behind getters, where readRanged, which reads
    // start_time, end_time and time_grain from the request itself, cannot reach them.
    if (!RecordJson::read(call.body, req))
        return ZRP_ERR_INVALID_PARAM;
    const StatisticsQueryOfOrga &q = req.query_statistics_of_orga;
    return rangeOf(q.get_start(), q.get_end(), q.get_time_grain(), range);
}

} // namespace

ServerReply temperatureOfGroups(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetTemperatureStatisticsOfGroupsRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetTemperatureStatisticsOfGroupsResponseMessage resp;
    const QList<int> bars =
            personGroupBars(query, req.person_gorup_id_list, req.organization_scope);
    // Maps a person group to the positions in `bars` it counts for, not to group ids. A group can
    // belong to several bars, for example when a listed group lies below another listed one, and
    // then one measurement raises each of them.
    const QHash<int, QVector<int>> barsOf = query.barsOfGroups(bars, req.organization_scope);
    const Counted counted {query.coveredEntities()};
    // Indexed like `bars` and filled with 0, so a group without abnormal measurements still gets
    // its row.
    QVector<qint64> counts(bars.size(), 0);
    // A measurement whose group belongs to no bar finds an empty list in barsOf and changes
    // nothing.
    for (const StatisticsIndex::Temperature &t : query.index().temperatures())
        if (abnormal(t) && counted(t) && range.contains(t.time))
            for (int b : barsOf.value(t.group))
                ++counts[b];
    // The order holds positions, which is why ids and counts are both looked up through b. With
    // bars {12, 7}, counts {3, 8} and the larger value first, the order is 1, 0 and the rows come
    // out as group 7, then group 12.
    for (int b : barsByValue(bars.size(), req.sort_order, [&](int b) { return counts.at(b); })) {
        ST_TemperatureStatisticsOfGroupsRecords rec;
        rec.count = int(counts.at(b));
        rec.person_group_id = bars.at(b);
        rec.group_name = query.index().personGroups().name(bars.at(b)).toStdString();
        resp.records.push_back(rec);
    }
    return textReply(resp);
}

ServerReply temperatureOfPersons(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetTemperatureStatisticsOfPersonsRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetTemperatureStatisticsOfPersonsResponseMessage resp;
    const StatisticsIndex &index = query.index();
    const int group = query.personGroup(req.person_group_id);
    QVector<QPair<int, qint64>> rows; // person id, count
    // An unknown group leaves the rows empty, and the answer still passes through the paging below
    // with a total of 0.
    if (group >= 0) {
        const QSet<int> groups = index.personGroups().subtree(group);
        QHash<int, int> rowOf;
        QList<int> ids = index.persons().keys();
        // Sorting by id gives the rows a fixed starting order before they are sorted by count.
        std::sort(ids.begin(), ids.end());
        for (int id : qAsConst(ids))
            if (groups.contains(index.persons().value(id).groupId)) {
                // The row number is the size before the push, so this insert has to stay ahead of
                // the push_back. Persons of the subtree are entered with 0 here, so those without
                // abnormal measurements are listed and paged too.
                rowOf.insert(id, rows.size());
                rows.push_back({id, 0});
            }
        const Counted counted {query.coveredEntities()};
        for (const StatisticsIndex::Temperature &t : index.temperatures()) {
            if (!abnormal(t) || !counted(t) || !range.contains(t.time))
                continue;
            // Persons outside the group's subtree have no row and are skipped. The lookup also
            // avoids searching the rows for every measurement.
            const auto row = rowOf.constFind(t.person);
            if (row != rowOf.constEnd())
                ++rows[row.value()].second;
        }
    }
    // The positions in rowOf stop matching once the rows are sorted, so all counting must be
    // finished before this point.
    StatisticsQuery::sortByValue<QPair<int, qint64>>(
            rows, req.sort_order, [](const QPair<int, qint64> &r) { return r.second; });
    // The page is cut after the whole list is sorted, so that page 2 continues where page 1 ended.
    // It is a half-open span of row positions.
    const auto page =
            RecordJson::page(resp, req.page_number, req.page_size, kMaxPageSize, rows.size());
    for (qint64 i = page.first; i < page.second; ++i) {
        ST_TemperatureStatisticsOfPersonsRecords rec;
        rec.person_id = rows.at(int(i)).first;
        rec.count = int(rows.at(int(i)).second);
        // The name is looked up here, for the rows of the page, rather than while counting.
        rec.person_name = index.persons().value(rec.person_id).name.toStdString();
        resp.records.push_back(rec);
    }
    return textReply(resp);
}

ServerReply temperatureOfGroup(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetTemperatureStatisticsOfGroupRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetTemperatureStatisticsOfGroupResponseMessage resp;
    const int group = query.personGroup(req.person_group_id);
    // An unknown group is answered with an empty record list, not with an error code.
    if (group < 0)
        return textReply(resp);
    // The scope is resolved into a set of group ids once, so the loop needs one lookup per
    // measurement.
    const QSet<int> groups = query.index().personGroups().counted(group, req.organization_scope);
    const Counted counted {query.coveredEntities()};
    // Keyed by bucket number. The keys also tell forSeries which buckets hold events, so an entry
    // is created just for measurements that pass all the tests.
    QMap<qint64, int> counts;
    for (const StatisticsIndex::Temperature &t : query.index().temperatures())
        if (abnormal(t) && counted(t) && groups.contains(t.group) && range.contains(t.time))
            ++counts[range.bucketOf(t.time)];
    forSeries(range, counts, [&resp](const std::string &label, int count) {
        ST_TemperatureStatisticsOfGroupRecords rec;
        rec.count = count;
        rec.time_label = label;
        resp.records.push_back(rec);
    });
    return textReply(resp);
}

ServerReply temperatureDistributionOfGroups(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetTempStatisticsDistributionOfGroupsRequestMessage req;
    StatisticsTime::Range range;
    // The mode is checked before the range is worked out; anything but 1 or 2 is refused with
    // ZRP_ERR_INVALID_PARAM.
    if (const int rc = readRanged(call, req, range, [](const auto &r) {
            return r.distribution_mode == 1 || r.distribution_mode == 2;
        }))
        return ServerReply::error(rc);
    ParlexGetTempStatisticsDistributionOfGroupsResponseMessage resp;
    QSet<int> groups;
    // Scope 2 is used just to resolve the listed ids into bars; the request's own scope then
    // decides which groups count for each. The set union keeps a group that two bars share from
    // being counted twice.
    for (int bar : personGroupBars(query, req.person_gorup_id_list, 2))
        groups.unite(query.index().personGroups().counted(bar, req.organization_scope));
    const Counted counted {query.coveredEntities()};
    int total = 0;
    int abnormalCount = 0;
    QMap<int, int> byReason;
    for (const StatisticsIndex::Temperature &t : query.index().temperatures()) {
        // Normal measurements pass this filter as well, unlike in the other person group figures,
        // because the total needs them.
        if (!counted(t) || !groups.contains(t.group) || !range.contains(t.time))
            continue;
        ++total;
        if (abnormal(t)) {
            ++abnormalCount;
            // All negative reasons fall together under -1, so reasons -1 and -5 share one row. As
            // the map is ordered by key, that row comes first.
            ++byReason[t.reason < 0 ? -1 : t.reason];
        }
    }
    // Mode 1 answers a single row with the two totals, its reason fields holding the fillers -1
    // and 0. Without any measurement there is no row at all, rather than a row of zeros.
    if (req.distribution_mode == 1 && total > 0) {
        ST_TempStatisticsDistributionOfGroupsRecords rec;
        rec.abnormal_count = abnormalCount;
        rec.total_count = total;
        rec.over_temperature_reason_id = -1;
        rec.count = 0;
        resp.records.push_back(rec);
    } else if (req.distribution_mode == 2) {
        // Mode 2 answers one row per reason that occurred and sets both totals to 0. The counts of
        // these rows add up to abnormalCount.
        for (auto it = byReason.begin(); it != byReason.end(); ++it) {
            ST_TempStatisticsDistributionOfGroupsRecords rec;
            rec.over_temperature_reason_id = it.key();
            rec.count = it.value();
            rec.abnormal_count = 0;
            rec.total_count = 0;
            resp.records.push_back(rec);
        }
    }
    return textReply(resp);
}

ServerReply temperatureOfPerson(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetTemperatureStatisticsOfPersonRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetTemperatureStatisticsOfPersonResponseMessage resp;
    // An unknown person gets an empty answer; a known one without abnormal measurements goes on to
    // the series.
    if (!query.index().persons().contains(req.person_id))
        return textReply(resp);
    const Counted counted {query.coveredEntities()};
    // Bucket number, then reason, then count.
    QMap<qint64, QMap<int, int>> counts;
    for (const StatisticsIndex::Temperature &t : query.index().temperatures())
        if (t.person == req.person_id && abnormal(t) && counted(t) && range.contains(t.time))
            ++counts[range.bucketOf(t.time)][t.reason < 0 ? -1 : t.reason];
    // The reasons are taken by value because the body may add to them. A bucket without
    // measurements arrives as an empty map and gets one row with reason -1 and count 0, so its
    // time label still appears in the series.
    forSeries(range, counts, [&resp](const std::string &label, QMap<int, int> reasons) {
        if (reasons.isEmpty())
            reasons.insert(-1, 0);
        for (auto it = reasons.begin(); it != reasons.end(); ++it) {
            ST_TemperatureStatisticsOfPersonRecords rec;
            rec.over_temperature_reason_id = it.key();
            rec.count = it.value();
            rec.time_label = label;
            resp.records.push_back(rec);
        }
    });
    return textReply(resp);
}

ServerReply temperatureAlarmHandling(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetTempAlarmHandleStatisticsOfOrgaRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readOfOrga(call, req, range))
        return ServerReply::error(rc);
    ParlexGetTempAlarmHandleStatisticsOfOrgaResponseMessage resp;
    const QVector<char> mask = entitiesOfQuery(query, req.query_statistics_of_orga);
    QMap<qint64, QPair<int, int>> counts; // accepted, not yet
    // This works on the alarm records, not on the measurements, so the temperature class plays no
    // part.
    for (const StatisticsIndex::OverTemperatureAlarm &a : query.index().overTemperatureAlarms()) {
        if (!mask.at(a.entity) || !range.contains(a.time))
            continue;
        // The pair starts as (0, 0) when the bucket is first met, and the reference lets the next
        // line raise either half in place.
        QPair<int, int> &c = counts[range.bucketOf(a.time)];
        ++(a.accepted ? c.first : c.second);
    }
    forSeries(range, counts, [&resp](const std::string &label, const QPair<int, int> &c) {
        // Two rows per bucket, accepted alarms as state 2 first, then the open ones as state 0.
        // With 3 accepted and 1 open the rows are (2, 3) and (0, 1); a bucket without alarms gives
        // two zero rows.
        for (int state : {2, 0}) {
            ST_TempAlarmHandleStatisticsOfOrgaRecords rec;
            rec.state = state;
            rec.count = state == 2 ? c.first : c.second;
            rec.time_label = label;
            resp.records.push_back(rec);
        }
    });
    return textReply(resp);
}

ServerReply temperatureDistributionOfOrgas(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetTempStatisticsDistributionOfOrgasRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readOfOrga(call, req, range))
        return ServerReply::error(rc);
    ParlexGetTempStatisticsDistributionOfOrgasResponseMessage resp;
    const QVector<char> mask = entitiesOfQuery(query, req.query_statistics_of_orga);
    int classes[4] = {0, 0, 0, 0};
    int total = 0;
    // The class is used as an index into `classes`, so the test for 0 to 3 must come before the
    // increment. Measurements of another class are left out of the total too.
    for (const StatisticsIndex::Temperature &t : query.index().temperatures())
        if (mask.at(t.entity) && range.contains(t.time) && t.temperatureClass >= 0 &&
            t.temperatureClass <= 3) {
            ++classes[t.temperatureClass];
            ++total;
        }
    // The total just decides whether there are rows. Once anything was counted all four classes
    // are answered, zeros included: seven of class 0 and two of class 1 give 7, 2, 0, 0.
    for (int c = 0; c < 4 && total > 0; ++c) {
        ST_TempStatisticsDistributionOfOrgasRecords rec;
        rec.class_ = c;
        rec.count = classes[c];
        resp.records.push_back(rec);
    }
    return textReply(resp);
}

ServerReply realTimeTemperatureSnapshots(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetRealTimeTempSnapStatisticsOfOrgaRequestMessage req;
    StatisticsTime::Range range;
    if (!RecordJson::read(call.body, req))
        return invalid();
    // The request carries no grain, so Day is passed. The answer is two plain sums over the range,
    // without buckets.
    if (const int rc = rangeOf(req.start_time, req.end_time, StatisticsTime::Day, range))
        return ServerReply::error(rc);
    ParlexGetRealTimeTempSnapStatisticsOfOrgaResponseMessage resp;
    // Both sums are set before the organization is looked up, because an unknown one returns early
    // and must still answer zeros.
    resp.total_snapshot_count = 0;
    resp.over_temperature_snapshot_count = 0;
    const int org = query.organization(req.organization_id);
    if (org < 0)
        return textReply(resp);
    const QVector<char> mask = query.entitiesOf(org, 2);
    for (const StatisticsIndex::Temperature &t : query.index().temperatures()) {
        if (!mask.at(t.entity) || !range.contains(t.time))
            continue;
        ++resp.total_snapshot_count;
        // Class 1 alone counts here, which is narrower than abnormal(), where any class but 0
        // counts.
        if (t.temperatureClass == 1)
            ++resp.over_temperature_snapshot_count;
    }
    return textReply(resp);
}

} // namespace statistics_requests
