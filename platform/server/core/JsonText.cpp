/*
 * Writes a QJsonObject as compact JSON text in UTF-8, appending to a single byte array. compact()
 * views the object as a CBOR map, and appendMap, appendArray and appendValue call each other down
 * through the nested values. Numbers and strings have their own writers, which choose the shortest
 * suitable form and the escapes. Recursion is as deep as the object is nested.
 */
#include "platform/server/core/JsonText.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QLocale>

#include <cmath>

QByteArray JsonText::compact(const QJsonObject &object)
{
    QByteArray out;
    out.reserve(256);
    // The JSON object shares its storage with the CBOR map: no copy, and the map tells
    // integers from doubles.
    appendMap(out, QCborMap::fromJsonObject(object));
    return out;
}

// Like the other overload, but members named in fieldTexts get the given bytes instead of their
// own value. The bytes go in unchecked, so each must be a complete JSON value. A name the object
// lacks adds nothing.
QByteArray JsonText::compact(const QJsonObject &object,
                             const QHash<QString, QByteArray> &fieldTexts)
{
    // Room for the ready-made texts plus 256 bytes for the rest, to spare repeated growth; a
    // larger result still fits, as the array grows.
    int size = 256;
    for (const QByteArray &text : fieldTexts)
        size += text.size();
    QByteArray out;
    out.reserve(size);
    appendMap(out, QCborMap::fromJsonObject(object), fieldTexts.isEmpty() ? nullptr : &fieldTexts);
    return out;
}

// fieldTexts may be null. It applies to this level only, since appendValue does not pass it on to
// nested maps.
void JsonText::appendMap(QByteArray &out, const QCborMap &map,
                         const QHash<QString, QByteArray> *fieldTexts)
{
    out.append('{');
    bool first = true;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!first)
            out.append(',');
        first = false;
        const QString key = it.key().toString();
        appendString(out, key);
        out.append(':');
        // The null case needs an iterator of the same type; it is not looked at, because the test
        // below checks the pointer first.
        const auto text = fieldTexts ? fieldTexts->constFind(key)
                                     : QHash<QString, QByteArray>::const_iterator();
        if (fieldTexts && text != fieldTexts->constEnd())
            out.append(text.value());
        else
            appendValue(out, it.value());
    }
    out.append('}');
}

void JsonText::appendArray(QByteArray &out, const QCborArray &array)
{
    out.append('[');
    const qsizetype n = array.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            out.append(',');
        appendValue(out, array.at(i));
    }
    out.append(']');
}

void JsonText::appendValue(QByteArray &out, const QCborValue &value)
{
    switch (value.type()) {
    case QCborValue::Integer: {
        // Integers beyond 2^53 are written as the double they read back as, like every other
        // number.
        const qint64 i = value.toInteger();
        // Within this range a double holds the integer exactly, so the digits can be written
        // directly.
        if (i >= -kExactIntegers && i <= kExactIntegers)
            appendInteger(out, i);
        else
            appendDouble(out, double(i));
        break;
    }
    case QCborValue::Double:
        appendDouble(out, value.toDouble());
        break;
    case QCborValue::String:
        appendString(out, value.toString());
        break;
    case QCborValue::Map:
        appendMap(out, value.toMap());
        break;
    case QCborValue::Array:
        appendArray(out, value.toArray());
        break;
    case QCborValue::True:
        out.append("true", 4);
        break;
    case QCborValue::False:
        out.append("false", 5);
        break;
    default:
        // Null, and nothing else comes from a JSON object (undefined values are not kept).
        out.append("null", 4);
        break;
    }
}

void JsonText::appendDouble(QByteArray &out, double value)
{
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        out.append("null", 4);
        return;
    }
    const double magnitude = std::abs(value);
    // Whole numbers below 2^64 in full, without an exponent; others in the shortest form that
    // reads back as the same double.
    if (magnitude < 18446744073709551616.0 && value == std::floor(value)) {
        // Negative zero equals 0, but the conversion to qint64 would lose its sign, so it is kept
        // off the integer path.
        const bool negativeZero = value == 0 && std::signbit(value);
        if (magnitude <= double(kExactIntegers) && !negativeZero)
            appendInteger(out, qint64(value));
        else
            out.append(QByteArray::number(value, 'f', QLocale::FloatingPointShortest));
        return;
    }
    // Takes fractions and very large numbers: 0.5 stays 0.5, and 1e20, which is above 2^64, keeps
    // its exponent.
    out.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

