#include "platform/parlex/ParlexFactory.h"

#include "platform/parlex/ParlexStream.h"

#include <QJsonDocument>

#include <cstring>

#include <array>
#include <map>
#include <mutex>

// Defined in the generated ParlexRegistry.cpp: registers every family.
void parlexRegisterAllFamilies();

namespace {

struct ParlexRegistryStore
{
    std::map<std::string, ParlexClassInfo> classes;
};

ParlexRegistryStore &parlexRegistryStore()
{
    static ParlexRegistryStore store;
    return store;
}

const ParlexRegistryStore &parlexLoadedRegistry()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ParlexFactory::addMessage("ParlexMessage", "", ParlexClassKind::Message,
                                  &parlexCreateMessage<ParlexMessage>, {{"cmd", "string"}});
        parlexRegisterAllFamilies();
    });
    return parlexRegistryStore();
}

} // namespace

void ParlexFactory::add(ParlexClassInfo info)
{
    std::string name = info.name;
    parlexRegistryStore().classes[name] = std::move(info);
}

void ParlexFactory::addRecord(const char *name, const char *base, ParlexClassKind kind,
                              void *(*ops)(ParlexRecordOp, void *, const void *, QJsonObject *,
                                           QString *, bool *),
                              std::initializer_list<ParlexFieldInfo> fields)
{
    ParlexClassInfo i;
    i.name = name;
    i.base = base;
    i.kind = kind;
    i.fields = fields;
    i.recordOps = ops;
    add(std::move(i));
}

void ParlexFactory::addMessage(const char *name, const char *base, ParlexClassKind kind,
                               ParlexMessage *(*create)(),
                               std::initializer_list<ParlexFieldInfo> fields)
{
    ParlexClassInfo i;
    i.name = name;
    i.base = base;
    i.kind = kind;
    i.fields = fields;
    i.createMessage = create;
    add(std::move(i));
}

