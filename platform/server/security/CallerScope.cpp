/*
 * Works out which channels and devices a user's role covers, and answers questions about ids, uids
 * and whole records from that. The constructors read the user and its role at once; loadChannels()
 * builds the id and uid tables on the first question that needs them, and they then stay as read
 * for the object's life. Without a stored user the role stays 0 and no channel or device is
 * covered.
 */
#include "platform/server/security/CallerScope.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/store/StoreKinds.h"

#include <QJsonArray>

namespace caller_scope {
using namespace store_kinds;
} // namespace caller_scope

CallerScope::CallerScope(PlatformServer &server, const ServerSession &session)
    : m_server(server)
{
    // Central and face-analysis sessions stand for a user of the central server (an analysis
    // session logs in with a ticket bound to its user); other roles carry no user rights.
    const QString role = session.endpoint()->role();
    // For any other role init() gets id 0, so that session's own id is never looked up as a user
    // of the central server.
    const bool user = role == QLatin1String("central") || role == QLatin1String("analysis");
    init(user ? session.userId() : 0, user);
}

CallerScope::CallerScope(PlatformServer &server, int userId)
    : m_server(server)
{
    init(userId, true);
}

void CallerScope::init(int userId, bool central)
{
    if (!central || userId <= 0)
        return;
    QJsonObject user;
    if (!m_server.store().get(caller_scope::kUser, userId, user))
        return;
    // Set only once the record is found, so userId() stays 0 for an id the store does not hold.
    m_userId = userId;
    m_roleId = user.value(QStringLiteral("role_id")).toInt();
    QJsonObject privileges;
    // An administrator needs no privileges record. Any other role without one, or a role id of 0,
    // ends up with no channels.
    if (m_roleId == AdministratorRole) {
        m_allChannels = true;
    } else if (m_roleId > 0 &&
               m_server.store().get(caller_scope::kRolePrivileges, m_roleId, privileges)) {
        m_allChannels = privileges.value(QStringLiteral("all")).toBool();
        for (const QJsonValue &id : privileges.value(QStringLiteral("channel_ids")).toArray())
            m_roleChannels.insert(id.toInt());
    }
}

QString CallerScope::userName() const
{
    // Most requests never ask: the accounts are read only when one does.
    if (!m_nameRead && m_userId > 0) {
        ServerStore::Account account;
        if (m_server.store().accountById(QStringLiteral("central"), m_userId, account))
            m_userName = account.name;
    }
    // Set even when the lookup fails, so the accounts are read at most once and a missing name
    // stays empty.
    m_nameRead = true;
    return m_userName;
}

int CallerScope::roleOfUser(PlatformServer &server, int userId)
{
    QJsonObject user;
    if (userId <= 0 || !server.store().get(caller_scope::kUser, userId, user))
        return 0;
    return user.value(QStringLiteral("role_id")).toInt();
}

bool CallerScope::coversAll() const
{
    return m_allChannels;
}

void CallerScope::loadChannels() const
{
    if (m_loaded)
        return;
    // Devices are added here only under full coverage, which includes devices without a channel. A
    // limited role gets its devices from its channels in the next loop.
    m_loaded = true;
    for (const QJsonObject &d : m_server.store().all(caller_scope::kDevice)) {
        const int id = d.value(QStringLiteral("id")).toInt();
        m_deviceOfUid.insert(d.value(QStringLiteral("device_uid")).toString(), id);
        if (m_allChannels)
            m_coveredDevices.insert(id);
    }
    for (const QJsonObject &c : m_server.store().all(caller_scope::kChannel)) {
        const int id = c.value(QStringLiteral("id")).toInt();
        m_channelOfUid.insert(c.value(QStringLiteral("channel_uid")).toString(), id);
        if (m_allChannels || m_roleChannels.contains(id)) {
            m_coveredChannels.insert(id);
            // One covered channel is enough to cover its device: a role holding only channel 7 on
            // device 3 covers device 3, but not channel 8 on the same device.
            m_coveredDevices.insert(c.value(QStringLiteral("device_id")).toInt());
        }
    }
}

bool CallerScope::coversChannelId(int channelId) const
{
    loadChannels();
    return m_coveredChannels.contains(channelId);
}

bool CallerScope::coversDeviceId(int deviceId) const
{
    loadChannels();
    return m_coveredDevices.contains(deviceId);
}

bool CallerScope::knowsUid(const QString &uid) const
{
    loadChannels();
    return m_channelOfUid.contains(uid) || m_deviceOfUid.contains(uid);
}

bool CallerScope::coversUid(const QString &uid) const
{
    loadChannels();
    auto channel = m_channelOfUid.constFind(uid);
    // Channels are looked up first, so a uid found in both tables is decided by the channel alone.
    if (channel != m_channelOfUid.constEnd())
        return m_coveredChannels.contains(channel.value());
    auto device = m_deviceOfUid.constFind(uid);
    if (device != m_deviceOfUid.constEnd())
        return m_coveredDevices.contains(device.value());
    return false;
}

bool CallerScope::coversRecord(const QJsonObject &record, bool *named) const
{
    // `covered` starts true and can only fall, so `any` is needed to keep a record that names
    // nothing from counting as covered. A record with a covered channel_id and an uncovered
    // device_id gives false, with `named` true.
    bool any = false;
    bool covered = true;
    auto uid = [&](const char *key) {
        const QString v = record.value(QLatin1String(key)).toString();
        if (v.isEmpty())
            return;
        any = true;
        covered = covered && coversUid(v);
    };
    auto id = [&](const char *key, bool channel) {
        const QJsonValue v = record.value(QLatin1String(key));
        // A missing, non-numeric, zero or negative id counts as not named, rather than as named
        // and refused.
        if (!v.isDouble() || v.toInt() <= 0)
            return;
        any = true;
        covered = covered && (channel ? coversChannelId(v.toInt()) : coversDeviceId(v.toInt()));
    };
    uid("channel_uid");
    uid("device_uid");
    id("channel_id", true);
    id("device_id", false);
    if (named)
        *named = any;
    return any && covered;
}

bool CallerScope::maySee(const QString &kind, const QJsonObject &record) const
{
    // Tested before the administrator shortcut: administrators too see only their own layouts.
    if (kind == caller_scope::kLayout)
        return record.value(QStringLiteral("user_id")).toInt() == m_userId;
    if (isAdministrator())
        return true;
    if (kind == caller_scope::kLog)
        return !m_userName.isEmpty() &&
                record.value(QStringLiteral("user_name")).toString() == m_userName;
    if (kind == caller_scope::kDevice)
        return coversDeviceId(record.value(QStringLiteral("id")).toInt());
    if (kind == caller_scope::kChannel)
        return coversChannelId(record.value(QStringLiteral("id")).toInt());
    if (kind == caller_scope::kAlarm) {
        // An alarm names its source by uid: a channel or a device, else a server (administrators).
        return coversUid(record.value(QStringLiteral("uid")).toString());
    }
    // Unlike coversRecord(), a record that names no channel or device is visible here; one that
    // names several needs all of them covered.
    bool named = false;
    const bool covered = coversRecord(record, &named);
    return !named || covered;
}
