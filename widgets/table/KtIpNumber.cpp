#include "widgets/table/KtIpNumber.h"

#include <QStringList>

qint64 ipToNumber(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return -1;
    qint64 value = 0;
    for (const QString &part : parts) {
        bool ok = false;
        const int octet = part.toInt(&ok);
        // toInt alone would accept signs and surrounding spaces; the length limit also rejects
        // 0001.
        if (!ok || part.isEmpty() || part.size() > 3 || octet < 0 || octet > 255 ||
            part.startsWith(QLatin1Char('+')) || part.startsWith(QLatin1Char('-')))
            return -1;
        value = value * 256 + octet;
    }
    return value;
}
