#include "platform/server/handlers/MailStrategyHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/MailConnectivityProbe.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonArray>

namespace mail_strategy_handlers {

const QString kMailStrategyKind = QStringLiteral("ST_MSGMailStrategy");
const QString kMailOwner = QStringLiteral("user_id");
const QString kMailInUse = QStringLiteral("in_use");
constexpr int kMaxRecipients = 100;

bool owns(const CallerScope &scope, const QJsonObject &stored)
{
    return scope.isAdministrator() || stored.value(kMailOwner).toInt() == scope.userId();
}

// 0 when the strategy may be stored, else the refusal code.
int validate(const ST_MSGMailStrategy &s)
{
    const ParlexMailStrategy &m = s.strategy;
    MailConnectivityProbe::Settings settings;
    settings.host = QString::fromStdString(m.get_host_adress());
    settings.port = m.get_host_port();
    settings.user = QString::fromStdString(m.get_user_name());
    settings.transport = m.get_trans_mode();
    settings.sender = QString::fromStdString(m.get_sender());
    for (const std::string &r : s.recipients)
        settings.recipients << QString::fromStdString(r);
    if (QString::fromStdString(m.get_strategy_name()).trimmed().isEmpty())
        return ZRP_ERR_INVALID_PARAM;
    if (m.get_image_quality() < 0 || m.get_image_quality() > 2)
        return ZRP_ERR_INVALID_PARAM;
    if (s.recipients.size() > size_t(kMaxRecipients))
        return ZRP_ERR_INVALID_PARAM;
    if (MailConnectivityProbe::check(settings) != MailConnectivityProbe::Ok)
        return ZRP_ERR_INVALID_PARAM;
    return ZRP_OK;
}

QJsonObject storedMailForm(const ST_MSGMailStrategy &s, int owner, bool inUse)
{
    QJsonObject record = s.toJson();
    record.insert(kMailOwner, owner);
    record.insert(kMailInUse, inUse);
    return record;
}

ServerReply addMailStrategy(PlatformServer &server, const ServerCall &call)
{
    ParlexAddMailStrategyRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ST_MSGMailStrategy s = req.mail_strategy_params_info;
    if (const int code = validate(s))
        return ServerReply::error(code);
    ServerStore &st = server.store();
    const int id = st.nextId(kMailStrategyKind);
    s.strategy.set_id(id);
    const CallerScope scope(server, *call.session);
    if (!st.put(kMailStrategyKind, id, storedMailForm(s, scope.userId(), false)))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    ParlexAddMailStrategyResponseMessage resp;
    resp.id = id;
    return RecordJson::reply(resp);
}

ServerReply setMailStrategy(PlatformServer &server, const ServerCall &call)
{
    ParlexSetMailStrategyRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ST_MSGMailStrategy s = req.mail_strategy_params_info;
    const int id = s.strategy.get_id();
    ServerStore &st = server.store();
    QJsonObject stored;
    const CallerScope scope(server, *call.session);
    if (id <= 0 || !st.get(kMailStrategyKind, id, stored) || !owns(scope, stored))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    if (s.strategy.get_user_pwd().empty()) {
        ST_MSGMailStrategy old;
        RecordJson::read(stored, old);
        s.strategy.set_user_pwd(old.strategy.get_user_pwd());
    }
    if (const int code = validate(s))
        return ServerReply::error(code);
    if (!st.put(kMailStrategyKind, id,
                storedMailForm(s, stored.value(kMailOwner).toInt(),
                               stored.value(kMailInUse).toBool())))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexSetMailStrategyResponseMessage());
}

ServerReply answerMail(int result, const QVector<int> &recipients)
{
    ParlexTestMailConnectivityResponseMessage resp;
    resp.result_code = result;
    resp.per_recipient_results.assign(recipients.cbegin(), recipients.cend());
    return RecordJson::reply(resp);
}

ServerReply testStrategy(PlatformServer &server, const ServerCall &call)
{
    ParlexTestMailConnectivityRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    MailConnectivityProbe::Settings settings;
    settings.host = QString::fromStdString(req.host_adress);
    settings.port = req.port;
    settings.user = QString::fromStdString(req.user);
    settings.password = QString::fromStdString(req.password);
    settings.transport = req.transport_mode;
    settings.sender = QString::fromStdString(req.sender);
    for (const std::string &r : req.recipient_list)
        settings.recipients << QString::fromStdString(r);
    if (settings.password.isEmpty() && req.strategy_id > 0) {
        QJsonObject stored;
        const CallerScope scope(server, *call.session);
        if (!server.store().get(kMailStrategyKind, req.strategy_id, stored) || !owns(scope, stored))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        ST_MSGMailStrategy old;
        RecordJson::read(stored, old);
        settings.password = QString::fromStdString(old.strategy.get_user_pwd());
    }
    if (settings.recipients.size() > kMaxRecipients ||
        MailConnectivityProbe::check(settings) != MailConnectivityProbe::Ok)
        return answerMail(MailConnectivityProbe::ParamError, {});
    ServerReply reply;
    ServerSession *session = call.session;
    reply.deferred = [settings, session](std::function<void(const ServerReply &)> send) {
        new MailConnectivityProbe(
                settings, MailStrategyHandlers::TestTimeoutMs,
                [send](int result, const QVector<int> &codes) { send(answerMail(result, codes)); },
                session);
    };
    return reply;
}

} // namespace mail_strategy_handlers

void MailStrategyHandlers::install(PlatformServer &server)
{
    using namespace mail_strategy_handlers;
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexAddMailStrategyRequestMessage"),
          [s](const ServerCall &c) { return addMailStrategy(*s, c); });
    r.add(QStringLiteral("ParlexSetMailStrategyRequestMessage"),
          [s](const ServerCall &c) { return setMailStrategy(*s, c); });
    r.add(QStringLiteral("ParlexTestMailConnectivityRequestMessage"),
          [s](const ServerCall &c) { return testStrategy(*s, c); });
}
