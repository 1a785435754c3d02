/*
 * Turns the records of four server activity queries into table rows, one kind per struct. For each
 * kind, columns() gives the headers and sort kinds, cells() formats one record as texts, and
 * fetch() sends the request through the manager and fills the record list. The texts of cells()
 * follow the order of columns() but start at its second entry, so a change to one has to be
 * matched in the other. No state is kept between calls.
 */
#include "pages/system/servers/ServerActivitySpecs.h"

#include "app/i18n/AppLanguageTr.h"
#include "serverlink/servers/CuZRPClientServerManager.h"

namespace server_activity {

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QString utf8(const std::string &s)
{
    return QString::fromStdString(s);
}

// Joins host and port with the separator the caller picks: host A, port 8080 and ":" give
// "A:8080".
QString address(const std::string &ip, int port, const QString &separator)
{
    return utf8(ip) + separator + QString::number(port);
}

} // namespace

QList<KtTableColumn> OnlineUsers::columns()
{
    // The second values add up to 1 over the columns (0.1 + 0.1 + 0.2 + 0.3 + 0.3), as they do for
    // the other kinds; keep that sum when adding a column.
    return {{tk("TK_Id"), 0.1, SortInteger},
            {tk("TK_UserName"), 0.1, SortText},
            {tk("TK_IPPort"), 0.2, SortText},
            {tk("TK_LoginTime"), 0.3, SortDateTime},
            {tk("TK_OnlineTime"), 0.3, SortInteger}};
}

QStringList OnlineUsers::cells(const Record &r)
{
    // Four texts for five columns: the TK_Id column gets none here.
    return {utf8(r.get_user_name()), address(r.get_ip_address(), r.get_port(), QStringLiteral(":")),
            utf8(r.get_login_time()), QString::number(r.get_online_time())};
}

bool OnlineUsers::fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out)
{
    return m.getCMUOnlineUsers(q, out);
}

QList<KtTableColumn> OnlineDevices::columns()
{
    return {{tk("TK_Id"), 0.1, SortInteger},         {tk("TK_DevName"), 0.1, SortText},
            {tk("TK_UID"), 0.2, SortText},           {tk("TK_IPPort"), 0.2, SortText},
            {tk("TK_LoginTime"), 0.2, SortDateTime}, {tk("TK_OnlineTime"), 0.2, SortInteger}};
}

QStringList OnlineDevices::cells(const Record &r)
{
    return {utf8(r.get_device_name()), utf8(r.get_device_uid()),
            address(r.get_ip_address(), r.get_port(), QStringLiteral(":")),
            utf8(r.get_login_time()), QString::number(r.get_online_time())};
}

bool OnlineDevices::fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out)
{
    return m.getCMUOnlineDevices(q, out);
}

QList<KtTableColumn> Relays::columns()
{
    // "IP:Port" is shown as it stands in every language.
    return {{tk("TK_Id"), 0.1, SortInteger},
            {tk("TK_ChannelUid"), 0.1, SortText},
            {QStringLiteral("IP:Port"), 0.2, SortText},
            {tk("TK_InputBitrate"), 0.2, SortInteger},
            {tk("TK_OutputBitrate"), 0.2, SortInteger},
            {tk("TK_RequestTime"), 0.2, SortText}};
}

QStringList Relays::cells(const Record &r)
{
    return {utf8(r.get_channel_uid()),
            address(r.get_ip_address(), r.get_port(), QStringLiteral(":")),
            QString::number(r.get_input_bitrate()), QString::number(r.get_output_bitrate()),
            utf8(r.get_request_time())};
}

bool Relays::fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out)
{
    return m.getMDURelayInfo(q, out);
}

QList<KtTableColumn> Snapshots::columns()
{
    return {{tk("TK_Id"), 0.1, SortInteger},
            {tk("TK_ChannelUid"), 0.15, SortText},
            {QStringLiteral("IP:Port"), 0.15, SortText},
            {tk("TK_LoginTime"), 0.15, SortDateTime},
            {tk("TK_FaceSnapCount"), 0.15, SortInteger},
            {tk("TK_FaceValidCount"), 0.1, SortInteger},
            {tk("TK_BodySnapCount"), 0.1, SortInteger},
            {tk("TK_BodyValidCount"), 0.1, SortInteger}};
}

QStringList Snapshots::cells(const Record &r)
{
    // Seven texts for eight columns. The separator is the translated TK_SpaceColon, where the
    // other kinds use a plain colon.
    return {utf8(r.get_channel_uid()),
            address(r.get_ip_address(), r.get_port(), tk("TK_SpaceColon")),
            utf8(r.get_login_time()),
            QString::number(r.get_face_snapshot_count()),
            QString::number(r.get_valid_face_count()),
            QString::number(r.get_body_snapshot_count()),
            QString::number(r.get_valid_body_count())};
}

bool Snapshots::fetch(CuZRPClientServerManager &m, Request &q, std::vector<Record> &out)
{
    // The query fills a whole response message, and the records are then taken out of it. On
    // failure out keeps what it held, so the caller has to go by the returned false.
    ParlexGetIAUSnapInfoResponseMessage response;
    if (!m.sendPagedQuery(q, response))
        return false;
    out = response.snapshot_list;
    return true;
}

} // namespace server_activity
