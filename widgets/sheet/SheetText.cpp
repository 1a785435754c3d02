/*
 * Fills the numbered places of a translated text, and joins an import's message with the warning
 * of its read.
 */
#include "widgets/sheet/SheetText.h"

#include "app/i18n/AppLanguageTr.h"

namespace SheetText {

QString translated(const char *key, const QStringList &args)
{
    QString text = AppLanguageTr::text(QLatin1String(key));
    for (int i = 0; i < args.size(); ++i) {
        // Places count from 1 and the list from 0, so args.at(0) goes wherever %1 stands.
        const QString place = QLatin1Char('%') + QString::number(i + 1);
        if (text.contains(place))
            text.replace(place, args.at(i));
        else
            text += QLatin1Char(' ') + args.at(i);
    }
    return text;
}

QString withReadWarning(const QString &message, const QString &warning)
{
    if (warning.isEmpty())
        return message;
    return message.isEmpty() ? warning : QStringLiteral("%1; %2").arg(message, warning);
}

} // namespace SheetText
