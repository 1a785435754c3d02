/*
 * Answers requests by the pattern of their class names and the field lists in ParlexFactory,
 * without code for each message. A request name is first turned into a route, which holds the
 * operation, the response class and the record kind, and is kept for later calls. The call then
 * goes to the matching operation, which reads or changes records in the server's store under that
 * kind. Replies start from the default form of the response class, so fields nobody fills still
 * appear with their default values. Requests that change the store need the session's write
 * permission for the kind.
 */
#include "platform/server/GenericHandler.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/server/PlatformServer.h"
#include "platform/server/ServerSession.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonArray>
#include <QRegularExpression>

GenericHandler::GenericHandler(PlatformServer &server)
    : m_server(server)
{
}

QJsonObject GenericHandler::defaultJson(const QString &className)
{
    // Used on the server's main thread only; the forms never change.
    static QHash<QString, QJsonObject> cache;
    auto it = cache.constFind(className);
    if (it != cache.constEnd())
        return it.value();
    QJsonObject json;
    const ParlexClassInfo *info = ParlexFactory::classInfo(className.toStdString());
    if (info) {
        void *obj = info->create();
        json = info->toJson(obj);
        info->destroy(obj);
    }
    // An unregistered name is cached as an empty object; merge reads empty defaults as "no known
    // form" and lets the values through unchanged.
    cache.insert(className, json);
    return json;
}

QString GenericHandler::recordType(const QString &fieldType, bool *isVector)
{
    QString t = fieldType.trimmed();
    bool vec = false;
    if (t.startsWith(QLatin1String("vector<")) && t.endsWith(QLatin1Char('>'))) {
        // Cuts off the 7 characters of "vector<" and the closing bracket: "vector<int>" has 11
        // characters, so mid(7, 3) leaves "int". As that is no registered class, the result would
        // be empty, though isVector is still set to true.
        t = t.mid(7, t.size() - 8).trimmed();
        vec = true;
    }
    if (isVector)
        *isVector = vec;
    const ParlexClassInfo *info = ParlexFactory::classInfo(t.toStdString());
    if (!info || info->isMessage())
        return QString();
    return t;
}

QString GenericHandler::responseClassFor(const QString &requestClass)
{
    QString r = requestClass;
    // "RequestMessage" is 14 characters long, so only the ending is exchanged. A response class
    // that isn't registered falls back to the general ParlexResponseMessage.
    if (r.endsWith(QLatin1String("RequestMessage")))
        r.replace(r.size() - 14, 14, QStringLiteral("ResponseMessage"));
    if (!ParlexFactory::isRegistered(r.toStdString()))
        return QStringLiteral("ParlexResponseMessage");
    return r;
}

QJsonObject GenericHandler::merge(const QJsonObject &defaults, const QJsonObject &values)
{
    if (defaults.isEmpty())
        return values;
    // Only keys of the default form survive, so unknown fields in a stored record don't reach the
    // client. The merge is one level deep: a nested object from values replaces the default one as
    // a whole.
    QJsonObject out = defaults;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (out.contains(it.key()))
            out.insert(it.key(), it.value());
    return out;
}

static GenericHandler::Op genericOpOf(const QString &requestClass, QString *stem)
{
    static const QRegularExpression re(
            QStringLiteral("^Parlex(Get|Query|Search|List|Add|Create|New|Modify|Update|Set|Edit|"
                           "Del|Delete|Remove)(.*)RequestMessage$"));
    // ParlexGetUserRequestMessage, for example, gives the verb "Get" and the stem "User". A name
    // that doesn't fit the pattern becomes Ack and leaves the stem untouched.
    const QRegularExpressionMatch m = re.match(requestClass);
    if (!m.hasMatch())
        return GenericHandler::Op::Ack;
    const QString verb = m.captured(1);
    if (stem)
        *stem = m.captured(2);
    if (verb == QLatin1String("Get") || verb == QLatin1String("Query") ||
        verb == QLatin1String("Search") || verb == QLatin1String("List"))
        return GenericHandler::Op::Get;
    if (verb == QLatin1String("Add") || verb == QLatin1String("Create") ||
        verb == QLatin1String("New"))
        return GenericHandler::Op::Add;
    if (verb == QLatin1String("Del") || verb == QLatin1String("Delete") ||
        verb == QLatin1String("Remove"))
        return GenericHandler::Op::Delete;
    // What remains is Modify, Update, Set and Edit. They share one operation; modify() looks at
    // the class name again to treat Set differently.
    return GenericHandler::Op::Modify;
}