void *ParlexClassInfo::create() const
{
    if (createMessage)
        return createMessage();
    return recordOps(ParlexRecordOp::Create, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void *ParlexClassInfo::copy(const void *p) const
{
    if (createMessage)
        return static_cast<const ParlexMessage *>(p)->clone().release();
    return recordOps(ParlexRecordOp::Copy, nullptr, p, nullptr, nullptr, nullptr);
}

void ParlexClassInfo::destroy(void *p) const
{
    if (createMessage)
        delete static_cast<ParlexMessage *>(p);
    else
        recordOps(ParlexRecordOp::Destroy, p, nullptr, nullptr, nullptr, nullptr);
}

bool ParlexClassInfo::equal(const void *a, const void *b) const
{
    if (createMessage)
        return static_cast<const ParlexMessage *>(a)->equals(
                *static_cast<const ParlexMessage *>(b));
    bool r = false;
    recordOps(ParlexRecordOp::Equal, const_cast<void *>(a), b, nullptr, nullptr, &r);
    return r;
}

QJsonObject ParlexClassInfo::toJson(const void *p) const
{
    if (createMessage)
        return static_cast<const ParlexMessage *>(p)->toJson();
    QJsonObject o;
    recordOps(ParlexRecordOp::ToJson, nullptr, p, &o, nullptr, nullptr);
    return o;
}

bool ParlexClassInfo::parse(void *p, const QJsonObject &json, QString *error) const
{
    if (createMessage)
        return static_cast<ParlexMessage *>(p)->parse(json, error);
    QJsonObject o = json;
    bool r = false;
    recordOps(ParlexRecordOp::Parse, p, nullptr, &o, error, &r);
    return r;
}

bool ParlexClassInfo::isType(const void *p, const std::string &n) const
{
    return className(p) == n;
}

std::string ParlexClassInfo::className(const void *p) const
{
    if (createMessage)
        return static_cast<const ParlexMessage *>(p)->getClassName();
    return static_cast<const char *>(
            recordOps(ParlexRecordOp::ClassName, nullptr, nullptr, nullptr, nullptr, nullptr));
}

std::unique_ptr<ParlexMessage> ParlexFactory::create(const std::string &className)
{
    const ParlexClassInfo *info = classInfo(className);
    if (!info || !info->createMessage)
        return nullptr;
    return std::unique_ptr<ParlexMessage>(info->createMessage());
}

bool ParlexFactory::isRegistered(const std::string &className)
{
    return classInfo(className) != nullptr;
}

const ParlexClassInfo *ParlexFactory::classInfo(const std::string &className)
{
    const auto &store = parlexLoadedRegistry();
    const auto it = store.classes.find(className);
    return it == store.classes.end() ? nullptr : &it->second;
}

std::vector<const ParlexClassInfo *> ParlexFactory::classes()
{
    std::vector<const ParlexClassInfo *> out;
    for (const auto &e : parlexLoadedRegistry().classes)
        out.push_back(&e.second);
    return out;
}

std::vector<ParlexFieldInfo> ParlexFactory::allFields(const std::string &className)
{
    std::vector<const ParlexClassInfo *> chain;
    for (const ParlexClassInfo *i = classInfo(className); i && chain.size() < 32;
         i = classInfo(i->base))
        chain.push_back(i);
    std::vector<ParlexFieldInfo> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        out.insert(out.end(), (*it)->fields.begin(), (*it)->fields.end());
    return out;
}

QJsonObject ParlexFactory::envelope(const ParlexMessage &message)
{
    QJsonObject o;
    o.insert(QStringLiteral("class"), QString::fromLatin1(message.className()));
    o.insert(QStringLiteral("body"), message.toJson());
    return o;
}

namespace {

void parlexWriteBodyFn(const void *p, ParlexJsonWriter &w)
{
    static_cast<const ParlexMessage *>(p)->writeFields(w);
}

bool parlexReadBodyFn(void *p, ParlexJsonObject &in, ParlexJsonReader &r)
{
    return static_cast<ParlexMessage *>(p)->readFields(in, r);
}

enum class ParlexBodyMode { Strict, Partial };

// Reads an envelope's text: the class named and the body read into a new message of that
// class (or into `into` when given, whatever the class).
std::unique_ptr<ParlexMessage> parlexDecodeText(const QByteArray &json, QString *error,
                                                const ParlexParseLimits &limits,
                                                ParlexBodyMode mode, ParlexMessage *into)
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return nullptr;
    };
    ParlexJsonReader r(limits);
    r.setKeepMissingTopLevel(mode == ParlexBodyMode::Partial);
    QByteArray work; // outlives doc
    rapidjson::Document doc;
    if (!parlexParseDocument(json.constData(), json.size(), doc, r, work))
        return failed(r.error());
    const auto cls = doc.FindMember("class");
    const auto body = doc.FindMember("body");
    std::unique_ptr<ParlexMessage> msg;
    if (into) {
        // An answer read into the caller's message: the class is the caller's, and an
        // answer without a body leaves the message as it is.
        if (body == doc.MemberEnd())
            return into->clone();
        if (!body->value.IsObject())
            return failed(QStringLiteral("envelope needs an object \"body\""));
        msg = into->clone();
    } else {
        if (cls == doc.MemberEnd() || !cls->value.IsString() || body == doc.MemberEnd() ||
            !body->value.IsObject())
            return failed(QStringLiteral("envelope needs a text \"class\" and an object \"body\""));
        const std::string name(cls->value.GetString(), cls->value.GetStringLength());
        msg = ParlexFactory::create(name);
        if (!msg)
            return failed(QStringLiteral("unknown message class \"%1\"")
                                  .arg(QString::fromStdString(name).left(200)));
    }
    if (!r.enter())
        return failed(r.error());
    ParlexJsonObject in(body->value);
    if (!parlexReadBodyFn(msg.get(), in, r))
        return failed(r.ok() ? QStringLiteral("invalid input") : r.error());
    return msg;
}

} // namespace

