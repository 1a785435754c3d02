/*
 * Turns records into compact JSON text and reads them back from untrusted text, with one
 * ParlexJsonReader carrying limits, depth, element count and first failure through a read.
 * parlexReadText drives the reading path: it checks the bytes, parses a private copy in place,
 * enters the outermost object and hands its fields to the record's own read function. Value
 * readers report a fault through fail(), and callers prepend their field names while unwinding,
 * which builds the path in the message. Writing goes the other way through parlexObjectText, whose
 * text the QJsonObject and log forms are derived from.
 */
#include "platform/parlex/ParlexJson.h"

#include "platform/parlex/ParlexStream.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <QJsonDocument>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Nesting of raw JSON text accepted before the records are read (the records' own limit,
// ParlexParseLimits::maxDepth, applies to what is read into them).
constexpr int kParlexTextNestingCap = 1024;

// Offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or -1 when the whole text is well formed. Runs of ASCII,
// nearly all of a message, are stepped over eight bytes at a time.
qint64 parlexFirstInvalidUtf8(const char *text, qint64 size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    qint64 i = 0;
    while (i < size) {
        // Only the top bit of each byte is tested, so byte order does not matter. One non-ASCII
        // byte sends the loop down the single-character path, and the wide step is tried again
        // after that character. memcpy avoids an unaligned read.
        if (size - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int tail = 0;
        unsigned char lo = 0x80, hi = 0xBF; // range of the first continuation byte
        // C0 and C1 are left out because they could only start overlong forms, and F5 upwards
        // because they would exceed U+10FFFF. Stray continuation bytes end in the last branch too.
        if (c >= 0xC2 && c <= 0xDF) {
            tail = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            tail = 2;
            if (c == 0xE0)
                lo = 0xA0; // overlong
            else if (c == 0xED)
                hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            tail = 3;
            if (c == 0xF0)
                lo = 0x90; // overlong
            else if (c == 0xF4)
                hi = 0x8F; // above U+10FFFF
        } else {
            return i;
        }
        // The length test must come first, as it keeps p[i + 1] and the loop below inside the
        // text. For E2 82 AC, tail is 2, 82 lies in 80..BF, AC passes the mask test and i moves on
        // by 3.
        if (size - i <= tail || p[i + 1] < lo || p[i + 1] > hi)
            return i;
        for (int k = 2; k <= tail; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
        i += tail + 1;
    }
    return -1;
}

// Hands the parser's events to the document, refusing text nested deeper than the cap.
class ParlexDepthGuard
{
public:
    ParlexDepthGuard(rapidjson::Document &doc)
        : m_doc(doc)
    {
    }

    bool Null() { return m_doc.Null(); }
    bool Bool(bool b) { return m_doc.Bool(b); }
    bool Int(int i) { return m_doc.Int(i); }
    bool Uint(unsigned i) { return m_doc.Uint(i); }
    bool Int64(int64_t i) { return m_doc.Int64(i); }
    bool Uint64(uint64_t i) { return m_doc.Uint64(i); }
    bool Double(double d) { return m_doc.Double(d); }
    bool RawNumber(const char *s, rapidjson::SizeType n, bool copy)
    {
        return m_doc.RawNumber(s, n, copy);
    }
    bool String(const char *s, rapidjson::SizeType n, bool copy)
    {
        return m_doc.String(s, n, copy);
    }
    bool StartObject() { return ++m_depth <= kParlexTextNestingCap && m_doc.StartObject(); }
    bool Key(const char *s, rapidjson::SizeType n, bool copy) { return m_doc.Key(s, n, copy); }
    bool EndObject(rapidjson::SizeType n)
    {
        --m_depth;
        return m_doc.EndObject(n);
    }
    bool StartArray() { return ++m_depth <= kParlexTextNestingCap && m_doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n)
    {
        --m_depth;
        return m_doc.EndArray(n);
    }
    bool tooDeep() const { return m_depth > kParlexTextNestingCap; }

private:
    rapidjson::Document &m_doc;
    int m_depth = 0;
};

// Decodes each character and judges the resulting code point, unlike the range checks on the input
// side. E2 82 AC gives 2, then 130, then 8364 (U+20AC), which is above the minimum of 0x800 for
// three bytes. C0 80 gives 0, below 0x80, and is refused as overlong.
bool parlexValidUtf8(const char *s, std::size_t n)
{
    const auto *p = reinterpret_cast<const unsigned char *>(s);
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1;
            min = 0x80;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            min = 0x800;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            min = 0x10000;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The character's last byte sits at i + more, so that index must be below n before the
        // loop reads it.
        if (i + std::size_t(more) >= n)
            return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned cc = p[i + std::size_t(k)];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += std::size_t(more) + 1;
    }
    return true;
}

// An index attaches directly and a name takes a dot. A failure in "id" of element 3 of "items"
// grows from "id" to "[3].id" to "items[3].id", innermost step first.
QString parlexPathItem(const QString &name, const QString &path)
{
    if (path.isEmpty())
        return name;
    return path.startsWith(QLatin1Char('[')) ? name + path : name + QLatin1Char('.') + path;
}

} // namespace

