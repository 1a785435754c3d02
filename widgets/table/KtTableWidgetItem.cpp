/*
 * Orders table cells by parsing both display texts at each comparison, following the sort kind of
 * the left item. Address and date kinds fall back to the base class order when either text does
 * not parse, while the numeric kinds read such text as 0.
 */
#include "widgets/table/KtTableWidgetItem.h"

#include <QDateTime>
#include <QStringList>

KtTableWidgetItem::KtTableWidgetItem(const QString &text, int type)
    : QTableWidgetItem(text, type)
{
}

KtTableWidgetItem::KtTableWidgetItem(const QIcon &icon, const QString &text, int type)
    : QTableWidgetItem(icon, text, type)
{
}

bool KtTableWidgetItem::parseIpv4(const QString &text, quint32 &value)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    quint32 v = 0;
    for (const QString &p : parts) {
        const int n = p.toInt();
        if (n < 0 || n > 255)
            return false;
        v = (v << 8) | static_cast<quint32>(n);
    }
    value = v;
    return true;
}

bool KtTableWidgetItem::operator<(const QTableWidgetItem &other) const
{
    // Without a shared table and column the sort kind says nothing about the other cell.
    if (!tableWidget() || tableWidget() != other.tableWidget() || column() != other.column())
        return QTableWidgetItem::operator<(other);
    const QString a = data(Qt::DisplayRole).toString();
    const QString b = other.data(Qt::DisplayRole).toString();
    switch (m_nSortType) {
    case SortInteger:
        return a.toLongLong() < b.toLongLong();
    case SortReal:
        return a.toDouble() < b.toDouble();
    case SortIpv4: {
        quint32 va = 0;
        quint32 vb = 0;
        if (parseIpv4(a, va) && parseIpv4(b, vb))
            return va < vb;
        break;
    }
    case SortDateTime:
    case SortDate: {
        const QString format = m_nSortType == SortDateTime ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                                           : QStringLiteral("yyyy-MM-dd");
        // The whole text must match the format, so a date with a time behind it is invalid under
        // SortDate.
        const QDateTime da = QDateTime::fromString(a, format);
        const QDateTime db = QDateTime::fromString(b, format);
        if (da.isValid() && db.isValid())
            return da < db;
        break;
    }
    default:
        break;
    }
    return QTableWidgetItem::operator<(other);
}
