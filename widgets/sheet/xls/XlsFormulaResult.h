#pragma once

#include <QByteArray>
#include <QString>

namespace Xls {

class Formula;

// What a formula cell keeps of its formula: the cached result and its text.
class XlsFormulaResult
{
public:
    explicit XlsFormulaResult(const Formula &formula);

    quint16 followerCode() const { return m_nFollower; }
    const QByteArray &tokens() const { return m_tokens; }
    const QByteArray &cachedResult() const { return m_cached; }
    // The cached text result (empty when the formula has none).
    const QString &text16() const { return m_strText16; }
    // The same text, one byte per character; "?" for characters above U+00FF.
    const QByteArray &text8() const { return m_text8; }

    enum ResultKind { ResultNumber, ResultText, ResultBoolean, ResultError, ResultEmpty };
    ResultKind resultKind() const;
    // The number of a numeric result.
    double number() const;
    // The value of a boolean result.
    bool boolean() const;
    // The error code of an error result.
    quint8 errorCode() const;

private:
    QByteArray m_tokens;
    QByteArray m_cached;
    QString m_strText16;
    QByteArray m_text8;
    quint16 m_nFollower;
};

} // namespace Xls