QString GenericHandler::kindOfStem(const QString &stem) const
{
    // For requests that carry no record themselves, the kind is taken from related messages with
    // the same stem. The order matters: the first registered class with a record field decides,
    // and within it the first such field. If none has one, the stem "User" gives "ParlexUser".
    const QStringList candidates {QStringLiteral("ParlexAdd%1RequestMessage"),
                                  QStringLiteral("ParlexModify%1RequestMessage"),
                                  QStringLiteral("ParlexSet%1RequestMessage"),
                                  QStringLiteral("ParlexGet%1ResponseMessage")};
    for (const QString &pattern : candidates) {
        const std::string cls = pattern.arg(stem).toStdString();
        if (!ParlexFactory::isRegistered(cls))
            continue;
        for (const ParlexFieldInfo &f : ParlexFactory::allFields(cls)) {
            const QString t = recordType(QString::fromLatin1(f.type));
            if (!t.isEmpty())
                return t;
        }
    }
    return QStringLiteral("Parlex") + stem;
}

GenericHandler::Route GenericHandler::compute(const QString &requestClass) const
{
    Route r;
    r.known = ParlexFactory::isRegistered(requestClass.toStdString());
    r.responseClass = responseClassFor(requestClass);
    QString stem;
    r.op = genericOpOf(requestClass, &stem);
    const std::vector<ParlexFieldInfo> reqFields =
            ParlexFactory::allFields(requestClass.toStdString());
    // A request with a page_number field switches on paging in get(), even if the client leaves
    // the field out of the body.
    for (const ParlexFieldInfo &f : reqFields)
        if (QLatin1String(f.name) == QLatin1String("page_number"))
            r.paged = true;
    switch (r.op) {
    case Op::Add:
    case Op::Modify:
        // The first field that is a record or a list of records is taken as the payload; later
        // ones are ignored. Without one, recordField stays empty, and add and modify then accept
        // the request without storing anything.
        for (const ParlexFieldInfo &f : reqFields) {
            bool vec = false;
            const QString t = recordType(QString::fromLatin1(f.type), &vec);
            if (!t.isEmpty()) {
                r.recordField = QString::fromLatin1(f.name);
                r.recordIsVector = vec;
                r.kind = t;
                break;
            }
        }
        if (r.kind.isEmpty())
            r.kind = kindOfStem(stem);
        break;
    case Op::Get:
        for (const ParlexFieldInfo &f : ParlexFactory::allFields(r.responseClass.toStdString())) {
            bool vec = false;
            const QString t = recordType(QString::fromLatin1(f.type), &vec);
            // Only lists of records are filled from the store. listFields and listKinds grow
            // together, so the same index in both describes one list; the first kind also serves
            // as the kind for filtering.
            if (!t.isEmpty() && vec) {
                r.listFields << QString::fromLatin1(f.name);
                r.listKinds << t;
            }
        }
        r.kind = r.listKinds.isEmpty() ? kindOfStem(stem) : r.listKinds.first();
        break;
    case Op::Delete:
        r.kind = kindOfStem(stem);
        break;
    case Op::Ack:
        break;
    }
    return r;
}

const GenericHandler::Route &GenericHandler::route(const QString &requestClass)
{
    auto it = m_routes.find(requestClass);
    if (it == m_routes.end())
        it = m_routes.insert(requestClass, compute(requestClass));
    return it.value();
}

