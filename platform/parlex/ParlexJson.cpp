#include "platform/parlex/ParlexJson.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

ParlexJsonReader::ParlexJsonReader(const ParlexParseLimits &limits)
    : m_limits(limits)
{
}

bool ParlexJsonReader::fail(const QString &what)
{
    if (m_error.isEmpty())
        m_error = what.isEmpty() ? QStringLiteral("invalid input") : what;
    return false;
}

void ParlexJsonReader::addContext(const char *field)
{
    const QString name = QString::fromUtf8(field);
    m_path = m_path.isEmpty()
            ? name
            : (m_path.startsWith(QLatin1Char('[')) ? name + m_path
                                                   : name + QLatin1Char('.') + m_path);
}

void ParlexJsonReader::addContext(int index)
{
    const QString name = QStringLiteral("[%1]").arg(index);
    m_path = m_path.isEmpty()
            ? name
            : (m_path.startsWith(QLatin1Char('[')) ? name + m_path
                                                   : name + QLatin1Char('.') + m_path);
}

QString ParlexJsonReader::error() const
{
    if (m_path.isEmpty())
        return m_error;
    return m_path + QStringLiteral(": ") + m_error;
}

bool ParlexJsonReader::enter()
{
    if (m_depth >= m_limits.maxDepth)
        return fail(QStringLiteral("nesting deeper than %1 levels").arg(m_limits.maxDepth));
    ++m_depth;
    return true;
}

bool ParlexJsonReader::takeElements(qint64 count)
{
    m_elements += count;
    if (m_elements > m_limits.maxElements)
        return fail(QStringLiteral("more than %1 elements").arg(m_limits.maxElements));
    return true;
}

// ---- scalars -------------------------------------------------------------------------------

QJsonValue parlexToJson(bool v, const ParlexJsonWriter &)
{
    return QJsonValue(v);
}
QJsonValue parlexToJson(int v, const ParlexJsonWriter &)
{
    return QJsonValue(v);
}
QJsonValue parlexToJson(unsigned v, const ParlexJsonWriter &)
{
    return QJsonValue(static_cast<double>(v));
}
QJsonValue parlexToJson(std::uint16_t v, const ParlexJsonWriter &)
{
    return QJsonValue(static_cast<int>(v));
}
QJsonValue parlexToJson(std::uint8_t v, const ParlexJsonWriter &)
{
    return QJsonValue(static_cast<int>(v));
}
QJsonValue parlexToJson(float v, const ParlexJsonWriter &)
{
    return QJsonValue(static_cast<double>(v));
}
QJsonValue parlexToJson(double v, const ParlexJsonWriter &)
{
    return QJsonValue(v);
}

static const qint64 kParlexExactDoubleLimit = (1ll << 53);

QJsonValue parlexToJson(qint64 v, const ParlexJsonWriter &)
{
    // Doubles hold integers exactly up to 2^53; larger values travel as decimal text.
    if (v > -kParlexExactDoubleLimit && v < kParlexExactDoubleLimit)
        return QJsonValue(static_cast<double>(v));
    return QJsonValue(QString::number(v));
}

QJsonValue parlexToJson(const std::string &v, const ParlexJsonWriter &)
{
    return QJsonValue(QString::fromStdString(v));
}

static bool parlexIntegral(const QJsonValue &j, double lo, double hi, double &out,
                           ParlexJsonReader &r)
{
    if (!j.isDouble())
        return r.fail(QStringLiteral("integer expected"));
    const double d = j.toDouble();
    if (!std::isfinite(d) || d != std::floor(d))
        return r.fail(QStringLiteral("integer expected"));
    if (d < lo || d > hi)
        return r.fail(QStringLiteral("integer out of range"));
    out = d;
    return true;
}

bool parlexFromJson(const QJsonValue &j, bool &v, ParlexJsonReader &r)
{
    if (!j.isBool())
        return r.fail(QStringLiteral("boolean expected"));
    v = j.toBool();
    return true;
}

bool parlexFromJson(const QJsonValue &j, int &v, ParlexJsonReader &r)
{
    double d = 0;
    if (!parlexIntegral(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), d, r))
        return false;
    v = static_cast<int>(d);
    return true;
}

bool parlexFromJson(const QJsonValue &j, unsigned &v, ParlexJsonReader &r)
{
    double d = 0;
    if (!parlexIntegral(j, 0, std::numeric_limits<unsigned>::max(), d, r))
        return false;
    v = static_cast<unsigned>(d);
    return true;
}

bool parlexFromJson(const QJsonValue &j, std::uint16_t &v, ParlexJsonReader &r)
{
    double d = 0;
    if (!parlexIntegral(j, 0, 65535, d, r))
        return false;
    v = static_cast<std::uint16_t>(d);
    return true;
}

bool parlexFromJson(const QJsonValue &j, std::uint8_t &v, ParlexJsonReader &r)
{
    double d = 0;
    if (!parlexIntegral(j, 0, 255, d, r))
        return false;
    v = static_cast<std::uint8_t>(d);
    return true;
}

bool parlexFromJson(const QJsonValue &j, qint64 &v, ParlexJsonReader &r)
{
    if (j.isString()) {
        bool ok = false;
        const qint64 n = j.toString().toLongLong(&ok);
        if (!ok)
            return r.fail(QStringLiteral("64-bit integer expected"));
        v = n;
        return true;
    }
    double d = 0;
    if (!parlexIntegral(j, -double(kParlexExactDoubleLimit), double(kParlexExactDoubleLimit), d, r))
        return false;
    v = static_cast<qint64>(d);
    return true;
}

