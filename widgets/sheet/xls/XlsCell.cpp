/*
 * Stores one value per cell, with m_nKind telling which field holds it. The text setters all end
 * in setSharedText(), numbers go to the integer or the floating field, and a formula cell passes
 * requests for text on to its shared result.
 */
#include "widgets/sheet/xls/XlsCell.h"

#include <cstring>

namespace Xls {

const QByteArray *XlsCell::text8() const
{
    if (m_nKind == Text8) {
        // A null array means not converted yet. A Text8 cell is never empty, so the conversion
        // runs once.
        if (m_text8.isNull())
            m_text8 = m_strText.toLatin1();
        return &m_text8;
    }
    if (m_nKind == FormulaKind && m_formula)
        return &m_formula->text8();
    return nullptr;
}

const QString *XlsCell::text16() const
{
    if (m_nKind == Text16)
        return &m_strText;
    if (m_nKind == FormulaKind && m_formula)
        return &m_formula->text16();
    return nullptr;
}

const QString &XlsCell::text() const
{
    // The result is a reference, so the empty text has to outlive the call.
    static const QString s_none;
    return m_nKind == Text8 || m_nKind == Text16 ? m_strText : s_none;
}

void XlsCell::setText8(const QByteArray &text)
{
    setLatin1Text(QString::fromLatin1(text));
}

void XlsCell::setLatin1Text(const QString &text)
{
    // The text ends before its first NUL, as setSharedText() expects none.
    const int zero = text.indexOf(QChar(0));
    setSharedText(zero < 0 ? text : text.left(zero), false);
}

void XlsCell::setText16(const QString &text)
{
    const int zero = text.indexOf(QChar(0));
    setSharedText(zero < 0 ? text : text.left(zero), true);
}

void XlsCell::setSharedText(const QString &text, bool wide)
{
    m_strText = text;
    m_text8 = QByteArray();
    m_formula.reset();
    m_bBoolean = false;
    // An empty text makes the cell Empty, whatever its width.
    m_nKind = m_strText.isEmpty() ? Empty : wide ? Text16 : Text8;
}

// Bit 0x02 marks an integer in the upper 30 bits, bit 0x01 a value to be divided by 100. Thus
// 0xC033 holds 12300 and gives the integer 123, while 0xC0E7 holds 12345 and gives 123.45.
void XlsCell::setRK(quint32 rk)
{
    const qint32 n = qint32(rk) >> 2;
    m_bBoolean = false;
    if (rk & 0x02) {
        if (!(rk & 0x01)) {
            m_nKind = Integer;
            m_nInteger = n;
        } else if (n % 100 == 0) {
            m_nKind = Integer;
            m_nInteger = n / 100;
        } else {
            m_nKind = Floating;
            m_dFloating = n / 100.0;
        }
        return;
    }
    // Here the upper 30 bits are the top of a double whose other bits are zero: 0x3FF00000 is 1.0,
    // and 0x3FF00001 is 0.01.
    const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    if (rk & 0x01)
        value /= 100.0;
    m_nKind = Floating;
    m_dFloating = value;
}

void XlsCell::setFloating(double value)
{
    m_nKind = Floating;
    m_dFloating = value;
    m_bBoolean = false;
}

void XlsCell::setBoolean(bool value)
{
    m_nKind = Integer;
    m_nInteger = value ? 1 : 0;
    m_bBoolean = true;
}

void XlsCell::setError(quint8 code)
{
    m_nKind = ErrorKind;
    m_nInteger = code;
    m_bBoolean = false;
}

QString XlsCell::errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2B:
        return QStringLiteral("#GETTING_DATA");
    default:
        return QStringLiteral("#N/A");
    }
}

void XlsCell::setFormula(const std::shared_ptr<XlsFormulaResult> &formula)
{
    m_nKind = FormulaKind;
    m_formula = formula;
    m_bBoolean = false;
}

void XlsCell::setMerged(quint16 rows, quint16 columns)
{
    m_nMergedRows = rows;
    m_nMergedColumns = columns;
}

} // namespace Xls
