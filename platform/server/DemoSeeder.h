#pragma once
// Fills an empty store with the demo dataset: organizations three levels deep, devices of
// every type with their channels, users and roles with menu and channel privileges, the
// central server and the face-analysis servers, person libraries with generated face
// pictures, type tables and alarms. Credentials come from the settings file.

#include <QJsonObject>
#include <QString>

class PlatformServer;

class DemoSeeder
{
public:
    explicit DemoSeeder(PlatformServer &server);
    bool seed(QString *error);

    /// Every device type code the platform knows.
    static const QList<int> &deviceTypes();

private:
    void put(const QString &kind, int id, const QJsonObject &values);
    void seedTypes();
    void seedOrganizations();
    void seedPrivilegesAndUsers(QString *error);
    void seedServers();
    int seedDevices();
    void seedPersons();
    void seedAlarms();

    PlatformServer &m_server;
    bool m_ok = true;
};
