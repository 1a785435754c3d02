#pragma once
// The handlers of the statistics requests, by subject; StatisticsHandlers installs them.

#include "platform/server/core/RequestRouter.h"
#include "platform/server/handlers/statistics/StatisticsQuery.h"
#include "platform/server/handlers/statistics/StatisticsTime.h"
#include "platform/zrp/ZrpTypes.h"

#include <string>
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

/// Buckets a time series answers: those of the range up to now and any holding events; none
/// when no event fell into the range.
QVector<qint64> seriesBuckets(const StatisticsTime::Range &range, const QList<qint64> &withEvents);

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