ParlexJsonReader::ParlexJsonReader(const ParlexParseLimits &limits)
    : m_limits(limits)
{
}

bool ParlexJsonReader::fail(const QString &what)
{
    // Later failures are dropped, so the message keeps the original cause. An empty text is
    // replaced because ok() takes an empty m_error to mean success.
    if (m_error.isEmpty())
        m_error = what.isEmpty() ? QStringLiteral("invalid input") : what;
    return false;
}

void ParlexJsonReader::addContext(const char *field)
{
    m_path = parlexPathItem(QString::fromUtf8(field), m_path);
}

void ParlexJsonReader::addContext(int index)
{
    m_path = parlexPathItem(QStringLiteral("[%1]").arg(index), m_path);
}

QString ParlexJsonReader::error() const
{
    if (m_path.isEmpty())
        return m_error;
    return m_path + QStringLiteral(": ") + m_error;
}

// A refused call leaves m_depth unchanged, so only a successful enter() is to be paired with
// leave(). With maxDepth 48 the 48th nested level is accepted and the 49th fails.
bool ParlexJsonReader::enter()
{
    if (m_depth >= m_limits.maxDepth)
        return fail(QStringLiteral("nesting deeper than %1 levels").arg(m_limits.maxDepth));
    ++m_depth;
    return true;
}

bool ParlexJsonReader::takeElements(qint64 count)
{
    // The sum covers the whole read and never goes down, so many small arrays hit the limit just
    // as one large array does.
    m_elements += count;
    if (m_elements > m_limits.maxElements)
        return fail(QStringLiteral("more than %1 elements").arg(m_limits.maxElements));
    return true;
}

// ---- writer --------------------------------------------------------------------------------

void ParlexJsonWriter::real(double v)
{
    // JSON has no NaN or infinity; they are written as null and read back as NaN.
    if (!std::isfinite(v))
        m_w.Null();
    else
        m_w.Double(v);
}

void ParlexJsonWriter::text(const std::string &v)
{
    // Well-formed text is written straight from v. Otherwise the round trip through QString puts
    // replacement characters where the bad bytes were, so the output stays valid UTF-8, though the
    // original bytes are then lost. Binary data belongs in parlexWriteBytes.
    if (parlexValidUtf8(v.data(), v.size())) {
        m_w.String(v.data(), rapidjson::SizeType(v.size()));
        return;
    }
    const QByteArray fixed = QString::fromStdString(v).toUtf8();
    m_w.String(fixed.constData(), rapidjson::SizeType(fixed.size()));
}

void ParlexJsonWriter::keyText(const std::string &k)
{
    if (parlexValidUtf8(k.data(), k.size())) {
        m_w.Key(k.data(), rapidjson::SizeType(k.size()));
        return;
    }
    const QByteArray fixed = QString::fromStdString(k).toUtf8();
    m_w.Key(fixed.constData(), rapidjson::SizeType(fixed.size()));
}

static const qint64 kParlexExactDoubleLimit = (1ll << 53);

void parlexWriteValue(ParlexJsonWriter &w, qint64 v)
{
    // Doubles hold integers exactly up to 2^53; larger values travel as decimal text.
    if (v > -kParlexExactDoubleLimit && v < kParlexExactDoubleLimit) {
        // 9007199254740991 still goes out as a number, while 9007199254740992 becomes quoted
        // digits. The qint64 reader accepts both forms, so the two must change together.
        w.int64(v);
        return;
    }
    const std::string s = std::to_string(v);
    w.text(s.data(), unsigned(s.size()));
}

