#pragma once

#include "platform/parlex/generated/ParlexThermal.h"
#include "serverlink/CuZRPClientManager.h"

#include <string>
#include <vector>

// Thermal snapshot strategies (one per thermal channel: read, add, change) and the query of
// the thermal snapshots. On the login handle, blocking, GUI thread; every operation keeps its
// result code as the manager's last one.
class ZRPClientThermalSnapManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    static ZRPClientThermalSnapManager *instance();

    int addThermalSnapInfo(const ST_MSGThermalStrategyParamsInfo &info);
    int modifyThermalSnapInfo(const ST_MSGThermalStrategyParamsInfo &info);
    // The strategies of a channel ("" = of every channel the caller sees). On success they
    // replace `out`; on failure `out` is left as it was.
    int queryThermalSnapInfo(const std::string &channelUid,
                             std::vector<ST_MSGThermalStrategyParamsInfo> &out);
    bool queryThermalSnapInfo(ParlexRequestMessage &request, ParlexResponseMessage &response);

private:
    explicit ZRPClientThermalSnapManager(QObject *parent = nullptr);
    int send(ParlexRequestMessage &request, ParlexResponseMessage &response, const char *what);
};
