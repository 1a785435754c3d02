#pragma once

// The wire form's reader and writer beneath the generated classes.
//
// Writing streams every field straight into compact JSON text; reading walks one parsed
// document (RapidJSON) and copies each field into its member, so neither side builds a
// QJsonObject. Included by the generated sources and the runtime only.

#include "platform/parlex/ParlexJson.h"

#include <rapidjson/document.h>
#include <rapidjson/writer.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

// RapidJSON output stream appending to a QByteArray.
class ParlexTextSink
{
public:
    typedef char Ch;

    explicit ParlexTextSink(QByteArray &out)
        : m_out(out)
        , m_len(out.size())
    {
        reserve(256);
    }

    void Put(char c)
    {
        if (m_len == m_cap)
            reserve(1);
        m_data[m_len++] = c;
    }
    // Room for `count` more characters, then written without further checks.
    void reserveMore(std::size_t count)
    {
        if (m_len + qint64(count) > m_cap)
            reserve(int(count));
    }
    void putUnsafe(char c) { m_data[m_len++] = c; }
    void append(const char *s, int n)
    {
        if (m_len + n > m_cap)
            reserve(n);
        std::memcpy(m_data + m_len, s, std::size_t(n));
        m_len += n;
    }
    void Flush() { }
    // Gives the text its final size.
    void finish() { m_out.resize(m_len); }

private:
    __attribute__((noinline)) void reserve(int more)
    {
        int cap = m_cap > 0 ? m_cap : 256;
        while (cap < m_len + more)
            cap = cap < (1 << 29) ? cap * 2 : cap + (1 << 28);
        m_out.resize(cap);
        m_data = m_out.data();
        m_cap = cap;
    }

    QByteArray &m_out;
    char *m_data = nullptr;
    int m_len = 0;
    int m_cap = 0;
};

// RapidJSON's writer reserves room before each value and then writes without checks; these
// overloads (found by argument-dependent lookup) let it do so on our sink too.
inline void PutReserve(ParlexTextSink &stream, std::size_t count)
{
    stream.reserveMore(count);
}
inline void PutUnsafe(ParlexTextSink &stream, char c)
{
    stream.putUnsafe(c);
}

class ParlexJsonWriter
{
public:
    // Appends to `out`. When maskSecrets is set, fields marked secret are written as "***"
    // (log form).
    explicit ParlexJsonWriter(QByteArray &out, bool maskSecrets = false)
        : maskSecrets(maskSecrets)
        , m_sink(out)
        , m_w(m_sink)
    {
    }

    const bool maskSecrets;

    void startObject() { m_w.StartObject(); }
    void endObject() { m_w.EndObject(); }
    void startArray() { m_w.StartArray(); }
    void endArray() { m_w.EndArray(); }
    void key(const char *k, unsigned len) { m_w.Key(k, len); }
    void keyText(const std::string &k);
    void null() { m_w.Null(); }
    void boolean(bool v) { m_w.Bool(v); }
    void int32(int v) { m_w.Int(v); }
    void uint32(unsigned v) { m_w.Uint(v); }
    void int64(qint64 v) { m_w.Int64(v); }
    void real(double v);
    // Text as UTF-8; invalid sequences are replaced (as QString would).
    void text(const std::string &v);
    void text(const char *s, unsigned len) { m_w.String(s, len); }
    // Ends the text; the output array then has its final size.
    void finish() { m_sink.finish(); }

private:
    ParlexTextSink m_sink;
    rapidjson::Writer<ParlexTextSink> m_w;
};

// One JSON object being read field by field. Fields are looked up where the previous one
// was found first, so an object written in field order is read in one pass.
class ParlexJsonObject
{
public:
    using Value = rapidjson::Value;

    explicit ParlexJsonObject(const Value &obj)
        : m_obj(obj)
        , m_cursor(obj.MemberBegin())
    {
    }

    const Value *find(const char *key, unsigned len)
    {
        const auto end = m_obj.MemberEnd();
        if (m_cursor != end && matches(m_cursor->name, key, len))
            return &(m_cursor++)->value;
        for (auto it = m_obj.MemberBegin(); it != end; ++it) {
            if (matches(it->name, key, len)) {
                m_cursor = it + 1;
                return &it->value;
            }
        }
        return nullptr;
    }
    const Value &value() const { return m_obj; }

private:
    static bool matches(const Value &name, const char *key, unsigned len)
    {
        return name.GetStringLength() == len && std::memcmp(name.GetString(), key, len) == 0;
    }

    const Value &m_obj;
    Value::ConstMemberIterator m_cursor;
};

using ParlexJsonValue = rapidjson::Value;

// Parses JSON text into `doc` honouring maxInputBytes and a nesting cap; false with the
// reader failed on malformed text. The document's strings point into `work`, a working copy
// of the text that must outlive `doc` (declare it first).
bool parlexParseDocument(const char *data, qint64 size, rapidjson::Document &doc,
                         ParlexJsonReader &r, QByteArray &work);

// ---- scalars -------------------------------------------------------------------------------

