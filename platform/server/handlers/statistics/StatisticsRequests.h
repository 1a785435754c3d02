#pragma once
// The handlers of the statistics requests, by subject; StatisticsHandlers installs them.

#include "platform/server/core/RequestRouter.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/statistics/StatisticsQuery.h"
#include "platform/server/handlers/statistics/StatisticsTime.h"
#include "platform/zrp/ZrpTypes.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <QMap>
#include <QVector>

namespace statistics_requests {

/// Most rows a paged statistics answer holds.
constexpr int kMaxPageSize = 100;

/// The refusal of a request whose values make no sense.
inline ServerReply invalid()
{
    return ServerReply::error(ZRP_ERR_INVALID_PARAM);
}

/// An answer written straight to its JSON text (statistics answers can be large).
template<class Message>
ServerReply textReply(const Message &message)
{
    ServerReply r;
    r.className = QString::fromStdString(message.getClassName());
    r.bodyText = message.toJsonText();
    return r;
}

/// The range of a request, or the code to refuse it with.
int rangeOf(const std::string &start, const std::string &end, int grain,
            StatisticsTime::Range &range);

namespace detail {
template<class T, class = void>
struct HasScope : std::false_type
{
};
template<class T>
struct HasScope<T, std::void_t<decltype(std::declval<T>().organization_scope)>> : std::true_type
{
};
template<class T, class = void>
struct HasSort : std::false_type
{
};
template<class T>
struct HasSort<T, std::void_t<decltype(std::declval<T>().sort_order)>> : std::true_type
{
};
} // namespace detail

/// Reads a request over a time range (its start_time, end_time and time_grain): the body read
/// as the class, its organization scope and sort order checked where it has them, then
/// `valid` (the request's own values), then the range. 0, else the code to refuse it with.
template<class Request, class Valid>
int readRanged(const ServerCall &call, Request &req, StatisticsTime::Range &range, Valid valid)
{
    if (!RecordJson::read(call.body, req))
        return ZRP_ERR_INVALID_PARAM;
    if constexpr (detail::HasScope<Request>::value)
        if (!StatisticsQuery::isScope(req.organization_scope))
            return ZRP_ERR_INVALID_PARAM;
    if constexpr (detail::HasSort<Request>::value)
        if (!StatisticsQuery::isSort(req.sort_order))
            return ZRP_ERR_INVALID_PARAM;
    if (!valid(req))
        return ZRP_ERR_INVALID_PARAM;
    return rangeOf(req.start_time, req.end_time, req.time_grain, range);
}

template<class Request>
int readRanged(const ServerCall &call, Request &req, StatisticsTime::Range &range)
{
    return readRanged(call, req, range, [](const Request &) { return true; });
}

/// The bars 0 .. count - 1 in the order of their values (StatisticsQuery::sortByValue).
QVector<int> barsByValue(int count, int sort, const std::function<qint64(int)> &value);

/// Buckets a time series answers: those of the range up to now and any holding events; none
/// when no event fell into the range.
QVector<qint64> seriesBuckets(const StatisticsTime::Range &range, const QList<qint64> &withEvents);

/// Hands `each` the label of every bucket of the range's series (seriesBuckets) and what was
/// counted in it (a default value where nothing was), in time order.
template<class Value, class Each>
void forSeries(const StatisticsTime::Range &range, const QMap<qint64, Value> &counts, Each each)
{
    for (qint64 bucket : seriesBuckets(range, counts.keys()))
        each(StatisticsTime::label(bucket, range.grain).toStdString(), counts.value(bucket));
}

/// Adds the ids the list names (none: the caller's own organization, resp. the first root
/// person group) as bars at the scope, each once; unknown ids add nothing.
QList<int> organizationBars(const StatisticsQuery &query, const std::vector<int> &ids, int scope);
QList<int> personGroupBars(const StatisticsQuery &query, const std::vector<int> &ids, int scope);

// Alarms and online shares (StatisticsAlarms.cpp).
ServerReply alarmsOfOrgas(StatisticsQuery &query, const ServerCall &call);
ServerReply alarmsOfDevices(StatisticsQuery &query, const ServerCall &call);
ServerReply alarmsOfOrga(StatisticsQuery &query, const ServerCall &call);
ServerReply alarmsOfDevice(StatisticsQuery &query, const ServerCall &call);
ServerReply onlineOfOrgas(StatisticsQuery &query, const ServerCall &call);
ServerReply onlineOfDevices(StatisticsQuery &query, const ServerCall &call);
ServerReply onlineOfOrga(StatisticsQuery &query, const ServerCall &call);
ServerReply onlineOfDevice(StatisticsQuery &query, const ServerCall &call);

// Body temperatures (StatisticsTemperature.cpp).
ServerReply temperatureOfGroups(StatisticsQuery &query, const ServerCall &call);
ServerReply temperatureOfPersons(StatisticsQuery &query, const ServerCall &call);
ServerReply temperatureOfGroup(StatisticsQuery &query, const ServerCall &call);
ServerReply temperatureDistributionOfGroups(StatisticsQuery &query, const ServerCall &call);
ServerReply temperatureOfPerson(StatisticsQuery &query, const ServerCall &call);
ServerReply temperatureAlarmHandling(StatisticsQuery &query, const ServerCall &call);
ServerReply temperatureDistributionOfOrgas(StatisticsQuery &query, const ServerCall &call);
ServerReply realTimeTemperatureSnapshots(StatisticsQuery &query, const ServerCall &call);

// Snapshots (StatisticsTraffic.cpp).
ServerReply trafficOfOrgas(StatisticsQuery &query, const ServerCall &call);
ServerReply trafficOfOrga(StatisticsQuery &query, const ServerCall &call);
ServerReply snapSamples(StatisticsQuery &query, const ServerCall &call);
ServerReply snapDetailSamples(StatisticsQuery &query, const ServerCall &call);
ServerReply snapStatistics(StatisticsQuery &query, const ServerCall &call);

} // namespace statistics_requests
