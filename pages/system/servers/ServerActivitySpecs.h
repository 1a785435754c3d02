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

// The form of one kind's list: its object names and title, whether a failed query empties
// the table, and whether each query is logged.
struct ActivityForm
{
    const char *objectName;
    const char *tableName;
    const char *title;
    bool clearOnFailure;
    bool logsRequest;
};

// A kind names its request and record; it gives, as static members, its form, columns(),
// cells(record) and fetch(manager, request, records).
template<class Req, class Rec>
struct ActivityKind
{
    using Request = Req;
    using Record = Rec;
};

struct OnlineUsers : ActivityKind<ParlexGetCMUOnlineUsersRequestMessage, ParlexOnlineUser>
{
    static constexpr ActivityForm form {"UserInServWidget", "widgetUserTable", "Widget", false,
                                        false};
    static QList<KtTableColumn> columns();
    static QStringList cells(const Record &r);
    static bool fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out);
};

struct OnlineDevices : ActivityKind<ParlexGetCMUOnlineDevicesRequestMessage, ParlexOnlineDevice>
{
    static constexpr ActivityForm form {"DevInServWidget", "widgetDeviceTable", "Widget", true,
                                        true};
    static QList<KtTableColumn> columns();
    static QStringList cells(const Record &r);
    static bool fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out);
};

struct Relays : ActivityKind<ParlexGetMDURelayInfoRequestMessage, ParlexRelay>
{
    static constexpr ActivityForm form {"DispenseVideoInServWidget", "widgetVideoTable", "Widget",
                                        true, true};
    static QList<KtTableColumn> columns();
    static QStringList cells(const Record &r);
    static bool fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out);
};

struct Snapshots : ActivityKind<ParlexGetIAUSnapInfoRequestMessage, ParlexSnap>
{
    static constexpr ActivityForm form {"SnapInfoInServWidget", "widgetSnapInfoTable", "Form",
                                        false, false};
    static QList<KtTableColumn> columns();
    static QStringList cells(const Record &r);
    static bool fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out);
};

} // namespace server_activity
