#pragma once
// The platform's domains with their servers. A server belongs to the domain its record names
// ("domain_id"); one naming no known domain belongs to the local domain (the lowest id).
// Each server's information and parameters, their change (administrators only, every key
// checked against the server's kind), the delete of servers that are neither this platform's
// management server nor online, the machine's load and the online lists of the management,
// media and analysis servers.

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

class PlatformServer;

class DomainHandlers
{
public:
    static void install(PlatformServer &server);
    static const QString kDomainKind;
    /// Stored parameters of a server, under the server's id.
    static const QString kServerParamKind;

    /// The parameter keys of a server kind with their default values, in answer order.
    static QList<QPair<QString, QString>> defaultParams(int serverKind);
    /// True when the key belongs to the kind and the value is one it may take.
    static bool validParam(int serverKind, const QString &key, const QString &value);
    /// True while this platform process serves that server record.
    static bool isServing(PlatformServer &server, const QJsonObject &serverRecord);
};
