#include "pages/system/servers/ServerPageLink.h"

#include "serverlink/ZrpClient.h"
#include "serverlink/servers/CuZRPClientServerManager.h"

namespace {

ServerPageLink::Factory &factorySlot()
{
    static ServerPageLink::Factory s_factory;
    return s_factory;
}

} // namespace

std::unique_ptr<ServerPageLink> ServerPageLink::create()
{
    if (factorySlot()) {
        if (std::unique_ptr<ServerPageLink> link = factorySlot()())
            return link;
    }
    return std::make_unique<ServerPageLink>();
}

void ServerPageLink::setFactory(Factory factory)
{
    factorySlot() = std::move(factory);
}

bool ServerPageLink::getDomainServer(std::vector<ParlexDomain> &domains,
                                     std::map<int, std::vector<ParlexServer>> &servers)
{
    ParlexGetDomainServerRequestMessage request;
    return CuZRPClientServerManager::instance()->getDomainServer(request, domains, servers);
}

bool ServerPageLink::sendRequest(ParlexRequestMessage &request, ParlexResponseMessage &response)
{
    return CuZRPClientServerManager::instance()->sendRequest(request, response);
}

QString ServerPageLink::getErrorString() const
{
    return CuZRPClientServerManager::instance()->getErrorString();
}

QString ServerPageLink::getCMUID() const
{
    QString id;
    ZrpClient::instance()->getCMUID(id);
    return id;
}