inline void parlexWriteValue(ParlexJsonWriter &w, bool v)
{
    w.boolean(v);
}
inline void parlexWriteValue(ParlexJsonWriter &w, int v)
{
    w.int32(v);
}
inline void parlexWriteValue(ParlexJsonWriter &w, unsigned v)
{
    w.uint32(v);
}
inline void parlexWriteValue(ParlexJsonWriter &w, std::uint16_t v)
{
    w.int32(v);
}
inline void parlexWriteValue(ParlexJsonWriter &w, std::uint8_t v)
{
    w.int32(v);
}
inline void parlexWriteValue(ParlexJsonWriter &w, float v)
{
    w.real(double(v));
}
inline void parlexWriteValue(ParlexJsonWriter &w, double v)
{
    w.real(v);
}
void parlexWriteValue(ParlexJsonWriter &w, qint64 v); // beyond 2^53 as decimal text
inline void parlexWriteValue(ParlexJsonWriter &w, const std::string &v)
{
    w.text(v);
}

bool parlexReadValue(const ParlexJsonValue &j, bool &v, ParlexJsonReader &r);
bool parlexReadValue(const ParlexJsonValue &j, int &v, ParlexJsonReader &r);
bool parlexReadValue(const ParlexJsonValue &j, unsigned &v, ParlexJsonReader &r);
bool parlexReadValue(const ParlexJsonValue &j, qint64 &v, ParlexJsonReader &r);
bool parlexReadValue(const ParlexJsonValue &j, std::uint16_t &v, ParlexJsonReader &r);
bool parlexReadValue(const ParlexJsonValue &j, std::uint8_t &v, ParlexJsonReader &r);
bool parlexReadValue(const ParlexJsonValue &j, float &v, ParlexJsonReader &r);
bool parlexReadValue(const ParlexJsonValue &j, double &v, ParlexJsonReader &r);
bool parlexReadValue(const ParlexJsonValue &j, std::string &v, ParlexJsonReader &r);

// Map keys travel as JSON object keys.
inline void parlexWriteKey(ParlexJsonWriter &w, int k)
{
    const std::string s = std::to_string(k);
    w.key(s.data(), unsigned(s.size()));
}
inline void parlexWriteKey(ParlexJsonWriter &w, qint64 k)
{
    const std::string s = std::to_string(k);
    w.key(s.data(), unsigned(s.size()));
}
inline void parlexWriteKey(ParlexJsonWriter &w, const std::string &k)
{
    w.keyText(k);
}
bool parlexReadKey(const ParlexJsonValue &name, int &k, ParlexJsonReader &r);
bool parlexReadKey(const ParlexJsonValue &name, qint64 &k, ParlexJsonReader &r);
bool parlexReadKey(const ParlexJsonValue &name, std::string &k, ParlexJsonReader &r);

// Checks that j is an array, counts its elements and enters one level.
bool parlexEnterArray(const ParlexJsonValue &j, ParlexJsonReader &r);
bool parlexEnterObject(const ParlexJsonValue &j, ParlexJsonReader &r);

// ---- records and messages carried inside others -----------------------------------------------

template<class T>
auto parlexWriteValue(ParlexJsonWriter &w, const T &v) -> decltype(v.writeJson(w), void())
{
    w.startObject();
    v.writeJson(w);
    w.endObject();
}

template<class T>
auto parlexWriteValue(ParlexJsonWriter &w, const T &v) -> decltype(v.writeFields(w), void())
{
    w.startObject();
    v.writeFields(w);
    w.endObject();
}

template<class T>
auto parlexReadValue(const ParlexJsonValue &j, T &v, ParlexJsonReader &r)
        -> decltype(v.readJson(std::declval<ParlexJsonObject &>(), r), bool())
{
    if (!parlexEnterObject(j, r))
        return false;
    ParlexJsonObject in(j);
    const bool ok = v.readJson(in, r);
    r.leave();
    return ok;
}

template<class T>
auto parlexReadValue(const ParlexJsonValue &j, T &v, ParlexJsonReader &r)
        -> decltype(v.readFields(std::declval<ParlexJsonObject &>(), r), bool())
{
    if (!parlexEnterObject(j, r))
        return false;
    ParlexJsonObject in(j);
    const bool ok = v.readFields(in, r);
    r.leave();
    return ok;
}

// ---- containers ----------------------------------------------------------------------------

template<class T>
void parlexWriteValue(ParlexJsonWriter &w, const std::vector<T> &v)
{
    w.startArray();
    for (const T &e : v)
        parlexWriteValue(w, e);
    w.endArray();
}

template<class T, std::size_t N>
void parlexWriteValue(ParlexJsonWriter &w, const std::array<T, N> &v)
{
    w.startArray();
    for (const T &e : v)
        parlexWriteValue(w, e);
    w.endArray();
}

template<class A, class B>
void parlexWriteValue(ParlexJsonWriter &w, const std::pair<A, B> &v)
{
    w.startArray();
    parlexWriteValue(w, v.first);
    parlexWriteValue(w, v.second);
    w.endArray();
}

