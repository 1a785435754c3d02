/*
 * Answers requests by the shape of their class name and fields rather than by code for each one.
 * The verb in the name picks the operation and the registered fields of request and response pick
 * the record kind; both are worked out once per class, kept as a Route in m_routes and handed by
 * operator() to get, add, modify, remove or acknowledge. The three writing operations check the
 * caller's right on the kind first, then work through one StoreBatch that is committed after the
 * last record. Lists are read through a per-kind cache checked against the store's revision, and
 * hold the records the caller's scope may see. Successful replies start from the default form of
 * their response class, so a field nobody fills keeps its default.
 */
#include "platform/server/handlers/GenericHandler.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexCore.h"
#include "platform/server/core/JsonText.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/CameraParamTarget.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/security/RightsTable.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonArray>
#include <QRegularExpression>

GenericHandler::GenericHandler(PlatformServer &server)
    : m_server(server)
{
}

// Builds the default form by creating one object through the factory, turning it into JSON and
// destroying it. The static cache has no lock, so a call from another thread would race on it.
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
    // The empty object of an unregistered class is kept too; merge reads such an empty form as "no
    // defaults known".
    cache.insert(className, json);
    return json;
}

// Tells whether a field's type names a record, bare or in a vector, and returns the record's class
// name. Plain types such as "int" and message classes give an empty string. isVector is written
// before that check, so it can be true while the result is empty: test the name first.
QString GenericHandler::recordType(const QString &fieldType, bool *isVector)
{
    QString t = fieldType.trimmed();
    bool vec = false;
    if (t.startsWith(QLatin1String("vector<")) && t.endsWith(QLatin1Char('>'))) {
        // The 7 characters of "vector<" and the closing ">" go: "vector<ParlexArchive>" has 21
        // characters, so mid(7, 13) leaves "ParlexArchive".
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
    // "RequestMessage" is 14 characters long, so ParlexAddLayoutRequestMessage becomes
    // ParlexAddLayoutResponseMessage. If that class is not registered, the plain
    // ParlexResponseMessage answers instead.
    if (r.endsWith(QLatin1String("RequestMessage")))
        r.replace(r.size() - 14, 14, QStringLiteral("ResponseMessage"));
    if (!ParlexFactory::isRegistered(r.toStdString()))
        return QStringLiteral("ParlexResponseMessage");
    return r;
}

// Lays values over defaults, the defaults deciding which keys exist: {id: 0, name: ""} with {id:
// 7, other: 1} gives {id: 7, name: ""}. Without defaults the values pass unchanged, unknown keys
// included.
QJsonObject GenericHandler::merge(const QJsonObject &defaults, const QJsonObject &values)
{
    if (defaults.isEmpty())
        return values;
    QJsonObject out = defaults;
    // One look-up per value: its place among the defaults, where it is written.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const auto at = out.find(it.key());
        if (at != out.end())
            at.value() = it.value();
    }
    return out;
}

ServerReply GenericHandler::replyFor(const ServerCall &call, const QJsonObject &values)
{
    ServerReply r;
    r.className = responseClassFor(call.className);
    r.body = merge(defaultJson(r.className), values);
    return r;
}

// Lays what a caller sent over a stored record. A field sent at its default counts as not sent:
// with default 0 and stored 5, sending 3 gives 3, while sending 0 keeps 5. Keys the kind does not
// have are dropped, because the loop runs over the defaults and not over what was sent.
QJsonObject GenericHandler::mergeSent(const QString &kind, const QJsonObject &stored,
                                      const QJsonObject &sent)
{
    const QJsonObject defaults = defaultJson(kind);
    QJsonObject out = merge(defaults, stored);
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        const auto value = sent.constFind(it.key());
        if (value != sent.constEnd() && value.value() != it.value())
            out.insert(it.key(), value.value());
    }
    return out;
}

