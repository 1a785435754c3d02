#pragma once

// JSON form of the platform records and messages: the limits of one read, the reader's
// error state and the entry points the generated classes forward to.
//
// The generated classes write their fields straight into JSON text and read them straight
// from a parsed document (ParlexStream.h, included by the generated sources only); no
// QJsonObject is built on the wire path. Reading never trusts its input: wrong types,
// missing fields, out-of-range numbers, too many elements and too deep nesting all stop
// the read with a message naming the offending field.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Limits applied to one parse of untrusted input.
struct ParlexParseLimits
{
    qint64 maxInputBytes = 64ll * 1024 * 1024; // raw JSON text
    qint64 maxElements = 8 * 1000 * 1000; // array elements and map entries, all levels together
    int maxDepth = 48; // nested records and containers
};

class ParlexJsonReader
{
public:
    explicit ParlexJsonReader(const ParlexParseLimits &limits = ParlexParseLimits());

    const ParlexParseLimits &limits() const { return m_limits; }

    // Records the first failure; always returns false so callers can `return r.fail(...)`.
    bool fail(const QString &what);
    // Adds a field name or index in front of the path of the failure being unwound.
    void addContext(const char *field);
    void addContext(int index);

    bool ok() const { return m_error.isEmpty(); }
    // "path.to.field: what went wrong"
    QString error() const;

    bool enter(); // one nesting level deeper; false (and failed) past maxDepth
    void leave() { --m_depth; }
    int depth() const { return m_depth; }
    bool takeElements(qint64 count);

    // When set, fields missing from the outermost object keep the target's values instead
    // of failing the read (answers that carry only some fields of a response).
    void setKeepMissingTopLevel(bool keep) { m_keepMissing = keep; }
    bool keepMissingHere() const { return m_keepMissing && m_depth == 1; }

private:
    ParlexParseLimits m_limits;
    QString m_error;
    QString m_path;
    qint64 m_elements = 0;
    int m_depth = 0;
    bool m_keepMissing = false;
};

// Writer of JSON text and one object being read; defined in ParlexStream.h.
class ParlexJsonWriter;
class ParlexJsonObject;

// ---- type-erased entry points of the generated record classes ----------------------------

using ParlexWriteFn = void (*)(const void *record, ParlexJsonWriter &w);
using ParlexReadFn = bool (*)(void *record, ParlexJsonObject &in, ParlexJsonReader &r);

// Compact JSON text of one object written by `write`; secrets masked when asked.
QByteArray parlexObjectText(const void *record, ParlexWriteFn write, bool maskSecrets);
QJsonObject parlexObjectJson(const void *record, ParlexWriteFn write, bool maskSecrets);
// Log form: "<class> <compact JSON, keys in name order, secrets masked>".
std::string parlexLogText(const char *className, const void *record, ParlexWriteFn write);
// Reads a JSON text (or object) into `record`; the caller keeps its old value on failure.
bool parlexReadText(void *record, ParlexReadFn read, const QByteArray &json, QString *error,
                    const ParlexParseLimits &limits, bool keepMissing = false);
bool parlexReadJson(void *record, ParlexReadFn read, const QJsonObject &json, QString *error,
                    const ParlexParseLimits &limits);

template<class T>
void parlexWriteRecordFn(const void *p, ParlexJsonWriter &w)
{
    static_cast<const T *>(p)->writeJson(w);
}

template<class T>
bool parlexReadRecordFn(void *p, ParlexJsonObject &in, ParlexJsonReader &r)
{
    return static_cast<T *>(p)->readJson(in, r);
}

template<class T>
QJsonObject parlexRecordToJson(const T &v, bool maskSecrets)
{
    return parlexObjectJson(&v, &parlexWriteRecordFn<T>, maskSecrets);
}

template<class T>
bool parlexRecordParse(T &v, const QJsonObject &o, QString *error, const ParlexParseLimits &limits)
{
    T tmp;
    if (!parlexReadJson(&tmp, &parlexReadRecordFn<T>, o, error, limits))
        return false;
    v = std::move(tmp);
    return true;
}

template<class T>
bool parlexRecordParseText(T &v, const QByteArray &json, QString *error,
                           const ParlexParseLimits &limits)
{
    T tmp;
    if (!parlexReadText(&tmp, &parlexReadRecordFn<T>, json, error, limits))
        return false;
    v = std::move(tmp);
    return true;
}

template<class T>
std::string parlexRecordText(const T &v)
{
    return parlexLogText(T::kClassName, &v, &parlexWriteRecordFn<T>);
}
