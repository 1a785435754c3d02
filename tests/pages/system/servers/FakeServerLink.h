/*
 * Answers the server page's requests from memory, so its tests need no platform. A test fills the
 * one shared FakeServerState with domains, servers and result codes, lets the page work through a
 * FakeServerLink, and then reads back which changes and deletes arrived. The link keeps no data of
 * its own, so every link object sees the same state, and reset is needed between cases that must
 * not influence each other.
 */
#pragma once
// A stand-in for the server request manager: domains and servers, per-server information
// answers, and a record of the changes and deletes the page sent.

#include "pages/system/servers/ServerPageLink.h"

#include <vector>
#include <QMap>
#include <QString>
#include <QStringList>

struct FakeServerState
{
    std::vector<ParlexDomain> domains;
    std::map<int, std::vector<ParlexServer>> servers;
    QMap<QString, ParlexGetServerParamResponseMessage> params; // by uid
    // For these three codes 0 means success; any other value makes the matching request fail and
    // becomes lastCode.
    int domainCode = 0;
    int modifyCode = 0;
    int deleteCode = 0;
    QString cmuId = QStringLiteral("CMU1");
    QList<ParlexModifyServerParamRequestMessage> modifies;
    QList<ParlexDeleteServerRequestMessage> deletes;
    int domainRequests = 0;
    int lastCode = 0;

    static FakeServerState &instance()
    {
        static FakeServerState s;
        return s;
    }

    // Assigns a fresh object, so a newly added field is reset as well without being named here.
    void reset() { *this = FakeServerState(); }

    static ParlexDomain domain(int id, const char *name)
    {
        ParlexDomain d;
        d.set_id(id);
        d.set_node_name(name);
        return d;
    }

    static ParlexServer server(int id, const char *uid, const char *name, int kind)
    {
        ParlexServer s;
        s.set_id(id);
        s.set_server_uid(uid);
        s.set_server_name(name);
        s.set_server_type_code(kind);
        s.set_server_ip("10.0.0.1");
        s.set_server_port(10086);
        return s;
    }

    // Stores the server and its parameter answer together. The domain itself is not created: it
    // has to be put into domains separately. A repeated uid replaces the earlier answer but adds a
    // second server entry.
    void addServer(int domainId, const ParlexServer &s, int runState,
                   std::vector<std::pair<std::string, std::string>> pairs)
    {
        servers[domainId].push_back(s);
        ParlexGetServerParamResponseMessage p;
        p.name = s.get_server_name();
        p.run_state = runState;
        p.run_time = 3725;
        p.version = "1.0";
        for (const auto &pair : pairs)
            p.addParamPair(pair);
        params.insert(QString::fromStdString(s.get_server_uid()), p);
    }
};

class FakeServerLink : public ServerPageLink
{
public:
    bool getDomainServer(std::vector<ParlexDomain> &domains,
                         std::map<int, std::vector<ParlexServer>> &servers) override
    {
        FakeServerState &s = FakeServerState::instance();
        ++s.domainRequests;
        s.lastCode = s.domainCode;
        // On failure the caller's containers are left untouched.
        if (s.domainCode)
            return false;
        domains = s.domains;
        servers = s.servers;
        return true;
    }

    bool sendRequest(ParlexRequestMessage &request, ParlexResponseMessage &response) override
    {
        FakeServerState &s = FakeServerState::instance();
        s.lastCode = 0;
        if (auto *q = dynamic_cast<ParlexGetServerParamRequestMessage *>(&request)) {
            const QString uid = QString::fromStdString(q->uid);
            // A server without a stored answer fails with -7011, so leaving out its params entry
            // simulates one that cannot be queried.
            if (!s.params.contains(uid)) {
                s.lastCode = -7011;
                return false;
            }
            // The reference cast throws std::bad_cast if the page passes a response of another
            // type.
            dynamic_cast<ParlexGetServerParamResponseMessage &>(response) = s.params.value(uid);
            return true;
        }
        if (auto *q = dynamic_cast<ParlexModifyServerParamRequestMessage *>(&request)) {
            // Recorded before the result is decided, so refused requests count too. The stored
            // servers and answers stay as they are, and the same goes for deletes.
            s.modifies << *q;
            s.lastCode = s.modifyCode;
            return s.modifyCode == 0;
        }
        if (auto *q = dynamic_cast<ParlexDeleteServerRequestMessage *>(&request)) {
            s.deletes << *q;
            s.lastCode = s.deleteCode;
            return s.deleteCode == 0;
        }
        s.lastCode = -7017; // payloads and lists: not served here
        return false;
    }

    QString getErrorString() const override
    {
        return QStringLiteral("fake error %1").arg(FakeServerState::instance().lastCode);
    }

    QString getCMUID() const override { return FakeServerState::instance().cmuId; }
};
