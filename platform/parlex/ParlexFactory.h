#pragma once

// Registry of every platform class and the factory that creates messages by class name.
//
// Messages travel as {"class": "<class name>", "body": {<toJson form>}}; `encode` and
// `decode` produce and read that envelope. Records (data-model classes) are registered
// too, with type-erased operations, so generic code (tests, tools) can walk every class.

#include "ParlexMessage.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

enum class ParlexClassKind { Record, Struct, Message, Request, Response, Notify };

struct ParlexFieldInfo
{
    const char *name;
    const char *type; // "int", "string", "vector<ParlexDevice>", "map<int,vector<ParlexChannel>>", ...
};

// Type-erased handle on one record or message object.
struct ParlexClassInfo
{
    std::string name;
    std::string base; // empty for roots
    ParlexClassKind kind = ParlexClassKind::Record;
    std::vector<ParlexFieldInfo> fields; // own fields only; see ParlexFactory::allFields

    void *(*create)() = nullptr;
    void *(*copy)(const void *) = nullptr;
    void (*destroy)(void *) = nullptr;
    bool (*equal)(const void *, const void *) = nullptr;
    QJsonObject (*toJson)(const void *) = nullptr;
    bool (*parse)(void *, const QJsonObject &, QString *) = nullptr;
    bool (*isType)(const void *, const std::string &) = nullptr;
    std::string (*className)(const void *) = nullptr;
    ParlexMessage *(*createMessage)() = nullptr; // messages only

    bool isMessage() const { return createMessage != nullptr; }
};

class ParlexFactory
{
public:
    // New message of the named class; null for an unknown name or a record class.
    static std::unique_ptr<ParlexMessage> create(const std::string &className);
    static bool isRegistered(const std::string &className);
    static const ParlexClassInfo *classInfo(const std::string &className);
    // Every registered class (records and messages), in name order.
    static std::vector<const ParlexClassInfo *> classes();
    // Fields of a class including those of its bases, bases first.
    static std::vector<ParlexFieldInfo> allFields(const std::string &className);

    // {"class": ..., "body": ...} as compact JSON text.
    static QByteArray encode(const ParlexMessage &message);
    static QJsonObject envelope(const ParlexMessage &message);
    // Reads an envelope; null with `error` set when anything is wrong.
    static std::unique_ptr<ParlexMessage> decode(const QByteArray &json, QString *error = nullptr,
                                                 const ParlexParseLimits &limits = ParlexParseLimits());
    static std::unique_ptr<ParlexMessage> decode(const QJsonObject &envelope, QString *error = nullptr,
                                                 const ParlexParseLimits &limits = ParlexParseLimits());

    // Used by the generated registration code.
    static void add(ParlexClassInfo info);
};

// Registration helpers instantiated once per generated class.
template <class T>
ParlexClassInfo parlexRecordInfo(const char *name, const char *base, ParlexClassKind kind,
                                 std::initializer_list<ParlexFieldInfo> fields)
{
    ParlexClassInfo i;
    i.name = name;
    i.base = base;
    i.kind = kind;
    i.fields = fields;
    i.create = []() -> void * { return new T(); };
    i.copy = [](const void *p) -> void * { return new T(*static_cast<const T *>(p)); };
    i.destroy = [](void *p) { delete static_cast<T *>(p); };
    i.equal = [](const void *a, const void *b) { return *static_cast<const T *>(a) == *static_cast<const T *>(b); };
    i.toJson = [](const void *p) { return static_cast<const T *>(p)->toJson(); };
    i.parse = [](void *p, const QJsonObject &o, QString *e) { return static_cast<T *>(p)->parse(o, e); };
    i.isType = [](const void *p, const std::string &n) { return static_cast<const T *>(p)->IsType(n); };
    i.className = [](const void *p) { return static_cast<const T *>(p)->getClassName(); };
    return i;
}

template <class T>
ParlexClassInfo parlexMessageInfo(const char *name, const char *base, ParlexClassKind kind,
                                  std::initializer_list<ParlexFieldInfo> fields)
{
    ParlexClassInfo i = parlexRecordInfo<T>(name, base, kind, fields);
    i.equal = [](const void *a, const void *b) {
        return static_cast<const T *>(a)->equals(*static_cast<const T *>(b));
    };
    i.createMessage = []() -> ParlexMessage * { return new T(); };
    return i;
}
