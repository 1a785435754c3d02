/*
 * Turns a recording state into a translated label, plain or as HTML with a dot image; any state
 * but 1 reads as not recording.
 */
#include "widgets/helpers/RecordStateText.h"

#include "app/i18n/AppLanguageTr.h"

QString recordStateText(int state, bool html)
{
    const bool recording = state == 1;
    const QString text = AppLanguageTr::text(recording ? QStringLiteral("TK_Recording")
                                                       : QStringLiteral("TK_NotRecording"));
    if (!html)
        return text;
    const QString dot = recording ? QStringLiteral(":/images/default/devmanage/dot_normal.png")
                                  : QStringLiteral(":/images/default/devmanage/dot_alarm.png");
    // Escaped, so that a translation containing markup characters still shows literally.
    return QStringLiteral("<img src=\"%1\"/>&nbsp;<span style=\"color:#cccccc\">%2</span>")
            .arg(dot, text.toHtmlEscaped());
}
