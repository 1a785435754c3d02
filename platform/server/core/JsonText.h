#pragma once
// Compact JSON text of a reply body, written straight from the JSON object: the same bytes as
// QJsonDocument's compact form (keys in the object's order, integers as integers, doubles in
// their shortest form that reads back the same, non-finite numbers as null, lone UTF-16
// surrogates as \u escapes so that the text is always valid UTF-8), without building a
// document first.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QStringView>

class QCborArray;
class QCborMap;
class QCborValue;

class JsonText
{
public:
    static QByteArray compact(const QJsonObject &object);
    /// As compact(), with the values of the named fields of the object itself written as the
    /// given texts: each must be the compact text of the value the object holds there.
    static QByteArray compact(const QJsonObject &object,
                              const QHash<QString, QByteArray> &fieldTexts);
    /// Appends `text` as a JSON string, quotes included.
    static void appendString(QByteArray &out, QStringView text);
    static void appendInteger(QByteArray &out, qint64 value);

private:
    static constexpr qint64 kExactIntegers = qint64(1)
            << 53; ///< every integer up to it is a double
    static void appendDouble(QByteArray &out, double value);
    static void appendValue(QByteArray &out, const QCborValue &value);
    static void appendMap(QByteArray &out, const QCborMap &map,
                          const QHash<QString, QByteArray> *fieldTexts = nullptr);
    static void appendArray(QByteArray &out, const QCborArray &array);
};
