#pragma once

#include "platform/parlex/generated/ParlexAll.h"
#include "widgets/table/KtTableColumn.h"

#include <vector>
#include <QList>
#include <QStringList>

class CuZRPClientServerManager;

// The record table of the four activity lists: request, record, columns and cells of each.
namespace server_activity {

enum SortKind { SortInteger = 1, SortText = 4, SortDateTime = 5 };

struct OnlineUsers
{
    using Request = ParlexGetCMUOnlineUsersRequestMessage;
    using Record = ParlexOnlineUser;
    static constexpr const char *objectName = "UserInServWidget";
    static constexpr const char *tableName = "widgetUserTable";
    static constexpr const char *title = "Widget";
    static constexpr bool clearOnFailure = false;
    static constexpr bool logsRequest = false;
    static QList<KtTableColumn> columns();
    static QStringList cells(const Record &r);
    static bool fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out);
};

struct OnlineDevices
{
    using Request = ParlexGetCMUOnlineDevicesRequestMessage;
    using Record = ParlexOnlineDevice;
    static constexpr const char *objectName = "DevInServWidget";
    static constexpr const char *tableName = "widgetDeviceTable";
    static constexpr const char *title = "Widget";
    static constexpr bool clearOnFailure = true;
    static constexpr bool logsRequest = true;
    static QList<KtTableColumn> columns();
    static QStringList cells(const Record &r);
    static bool fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out);
};

struct Relays
{
    using Request = ParlexGetMDURelayInfoRequestMessage;
    using Record = ParlexRelay;
    static constexpr const char *objectName = "DispenseVideoInServWidget";
    static constexpr const char *tableName = "widgetVideoTable";
    static constexpr const char *title = "Widget";
    static constexpr bool clearOnFailure = true;
    static constexpr bool logsRequest = true;
    static QList<KtTableColumn> columns();
    static QStringList cells(const Record &r);
    static bool fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out);
};

struct Snapshots
{
    using Request = ParlexGetIAUSnapInfoRequestMessage;
    using Record = ParlexSnap;
    static constexpr const char *objectName = "SnapInfoInServWidget";
    static constexpr const char *tableName = "widgetSnapInfoTable";
    static constexpr const char *title = "Form";
    static constexpr bool clearOnFailure = false;
    static constexpr bool logsRequest = false;
    static QList<KtTableColumn> columns();
    static QStringList cells(const Record &r);
    static bool fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out);
};

} // namespace server_activity
