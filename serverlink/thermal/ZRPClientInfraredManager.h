#pragma once

#include "platform/parlex/generated/ParlexThermal.h"
#include "serverlink/CuZRPClientManager.h"

class QObject;

// Measuring areas of a thermal camera channel: the rules configured on the camera, their
// current temperatures, and the asynchronous temperature queries of the live windows. The
// caller fills the requests and reads the responses. GUI thread.
class ZRPClientInfraredManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    static ZRPClientInfraredManager *instance();

    // Blocking queries on the login handle; true when the platform answered with code 0 (the
    // code stays readable through getLastErrorCode/getErrorString).
    bool getThermalAreaInfo(ParlexGetThermalAreaInfoRequestMessage &request,
                            ParlexGetThermalAreaInfoResponseMessage &response);
    bool getThermalAreaTemperature(ParlexGetThermalAreaTemperatureRequestMessage &request,
                                   ParlexGetThermalAreaTemperatureResponseMessage &response);
    // Sends `request` without waiting; the reply comes to `receiver` as a
    // ZRPAsyncMessageRecvEvent carrying the returned handle. The SDK's default time-out holds.
    long getThermalTemperatureAsync(ParlexRequestMessage &request, QObject *receiver);

private:
    explicit ZRPClientInfraredManager(QObject *parent = nullptr);
};