// Tries the record out by parsing it into a temporary object, which is destroyed whatever the
// result. Message classes and unregistered kinds are not records and fail at once.
bool GenericHandler::isValidRecord(const QString &kind, const QJsonObject &record)
{
    const ParlexClassInfo *info = ParlexFactory::classInfo(kind.toStdString());
    if (!info || info->isMessage())
        return false;
    void *obj = info->create();
    const bool ok = info->parse(obj, record, nullptr);
    info->destroy(obj);
    return ok;
}

static GenericHandler::Op genericOpOf(const QString &requestClass, QString *stem)
{
    // The stem must begin with a capital, which keeps a verb from matching inside a longer word:
    // ParlexSetLayoutRequestMessage gives "Set" and "Layout", but ParlexSettingsRequestMessage
    // does not match at all.
    static const QRegularExpression re(
            QStringLiteral("^Parlex(Get|Query|Search|List|Add|Create|New|Modify|Update|Set|Edit|"
                           "Delete|Del|Remove)([A-Z]\\w*)RequestMessage$"));
    const QRegularExpressionMatch m = re.match(requestClass);
    // Without a known verb the stem is left as the caller had it, and the request can at most be
    // acknowledged.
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
    // Modify, Update, Set and Edit are left here. modify() itself later tells the Set requests
    // apart, since they may create a record.
    return GenericHandler::Op::Modify;
}

