#include "platform/server/handlers/DomainHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/store/StoreKinds.h"

#include <QJsonArray>
#include <QSet>

const QString DomainHandlers::kDomainKind = QStringLiteral("ParlexDomain");

namespace {

ServerReply domainServers(PlatformServer &server, const ServerCall &)
{
    ServerStore &store = server.store();
    ParlexGetDomainServerResponseMessage resp;
    QVector<QJsonObject> domains = store.all(DomainHandlers::kDomainKind);
    if (domains.isEmpty())
        return ServerReply::error(ZRP_ERR_NO_DATA);
    std::sort(domains.begin(), domains.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("id")).toInt() < b.value(QStringLiteral("id")).toInt();
    });
    const int local = domains.first().value(QStringLiteral("id")).toInt();
    QSet<int> known;
    for (const QJsonObject &d : domains) {
        ParlexDomain domain;
        domain.parse(GenericHandler::merge(domain.toJson(), d));
        resp.domains.push_back(domain);
        known.insert(domain.get_id());
        resp.setServerList(domain.get_id(), {});
    }
    for (const QJsonObject &s : store.all(store_kinds::kServer)) {
        ParlexServer srv;
        srv.parse(GenericHandler::merge(srv.toJson(), s));
        const int listed = s.value(QStringLiteral("domain_id")).toInt();
        const int domain = known.contains(listed) ? listed : local;
        resp.addServer(domain, srv);
    }
    return RecordJson::reply(resp);
}

} // namespace

void DomainHandlers::install(PlatformServer &server)
{
    PlatformServer *s = &server;
    server.router().add(QStringLiteral("ParlexGetDomainServerRequestMessage"),
                        [s](const ServerCall &c) { return domainServers(*s, c); });
}
