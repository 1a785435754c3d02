#include "pages/devices/RecordStateText.h"

#include "pages/devices/DevicesTr.h"

QString recordStateText(int state, bool html)
{
    const bool recording = state == 1;
    const QString text = devicesTr(recording ? "TK_Recording" : "TK_NotRecording");
    if (!html)
        return text;
    const QString dot = recording ? QStringLiteral(":/images/default/devmanage/dot_normal.png")
                                  : QStringLiteral(":/images/default/devmanage/dot_alarm.png");
    return QStringLiteral("<img src=\"%1\"/>&nbsp;<span style=\"color:#cccccc\">%2</span>")
            .arg(dot, text.toHtmlEscaped());
}
