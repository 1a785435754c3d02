#pragma once

#include "widgets/schedule/ScheduleTimeWidget.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

// Small building blocks the device configuration pages share.

// A new child of `parent` with that object name.
template<typename T>
inline T *devConfigNamed(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A hidden label for a quiet note of a page (a device that lacks a page, a removed device):
// plain text, wrapped.
inline QLabel *devConfigNoteLabel(QWidget *parent, const char *name)
{
    auto *note = devConfigNamed<QLabel>(parent, name);
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    note->hide();
    return note;
}

// A sunken horizontal line one pixel high.
inline QFrame *devConfigSeparator(QWidget *parent, const char *name)
{
    auto *line = devConfigNamed<QFrame>(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    return line;
}

// The separator drawn in the page's dark line colour.
inline QFrame *devConfigDarkSeparator(QWidget *parent, const char *name)
{
    QFrame *line = devConfigSeparator(parent, name);
    line->setStyleSheet(
            QStringLiteral("background-color: rgb(39, 42, 51);\ncolor: rgb(39, 42, 51);"));
    return line;
}

// The whole number an edit holds, 0 when it holds none.
inline int devConfigEditNumber(const QLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    return ok ? value : 0;
}

// Opens a new schedule dialog on `schedule` in place of the one before; what it saves goes to
// the owner's slot_SaveTime(ScheduleTimeParam).
inline void devConfigOpenSchedule(BaseWidget *owner, QPointer<ScheduleTimeWidget> &dialog,
                                  const ScheduleTimeParam &schedule)
{
    if (dialog) {
        dialog->disconnect();
        delete dialog;
    }
    dialog = new ScheduleTimeWidget(owner);
    QObject::connect(dialog, SIGNAL(signal_SaveTime(ScheduleTimeParam)), owner,
                     SLOT(slot_SaveTime(ScheduleTimeParam)));
    dialog->setScheduleTime(schedule);
    dialog->show();
}
