#pragma once
// Demo data of intelligent analysis: person groups and face libraries as one tree, licence-plate
// libraries as another, archives and persons spread over the libraries (`Seed/Persons`), their
// face pictures, archive types, over-temperature alarms and comparison alarms.

#include <functional>
#include <QJsonObject>
#include <QString>

class PlatformServer;

class FaceSeed
{
public:
    using Put = std::function<void(const QString &kind, int id, const QJsonObject &values)>;
    static void seed(PlatformServer &server, const Put &put);
};
