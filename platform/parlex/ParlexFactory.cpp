#include "platform/parlex/ParlexFactory.h"

#include <QJsonDocument>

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

QByteArray ParlexFactory::encode(const ParlexMessage &message)
{
    return QJsonDocument(envelope(message)).toJson(QJsonDocument::Compact);
}

std::unique_ptr<ParlexMessage> ParlexFactory::decode(const QByteArray &json, QString *error,
                                                     const ParlexParseLimits &limits)
{
    ParlexJsonReader r(limits);
    QJsonObject o;
    if (!parlexParseObject(json, o, r)) {
        if (error)
            *error = r.error();
        return nullptr;
    }
    return decode(o, error, limits);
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
