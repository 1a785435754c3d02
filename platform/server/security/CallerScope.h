#pragma once
// What one caller may see and touch, read from the store at the time of asking: the user the
// session stands for, its current role, and the channels and devices that role covers. Built
// per request, so a role or channel change reaches open sessions at once.

#include "platform/parlex/generated/ParlexConstants.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

class PlatformServer;
class ServerSession;

class CallerScope
{
public:
    /// Role id of the administrators.
    static constexpr int AdministratorRole = PARLEX_ROLE_ADMINISTRATOR;

    CallerScope(PlatformServer &server, const ServerSession &session);
    /// The scope of a user of the central server (no session needed).
    CallerScope(PlatformServer &server, int userId);

    int userId() const { return m_userId; }
    int roleId() const { return m_roleId; }
    /// The user's login name (read from the accounts when first asked for).
    QString userName() const;
    bool isAdministrator() const { return m_roleId == AdministratorRole; }
    /// True when the role covers every channel.
    bool coversAll() const;

    bool coversChannelId(int channelId) const;
    bool coversDeviceId(int deviceId) const;
    /// A channel uid or a device uid; false for uids the store does not know.
    bool coversUid(const QString &uid) const;
    /// True when the uid names a channel or a device of the store.
    bool knowsUid(const QString &uid) const;

    /// True when the record, of the given kind, may appear in the caller's lists: records that
    /// name a channel or device need the role to cover it, layouts belong to their owner, log
    /// entries to the user who wrote them (administrators see every channel and log entry).
    bool maySee(const QString &kind, const QJsonObject &record) const;
    /// True when the record names a channel or device, and the role covers every one it names.
    /// `named` (optional) tells whether it named any.
    bool coversRecord(const QJsonObject &record, bool *named = nullptr) const;

    /// Role of a user as stored now (0 when the user is unknown).
    static int roleOfUser(PlatformServer &server, int userId);

private:
    void init(int userId, bool central);
    void loadChannels() const;

    PlatformServer &m_server;
    int m_userId = 0;
    int m_roleId = 0;
    mutable QString m_userName;
    mutable bool m_nameRead = false;
    bool m_allChannels = false;
    QSet<int> m_roleChannels;

    // Filled on first use.
    mutable bool m_loaded = false;
    mutable QHash<QString, int> m_channelOfUid; // channel uid -> channel id
    mutable QHash<QString, int> m_deviceOfUid; // device uid -> device id
    mutable QSet<int> m_coveredChannels;
    mutable QSet<int> m_coveredDevices;
};
