// Vehicles and pedestrians (image type 2 snapshots) by organization and channel, and their
// attributes. A vehicle is a plate record (image type 3) of the camera, the one the plate
// search finds: a camera that recognised no plate counted no vehicle (its snapshots of
// vehicles without a plate, image type 4, are the intelligent preview's, not traffic). The
// answers give vehicles as image type 4, as the charts read them.

#include "platform/parlex/generated/ParlexStatistics.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/statistics/StatisticsRequests.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <QMap>

namespace statistics_requests {

namespace {

constexpr int kVehicle = 4; // as the answers name vehicles
constexpr int kPlate = 3; // what is counted as one
constexpr int kPedestrian = 2;

// The counts start at 0, so a default-made value is a correct answer for a bar or bucket without
// traffic.
struct Traffic
{
    int vehicles = 0;
    int pedestrians = 0;

    void add(const StatisticsIndex::Snapshot &s)
    {
        if (s.imageType == kPlate)
            ++vehicles;
        else if (s.imageType == kPedestrian)
            ++pedestrians;
    }
};

// Tested before a bucket is touched: add() would ignore other image types, but indexing a map with
// their bucket would create an entry and make it look as if it held traffic.
bool isTraffic(const StatisticsIndex::Snapshot &s)
{
    return s.imageType == kPlate || s.imageType == kPedestrian;
}

// Gives both kinds, vehicles first, even when a count is 0. Plate records were counted under type
// 3 and leave here as type 4.
template<class Sample>
std::vector<Sample> samplesOf(const Traffic &t)
{
    Sample vehicles;
    vehicles.image_type = kVehicle;
    vehicles.count = t.vehicles;
    Sample pedestrians;
    pedestrians.image_type = kPedestrian;
    pedestrians.count = t.pedestrians;
    return {vehicles, pedestrians};
}

} // namespace

ServerReply trafficOfOrgas(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetSnapDetailSamplesOfOrgasRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetSnapDetailSamplesOfOrgasResponseMessage resp;
    const QList<int> bars = organizationBars(query, req.list_org, req.organization_scope);
    // Holds, for each entity, the positions in `bars` it counts for. One snapshot raises all of
    // them, so the bars of nested organizations may overlap and their sum can exceed the number of
    // snapshots.
    const QVector<QVector<int>> barsOf = query.barsOfEntities(bars, req.organization_scope);
    QVector<Traffic> traffic(bars.size());
    for (const StatisticsIndex::Snapshot &s : query.index().snapshots())
        if (isTraffic(s) && range.contains(s.time))
            for (int b : barsOf.at(s.entity))
                traffic[b].add(s);
    // Bars are ordered by vehicles and pedestrians together, added in 64 bits so that the sum of
    // two large counts does not overflow.
    const QVector<int> order = barsByValue(bars.size(), req.sort_order, [&](int b) {
        return qint64(traffic.at(b).vehicles) + traffic.at(b).pedestrians;
    });
    // Organizations without traffic stay in the answer with two zero samples.
    for (int b : order) {
        ST_SnapDetailSamplesOfOrgasRecords rec;
        rec.organization_id = bars.at(b);
        rec.samples = samplesOf<ST_SnapDetailSamplesOfOrgasRecordsSamples>(traffic.at(b));
        resp.records.push_back(rec);
    }
    return textReply(resp);
}

ServerReply trafficOfOrga(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetSnapDetailSamplesOfOrgaRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetSnapDetailSamplesOfOrgaResponseMessage resp;
    const int org = query.organization(req.organization_id);
    // An unknown organization is answered with no records instead of an error.
    if (org < 0)
        return textReply(resp);
    const QVector<char> mask = query.entitiesOf(org, req.organization_scope);
    // Keyed by bucket number; forSeries fills the buckets missing here with zero counts.
    QMap<qint64, Traffic> traffic;
    for (const StatisticsIndex::Snapshot &s : query.index().snapshots())
        if (isTraffic(s) && mask.at(s.entity) && range.contains(s.time))
            traffic[range.bucketOf(s.time)].add(s);
    forSeries(range, traffic, [&resp](const std::string &label, const Traffic &t) {
        ST_SnapDetailSamplesOfOrgaRecords rec;
        rec.time_label = label;
        rec.samples = samplesOf<ST_SnapDetailSamplesOfOrgaRecordsSamples>(t);
        resp.records.push_back(rec);
    });
    return textReply(resp);
}

ServerReply snapSamples(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetSnapSamplesRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetSnapSamplesResponseMessage resp;
    const QVector<char> covered = query.coveredEntities();
    const QVector<int> &channels = query.index().channelEntities();
    // Turns an entity into its place in the answer's channel order. Entities that are not channels
    // get no rank, and their snapshots are dropped below.
    QHash<int, int> rank; // entity -> position among the channels (channel id order)
    for (int i = 0; i < channels.size(); ++i)
        rank.insert(channels.at(i), i);
    // One key per (bucket, channel), sorted: the answer's order.
    const qint64 first = range.bucketOf(range.start);
    // At least 1, because the keys are divided by it even in a system without channels.
    const qint64 width = qMax(1, channels.size());
    std::vector<std::pair<qint64, bool>> hits; // key, vehicle
    for (const StatisticsIndex::Snapshot &s : query.index().snapshots()) {
        if (!isTraffic(s) || !covered.at(s.entity) || !range.contains(s.time))
            continue;
        const auto r = rank.constFind(s.entity);
        // The key packs bucket and channel into one number. With 3 channels, the third bucket of
        // the range and rank 1 give 2 * 3 + 1 = 7, and 7 / 3 = 2 and 7 % 3 = 1 get them back. This
        // holds because a rank is always below the width.
        if (r != rank.constEnd())
            hits.push_back(
                    {(range.bucketOf(s.time) - first) * width + r.value(), s.imageType == kPlate});
    }
    // Sorting puts the hits in time order, then channel order, with equal keys side by side. Both
    // the list of buckets and the walk below depend on that.
    std::sort(hits.begin(), hits.end());
    QList<qint64> withEvents;
    // As the hits are sorted, comparing with the last bucket added is enough to keep each bucket
    // once.
    for (const auto &h : hits)
        if (withEvents.isEmpty() || withEvents.last() != first + h.first / width)
            withEvents << first + h.first / width;
    // Moves forward through the hits alongside the buckets. The series must therefore be in time
    // order and include each bucket that has hits; a bucket left out would hold the walk at its
    // first hit and lose all later ones.
    size_t next = 0;
    for (qint64 bucket : seriesBuckets(range, withEvents)) {
        // A bucket without hits still gives a sample, with its label and no channels.
        ST_SnapSamplesSamples sample;
        sample.time_label = StatisticsTime::label(bucket, range.grain).toStdString();
        while (next < hits.size() && first + hits[next].first / width == bucket) {
            const qint64 key = hits[next].first;
            Traffic t;
            // Uses up the hits that share a key, that is, one channel in one bucket, and so moves
            // the outer loop on to the next channel.
            for (; next < hits.size() && hits[next].first == key; ++next)
                ++(hits[next].second ? t.vehicles : t.pedestrians);
            ST_SnapSamplesSamplesChannels entry;
            entry.channel_uid =
                    query.index().entities().at(channels.at(int(key % width))).uid.toStdString();
            // Kinds with a count of 0 are dropped here, so a channel that saw just pedestrians has
            // a single item.
            for (const auto &item : samplesOf<ST_SnapSamplesSamplesChannelsItems>(t))
                if (item.count > 0)
                    entry.items.push_back(item);
            sample.channels.push_back(entry);
        }
        resp.samples.push_back(sample);
    }
    return textReply(resp);
}

ServerReply snapDetailSamples(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetSnapDetailSamplesRequestMessage req;
    StatisticsTime::Range range;
    // Read by hand rather than through readRanged: the time fields have other names, and the scope
    // matters just for the organization form.
    if (!RecordJson::read(call.body, req) ||
        (req.image_type != kVehicle && req.image_type != kPedestrian))
        return invalid();
    if (const int rc = rangeOf(req.begin_time, req.end_t_ime, req.time_grain, range))
        return ServerReply::error(rc);
    ParlexGetSnapDetailSamplesResponseMessage resp;
    const StatisticsIndex &index = query.index();
    QVector<char> mask;
    if (!req.channel_uid.empty()) {
        // The channel form: one camera, refused when the caller's role does not cover it.
        const int entity = index.entityOf(QString::fromStdString(req.channel_uid));
        // A camera that is unknown or has organization id 0 gives an empty answer, and this is
        // decided before the caller's coverage is asked. The first test also guards the lookup by
        // position.
        if (entity < 0 || index.entities().at(entity).orgId == 0)
            return textReply(resp);
        if (!query.covers(entity))
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
        // A mask with a single flag lets the channel form share the counting loop with the
        // organization form.
        mask = QVector<char>(index.entities().size(), 0);
        mask[entity] = 1;
    } else {
        if (req.organization_id == -99999 || !StatisticsQuery::isScope(req.organization_scope))
            return invalid();
        const int org = query.organization(req.organization_id);
        if (org < 0)
            return textReply(resp);
        mask = query.entitiesOf(org, req.organization_scope);
    }
    // Vehicles: type, brand, colour; pedestrians: age, gender.
    const QList<int> kinds = req.image_type == kVehicle ? QList<int> {1, 2, 3} : QList<int> {4, 5};
    // Attribute kind, then attribute value, then count. Both levels are ordered maps, so the
    // details come out by rising kind and value.
    QMap<int, QMap<int, int>> values;
    // The request names vehicles as 4, but what is counted for them are the plate records.
    const int counted = req.image_type == kVehicle ? kPlate : kPedestrian;
    for (const StatisticsIndex::Snapshot &s : index.snapshots()) {
        if (s.imageType != counted || !mask.at(s.entity) || !range.contains(s.time))
            continue;
        // Kinds start at 1 and the attribute array at 0, hence the offset. A negative value is not
        // counted, so the counts of a kind can add up to less than the number of snapshots, and a
        // kind without any value has no detail.
        for (int kind : kinds)
            if (s.attributes[kind - 1] >= 0)
                ++values[kind][s.attributes[kind - 1]];
    }
    for (auto kind = values.begin(); kind != values.end(); ++kind) {
        ST_SnapDetailSamplesDetails detail;
        detail.attribute_kind = kind.key();
        for (auto v = kind.value().begin(); v != kind.value().end(); ++v) {
            ST_SnapDetailSamplesDetailsValues value;
            value.attribute_value = v.key();
            value.count = v.value();
            detail.values.push_back(value);
        }
        resp.details.push_back(detail);
    }
    return textReply(resp);
}

ServerReply snapStatistics(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetSnapStatisticsRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return invalid();
    // The request has no grain, so the spans are used as they were read, without widening to
    // buckets. The range runs from the first second of the start text to the end of the end text:
    // "2024-05-03" in both covers that whole day.
    qint64 start = 0, startNext = 0, endFirst = 0, end = 0;
    if (!StatisticsTime::parseSpan(QString::fromStdString(req.start_time), start, startNext) ||
        !StatisticsTime::parseSpan(QString::fromStdString(req.end_time), endFirst, end) ||
        end <= start)
        return invalid();
    std::vector<int> types = req.vec_image_type;
    if (types.empty())
        types = {kPedestrian, kVehicle};
    // The asked types are compared with the stored image type directly, so type 4 selects type 4
    // snapshots here and not plate records.
    ParlexGetSnapStatisticsResponseMessage resp;
    const QVector<char> covered = query.coveredEntities();
    // Per channel and asked type: (within the range, in all).
    QMap<int, QMap<int, QPair<int, int>>> counts;
    // The rank serves as the key of `counts`, which puts the entries in channel order.
    QHash<int, int> rank;
    const QVector<int> &channels = query.index().channelEntities();
    for (int i = 0; i < channels.size(); ++i)
        rank.insert(channels.at(i), i);
    for (const StatisticsIndex::Snapshot &s : query.index().snapshots()) {
        if (!covered.at(s.entity) ||
            std::find(types.begin(), types.end(), s.imageType) == types.end())
            continue;
        const auto r = rank.constFind(s.entity);
        if (r == rank.constEnd())
            continue;
        // An entry is made for the first matching snapshot of whatever time. A channel with older
        // snapshots alone is therefore listed with 0 for the range, while one without any match is
        // missing.
        QPair<int, int> &c = counts[r.value()][s.imageType];
        ++c.second;
        if (s.time >= start && s.time < end)
            ++c.first;
    }
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        ST_SnapStatisticsEntry entry;
        entry.text = query.index().entities().at(channels.at(it.key())).uid.toStdString();
        // Items follow the order of the asked types. A type the channel never recorded reads as
        // (0, 0), so each entry has as many items as types were asked for.
        for (int type : types) {
            const QPair<int, int> c = it.value().value(type);
            ST_SnapStatisticsEntryItem item;
            item.image_type = type;
            item.today_count = c.first;
            item.total_count = c.second;
            entry.items.push_back(item);
        }
        resp.entry_list.push_back(entry);
    }
    return textReply(resp);
}

} // namespace statistics_requests
