#pragma once
// Fills an empty store with the demo dataset: organizations three levels deep, devices of
// every type with their channels, users and roles with menu and channel privileges, the
// central server and the face-analysis servers, person libraries with generated face
// pictures, type tables and alarms. Credentials come from the settings file; a password
// the settings leave empty is generated and written once to <data>/initial-passwords
// (owner-only), which scripts/run prints.

#include <QJsonObject>
#include <QString>
#include <QStringList>

class PlatformServer;

class DemoSeeder
{
public:
    explicit DemoSeeder(PlatformServer &server);
    bool seed(QString *error);

    /// Every device type code the platform knows.
    static const QList<int> &deviceTypes();
    /// True for the demo devices seeded offline (one in seven of the first `Seed/Devices`);
    /// the others, and the extra recorders, are seeded online.
    static bool isSeededOffline(int deviceId, int seededDevices);

private:
    void put(const QString &kind, int id, const QJsonObject &values);
    void seedTypes();
    void seedOrganizations();
    void seedPrivilegesAndUsers(QString *error);
    void seedServers();
    int seedDevices();
    void seedPersons();
    void seedAlarms();
    /// The password the settings give under key, or a generated one noted for the file of
    /// initial passwords.
    QByteArray seedPassword(const QString &key, const QString &user);
    bool writeGeneratedPasswords(QString *error);

    PlatformServer &m_server;
    bool m_ok = true;
    QStringList m_generated; ///< "<realm> <user> <password>" lines
};