namespace {

// Large messages are written into arrays kept from earlier ones once their holders have let
// them go: the pages of a fresh array of many megabytes are faulted in one by one on first
// touch, which costs more than writing the text. Small messages use fresh arrays.
struct ParlexEncodeBuffers
{
    static constexpr int kLarge = 1 << 20; // kept from this size on
    std::array<QByteArray, 2> kept;
    std::map<const char *, int> lastSize; // by class name: the size written last time

    // An array nobody else holds with room for about `hint` bytes (null below kLarge).
    QByteArray *take(int hint)
    {
        if (hint < kLarge)
            return nullptr;
        for (QByteArray &k : kept)
            if (!k.isNull() && k.isDetached() && k.capacity() >= hint) {
                k.resize(0); // keeps the room (reserved)
                return &k;
            }
        for (QByteArray &k : kept)
            if (k.isNull() || k.isDetached()) {
                k = QByteArray();
                k.reserve(hint + hint / 8);
                return &k;
            }
        return nullptr;
    }
};

ParlexEncodeBuffers &parlexEncodeBuffers()
{
    thread_local ParlexEncodeBuffers buffers;
    return buffers;
}

} // namespace

QByteArray ParlexFactory::encode(const ParlexMessage &message)
{
    ParlexEncodeBuffers &buffers = parlexEncodeBuffers();
    int &lastSize = buffers.lastSize[message.className()];
    QByteArray fresh;
    QByteArray *kept = buffers.take(lastSize);
    QByteArray &out = kept ? *kept : fresh;
    ParlexJsonWriter w(out);
    w.startObject();
    w.key("class", 5);
    const char *name = message.className();
    w.text(name, unsigned(std::strlen(name)));
    w.key("body", 4);
    w.startObject();
    parlexWriteBodyFn(&message, w);
    w.endObject();
    w.endObject();
    w.finish();
    lastSize = out.size();
    return out; // a kept array is shared with the caller, who may keep it as long as needed
}

QByteArray ParlexFactory::envelopeText(const QByteArray &className, const QByteArray &bodyText)
{
    QByteArray name;
    {
        ParlexJsonWriter w(name);
        w.text(className.toStdString());
        w.finish();
    }
    QByteArray out;
    out.reserve(name.size() + bodyText.size() + 20);
    out.append("{\"class\":").append(name).append(",\"body\":");
    out.append(bodyText.isEmpty() ? QByteArray("{}") : bodyText);
    out.append('}');
    return out;
}

std::unique_ptr<ParlexMessage> ParlexFactory::decode(const QByteArray &json, QString *error,
                                                     const ParlexParseLimits &limits)
{
    return parlexDecodeText(json, error, limits, ParlexBodyMode::Strict, nullptr);
}

std::unique_ptr<ParlexMessage> ParlexFactory::decodePartial(const QByteArray &json, QString *error,
                                                            const ParlexParseLimits &limits)
{
    return parlexDecodeText(json, error, limits, ParlexBodyMode::Partial, nullptr);
}

bool ParlexFactory::decodeInto(const QByteArray &json, ParlexMessage &target, QString *error,
                               const ParlexParseLimits &limits)
{
    std::unique_ptr<ParlexMessage> msg =
            parlexDecodeText(json, error, limits, ParlexBodyMode::Partial, &target);
    if (!msg)
        return false;
    return target.moveFrom(*msg);
}

std::unique_ptr<ParlexMessage> ParlexFactory::decode(const QJsonObject &envelope, QString *error,
                                                     const ParlexParseLimits &limits)
{
    const QJsonValue cls = envelope.value(QStringLiteral("class"));
    const QJsonValue body = envelope.value(QStringLiteral("body"));
    if (!cls.isString() || !body.isObject()) {
        if (error)
            *error = QStringLiteral("envelope needs a text \"class\" and an object \"body\"");
        return nullptr;
    }
    std::unique_ptr<ParlexMessage> msg = create(cls.toString().toStdString());
    if (!msg) {
        if (error)
            *error = QStringLiteral("unknown message class \"%1\"").arg(cls.toString().left(200));
        return nullptr;
    }
    if (!msg->parse(body.toObject(), error, limits))
        return nullptr;
    return msg;
}
