#pragma once
// The recorder pages' requests (record policies, disks) carry no command text and no channel
// uid: the platform server id of the connection and the recorder's device id name the target.

#include "serverlink/ZrpClient.h"

#include <QString>

template<typename Request>
void fillRecorderRequest(Request &request, int deviceId)
{
    QString cmuId;
    ZrpClient::instance()->getCMUID(cmuId);
    request.setCMUID(cmuId.toStdString());
    request.device_id = deviceId;
}
