#pragma once

// JSON form of the platform records and messages.
//
// Every generated class writes and reads its fields through the overloads below;
// containers are handled by the few templates at the end. Reading never trusts its
// input: wrong types, missing fields, out-of-range numbers, too many elements and
// too deep nesting all stop the read with a message naming the offending field.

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
    bool takeElements(qint64 count);

private:
    ParlexParseLimits m_limits;
    QString m_error;
    QString m_path;
    qint64 m_elements = 0;
    int m_depth = 0;
};

class ParlexJsonWriter
{
public:
    // When set, fields marked secret are written as "***" (log form).
    bool maskSecrets = false;
};

// ---- scalars -------------------------------------------------------------------------------

QJsonValue parlexToJson(bool v, const ParlexJsonWriter &);
QJsonValue parlexToJson(int v, const ParlexJsonWriter &);
QJsonValue parlexToJson(unsigned v, const ParlexJsonWriter &);
QJsonValue parlexToJson(qint64 v, const ParlexJsonWriter &);
QJsonValue parlexToJson(std::uint16_t v, const ParlexJsonWriter &);
QJsonValue parlexToJson(std::uint8_t v, const ParlexJsonWriter &);
QJsonValue parlexToJson(float v, const ParlexJsonWriter &);
QJsonValue parlexToJson(double v, const ParlexJsonWriter &);
QJsonValue parlexToJson(const std::string &v, const ParlexJsonWriter &);

bool parlexFromJson(const QJsonValue &j, bool &v, ParlexJsonReader &r);
bool parlexFromJson(const QJsonValue &j, int &v, ParlexJsonReader &r);
bool parlexFromJson(const QJsonValue &j, unsigned &v, ParlexJsonReader &r);
bool parlexFromJson(const QJsonValue &j, qint64 &v, ParlexJsonReader &r);
bool parlexFromJson(const QJsonValue &j, std::uint16_t &v, ParlexJsonReader &r);
bool parlexFromJson(const QJsonValue &j, std::uint8_t &v, ParlexJsonReader &r);
bool parlexFromJson(const QJsonValue &j, float &v, ParlexJsonReader &r);
bool parlexFromJson(const QJsonValue &j, double &v, ParlexJsonReader &r);
bool parlexFromJson(const QJsonValue &j, std::string &v, ParlexJsonReader &r);

// Byte strings travel as base64 text.
QJsonValue parlexBytesToJson(const std::string &v);
bool parlexBytesFromJson(const QJsonValue &j, std::string &v, ParlexJsonReader &r);

// Map keys travel as JSON object keys.
QString parlexKeyToJson(int k);
QString parlexKeyToJson(qint64 k);
QString parlexKeyToJson(const std::string &k);
bool parlexKeyFromJson(const QString &s, int &k, ParlexJsonReader &r);
bool parlexKeyFromJson(const QString &s, qint64 &k, ParlexJsonReader &r);
bool parlexKeyFromJson(const QString &s, std::string &k, ParlexJsonReader &r);

// ---- containers ----------------------------------------------------------------------------

template<class T>
QJsonValue parlexToJson(const std::vector<T> &v, const ParlexJsonWriter &w)
{
    QJsonArray a;
    for (const T &e : v)
        a.append(parlexToJson(e, w));
    return a;
}

template<class T, std::size_t N>
QJsonValue parlexToJson(const std::array<T, N> &v, const ParlexJsonWriter &w)
{
    QJsonArray a;
    for (const T &e : v)
        a.append(parlexToJson(e, w));
    return a;
}

template<class A, class B>
QJsonValue parlexToJson(const std::pair<A, B> &v, const ParlexJsonWriter &w)
{
    QJsonArray a;
    a.append(parlexToJson(v.first, w));
    a.append(parlexToJson(v.second, w));
    return a;
}

template<class K, class V>
QJsonValue parlexToJson(const std::map<K, V> &v, const ParlexJsonWriter &w)
{
    QJsonObject o;
    for (const auto &e : v)
        o.insert(parlexKeyToJson(e.first), parlexToJson(e.second, w));
    return o;
}

