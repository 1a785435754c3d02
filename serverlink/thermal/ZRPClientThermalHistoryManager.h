#pragma once

#include "platform/parlex/generated/ParlexThermal.h"
#include "serverlink/CuZRPClientManager.h"

#include <vector>
#include <QMap>
#include <QString>

// Names of a thermal camera's measuring areas and the stored area-temperature history, for
// the temperature history page. GUI thread.
class ZRPClientThermalHistoryManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    static ZRPClientThermalHistoryManager *instance();

    bool getThermalAreaNames(ParlexGetThermalAreaInfoRequestMessage &request,
                             QMap<int, QString> &names);
    bool getHistoryAreaTemperature(
            ParlexGetThermalHistoryAreaTemperatureRequestMessage &request,
            std::vector<ST_ThermalHistoryAreaTemperatureHistoryRecord> &history);

private:
    explicit ZRPClientThermalHistoryManager(QObject *parent = nullptr);
};
