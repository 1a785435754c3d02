#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// The texts of map points and the map-name rules shared by both map pages.

/// "x,y" of a point in whole numbers (the form channels store their sector handles in).
QString pointToString(const QPoint &point);
/// The reverse of pointToString; (0,0) parts when missing.
QPoint stringToPoint(const QString &text);
/// "lon,lat" with six decimals, the form a channel's position is stored in.
QString positionToString(const QPointF &position);
/// The reverse; (0,0) when the text holds no pair.
QPointF stringToPosition(const QString &text);
/// Whether a map name may be used; otherwise the reason as a warning toast over `page`
/// (empty, a space, a special character, longer than 20 characters). `reason` gets it too.
bool checkMapName(const QString &name, QWidget *page, QString *reason = nullptr);