template<class K, class V>
void parlexWriteValue(ParlexJsonWriter &w, const std::map<K, V> &v)
{
    w.startObject();
    for (const auto &e : v) {
        parlexWriteKey(w, e.first);
        parlexWriteValue(w, e.second);
    }
    w.endObject();
}

template<class T>
bool parlexReadValue(const ParlexJsonValue &j, std::vector<T> &v, ParlexJsonReader &r)
{
    if (!parlexEnterArray(j, r))
        return false;
    v.clear();
    v.reserve(j.Size());
    int i = 0;
    for (auto it = j.Begin(); it != j.End(); ++it, ++i) {
        v.emplace_back();
        if (!parlexReadValue(*it, v.back(), r)) {
            r.addContext(i);
            r.leave();
            return false;
        }
    }
    r.leave();
    return true;
}

QString parlexArraySizeError(std::size_t expected, unsigned got);

template<class T, std::size_t N>
bool parlexReadValue(const ParlexJsonValue &j, std::array<T, N> &v, ParlexJsonReader &r)
{
    if (!parlexEnterArray(j, r))
        return false;
    bool ok = j.Size() == N || r.fail(parlexArraySizeError(N, j.Size()));
    for (unsigned i = 0; ok && i < j.Size(); ++i) {
        if (!parlexReadValue(j[i], v[i], r)) {
            r.addContext(int(i));
            ok = false;
        }
    }
    r.leave();
    return ok;
}

template<class A, class B>
bool parlexReadValue(const ParlexJsonValue &j, std::pair<A, B> &v, ParlexJsonReader &r)
{
    if (!parlexEnterArray(j, r))
        return false;
    bool ok = j.Size() == 2 || r.fail(QStringLiteral("pair of 2 elements expected"));
    if (ok && !parlexReadValue(j[0], v.first, r)) {
        r.addContext(0);
        ok = false;
    }
    if (ok && !parlexReadValue(j[1], v.second, r)) {
        r.addContext(1);
        ok = false;
    }
    r.leave();
    return ok;
}

void parlexAddKeyContext(const ParlexJsonValue &name, ParlexJsonReader &r);

template<class K, class V>
bool parlexReadValue(const ParlexJsonValue &j, std::map<K, V> &v, ParlexJsonReader &r)
{
    if (!parlexEnterObject(j, r))
        return false;
    if (!r.takeElements(j.MemberCount())) {
        r.leave();
        return false;
    }
    v.clear();
    for (auto it = j.MemberBegin(); it != j.MemberEnd(); ++it) {
        K key {};
        if (!parlexReadKey(it->name, key, r)) {
            parlexAddKeyContext(it->name, r);
            r.leave();
            return false;
        }
        V value {};
        if (!parlexReadValue(it->value, value, r)) {
            parlexAddKeyContext(it->name, r);
            r.leave();
            return false;
        }
        v.emplace(std::move(key), std::move(value));
    }
    r.leave();
    return true;
}

// ---- one field of a record (the generated code passes the key's length) --------------------

#define PARLEX_FIELD_IO(T) \
    void parlexWriteField(ParlexJsonWriter &w, const char *key, unsigned len, T v); \
    bool parlexReadField(ParlexJsonObject &in, const char *key, unsigned len, T &v, \
                         ParlexJsonReader &r);
PARLEX_FIELD_IO(bool)
PARLEX_FIELD_IO(int)
PARLEX_FIELD_IO(unsigned)
PARLEX_FIELD_IO(qint64)
PARLEX_FIELD_IO(std::uint16_t)
PARLEX_FIELD_IO(std::uint8_t)
PARLEX_FIELD_IO(float)
PARLEX_FIELD_IO(double)
#undef PARLEX_FIELD_IO
void parlexWriteField(ParlexJsonWriter &w, const char *key, unsigned len, const std::string &v);
bool parlexReadField(ParlexJsonObject &in, const char *key, unsigned len, std::string &v,
                     ParlexJsonReader &r);
void parlexWriteSecret(ParlexJsonWriter &w, const char *key, unsigned len, const std::string &v);
void parlexWriteBytes(ParlexJsonWriter &w, const char *key, unsigned len, const std::string &v);
bool parlexReadBytes(ParlexJsonObject &in, const char *key, unsigned len, std::string &v,
                     ParlexJsonReader &r);

// A field the object lacks: fails, unless the reader keeps missing fields at this level.
bool parlexMissingField(const char *key, ParlexJsonReader &r);

template<class T>
__attribute__((noinline)) void parlexWriteField(ParlexJsonWriter &w, const char *key, unsigned len,
                                                const T &v)
{
    w.key(key, len);
    parlexWriteValue(w, v);
}

template<class T>
__attribute__((noinline)) bool parlexReadField(ParlexJsonObject &in, const char *key, unsigned len,
                                               T &v, ParlexJsonReader &r)
{
    const ParlexJsonValue *j = in.find(key, len);
    if (!j)
        return parlexMissingField(key, r);
    if (!parlexReadValue(*j, v, r)) {
        r.addContext(key);
        return false;
    }
    return true;
}
