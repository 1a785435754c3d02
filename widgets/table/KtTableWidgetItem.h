#pragma once

#include <QTableWidgetItem>

// Table item that orders its column by the column's sort kind: whole numbers, real
// numbers, IPv4 addresses, date-times and dates by value, anything else as text.
class KtTableWidgetItem : public QTableWidgetItem
{
public:
    enum SortType {
        SortText = 0,
        SortInteger = 1,
        SortReal = 2,
        SortIpv4 = 3,
        SortDateTime = 5,
        SortDate = 6
    };

    explicit KtTableWidgetItem(const QString &text, int type = Type);
    KtTableWidgetItem(const QIcon &icon, const QString &text, int type = Type);

    bool operator<(const QTableWidgetItem &other) const override;

    // Reads "a.b.c.d" with every part 0..255 (a part that is not a number reads 0).
    static bool parseIpv4(const QString &text, quint32 &value);

    int m_nSortType = SortText;
};