// ---- parsing -------------------------------------------------------------------------------

bool parlexParseDocument(const char *data, qint64 size, rapidjson::Document &doc,
                         ParlexJsonReader &r, QByteArray &work)
{
    // The size is tested before anything else, so an oversized input is neither scanned nor
    // copied.
    if (size > r.limits().maxInputBytes)
        return r.fail(QStringLiteral("input larger than %1 bytes").arg(r.limits().maxInputBytes));
    // The text is checked for well-formed UTF-8 as a whole, much faster than the reader's own
    // check character by character; outside strings any byte above 0x7F is a syntax error
    // anyway, so what is accepted is the same.
    const qint64 badByte = parlexFirstInvalidUtf8(data, size);
    if (badByte >= 0)
        return r.fail(QStringLiteral("malformed JSON at offset %1: %2")
                              .arg(badByte)
                              .arg(QString::fromLatin1(rapidjson::GetParseError_En(
                                      rapidjson::kParseErrorStringInvalidEncoding))));
    rapidjson::ParseResult result;
    bool tooDeep = false;
    // Populate runs this callback and takes over the built value only when it returns true. The
    // parse result and the depth flag live outside the lambda because they are needed after
    // Populate returns.
    auto generate = [&](rapidjson::Document &target) {
        ParlexDepthGuard guard(target);
        // Read in place from a copy: strings are unescaped where they stand instead of being
        // copied out character by character. The copy ends in NUL, as a MemoryStream reads
        // past its end.
        work = QByteArray(int(size) + 1, Qt::Uninitialized);
        std::memcpy(work.data(), data, std::size_t(size));
        work[int(size)] = '\0';
        // Strings in the document point into this buffer, so the caller must leave `work` alone,
        // and alive, for as long as it uses doc.
        rapidjson::InsituStringStream stream(work.data());
        rapidjson::Reader reader;
        // The recursive reader is about a third faster than the iterative one; the guard stops
        // it at the nesting cap, where it has used about 100 KB of stack (far below any
        // thread's stack here).
        result = reader.Parse<rapidjson::kParseInsituFlag>(stream, guard);
        tooDeep = guard.tooDeep();
        return !result.IsError();
    };
    doc.Populate(generate);
    if (result.IsError()) {
        // A refusal by the guard reaches the parser only as a generic termination, so the flag is
        // consulted first to give the real reason.
        const QString why = tooDeep
                ? QStringLiteral("nested too deeply")
                : QString::fromLatin1(rapidjson::GetParseError_En(result.Code()));
        return r.fail(
                QStringLiteral("malformed JSON at offset %1: %2").arg(result.Offset()).arg(why));
    }
    if (!doc.IsObject())
        return r.fail(QStringLiteral("JSON object expected"));
    return true;
}

bool parlexEnterArray(const ParlexJsonValue &j, ParlexJsonReader &r)
{
    if (!j.IsArray())
        return r.fail(QStringLiteral("array expected"));
    // The elements are charged before any of them is read, so an array beyond the limit is refused
    // on its declared size alone. After a true result the reader is one level deeper and needs a
    // matching leave().
    if (!r.takeElements(j.Size()))
        return false;
    return r.enter();
}

bool parlexEnterObject(const ParlexJsonValue &j, ParlexJsonReader &r)
{
    // The member count is not charged against the element limit here, only the depth is.
    if (!j.IsObject())
        return r.fail(QStringLiteral("object expected"));
    return r.enter();
}

QString parlexArraySizeError(std::size_t expected, unsigned got)
{
    return QStringLiteral("array of %1 elements expected, got %2").arg(expected).arg(got);
}

// A map key becomes a path step like a field name: a bad "id" under key "7" of "ports" is reported
// as "ports.7.id".
void parlexAddKeyContext(const ParlexJsonValue &name, ParlexJsonReader &r)
{
    const std::string key(name.GetString(), name.GetStringLength());
    r.addContext(key.c_str());
}