ServerReply GenericHandler::operator()(const ServerCall &call)
{
    const Route &r = route(call.className);
    // The ending is checked as well because a response or record class can be registered too, yet
    // isn't something a client may call.
    if (!r.known || !call.className.endsWith(QLatin1String("RequestMessage")))
        return ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
    switch (r.op) {
    case Op::Get:
        return get(call, r);
    case Op::Add:
        return add(call, r);
    case Op::Modify:
        return modify(call, r);
    case Op::Delete:
        return remove(call, r);
    case Op::Ack:
        break;
    }
    ServerReply reply;
    reply.className = r.responseClass;
    reply.body = defaultJson(r.responseClass);
    return reply;
}

ServerReply GenericHandler::get(const ServerCall &call, const Route &r)
{
    ServerReply reply;
    reply.className = r.responseClass;
    reply.body = defaultJson(r.responseClass);
    if (r.listFields.isEmpty())
        return reply;

    // Filters: request fields that the record also has, set to something else than their default.
    const QJsonObject reqDefaults = defaultJson(call.className);
    static const QStringList skip {QStringLiteral("page_number"), QStringLiteral("page_size"),
                                   QStringLiteral("user_id"), QStringLiteral("query_flag"),
                                   QStringLiteral("code")};
    const QJsonObject recDefaults = defaultJson(r.kind);
    QJsonObject filter;
    for (auto it = call.body.begin(); it != call.body.end(); ++it) {
        // A filter needs a field that the record kind has too; paging and similar control fields
        // never count, even if a record has a field of that name.
        if (skip.contains(it.key()) || !recDefaults.contains(it.key()))
            continue;
        const QJsonValue v = it.value();
        // A value equal to the request's default can't be told from one the client didn't set, so
        // it doesn't filter. The same goes for negative numbers and empty strings below.
        if (v == reqDefaults.value(it.key()) || v.isArray() || v.isObject())
            continue;
        if (v.isDouble() && (v.toDouble() < 0 || v.toDouble() == -99999))
            continue;
        if (v.isString() && v.toString().isEmpty())
            continue;
        filter.insert(it.key(), v);
    }
    // All filter fields must match. Strings match on any part regardless of case, so "cam" finds
    // "Lobby Camera"; other values must be equal. The test sees the stored record before defaults
    // are merged in, so a record lacking the field doesn't match.
    auto matches = [filter](const QJsonObject &o) {
        for (auto it = filter.begin(); it != filter.end(); ++it) {
            const QJsonValue have = o.value(it.key());
            if (it.value().isString()) {
                if (!have.toString().contains(it.value().toString(), Qt::CaseInsensitive))
                    return false;
            } else if (have != it.value()) {
                return false;
            }
        }
        return true;
    };
    // Left empty when there is nothing to filter, which the unpaged branch below reads as "take
    // every record".
    std::function<bool(const QJsonObject &)> filterFn;
    if (!filter.isEmpty())
        filterFn = matches;

    for (int i = 0; i < r.listFields.size(); ++i) {
        const QString &kind = r.listKinds.at(i);
        const QJsonObject defaults = defaultJson(kind);
        QJsonArray list;
        // The paging fields exist once per reply, so they describe the first list; further lists
        // are returned whole.
        if (r.paged && i == 0) {
            const int pageNumber = qMax(1, call.body.value(QStringLiteral("page_number")).toInt(1));
            const int pageSize =
                    qBound(1, call.body.value(QStringLiteral("page_size")).toInt(20), 10000);
            int total = 0;
            const QVector<QJsonObject> page =
                    m_server.store().page(kind, pageNumber, pageSize, &total, filterFn);
            for (const QJsonObject &o : page)
                list.append(merge(defaults, o));
            reply.body.insert(QStringLiteral("page_number"), pageNumber);
            reply.body.insert(QStringLiteral("page_size"), pageSize);
            // Rounds up: 45 records at 20 per page give (45 + 19) / 20 = 3 pages, and no records
            // give 0. pageSize is at least 1, so the division can't fail.
            reply.body.insert(QStringLiteral("page_count"), (total + pageSize - 1) / pageSize);
            reply.body.insert(QStringLiteral("total_count"), total);
            if (reply.body.contains(QStringLiteral("record_count")))
                reply.body.insert(QStringLiteral("record_count"), page.size());
        } else {
            for (const QJsonObject &o : m_server.store().all(kind))
                if (i > 0 || !filterFn || filterFn(o))
                    list.append(merge(defaults, o));
        }
        reply.body.insert(r.listFields.at(i), list);
    }
    return reply;
}

