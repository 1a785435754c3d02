#include "serverlink/face/DetailImageRect.h"

#include <QStringList>

bool DetailImageRect::parse(const QString &text, QRect &out)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 4)
        return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts.at(i).trimmed().toInt(&ok, 10);
        if (!ok)
            return false;
    }
    out = QRect(v[0], v[1], v[2], v[3]);
    return true;
}
