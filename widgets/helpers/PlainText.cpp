#include "widgets/helpers/PlainText.h"

#include <QTextDocument>

QString PlainText::toolTip(const QString &text)
{
    // Qt reads a tip as markup only when it looks like markup: such a text gets markup of our
    // own around it, escaped, so that it shows as the text itself; any other stays as it is.
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
