#pragma once

#include "platform/parlex/generated/ParlexAll.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <QString>

// The requests of the server management page and its dialogs, through the server request
// manager. Tests put a fake in its place (setFactory) to drive the page without a platform.
class ServerPageLink
{
public:
    using Factory = std::function<std::unique_ptr<ServerPageLink>()>;

    virtual ~ServerPageLink() = default;

    // A new link: the registered factory's, else one over CuZRPClientServerManager.
    static std::unique_ptr<ServerPageLink> create();
    // Empty factory: back to the server request manager.
    static void setFactory(Factory factory);

    virtual bool getDomainServer(std::vector<ParlexDomain> &domains,
                                 std::map<int, std::vector<ParlexServer>> &servers);
    virtual bool sendRequest(ParlexRequestMessage &request, ParlexResponseMessage &response);
    virtual QString getErrorString() const;
    // The management-server id of the login.
    virtual QString getCMUID() const;
};