// Wraps a single record in an array so that add and modify need just one loop for both request
// forms.
QJsonArray GenericHandler::recordsOf(const ServerCall &call, const Route &r)
{
    return r.recordIsVector ? call.body.value(r.recordField).toArray()
                            : QJsonArray {call.body.value(r.recordField)};
}

ServerReply GenericHandler::add(const ServerCall &call, const Route &r)
{
    if (!call.session->mayWrite(r.kind))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerReply reply;
    reply.className = r.responseClass;
    reply.body = defaultJson(r.responseClass);
    if (r.recordField.isEmpty())
        return reply;
    const QJsonArray records = recordsOf(call, r);
    ServerStore &store = m_server.store();
    int lastId = -1;
    QJsonArray ids;
    store.transaction();
    for (const QJsonValue &v : records) {
        QJsonObject rec = v.toObject();
        // The server assigns the id, and an id sent by the client is overwritten. For kinds
        // without an id field the number is only the store key and doesn't show up in the record.
        const int id = store.nextId(r.kind);
        if (rec.contains(QStringLiteral("id")) ||
            defaultJson(r.kind).contains(QStringLiteral("id")))
            rec.insert(QStringLiteral("id"), id);
        store.put(r.kind, id, rec);
        lastId = id;
        ids.append(id);
    }
    store.commit();
    // A reply with a single id gets that of the last record added, or -1 for an empty list; a
    // reply with an ids array gets all of them in request order.
    if (reply.body.contains(QStringLiteral("id")))
        reply.body.insert(QStringLiteral("id"), lastId);
    if (reply.body.value(QStringLiteral("ids")).isArray())
        reply.body.insert(QStringLiteral("ids"), ids);
    return reply;
}

ServerReply GenericHandler::modify(const ServerCall &call, const Route &r)
{
    if (!call.session->mayWrite(r.kind))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerReply reply;
    reply.className = r.responseClass;
    reply.body = defaultJson(r.responseClass);
    if (r.recordField.isEmpty())
        return reply; // a setting without a record: accepted
    const QJsonArray records = recordsOf(call, r);
    ServerStore &store = m_server.store();
    store.transaction();
    for (const QJsonValue &v : records) {
        QJsonObject rec = v.toObject();
        int id = rec.value(QStringLiteral("id")).toInt(0);
        if (id <= 0) {
            // Records without an id of their own (settings, parameters) are kept one per kind.
            if (rec.contains(QStringLiteral("id"))) {
                // Every way out after transaction() goes through commit(), so no transaction stays
                // open when an error is returned.
                store.commit();
                return ServerReply::error(ZRP_ERR_NO_DATA);
            }
            id = 1;
        } else if (!store.contains(r.kind, id) &&
                   !call.className.startsWith(QLatin1String("ParlexSet"))) {
            store.commit();
            return ServerReply::error(ZRP_ERR_NO_DATA);
        }
        store.put(r.kind, id, rec);
    }
    store.commit();
    return reply;
}

ServerReply GenericHandler::remove(const ServerCall &call, const Route &r)
{
    if (!call.session->mayWrite(r.kind))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerReply reply;
    reply.className = r.responseClass;
    reply.body = defaultJson(r.responseClass);
    ServerStore &store = m_server.store();
    store.transaction();
    // Without an ids array the loop has nothing to do and the reply is still a success.
    for (const QJsonValue &v : call.body.value(QStringLiteral("ids")).toArray())
        store.remove(r.kind, v.toInt());
    store.commit();
    return reply;
}