bool parlexExpectArray(const QJsonValue &j, QJsonArray &out, ParlexJsonReader &r);

template<class T>
bool parlexFromJson(const QJsonValue &j, std::vector<T> &v, ParlexJsonReader &r)
{
    QJsonArray a;
    if (!parlexExpectArray(j, a, r))
        return false;
    v.clear();
    v.reserve(static_cast<std::size_t>(a.size()));
    for (int i = 0; i < a.size(); ++i) {
        T e {};
        if (!parlexFromJson(a.at(i), e, r)) {
            r.addContext(i);
            r.leave();
            return false;
        }
        v.push_back(std::move(e));
    }
    r.leave();
    return true;
}

template<class T, std::size_t N>
bool parlexFromJson(const QJsonValue &j, std::array<T, N> &v, ParlexJsonReader &r)
{
    QJsonArray a;
    if (!parlexExpectArray(j, a, r))
        return false;
    bool ok = a.size() == static_cast<int>(N) ||
            r.fail(QStringLiteral("array of %1 elements expected, got %2").arg(N).arg(a.size()));
    for (int i = 0; ok && i < a.size(); ++i) {
        if (!parlexFromJson(a.at(i), v[static_cast<std::size_t>(i)], r)) {
            r.addContext(i);
            ok = false;
        }
    }
    r.leave();
    return ok;
}

template<class A, class B>
bool parlexFromJson(const QJsonValue &j, std::pair<A, B> &v, ParlexJsonReader &r)
{
    QJsonArray a;
    if (!parlexExpectArray(j, a, r))
        return false;
    bool ok = a.size() == 2 || r.fail(QStringLiteral("pair of 2 elements expected"));
    if (ok && !parlexFromJson(a.at(0), v.first, r)) {
        r.addContext(0);
        ok = false;
    }
    if (ok && !parlexFromJson(a.at(1), v.second, r)) {
        r.addContext(1);
        ok = false;
    }
    r.leave();
    return ok;
}

bool parlexExpectObject(const QJsonValue &j, QJsonObject &out, ParlexJsonReader &r);

template<class K, class V>
bool parlexFromJson(const QJsonValue &j, std::map<K, V> &v, ParlexJsonReader &r)
{
    QJsonObject o;
    if (!parlexExpectObject(j, o, r))
        return false;
    if (!r.takeElements(o.size())) {
        r.leave();
        return false;
    }
    v.clear();
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        K key {};
        const std::string keyText = it.key().toStdString();
        if (!parlexKeyFromJson(it.key(), key, r)) {
            r.addContext(keyText.c_str());
            r.leave();
            return false;
        }
        V value {};
        if (!parlexFromJson(it.value(), value, r)) {
            r.addContext(keyText.c_str());
            r.leave();
            return false;
        }
        v.emplace(std::move(key), std::move(value));
    }
    r.leave();
    return true;
}

// ---- records (classes with writeJson/readJson) -------------------------------------------------

template<class T>
auto parlexToJson(const T &v, const ParlexJsonWriter &w)
        -> decltype(v.writeJson(std::declval<QJsonObject &>(), w), QJsonValue())
{
    QJsonObject o;
    v.writeJson(o, w);
    return o;
}

template<class T>
auto parlexFromJson(const QJsonValue &j, T &v, ParlexJsonReader &r)
        -> decltype(v.readJson(QJsonObject(), r), bool())
{
    QJsonObject o;
    if (!parlexExpectObject(j, o, r))
        return false;
    const bool ok = v.readJson(o, r);
    r.leave();
    return ok;
}

// ---- one field of a record ---------------------------------------------------------------------

// Out of line for the scalar types: generated classes call these once per field, and
// keeping them out of line keeps the generated code small.
#define PARLEX_FIELD_IO(T) \
    void parlexWriteField(QJsonObject &o, const char *key, T v, const ParlexJsonWriter &w); \
    bool parlexReadField(const QJsonObject &o, const char *key, T &v, ParlexJsonReader &r);