// Judges a number by value and not by spelling, so 5.0 and 1e3 are integers and 2.5 is not. Both
// bounds are inclusive, and `out` is set only on success. Callers rely on the range check before
// casting, since converting an out-of-range double to an integer type is undefined.
static bool parlexIntegral(const ParlexJsonValue &j, double lo, double hi, double &out,
                           ParlexJsonReader &r)
{
    if (!j.IsNumber())
        return r.fail(QStringLiteral("integer expected"));
    const double d = j.GetDouble();
    if (!std::isfinite(d) || d != std::floor(d))
        return r.fail(QStringLiteral("integer expected"));
    if (d < lo || d > hi)
        return r.fail(QStringLiteral("integer out of range"));
    out = d;
    return true;
}

bool parlexReadValue(const ParlexJsonValue &j, bool &v, ParlexJsonReader &r)
{
    if (!j.IsBool())
        return r.fail(QStringLiteral("boolean expected"));
    v = j.GetBool();
    return true;
}

bool parlexReadValue(const ParlexJsonValue &j, int &v, ParlexJsonReader &r)
{
    // Plain integers take this short way; a number such as 5.0 is stored as a double and falls
    // through to the check by value.
    if (j.IsInt()) {
        v = j.GetInt();
        return true;
    }
    double d = 0;
    if (!parlexIntegral(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), d, r))
        return false;
    v = static_cast<int>(d);
    return true;
}

bool parlexReadValue(const ParlexJsonValue &j, unsigned &v, ParlexJsonReader &r)
{
    if (j.IsUint()) {
        v = j.GetUint();
        return true;
    }
    double d = 0;
    if (!parlexIntegral(j, 0, std::numeric_limits<unsigned>::max(), d, r))
        return false;
    v = static_cast<unsigned>(d);
    return true;
}

bool parlexReadValue(const ParlexJsonValue &j, std::uint16_t &v, ParlexJsonReader &r)
{
    double d = 0;
    // The double holds every value in this range exactly, so no separate integer path is needed.
    // 65535 passes and 65536 is out of range.
    if (!parlexIntegral(j, 0, 65535, d, r))
        return false;
    v = static_cast<std::uint16_t>(d);
    return true;
}

bool parlexReadValue(const ParlexJsonValue &j, std::uint8_t &v, ParlexJsonReader &r)
{
    double d = 0;
    if (!parlexIntegral(j, 0, 255, d, r))
        return false;
    v = static_cast<std::uint8_t>(d);
    return true;
}

bool parlexReadValue(const ParlexJsonValue &j, qint64 &v, ParlexJsonReader &r)
{
    // This is the form the writer uses for large magnitudes. Text that is not a decimal integer,
    // or that overflows 64 bits, leaves ok false and v untouched.
    if (j.IsString()) {
        bool ok = false;
        const qint64 n =
                QByteArray::fromRawData(j.GetString(), int(j.GetStringLength())).toLongLong(&ok);
        if (!ok)
            return r.fail(QStringLiteral("64-bit integer expected"));
        v = n;
        return true;
    }
    if (j.IsInt64() && j.GetInt64() >= -kParlexExactDoubleLimit &&
        j.GetInt64() <= kParlexExactDoubleLimit) {
        v = j.GetInt64();
        return true;
    }
    double d = 0;
    if (!parlexIntegral(j, -double(kParlexExactDoubleLimit), double(kParlexExactDoubleLimit), d, r))
        return false;
    v = static_cast<qint64>(d);
    return true;
}

bool parlexReadValue(const ParlexJsonValue &j, float &v, ParlexJsonReader &r)
{
    double d = 0;
    if (!parlexReadValue(j, d, r))
        return false;
    // 1e39 fits a double but not a float and is refused before the cast. NaN, which the double
    // reader returns for null, is not finite and so passes on to the float.
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
        return r.fail(QStringLiteral("number out of range"));
    v = static_cast<float>(d);
    return true;
}

