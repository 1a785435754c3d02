/*
 * Copies what a cell needs out of a Formula and decodes the cached bytes on demand: resultKind()
 * decides which getter has a value, and the others give 0 or false.
 */
#include "widgets/sheet/xls/XlsFormulaResult.h"

#include "widgets/sheet/xls/XlsFormula.h"

#include <cstring>

namespace Xls {

XlsFormulaResult::XlsFormulaResult(const Formula &formula)
    : m_tokens(formula.tokens())
    , m_cached(formula.cachedResult())
    , m_strText16(formula.stringText())
    , m_nFollower(formula.followerCode())
{
    m_text8.reserve(m_strText16.size());
    for (const QChar ch : qAsConst(m_strText16))
        m_text8.append(ch.unicode() <= 0xFF ? char(ch.unicode()) : '?');
}

XlsFormulaResult::ResultKind XlsFormulaResult::resultKind() const
{
    if (m_cached.size() < 8)
        return ResultEmpty;
    // 0xFF in both last bytes marks a result that is no number; byte 0 then holds its type.
    if (quint8(m_cached.at(6)) != 0xFF || quint8(m_cached.at(7)) != 0xFF)
        return ResultNumber;
    switch (quint8(m_cached.at(0))) {
    case 0:
        return ResultText;
    case 1:
        return ResultBoolean;
    case 2:
        return ResultError;
    default:
        return ResultEmpty;
    }
}

double XlsFormulaResult::number() const
{
    if (resultKind() != ResultNumber)
        return 0.0;
    // The bytes are stored lowest first, so gathering from byte 7 down gives the right bits
    // whatever the machine's byte order.
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | quint8(m_cached.at(i));
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool XlsFormulaResult::boolean() const
{
    return resultKind() == ResultBoolean && m_cached.at(2) != 0;
}

quint8 XlsFormulaResult::errorCode() const
{
    return resultKind() == ResultError ? quint8(m_cached.at(2)) : 0;
}

} // namespace Xls
