/*
 * Converts map points and positions to the comma-joined texts they are stored as, and back, and
 * checks a map name before it is used. The parsers never fail: what they can't read becomes 0.
 */
#include "gis/maptools/MapPointText.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/ui/InputValidator.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QPointF>
#include <QStringList>

QString pointToString(const QPoint &point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

QPoint stringToPoint(const QString &text)
{
    // Blanks around a number are trimmed and parts after the second are ignored: " 12, 7,9" gives
    // (12,7), "12" gives (12,0).
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return QPoint(parts.value(0).trimmed().toInt(), 0);
    return QPoint(parts.at(0).trimmed().toInt(), parts.at(1).trimmed().toInt());
}

QString positionToString(const QPointF &position)
{
    return QStringLiteral("%1,%2").arg(position.x(), 0, 'f', 6).arg(position.y(), 0, 'f', 6);
}

QPointF stringToPosition(const QString &text)
{
    // Unlike stringToPoint, a lone number is dropped: "114.3" gives (0,0), not (114.3,0).
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return QPointF(0, 0);
    return QPointF(parts.at(0).trimmed().toDouble(), parts.at(1).trimmed().toDouble());
}

bool checkMapName(const QString &name, QWidget *page, QString *reason)
{
    // The first rule broken decides the text. The two helpers answer in opposite senses:
    // checkSpecialChar returns true when it objects, checkStringLength returns false.
    QString error;
    if (name.isEmpty())
        error = AppLanguageTr::text(QStringLiteral("TK_MapNameEmpty"));
    else if (name.contains(QLatin1Char(' ')))
        error = AppLanguageTr::text(QStringLiteral("TK_IllegalCharacters"));
    else if (checkSpecialChar(name, error))
        ; // error holds the text
    else if (!checkStringLength(name, error, 0, 20))
        ; // error holds the text
    else
        error.clear();
    // Written on success as well, so a caller's old reason is emptied.
    if (reason)
        *reason = error;
    if (error.isEmpty())
        return true;
    if (page)
        KtMessageBoxFlowDownWidget::showMessage(error, page,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
    return false;
}
