/*
 * Builds the resource path: showS.png when shown, show.png when hidden.
 */
#include "widgets/controls/ViewPasswordIcon.h"

QString viewPasswordIconPath(bool shown)
{
    return QStringLiteral(":/images/default/login/%1")
            .arg(shown ? QStringLiteral("showS.png") : QStringLiteral("show.png"));
}
