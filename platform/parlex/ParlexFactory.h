#pragma once

// Registry of every platform class and the factory that creates messages by class name.
//
// Messages travel as {"class": "<class name>", "body": {<toJson form>}}; `encode` and
// `decode` produce and read that envelope. Records (data-model classes) are registered
// too, with type-erased operations, so generic code (tests, tools) can walk every class.

#include "platform/parlex/ParlexMessage.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

// Registers every record, typedef and message as a Qt meta-type under its class name, with the
// class's meta-type declaration (generated; call once at start-up, before any code registers
// or looks up one of these classes by name).
void parlexRegisterMetaTypes();

enum class ParlexClassKind { Record, Struct, Message, Request, Response, Notify };

enum class ParlexRecordOp;

struct ParlexFieldInfo
{
    const char *name;
    const char
            *type; // "int", "string", "vector<ParlexDevice>", "map<int,vector<ParlexChannel>>", ...
};

// Type-erased handle on one record or message object.
struct ParlexClassInfo
{
    std::string name;
    std::string base; // empty for roots
    ParlexClassKind kind = ParlexClassKind::Record;
    std::vector<ParlexFieldInfo> fields; // own fields only; see ParlexFactory::allFields

    // Exactly one of these is set.
    void *(*recordOps)(ParlexRecordOp, void *, const void *, QJsonObject *, QString *,
                       bool *) = nullptr;
    ParlexMessage *(*createMessage)() = nullptr;

    bool isMessage() const { return createMessage != nullptr; }

    // Type-erased operations on an object of this class (records and messages alike).
    void *create() const;
    void *copy(const void *p) const;
    void destroy(void *p) const;
    bool equal(const void *a, const void *b) const;
    QJsonObject toJson(const void *p) const;
    bool parse(void *p, const QJsonObject &json, QString *error) const;
    bool isType(const void *p, const std::string &name) const;
    std::string className(const void *p) const;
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
    static std::unique_ptr<ParlexMessage> decode(
            const QByteArray &json, QString *error = nullptr,
            const ParlexParseLimits &limits = ParlexParseLimits());
    static std::unique_ptr<ParlexMessage> decode(
            const QJsonObject &envelope, QString *error = nullptr,
            const ParlexParseLimits &limits = ParlexParseLimits());
    // Like decode, for answers that may carry only some fields: missing fields of the body
    // keep their defaults.
    static std::unique_ptr<ParlexMessage> decodePartial(
            const QByteArray &json, QString *error = nullptr,
            const ParlexParseLimits &limits = ParlexParseLimits());
    // Reads the body of an envelope into `target` whatever class the envelope names; fields
    // the body lacks keep their values. On failure `target` is unchanged.
    static bool decodeInto(const QByteArray &json, ParlexMessage &target, QString *error = nullptr,
                           const ParlexParseLimits &limits = ParlexParseLimits());
    // Envelope text of a class name and a body already in JSON text.
    static QByteArray envelopeText(const QByteArray &className, const QByteArray &bodyText);

    // Used by the generated registration code.
    static void add(ParlexClassInfo info);
    static void addRecord(const char *name, const char *base, ParlexClassKind kind,
                          void *(*ops)(ParlexRecordOp, void *, const void *, QJsonObject *,
                                       QString *, bool *),
                          std::initializer_list<ParlexFieldInfo> fields);
    static void addMessage(const char *name, const char *base, ParlexClassKind kind,
                           ParlexMessage *(*create)(),
                           std::initializer_list<ParlexFieldInfo> fields);
};

// Operations on one record, behind a single function per record class.
enum class ParlexRecordOp { Create, Copy, Destroy, Equal, ToJson, Parse, ClassName };

template<class T>
void *parlexRecordOps(ParlexRecordOp op, void *a, const void *b, QJsonObject *json, QString *error,
                      bool *result)
{
    switch (op) {
    case ParlexRecordOp::Create:
        return new T();
    case ParlexRecordOp::Copy:
        return new T(*static_cast<const T *>(b));
    case ParlexRecordOp::Destroy:
        delete static_cast<T *>(a);
        return nullptr;
    case ParlexRecordOp::Equal:
        *result = *static_cast<const T *>(a) == *static_cast<const T *>(b);
        return nullptr;
    case ParlexRecordOp::ToJson:
        *json = static_cast<const T *>(b)->toJson();
        return nullptr;
    case ParlexRecordOp::Parse:
        *result = static_cast<T *>(a)->parse(*json, error);
        return nullptr;
    case ParlexRecordOp::ClassName:
        return const_cast<char *>(T::kClassName);
    }
    return nullptr;
}

template<class T>
ParlexMessage *parlexCreateMessage()
{
    return new T();
}