// Finds the record kind when the request or response fields did not give one. The stem's own
// record comes first, then the first record field, vector or not, in the related add, modify, set
// and get classes, in that order. The last resort is a name that need not be registered, which is
// why compute() sets kindKnown afterwards.
QString GenericHandler::kindOfStem(const QString &stem) const
{
    // A record named like the request ("AddLayout" -> ParlexLayout) is the one it works on.
    const QString named = recordType(QStringLiteral("Parlex") + stem);
    if (!named.isEmpty())
        return named;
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

// Derives the whole route from registered class information alone, never from a request's body, so
// the result holds for all calls of the class and can be kept.
GenericHandler::Route GenericHandler::compute(const QString &requestClass) const
{
    Route r;
    r.known = ParlexFactory::isRegistered(requestClass.toStdString());
    r.responseClass = responseClassFor(requestClass);
    QString stem;
    r.op = genericOpOf(requestClass, &stem);
    const std::vector<ParlexFieldInfo> reqFields =
            ParlexFactory::allFields(requestClass.toStdString());
    // Having a page_number field is what makes a request paged; get() then cuts its first list
    // into pages.
    for (const ParlexFieldInfo &f : reqFields)
        if (QLatin1String(f.name) == QLatin1String("page_number"))
            r.paged = true;
    switch (r.op) {
    case Op::Add:
    case Op::Modify: {
        // The record field: the one of the record named like the request, else the first.
        const QString named = recordType(QStringLiteral("Parlex") + stem);
        for (const ParlexFieldInfo &f : reqFields) {
            bool vec = false;
            const QString t = recordType(QString::fromLatin1(f.type), &vec);
            // The first record field is taken for the time being, and a later one replaces it only
            // if its type is the record named by the stem. With stem "Layout" and fields of type
            // ParlexArchive and then ParlexLayout, the second wins and ends the search. When the
            // stem names no record, the first field stays.
            if (t.isEmpty() || (!r.kind.isEmpty() && t != named))
                continue;
            r.recordField = QString::fromLatin1(f.name);
            r.recordIsVector = vec;
            r.kind = t;
            if (t == named)
                break;
        }
        // No field holds a record, so recordField stays empty. add() then builds the record from
        // the body's own fields, while modify() refuses the request.
        if (r.kind.isEmpty())
            r.kind = kindOfStem(stem);
        break;
    }
    case Op::Get:
        for (const ParlexFieldInfo &f : ParlexFactory::allFields(r.responseClass.toStdString())) {
            bool vec = false;
            const QString t = recordType(QString::fromLatin1(f.type), &vec);
            // Only vectors of records count as lists. listFields and listKinds grow together, so
            // the same index in both describes one list, and an empty listFields sends get() down
            // its settings path.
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
    // kindOfStem may have returned a name no record has. The writing operations test this flag
    // before they touch the store.
    r.kindKnown = !recordType(r.kind).isEmpty();
    return r;
}

// Returns a reference into m_routes that the running operation uses to its end, so nothing should
// insert into m_routes while a call is still being answered.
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
    // Registration alone is not enough: a registered record or response class sent as a request is
    // refused here as well.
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
    return acknowledge(call, r);
}

ServerReply GenericHandler::acknowledge(const ServerCall &call, const Route &r)
{
    // Only actions on the synthetic devices and servers are done by answering; any other
    // request without a handler is refused rather than answered as done.
    if (!RightsTable::acknowledges(call.className))
        return ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
    ServerReply reply;
    reply.className = r.responseClass;
    reply.body = defaultJson(r.responseClass);
    return reply;
}

// Finds the channel or device whose settings a request means. True with the target left as
// constructed means the request names none, which is no error; false means that it names one that
// could not be used, with the reason in code. Callers therefore have to test target.id after a
// true result.
bool GenericHandler::settingsTarget(const ServerCall &call, SettingsTarget &target, int *code) const
{
    target = SettingsTarget();
    const QJsonObject defaults = defaultJson(call.className);
    // Having both fields in its default form marks a request as able to address a device. Others
    // return before their body is looked at.
    if (!defaults.contains(QStringLiteral("channel_uid")) ||
        !defaults.contains(QStringLiteral("device_uid")))
        return true;
    // The body is read as this one class whatever the request's own class is, so that settings
    // requests of different classes name their device in the same way.
    ParlexDeviceParamRequestMessage named;
    if (!RecordJson::read(call.body, named)) {
        *code = ZRP_ERR_INVALID_PARAM;
        return false;
    }
    if (named.getChannelUID().empty() && named.getDeviceUID().empty() && named.device_id <= 0)
        return true;
    CameraParamTarget t;
    if (!t.resolve(m_server, call, named, code))
        return false;
    // A channel named beside a device wins. Channel ids and device ids can be equal, so the suffix
    // keeps them apart: settings of channel 5 lie under the plain kind with id 5, those of device
    // 5 under the kind plus ".device" with id 5.
    if (named.getChannelUID().empty()) {
        target.kindSuffix = QStringLiteral(".device");
        target.id = t.deviceId;
    } else {
        target.id = t.channelId;
    }
    return true;
}

// Answers either one device's settings, when the response has no list of records, or the
// response's lists. In the second case the first list is the main one: filters and paging apply to
// it alone, and further lists come whole, apart from what the caller may not see.
ServerReply GenericHandler::get(const ServerCall &call, const Route &r)
{
    ServerReply reply;
    reply.className = r.responseClass;
    reply.body = defaultJson(r.responseClass);
    if (r.listFields.isEmpty()) {
        // One device's settings: each record of the answer as kept for that channel or device.
        SettingsTarget target;
        int code = 0;
        if (!settingsTarget(call, target, &code))
            return ServerReply::error(code);
        // No channel or device was named, so the response goes out in its default form.
        if (target.id <= 0)
            return reply;
        for (const ParlexFieldInfo &f : ParlexFactory::allFields(r.responseClass.toStdString())) {
            bool vec = false;
            const QString t = recordType(QString::fromLatin1(f.type), &vec);
            QJsonObject stored;
            // The key is built as modify() builds it, the kind plus suffix with the target's id;
            // changing one without the other would make saved settings unreadable. A record never
            // saved leaves the field at its default.
            if (!t.isEmpty() && !vec &&
                m_server.store().get(t + target.kindSuffix, target.id, stored))
                reply.body.insert(QString::fromLatin1(f.name), merge(defaultJson(t), stored));
        }
        return reply;
    }

    // Filters: request fields that the record also has, set to something else than their default.
    const QJsonObject reqDefaults = defaultJson(call.className);
    static const QStringList skip {QStringLiteral("page_number"), QStringLiteral("page_size"),
                                   QStringLiteral("user_id"), QStringLiteral("query_flag"),
                                   QStringLiteral("code")};
    const QJsonObject recDefaults = defaultJson(r.kind);
    QJsonObject filter;
    // Only fields that the first list's record also has can narrow it. Arrays, objects, negative
    // numbers and empty strings are passed over, and so is a value equal to the request's default,
    // since it cannot be told from a field left alone.
    for (auto it = call.body.begin(); it != call.body.end(); ++it) {
        if (skip.contains(it.key()) || !recDefaults.contains(it.key()))
            continue;
        const QJsonValue v = it.value();
        if (v == reqDefaults.value(it.key()) || v.isArray() || v.isObject())
            continue;
        if (v.isDouble() && (v.toDouble() < 0 || v.toDouble() == -99999))
            continue;
        if (v.isString() && v.toString().isEmpty())
            continue;
        filter.insert(it.key(), v);
    }
    // All filters must hold. Text matches as a part and without regard to case, so "gate" finds
    // "North Gate 2"; other values must be equal. The test runs on the record as stored, so a
    // field missing there fails its filter even if the merged form would show a default.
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
    // Every list holds only what the caller's role may see.
    const CallerScope scope(m_server, *call.session);

    // Each list's text from the kept texts of its records, while every kind has them.
    QHash<QString, QByteArray> listTexts;
    bool textsKept = true;
    for (int i = 0; i < r.listFields.size(); ++i) {
        const QString &kind = r.listKinds.at(i);
        // The filter was built from the fields of r.kind, which is the kind of list 0, so it says
        // nothing about the others.
        const bool filtered = i == 0 && !filter.isEmpty();
        auto visible = [&](const QJsonObject &o) {
            return (!filtered || matches(o)) && scope.maySee(kind, o);
        };
        // Visibility is judged on the records as stored; the answer holds their merged forms
        // (merged here when the kind is too large to keep them).
        MergedKind &records = mergedRecords(kind);
        // The records reference lasts until the next mergedRecords call, which may refill m_unkept
        // or clear m_merged, so what the answer needs is copied out within this pass. The defaults
        // are fetched only when no merged forms are kept.
        const QJsonObject defaults = records.merged.isEmpty() ? defaultJson(kind) : QJsonObject();
        auto mergedAt = [&](int k) {
            return records.merged.isEmpty() ? merge(defaults, records.stored.at(k))
                                            : records.merged.at(k);
        };
        QJsonArray list;
        // An empty merged list has two meanings: no records at all, whose text is simply "[]", or
        // a kind too large to keep. Once one list has no text, textsKept stays false for the rest
        // and no text is prepared.
        const bool withText = textsKept && (!records.merged.isEmpty() || records.stored.isEmpty());
        textsKept = withText;
        QByteArray listText;
        if (withText)
            listText.append('[');
        // Adds record k to the list and to its text together, so both hold the same records in the
        // same order. The comma depends on the list before the append: two records give "[a,b]".
        auto take = [&](int k) {
            if (withText) {
                if (!list.isEmpty())
                    listText.append(',');
                QByteArray &text = records.texts[k];
                // The text is made the first time a record is answered and stays in the cache
                // entry, so later requests reuse it until the kind's revision changes.
                if (text.isEmpty())
                    text = JsonText::compact(records.merged.at(k));
                listText.append(text);
            }
            list.append(mergedAt(k));
        };
        if (r.paged && i == 0) {
            // Out-of-range paging is corrected, not refused: page 0 becomes 1, size 0 becomes 1, a
            // missing size 20, and a size above 10000 becomes 10000. A size of at least 1 also
            // keeps the division for page_count valid.
            const int pageNumber = qMax(1, call.body.value(QStringLiteral("page_number")).toInt(1));
            const int pageSize =
                    qBound(1, call.body.value(QStringLiteral("page_size")).toInt(20), 10000);
            // The visible records in id order, counted, and those of the page taken.
            int taken = 0;
            const int total =
                    ServerStore::pageOf(records.stored, pageNumber, pageSize, visible, [&](int k) {
                        take(k);
                        ++taken;
                    });
            reply.body.insert(QStringLiteral("page_number"), pageNumber);
            reply.body.insert(QStringLiteral("page_size"), pageSize);
            // Rounds up: 41 visible records at size 20 give (41 + 19) / 20 = 3 pages, 40 give 2,
            // and none give 0.
            reply.body.insert(QStringLiteral("page_count"), (total + pageSize - 1) / pageSize);
            reply.body.insert(QStringLiteral("total_count"), total);
            // record_count is the number on this page, total_count the number on all pages.
            if (reply.body.contains(QStringLiteral("record_count")))
                reply.body.insert(QStringLiteral("record_count"), taken);
        } else {
            for (int k = 0; k < records.stored.size(); ++k)
                if (visible(records.stored.at(k)))
                    take(k);
        }
        reply.body.insert(r.listFields.at(i), list);
        if (withText)
            listTexts.insert(r.listFields.at(i), listText.append(']'));
    }
    // Handed over only when every list has its text, so text and body describe the same answer.
    if (textsKept)
        reply.prepareText(listTexts);
    return reply;
}

// Gives the records of a kind as stored and merged with defaults, from the cache while the store's
// revision is unchanged. stored, merged and texts share one index; for a kind that is not kept,
// merged and texts stay empty and the caller merges for itself.
GenericHandler::MergedKind &GenericHandler::mergedRecords(const QString &kind)
{
    const ServerStore &store = m_server.store();
    const quint64 revision = store.revision(kind);
    const auto cached = m_merged.find(kind);
    if (cached != m_merged.end() && cached->revision == revision)
        return cached.value();
    MergedKind out;
    out.revision = revision;
    out.stored = store.all(kind);
    // The outdated entry goes together with its share of m_mergedRecords, which is the sum of the
    // stored sizes over all kept kinds. Erasing without subtracting would make the cache look ever
    // fuller.
    if (cached != m_merged.end()) {
        m_mergedRecords -= cached->stored.size();
        m_merged.erase(cached);
    }
    // Very large kinds are not kept: the caller merges only the records it answers with.
    if (out.stored.isEmpty() || out.stored.size() > kMergedCacheRecords) {
        // One slot serves all kinds that are not kept, so the next such call overwrites it.
        m_unkept = std::move(out);
        return m_unkept;
    }
    const QJsonObject defaults = defaultJson(kind);
    out.merged.reserve(out.stored.size());
    for (const QJsonObject &o : out.stored)
        out.merged.push_back(merge(defaults, o));
    // The texts start out empty and are filled by get() as records are answered.
    out.texts.resize(out.stored.size());
    // When the new kind would push the total over the limit, everything kept is dropped. With a
    // limit of 100, 70 kept and 40 new, the count starts again and ends at 40. The new kind fits
    // by itself, as larger ones returned above.
    if (m_mergedRecords + out.stored.size() > kMergedCacheRecords) {
        m_merged.clear();
        m_mergedRecords = 0;
    }
    // Counted before the move below, which leaves out without its records.
    m_mergedRecords += out.stored.size();
    return m_merged.insert(kind, std::move(out)).value();
}

// Brings the ways a request carries its records into one array for add() and modify().
QJsonArray GenericHandler::recordsOf(const ServerCall &call, const Route &r)
{
    if (r.recordField.isEmpty()) {
        // A request that carries the record's fields itself (a name, a type): those fields
        // make the record.
        QJsonObject rec;
        const QJsonObject defaults = defaultJson(r.kind);
        // A sent id is left out, and keys the kind lacks are ignored. If nothing remains, the
        // empty array tells add() that the request carries no record.
        for (auto it = call.body.begin(); it != call.body.end(); ++it)
            if (defaults.contains(it.key()) && it.key() != QLatin1String("id"))
                rec.insert(it.key(), it.value());
        return rec.isEmpty() ? QJsonArray() : QJsonArray {rec};
    }
    // A missing single record still gives an array of one element. That element is not an object,
    // so the isObject tests in add() and modify() refuse it; a missing vector gives an empty array
    // instead.
    return r.recordIsVector ? call.body.value(r.recordField).toArray()
                            : QJsonArray {call.body.value(r.recordField)};
}

// Stores each record sent under a new id, all in one batch.
ServerReply GenericHandler::add(const ServerCall &call, const Route &r)
{
    if (!call.session->mayWrite(r.kind))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    if (!r.kindKnown)
        return ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
    const QJsonArray records = recordsOf(call, r);
    // The code tells two cases apart: a request class with a record field was sent without
    // records, or the body has no field from which a record could be made.
    if (records.isEmpty())
        return ServerReply::error(r.recordField.isEmpty() ? ZRP_ERR_UNKNOWN_MESSAGE
                                                          : ZRP_ERR_INVALID_PARAM);
    ServerReply reply;
    reply.className = r.responseClass;
    reply.body = defaultJson(r.responseClass);
    ServerStore &store = m_server.store();
    const CallerScope scope(m_server, *call.session);
    const QJsonObject defaults = defaultJson(r.kind);
    int lastId = -1;
    QJsonArray ids;
    StoreBatch batch(store);
    if (!batch.isOpen())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    // Asked once and then counted up here: three records starting at 8 get 8, 9 and 10. The
    // reply's id is then 10, the last one, and its ids list names all three.
    int id = store.nextId(r.kind);
    for (const QJsonValue &v : records) {
        if (!v.isObject())
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        // With nothing stored, this gives the defaults overlaid with what was sent. An id the
        // caller sent is replaced just below, so callers cannot choose one.
        QJsonObject rec = mergeSent(r.kind, QJsonObject(), v.toObject());
        if (defaults.contains(QStringLiteral("id")))
            rec.insert(QStringLiteral("id"), id);
        // Stamped after the merge, so that sent values are not laid over it, and before the check,
        // so that the record is checked in the form it is stored in.
        RightsTable::stampOwner(scope, r.kind, rec);
        if (!isValidRecord(r.kind, rec))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        if (!batch.put(r.kind, id, rec))
            return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
        lastId = id;
        ids.append(id);
        ++id;
    }
    // A bad record returns before this point, so the batch is not committed for a part of the
    // request.
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    if (reply.body.contains(QStringLiteral("id")))
        reply.body.insert(QStringLiteral("id"), lastId);
    if (reply.body.value(QStringLiteral("ids")).isArray())
        reply.body.insert(QStringLiteral("ids"), ids);
    return reply;
}

// Changes records that exist, found by their id, and for Set requests also creates a setting that
// was never saved. Each record is laid over its stored form, so fields not sent keep their values.
ServerReply GenericHandler::modify(const ServerCall &call, const Route &r)
{
    if (!call.session->mayWrite(r.kind))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    // A modify without a record of a known kind has nothing to change: refused, not answered
    // as done.
    if (!r.kindKnown || r.recordField.isEmpty())
        return ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
    const QJsonArray records = recordsOf(call, r);
    if (records.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerReply reply;
    reply.className = r.responseClass;
    reply.body = defaultJson(r.responseClass);
    ServerStore &store = m_server.store();
    const QString owner = RightsTable::ownerField(r.kind);
    const bool setting = call.className.startsWith(QLatin1String("ParlexSet"));
    // A device's settings are kept per channel (or device) the request names.
    SettingsTarget target;
    int code = 0;
    // A request with a vector of records, or one that is not a Set, keeps the target as
    // constructed and so works on plain ids.
    if (setting && !r.recordIsVector && !settingsTarget(call, target, &code))
        return ServerReply::error(code);
    const QString kind = r.kind + target.kindSuffix;
    // Taken from the default form, so that kinds whose id is not a number, or that have none, skip
    // the check below.
    const bool idIsNumber = defaultJson(r.kind).value(QStringLiteral("id")).isDouble();
    StoreBatch batch(store);
    if (!batch.isOpen())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    for (const QJsonValue &v : records) {
        if (!v.isObject())
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        const QJsonObject sent = v.toObject();
        // An id that is not a number ("7") names no record.
        if (idIsNumber && sent.contains(QStringLiteral("id")) &&
            !sent.value(QStringLiteral("id")).isDouble())
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        // A missing id reads as 0 and takes the branch for records kept singly.
        int id = sent.value(QStringLiteral("id")).toInt(0);
        bool single = false;
        if (id <= 0) {
            // Records without an id of their own (settings, parameters) are kept one per kind,
            // or one per channel or device for a device's settings.
            if (sent.contains(QStringLiteral("id")) && !setting)
                return ServerReply::error(ZRP_ERR_NO_DATA);
            // A setting for channel 12 is kept under id 12, one that names no device under id 1.
            id = target.id > 0 ? target.id : 1;
            single = true;
        } else if (target.id > 0) {
            // A device's settings are named by the channel or device, not by an id of theirs.
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        }
        // Only a setting kept one per kind comes into being by being set; records with ids
        // are added, never created by a modify.
        QJsonObject stored;
        // A missing record is accepted only for a Set request without an id of its own. A Set with
        // id 3, or a Modify that fell back to id 1, needs the record to be there.
        if (!store.get(kind, id, stored) && !(setting && single))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        // The form and the check use r.kind, the registered class, while the store is addressed by
        // kind with its suffix. Defaults looked up under the suffixed name would come back empty.
        QJsonObject rec = mergeSent(r.kind, stored, sent);
        // Written again after the merge, so that the record's id agrees with the key it is stored
        // under, also when none was sent.
        if (rec.contains(QStringLiteral("id")))
            rec.insert(QStringLiteral("id"), id);
        if (!owner.isEmpty() && stored.contains(owner))
            rec.insert(owner, stored.value(owner)); // a record keeps its owner
        if (!isValidRecord(r.kind, rec))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        if (!batch.put(kind, id, rec))
            return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    }
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return reply;
}

// Ids a delete request names: its id list, the ids of its entries, or its one id.
static QList<int> genericDeleteIds(const QString &requestClass, const QJsonObject &body)
{
    // The forms are tried in a fixed order and the first one present decides, even if it is an
    // empty array. An entry without a usable number becomes 0, which remove() refuses.
    QList<int> ids;
    if (body.value(QStringLiteral("ids")).isArray()) {
        for (const QJsonValue &v : body.value(QStringLiteral("ids")).toArray())
            ids << v.toInt();
        return ids;
    }
    if (body.value(QStringLiteral("list")).isArray()) {
        for (const QJsonValue &v : body.value(QStringLiteral("list")).toArray())
            ids << v.toObject().value(QStringLiteral("id")).toInt();
        return ids;
    }
    if (body.value(QStringLiteral("id")).isDouble())
        return {body.value(QStringLiteral("id")).toInt()};
    // Otherwise the request's one number of its own names the record.
    for (const ParlexFieldInfo &f : ParlexFactory::allFields(requestClass.toStdString())) {
        // The field code is passed over, as it does not count as a number of the request's own.
        const QString name = QString::fromLatin1(f.name);
        if (QLatin1String(f.type) == QLatin1String("int") && name != QLatin1String("code") &&
            body.value(name).isDouble())
            ids << body.value(name).toInt();
    }
    // Two or more candidate numbers leave open which one is the id, so the result is empty and
    // remove() refuses the request instead of choosing.
    return ids.size() == 1 ? ids : QList<int>();
}

// Deletes the named records in one batch, so a request for ids 3, 4 and 5 is not committed if 4
// cannot be removed.
ServerReply GenericHandler::remove(const ServerCall &call, const Route &r)
{
    if (!call.session->mayWrite(r.kind))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    if (!r.kindKnown)
        return ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
    const QList<int> ids = genericDeleteIds(call.className, call.body);
    if (ids.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = m_server.store();
    StoreBatch batch(store);
    if (!batch.isOpen())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    for (int id : ids) {
        // Every record named must be there: nothing is deleted otherwise.
        if (id <= 0 || !batch.remove(r.kind, id))
            return ServerReply::error(ZRP_ERR_NO_DATA);
    }
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    ServerReply reply;
    reply.className = r.responseClass;
    reply.body = defaultJson(r.responseClass);
    return reply;
}
