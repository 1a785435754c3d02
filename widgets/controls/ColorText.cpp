/*
 * Builds a small HTML document, filling in colour and text with one arg call so that a "%1" within
 * the text stays literal.
 */
#include "widgets/controls/ColorText.h"

QString getColorText(const QColor &color, const QString &text)
{
    return QStringLiteral("<html><head><style>font{color:%1;}</style></head><body><font>%2</font>"
                          "</body></html>")
            .arg(color.name(), text);
}
