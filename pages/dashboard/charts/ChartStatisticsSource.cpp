#include "pages/dashboard/charts/ChartStatisticsSource.h"

#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/statistics/ZRPClientStatisticsManager.h"

#include <functional>
#include <QDebug>
#include <QHash>

namespace {

using Send = std::function<bool(ParlexRequestMessage &, ParlexResponseMessage &)>;

template<class Request, class Response>
void route(QHash<QString, Send> &table,
           bool (ZRPClientStatisticsManager::*operation)(Request &, Response &))
{
    table.insert(QString::fromLatin1(Request::kClassName),
                 [operation](ParlexRequestMessage &request, ParlexResponseMessage &response) {
                     auto *req = dynamic_cast<Request *>(&request);
                     auto *resp = dynamic_cast<Response *>(&response);
                     return req && resp &&
                             (ZRPClientStatisticsManager::instance()->*operation)(*req, *resp);
                 });
}

const QHash<QString, Send> &operations()
{
    static const QHash<QString, Send> table = [] {
        using M = ZRPClientStatisticsManager;
        QHash<QString, Send> t;
        route(t, &M::getAlarmStatisticsOfDevice);
        route(t, &M::getAlarmStatisticsOfDevices);
        route(t, &M::getAlarmStatisticsOfOrga);
        route(t, &M::getAlarmStatisticsOfOrgas);
        route(t, &M::getIntegratedMonitoringDataOfOrga);
        route(t, &M::getOnlineStatisticsOfDevice);
        route(t, &M::getOnlineStatisticsOfDevices);
        route(t, &M::getOnlineStatisticsOfOrga);
        route(t, &M::getOnlineStatisticsOfOrgas);
        route(t, &M::getSnapDetailSamples);
        route(t, &M::getSnapSamplesResource);
        route(t, &M::getTempAlarmHandleStatistics);
        route(t, &M::getTempStatisticsDistributionOfGroups);
        route(t, &M::getTemperatureOfDevice);
        route(t, &M::getTemperatureStatisticsOfGroup);
        route(t, &M::getTemperatureStatisticsOfPerson);
        route<ParlexGetTemperatureStatisticsOfGroupsRequestMessage,
              ParlexGetTemperatureStatisticsOfGroupsResponseMessage>(
                t, &M::getTemperatureStatisticsOfGroups);
        route<ParlexGetTemperatureStatisticsOfPersonsRequestMessage,
              ParlexGetTemperatureStatisticsOfPersonsResponseMessage>(
                t, &M::getTemperatureStatisticsOfGroups);
        route(t, &M::getTrafficsStatisticsOfOrga);
        route(t, &M::getTrafficsStatisticsOfOrgas);
        return t;
    }();
    return table;
}

} // namespace

bool ChartStatisticsSource::send(ParlexRequestMessage &request, ParlexResponseMessage &response)
{
    const auto op = operations().constFind(QString::fromStdString(request.getClassName()));
    if (op == operations().constEnd()) {
        qWarning() << "ChartStatisticsSource::send no operation for"
                   << request.getClassName().c_str();
        return false;
    }
    return op.value()(request, response);
}

QString ChartStatisticsSource::errorString() const
{
    return ZRPClientStatisticsManager::instance()->getErrorString();
}

QVector<Node> ChartStatisticsSource::personGroupNodes()
{
    return ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
}

ChartStatisticsSource *ChartStatisticsSource::platform()
{
    static ChartStatisticsSource source;
    return &source;
}