bool parlexFromJson(const QJsonValue &j, float &v, ParlexJsonReader &r)
{
    double d = 0;
    if (!parlexFromJson(j, d, r))
        return false;
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
        return r.fail(QStringLiteral("number out of range"));
    v = static_cast<float>(d);
    return true;
}

bool parlexFromJson(const QJsonValue &j, double &v, ParlexJsonReader &r)
{
    // JSON has no NaN or infinity; they are written as null and read back as NaN.
    if (j.isNull()) {
        v = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (!j.isDouble())
        return r.fail(QStringLiteral("number expected"));
    v = j.toDouble();
    return true;
}

bool parlexFromJson(const QJsonValue &j, std::string &v, ParlexJsonReader &r)
{
    if (!j.isString())
        return r.fail(QStringLiteral("text expected"));
    v = j.toString().toStdString();
    return true;
}

QJsonValue parlexBytesToJson(const std::string &v)
{
    return QJsonValue(QString::fromLatin1(QByteArray(v.data(), int(v.size())).toBase64()));
}

bool parlexBytesFromJson(const QJsonValue &j, std::string &v, ParlexJsonReader &r)
{
    if (!j.isString())
        return r.fail(QStringLiteral("base64 text expected"));
    const QByteArray raw = j.toString().toLatin1();
    const auto res = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
    if (!res)
        return r.fail(QStringLiteral("invalid base64 text"));
    v.assign(res.decoded.constData(), std::size_t(res.decoded.size()));
    return true;
}

QString parlexKeyToJson(int k)
{
    return QString::number(k);
}
QString parlexKeyToJson(qint64 k)
{
    return QString::number(k);
}
QString parlexKeyToJson(const std::string &k)
{
    return QString::fromStdString(k);
}

bool parlexKeyFromJson(const QString &s, int &k, ParlexJsonReader &r)
{
    bool ok = false;
    k = s.toInt(&ok);
    return ok || r.fail(QStringLiteral("integer key expected"));
}

bool parlexKeyFromJson(const QString &s, qint64 &k, ParlexJsonReader &r)
{
    bool ok = false;
    k = s.toLongLong(&ok);
    return ok || r.fail(QStringLiteral("integer key expected"));
}

bool parlexKeyFromJson(const QString &s, std::string &k, ParlexJsonReader &)
{
    k = s.toStdString();
    return true;
}

bool parlexExpectArray(const QJsonValue &j, QJsonArray &out, ParlexJsonReader &r)
{
    if (!j.isArray())
        return r.fail(QStringLiteral("array expected"));
    out = j.toArray();
    if (!r.takeElements(out.size()))
        return false;
    return r.enter();
}

bool parlexExpectObject(const QJsonValue &j, QJsonObject &out, ParlexJsonReader &r)
{
    if (!j.isObject())
        return r.fail(QStringLiteral("object expected"));
    out = j.toObject();
    return r.enter();
}

void parlexWriteSecret(QJsonObject &o, const char *key, const std::string &v,
                       const ParlexJsonWriter &w)
{
    if (w.maskSecrets)
        o.insert(QLatin1String(key), v.empty() ? QString() : QStringLiteral("***"));
    else
        o.insert(QLatin1String(key), QString::fromStdString(v));
}

void parlexWriteBytes(QJsonObject &o, const char *key, const std::string &v,
                      const ParlexJsonWriter &)
{
    o.insert(QLatin1String(key), parlexBytesToJson(v));
}

bool parlexFindField(const QJsonObject &o, const char *key, QJsonValue &out, ParlexJsonReader &r)
{
    const auto it = o.constFind(QLatin1String(key));
    if (it == o.constEnd()) {
        r.fail(QStringLiteral("missing field"));
        r.addContext(key);
        return false;
    }
    out = it.value();
    return true;
}

bool parlexReadBytes(const QJsonObject &o, const char *key, std::string &v, ParlexJsonReader &r)
{
    QJsonValue j;
    if (!parlexFindField(o, key, j, r))
        return false;
    if (!parlexBytesFromJson(j, v, r)) {
        r.addContext(key);
        return false;
    }
    return true;
}

bool parlexParseObject(const QByteArray &json, QJsonObject &out, ParlexJsonReader &r)
{
    if (json.size() > r.limits().maxInputBytes)
        return r.fail(QStringLiteral("input larger than %1 bytes").arg(r.limits().maxInputBytes));
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        return r.fail(QStringLiteral("malformed JSON at offset %1: %2")
                              .arg(err.offset)
                              .arg(err.errorString()));
    if (!doc.isObject())
        return r.fail(QStringLiteral("JSON object expected"));
    out = doc.object();
    return true;
}

std::string parlexCompactText(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

template<class T>
static bool parlexReadScalarField(const QJsonObject &o, const char *key, T &v, ParlexJsonReader &r)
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

#define PARLEX_FIELD_IO_IMPL(T) \
    void parlexWriteField(QJsonObject &o, const char *key, T v, const ParlexJsonWriter &w) \
    { \
        o.insert(QLatin1String(key), parlexToJson(v, w)); \
    } \
    bool parlexReadField(const QJsonObject &o, const char *key, T &v, ParlexJsonReader &r) \
    { \
        return parlexReadScalarField(o, key, v, r); \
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

void parlexWriteField(QJsonObject &o, const char *key, const std::string &v,
                      const ParlexJsonWriter &w)
{
    o.insert(QLatin1String(key), parlexToJson(v, w));
}

bool parlexReadField(const QJsonObject &o, const char *key, std::string &v, ParlexJsonReader &r)
{
    return parlexReadScalarField(o, key, v, r);
}