// Fills the buffer from its end, as the digits come out lowest first: 305 yields 5, 0, 3. The 24
// bytes cover the longest value, 19 digits and a sign.
void JsonText::appendInteger(QByteArray &out, qint64 value)
{
    char buf[24];
    char *end = buf + sizeof buf;
    char *p = end;
    // Negated as unsigned: the lowest qint64 has no positive counterpart.
    quint64 u = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    // Runs at least once, so 0 gives one digit.
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (value < 0)
        *--p = '-';
    out.append(p, int(end - p));
}

// Appends the text in quotes, turning UTF-16 into UTF-8 and escaping what JSON requires in a
// single pass.
void JsonText::appendString(QByteArray &out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    const qsizetype n = text.size();
    // At most six bytes per UTF-16 unit (\uXXXX), two for the quotes: short strings are
    // written on the stack and appended once, longer ones in place.
    char local[512];
    // 85 units need at most 512 bytes and still fit the stack buffer; 86 could need 518 and go
    // straight into out.
    const qsizetype most = n * 6 + 2;
    const int start = out.size();
    // Grown to the worst case here and cut back at the end, so the loop needs no bounds checks.
    // The pointer is taken after this, since resizing may move the data.
    if (most > qsizetype(sizeof local))
        out.resize(start + int(most));
    char *const begin = most > qsizetype(sizeof local) ? out.data() + start : local;
    char *p = begin;
    *p++ = '"';
    const QChar *s = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                *p++ = char(c);
                continue;
            }
            *p++ = '\\';
            switch (c) {
            case '"':
                *p++ = '"';
                break;
            case '\\':
                *p++ = '\\';
                break;
            case '\b':
                *p++ = 'b';
                break;
            case '\f':
                *p++ = 'f';
                break;
            case '\n':
                *p++ = 'n';
                break;
            case '\r':
                *p++ = 'r';
                break;
            case '\t':
                *p++ = 't';
                break;
            default:
                *p++ = 'u';
                *p++ = '0';
                *p++ = '0';
                *p++ = hex[c >> 4];
                *p++ = hex[c & 0xf];
                break;
            }
        } else if (c < 0x800) {
            *p++ = char(0xc0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3f));
        } else if (c < 0xd800 || c > 0xdfff) {
            *p++ = char(0xe0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3f));
            *p++ = char(0x80 | (c & 0x3f));
        } else if (c < 0xdc00 && i + 1 < n && s[i + 1].unicode() >= 0xdc00 &&
                   s[i + 1].unicode() <= 0xdfff) {
            // Each half carries 10 bits. D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600,
            // written as F0 9F 98 80.
            const char32_t u = 0x10000 + ((char32_t(c) - 0xd800) << 10) +
                    (char32_t(s[i + 1].unicode()) - 0xdc00);
            // The second half is used up here, so the loop must not visit it again.
            ++i;
            *p++ = char(0xf0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3f));
            *p++ = char(0x80 | ((u >> 6) & 0x3f));
            *p++ = char(0x80 | (u & 0x3f));
        } else {
            // A surrogate without its other half has no UTF-8 form: written as an escape.
            *p++ = '\\';
            *p++ = 'u';
            *p++ = hex[c >> 12];
            *p++ = hex[(c >> 8) & 0xf];
            *p++ = hex[(c >> 4) & 0xf];
            *p++ = hex[c & 0xf];
        }
    }
    *p++ = '"';
    // Either the finished stack text is copied in, or the unused part of the worst-case space is
    // cut off.
    if (begin == local)
        out.append(local, int(p - local));
    else
        out.resize(start + int(p - begin));
}
