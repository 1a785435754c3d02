#pragma once

#include "widgets/sheet/xls/XlsFormulaResult.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace Xls {

// One cell of a sheet view.
class XlsCell
{
public:
    enum Kind {
        Empty = 0,
        Integer = 1,
        Floating = 2,
        Text8 = 3,
        Text16 = 4,
        FormulaKind = 5,
        ErrorKind = 6
    };

    int kind() const { return m_nKind; }
    qint32 integerValue() const { return m_nInteger; }
    double floatingValue() const { return m_dFloating; }
    // A boolean cell is kind Integer holding 0 or 1 with this flag set.
    bool isBoolean() const { return m_bBoolean; }
    // The error code of an ErrorKind cell (0x07 for #DIV/0!, ...).
    quint8 errorCode() const { return m_nKind == ErrorKind ? quint8(m_nInteger) : 0; }
    int xfIndex() const { return m_nXfIndex; }
    quint16 mergedRows() const { return m_nMergedRows; }
    quint16 mergedColumns() const { return m_nMergedColumns; }
    const std::shared_ptr<XlsFormulaResult> &formula() const { return m_formula; }

    // The 8-bit text: a Text8 cell's text, a formula's cached text with "?"
    // for wider characters (never null, maybe empty); null otherwise.
    const QByteArray *text8() const;
    // The 16-bit text: a Text16 cell's text, a formula's cached text (never
    // null, maybe empty); null otherwise.
    const QString *text16() const;
    // The text of a Text8 or Text16 cell; empty otherwise.
    const QString &text() const;

    void setText8(const QByteArray &text);
    // The same from a text whose characters all lie below U+0100 (shared, not copied).
    void setLatin1Text(const QString &text);
    void setText16(const QString &text);
    // A text that holds no NUL (a shared string, see XlsString::cellText()), 16-bit when
    // wide: shared as it is, in a time that does not grow with its length.
    void setSharedText(const QString &text, bool wide);
    void setRK(quint32 rk);
    void setFloating(double value);
    void setBoolean(bool value);
    void setError(quint8 code);
    void setFormula(const std::shared_ptr<XlsFormulaResult> &formula);
    void setXfIndex(int xf) { m_nXfIndex = xf; }
    void setMerged(quint16 rows, quint16 columns);

    // The text an error code is shown as ("#DIV/0!"); "#N/A" for an unknown code.
    static QString errorText(quint8 code);

private:
    mutable QByteArray m_text8; // of a Text8 cell, made when first asked for
    QString m_strText; // the text of either width
    std::shared_ptr<XlsFormulaResult> m_formula;
    double m_dFloating = 0.0;
    qint32 m_nInteger = 0;
    int m_nKind = Empty;
    int m_nXfIndex = 0;
    quint16 m_nMergedRows = 1;
    quint16 m_nMergedColumns = 1;
    bool m_bBoolean = false;
};

} // namespace Xls
