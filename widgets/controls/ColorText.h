#pragma once

#include <QColor>
#include <QString>

// Rich text showing `text` in `color` (the colour's name: '#' and six lower-case hex digits).
QString getColorText(const QColor &color, const QString &text);