PARLEX_FIELD_IO(bool)
PARLEX_FIELD_IO(int)
PARLEX_FIELD_IO(unsigned)
PARLEX_FIELD_IO(qint64)
PARLEX_FIELD_IO(std::uint16_t)
PARLEX_FIELD_IO(std::uint8_t)
PARLEX_FIELD_IO(float)
PARLEX_FIELD_IO(double)
#undef PARLEX_FIELD_IO
void parlexWriteField(QJsonObject &o, const char *key, const std::string &v,
                      const ParlexJsonWriter &w);
bool parlexReadField(const QJsonObject &o, const char *key, std::string &v, ParlexJsonReader &r);

template<class T>
__attribute__((noinline)) void parlexWriteField(QJsonObject &o, const char *key, const T &v,
                                                const ParlexJsonWriter &w)
{
    o.insert(QLatin1String(key), parlexToJson(v, w));
}

void parlexWriteSecret(QJsonObject &o, const char *key, const std::string &v,
                       const ParlexJsonWriter &w);
void parlexWriteBytes(QJsonObject &o, const char *key, const std::string &v,
                      const ParlexJsonWriter &w);

bool parlexFindField(const QJsonObject &o, const char *key, QJsonValue &out, ParlexJsonReader &r);

template<class T>
__attribute__((noinline)) bool parlexReadField(const QJsonObject &o, const char *key, T &v,
                                               ParlexJsonReader &r)
{
    QJsonValue j;
    if (!parlexFindField(o, key, j, r))
        return false;
    if (!parlexFromJson(j, v, r)) {
        r.addContext(key);
        return false;
    }
    return true;
}

bool parlexReadBytes(const QJsonObject &o, const char *key, std::string &v, ParlexJsonReader &r);

// Parses raw JSON text into an object, honouring maxInputBytes.
bool parlexParseObject(const QByteArray &json, QJsonObject &out, ParlexJsonReader &r);
// Compact JSON text of an object.
std::string parlexCompactText(const QJsonObject &o);

// Generic helpers the generated record classes forward to.
template<class T>
QJsonObject parlexRecordToJson(const T &v, bool maskSecrets)
{
    ParlexJsonWriter w;
    w.maskSecrets = maskSecrets;
    QJsonObject o;
    v.writeJson(o, w);
    return o;
}

template<class T>
bool parlexRecordParse(T &v, const QJsonObject &o, QString *error, const ParlexParseLimits &limits)
{
    ParlexJsonReader r(limits);
    T tmp;
    const bool ok = r.enter() && tmp.readJson(o, r);
    if (!ok) {
        if (error)
            *error = r.error();
        return false;
    }
    v = std::move(tmp);
    return true;
}

template<class T>
bool parlexRecordParseText(T &v, const QByteArray &json, QString *error,
                           const ParlexParseLimits &limits)
{
    ParlexJsonReader r(limits);
    QJsonObject o;
    if (!parlexParseObject(json, o, r)) {
        if (error)
            *error = r.error();
        return false;
    }
    return parlexRecordParse(v, o, error, limits);
}

template<class T>
std::string parlexRecordText(const T &v)
{
    return std::string(T::kClassName) + " " + parlexCompactText(parlexRecordToJson(v, true));
}

// ---- messages carried inside other messages --------------------------------------------------

template<class T>
auto parlexToJson(const T &v, const ParlexJsonWriter &w)
        -> decltype(v.writeFields(std::declval<QJsonObject &>(), w), QJsonValue())
{
    QJsonObject o;
    v.writeFields(o, w);
    return o;
}

template<class T>
auto parlexFromJson(const QJsonValue &j, T &v, ParlexJsonReader &r)
        -> decltype(v.readFields(QJsonObject(), r), bool())
{
    QJsonObject o;
    if (!parlexExpectObject(j, o, r))
        return false;
    const bool ok = v.readFields(o, r);
    r.leave();
    return ok;
}
