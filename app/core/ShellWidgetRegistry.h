#pragma once

#include "platform/parlex/generated/ParlexFace.h"

#include <QVariant>
#include <QWidget>

#include <functional>

// Registration points of the windows that pages build for the
// shell: the password change, lock screen, about box, local settings, system load pop-up,
// alarm ticker, alarm processing dialog and download window. The shell creates each with
// its parent when it needs it; a kind nobody registered is simply missing (its menu entry
// or button is hidden).
//
// The shell talks to them through their signals and slots by signature:
//   ModifyPwd        signalModifySuccess()
//   SystemWidget     signalSaved()
//   KtSystem         slotGetSys()
//   AlarmTicker      startLamp(), stopLamp(), slotRealMessageReceived(QString,int), lampClicked()
//   DownloadWindow   slot_download(QString,QString,QString,int)
// and the alarm processing dialog through the queue function registered with it.
class ShellWidgetRegistry
{
public:
    enum Kind {
        ModifyPwd,
        LockScreen,
        About,
        SystemWidget,
        KtSystem,
        AlarmTicker,
        AlarmProcessDialog,
        DownloadWindow,
        KindCount
    };
    using Factory = std::function<QWidget *(QWidget *parent)>;
    // OverTemperatureProcessDialog::appendAlarm (type flag, alarm record in a QVariant).
    using AlarmQueueFn = std::function<void(QWidget *dialog, int typeFlag, const QVariant &alarm)>;

    static void setFactory(Kind kind, Factory factory);
    static bool has(Kind kind);
    // Null when nothing is registered for the kind.
    static QWidget *create(Kind kind, QWidget *parent);

    static void setAlarmQueue(AlarmQueueFn fn);
    static void appendAlarm(QWidget *dialog, int typeFlag, const QVariant &alarm);

    // Opens a processing dialog made by create(AlarmProcessDialog) for one snapshot record
    // (an over-temperature snapshot): its check box hidden, automatic opening off.
    using SnapTargetOpenerFn =
            std::function<void(QWidget *dialog, const ParlexSnapTargetSource &record)>;
    static void setSnapTargetOpener(SnapTargetOpenerFn fn);
    // False when nothing is registered (nothing was opened).
    static bool openSnapTarget(QWidget *dialog, const ParlexSnapTargetSource &record);

    // Forget every registration (tests).
    static void reset();
};