bool parlexReadValue(const ParlexJsonValue &j, double &v, ParlexJsonReader &r)
{
    // Counterpart of real(), which writes non-finite numbers as null. An infinity therefore comes
    // back as NaN, not as infinity.
    if (j.IsNull()) {
        v = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (!j.IsNumber())
        return r.fail(QStringLiteral("number expected"));
    v = j.GetDouble();
    return true;
}

bool parlexReadValue(const ParlexJsonValue &j, std::string &v, ParlexJsonReader &r)
{
    if (!j.IsString())
        return r.fail(QStringLiteral("text expected"));
    // The explicit length keeps NUL characters inside the text, which a plain C string copy would
    // cut off.
    v.assign(j.GetString(), j.GetStringLength());
    return true;
}

static bool parlexReadBytesValue(const ParlexJsonValue &j, std::string &v, ParlexJsonReader &r)
{
    if (!j.IsString())
        return r.fail(QStringLiteral("base64 text expected"));
    // fromRawData wraps the document's text without copying it. Decoding is strict: a character
    // outside the alphabet fails the read instead of being skipped, and v then keeps its old
    // content.
    const QByteArray raw = QByteArray::fromRawData(j.GetString(), int(j.GetStringLength()));
    const auto res = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
    if (!res)
        return r.fail(QStringLiteral("invalid base64 text"));
    v.assign(res.decoded.constData(), std::size_t(res.decoded.size()));
    return true;
}

// JSON object keys are text, so integer map keys are parsed from decimal digits. Unlike the value
// readers, this overwrites k with 0 on failure, so k must not be used after a false result.
bool parlexReadKey(const ParlexJsonValue &name, int &k, ParlexJsonReader &r)
{
    bool ok = false;
    k = QString::fromUtf8(name.GetString(), int(name.GetStringLength())).toInt(&ok);
    return ok || r.fail(QStringLiteral("integer key expected"));
}

bool parlexReadKey(const ParlexJsonValue &name, qint64 &k, ParlexJsonReader &r)
{
    bool ok = false;
    k = QString::fromUtf8(name.GetString(), int(name.GetStringLength())).toLongLong(&ok);
    return ok || r.fail(QStringLiteral("integer key expected"));
}

// Takes the key as it stands and cannot fail, hence the unused reader.
bool parlexReadKey(const ParlexJsonValue &name, std::string &k, ParlexJsonReader &)
{
    k.assign(name.GetString(), name.GetStringLength());
    return true;
}

// ---- fields --------------------------------------------------------------------------------

bool parlexMissingField(const char *key, ParlexJsonReader &r)
{
    // Returning true without touching the target is what keeps its old value. This holds only at
    // depth 1, so a field missing from a nested object still fails the read, with a message such
    // as "cmd: missing field".
    if (r.keepMissingHere())
        return true;
    r.fail(QStringLiteral("missing field"));
    r.addContext(key);
    return false;
}

// Shared lookup for fields whose type has a parlexReadValue overload. The key is added to the path
// only on failure, and enclosing records then prepend theirs.
template<class T>
static bool parlexReadScalarField(ParlexJsonObject &in, const char *key, unsigned len, T &v,
                                  ParlexJsonReader &r)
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

// Defines the write and read overloads for one scalar type together, so both directions use the
// same key handling. The value overloads are picked by the exact type T.
#define PARLEX_FIELD_IO_IMPL(T) \
    void parlexWriteField(ParlexJsonWriter &w, const char *key, unsigned len, T v) \
    { \
        w.key(key, len); \
        parlexWriteValue(w, v); \
    } \
    bool parlexReadField(ParlexJsonObject &in, const char *key, unsigned len, T &v, \
                         ParlexJsonReader &r) \
    { \
        return parlexReadScalarField(in, key, len, v, r); \
    }
PARLEX_FIELD_IO_IMPL(bool)
PARLEX_FIELD_IO_IMPL(int)
PARLEX_FIELD_IO_IMPL(unsigned)
PARLEX_FIELD_IO_IMPL(qint64)
PARLEX_FIELD_IO_IMPL(std::uint16_t)
PARLEX_FIELD_IO_IMPL(std::uint8_t)
PARLEX_FIELD_IO_IMPL(float)
PARLEX_FIELD_IO_IMPL(double)
#undef PARLEX_FIELD_IO_IMPL

void parlexWriteField(ParlexJsonWriter &w, const char *key, unsigned len, const std::string &v)
{
    // The key must come directly before its value in every field writer, as JSON pairs them by
    // order alone.
    w.key(key, len);
    w.text(v);
}

bool parlexReadField(ParlexJsonObject &in, const char *key, unsigned len, std::string &v,
                     ParlexJsonReader &r)
{
    return parlexReadScalarField(in, key, len, v, r);
}

void parlexWriteSecret(ParlexJsonWriter &w, const char *key, unsigned len, const std::string &v)
{
    w.key(key, len);
    // A non-empty secret always shows as three asterisks, which hides its length, while an empty
    // one stays empty so a log still shows that it was not set. Masked text cannot be read back to
    // the original value.
    if (w.maskSecrets)
        w.text(v.empty() ? "" : "***", v.empty() ? 0 : 3);
    else
        w.text(v);
}

void parlexWriteBytes(ParlexJsonWriter &w, const char *key, unsigned len, const std::string &v)
{
    w.key(key, len);
    // Base64 keeps arbitrary bytes intact where text() would replace malformed UTF-8. The bytes FF
    // 00 become "/wA=".
    const QByteArray b64 = QByteArray::fromRawData(v.data(), int(v.size())).toBase64();
    w.text(b64.constData(), unsigned(b64.size()));
}

// Mirrors parlexReadScalarField but cannot use it, because the std::string overload of
// parlexReadValue would store the base64 text undecoded.
bool parlexReadBytes(ParlexJsonObject &in, const char *key, unsigned len, std::string &v,
                     ParlexJsonReader &r)
{
    const ParlexJsonValue *j = in.find(key, len);
    if (!j)
        return parlexMissingField(key, r);
    if (!parlexReadBytesValue(*j, v, r)) {
        r.addContext(key);
        return false;
    }
    return true;
}

// ---- type-erased entry points --------------------------------------------------------------

QByteArray parlexObjectText(const void *record, ParlexWriteFn write, bool maskSecrets)
{
    QByteArray out;
    ParlexJsonWriter w(out, maskSecrets);
    w.startObject();
    write(record, w);
    w.endObject();
    w.finish();
    return out;
}

QJsonObject parlexObjectJson(const void *record, ParlexWriteFn write, bool maskSecrets)
{
    // Parsing the finished text back means a record needs just one write function for both forms.
    return QJsonDocument::fromJson(parlexObjectText(record, write, maskSecrets)).object();
}

// Secrets are masked unconditionally here. A message holding only a command gives: ParlexMessage
// {"cmd":"ptz_ctrl"}.
std::string parlexLogText(const char *className, const void *record, ParlexWriteFn write)
{
    // The log form keeps its keys in name order (as it always has), so it goes through a
    // QJsonObject; it is not on the wire path.
    const QByteArray sorted =
            QJsonDocument(parlexObjectJson(record, write, true)).toJson(QJsonDocument::Compact);
    return std::string(className) + " " + sorted.toStdString();
}

bool parlexReadText(void *record, ParlexReadFn read, const QByteArray &json, QString *error,
                    const ParlexParseLimits &limits, bool keepMissing)
{
    ParlexJsonReader r(limits);
    r.setKeepMissingTopLevel(keepMissing);
    QByteArray work; // outlives doc
    rapidjson::Document doc;
    // Entering the outermost object brings the depth to 1, the level keepMissingHere() tests for.
    // No leave() follows because the reader ends with this call.
    bool ok = parlexParseDocument(json.constData(), json.size(), doc, r, work) && r.enter();
    if (ok) {
        ParlexJsonObject in(doc);
        // Fields go straight into the record, so a failure halfway leaves it partly filled.
        // Callers therefore pass a temporary and move it over on success.
        ok = read(record, in, r);
    }
    // A read function may return false without having called fail(), and the generic text covers
    // that case. On success `error` is not touched.
    if (!ok && error)
        *error = r.ok() ? QStringLiteral("invalid input") : r.error();
    return ok;
}

bool parlexReadJson(void *record, ParlexReadFn read, const QJsonObject &json, QString *error,
                    const ParlexParseLimits &limits)
{
    // The byte limit is lifted because the text is generated here from an object already in
    // memory. The element and depth limits still apply.
    ParlexParseLimits unlimitedText = limits;
    unlimitedText.maxInputBytes = std::numeric_limits<qint64>::max();
    return parlexReadText(record, read, QJsonDocument(json).toJson(QJsonDocument::Compact), error,
                          unlimitedText);
}
