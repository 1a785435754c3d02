#pragma once

#include "app/events/NestedEventLoop.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/attendance/AttendanceTr.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableData.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPair>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>

#include <map>
#include <vector>

// Small building blocks the attendance pages and their dialogs share.

// A widget of type W with that object name.
template<class W>
inline W *attendanceNamedWidget(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// A label with that object name.
inline QLabel *attendanceLabel(QWidget *parent, const char *name)
{
    return attendanceNamedWidget<QLabel>(parent, name);
}

// The logo ("logoLabel", 30 by 30 pixels) and title ("titleLabel") labels of a dialog's title
// row.
inline void makeAttendanceTitleLabels(QWidget *dialog, QLabel *&logo, QLabel *&title)
{
    logo = attendanceLabel(dialog, "logoLabel");
    logo->setFixedSize(30, 30);
    title = attendanceLabel(dialog, "titleLabel");
}

// The heading row of a settings panel, added to `main`: the title ("labelTitle", at most 160
// pixels wide) and a cut line ("line") across the rest of the row.
inline void addAttendanceHeading(QWidget *panel, QBoxLayout *main, QLabel *&title, QFrame *&line)
{
    auto *row = new QHBoxLayout();
    title = attendanceLabel(panel, "labelTitle");
    title->setMaximumWidth(160);
    line = new QFrame(panel);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    row->addWidget(title);
    row->addWidget(line, 1);
    main->addLayout(row);
}

// A sunken line, across (`vertical` false) or upright.
inline QFrame *attendanceSeparator(QWidget *parent, const char *name, bool vertical)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// A button with an icon (none when null); a `minWidth` of 0 or more makes it at least that
// wide and 30 pixels high. With an icon it is a tool button of the light style, on which the
// accent-coloured icons show (on the default accent button they vanish).
inline QPushButton *attendanceIconButton(QWidget *parent, const char *name, const char *icon,
                                         int minWidth = -1)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    if (icon) {
        b->setIcon(QIcon(QLatin1String(icon)));
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    }
    if (minWidth >= 0)
        b->setMinimumSize(minWidth, 30);
    return b;
}

// A button of a dialog's button row (at least 80 by 28 pixels).
inline QPushButton *attendanceDialogButton(QWidget *dialog, const char *name)
{
    auto *b = new QPushButton(dialog);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(80, 28);
    return b;
}

// The close button of a dialog's title row ("pushButtonClose").
inline QPushButton *attendanceCloseButton(QWidget *dialog)
{
    auto *b = new QPushButton(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")),
                              QString(), dialog);
    b->setObjectName(QStringLiteral("pushButtonClose"));
    return b;
}

// The tips button of a dialog's title row ("tipsPushButton"), which reports hovering.
inline QPushButton *attendanceTipsButton(QWidget *dialog)
{
    auto *b = new QPushButton(QIcon(QStringLiteral(":/images/default/sys/drop_about.png")),
                              QString(), dialog);
    b->setObjectName(QStringLiteral("tipsPushButton"));
    b->setAttribute(Qt::WA_Hover);
    return b;
}

// While the pointer moves over the tips button, the day scheduling tips show beside it.
inline void showAttendanceSchedulingTips(QWidget *dialog, QPushButton *tips, QObject *watched,
                                         QEvent *event)
{
    if (watched != tips || event->type() != QEvent::HoverMove)
        return;
    const QPoint at(tips->x() + 70, tips->y() + tips->height() - 10);
    QToolTip::showText(dialog->mapToGlobal(at),
                       QStringLiteral("<p style=\"font-size:12px\"> %1</p>")
                               .arg(attendanceTr("TK_DailySchedulingTips")),
                       tips);
}

// Asks a question in the message dialog and waits for the answer: 1 when confirmed.
inline int askAttendanceQuestion(KtMessageDialog *dialog, const QString &title, const QString &text)
{
    dialog->disconnect();
    QEventLoop loop;
    QObject::connect(dialog, &KtMessageDialog::signalConfirmed, &loop, &QEventLoop::exit);
    QObject::connect(dialog, &KtMessageDialog::signalCanceled, &loop, &QEventLoop::exit);
    dialog->showMessage(title, text, KtMessageDialog::Question);
    return loop.exec(QEventLoop::DialogExec);
}

// Logo, title, a stretch and the close button in `row`, added to `main`.
inline void addAttendanceTitleRow(QBoxLayout *main, QHBoxLayout *row, QLabel *logo, QLabel *title,
                                  QPushButton *close)
{
    row->addWidget(logo);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(close);
    main->addLayout(row);
}

// The check of a typed name: present, no special characters, at most `maxLength` long.
inline bool checkAttendanceName(const QString &name, QString &error, int maxLength)
{
    if (name.isEmpty()) {
        error = attendanceTr("TK_NameEmpty");
        return false;
    }
    if (checkSpecialChar(name, error))
        return false;
    return checkStringLength(name, error, 0, maxLength);
}

// The attendance groups the manager holds, by id, as items carrying their id in `role`.
inline void fillAttendanceGroupList(QListWidget *list, int role)
{
    list->clear();
    std::map<int, ParlexAttendanceGroup> byId;
    for (const ParlexAttendanceGroup &g :
         ZRPClientAttendanceManager::instance()->getAllAttendanceGroup())
        byId[g.get_id()] = g;
    for (const auto &entry : byId) {
        auto *item = new QListWidgetItem(
                QString::fromStdString(entry.second.get_attendance_group_name()));
        item->setData(role, entry.first);
        list->addItem(item);
    }
}

// No page of `pageSize` rows: what a list shows when its load was refused. A list shows the
// page of the rows it holds (ZrpPageInfo::of its answer), not the manager's last answer, which
// may be a dropped load's or another list's.
inline ZrpPageInfo attendanceNoPage(int pageSize)
{
    return ZrpPageInfo::paged(0, 0, pageSize, 0);
}

inline void showAttendancePageInfo(KtPageToolView *pager, const ZrpPageInfo &info)
{
    pager->setPageInfo(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
}

// A page asked for: before the first, the first page of `firstSize`; less than ten rows a
// page, `firstSize` rows.
inline QPair<int, int> clampAttendancePage(int page, int size, int firstSize)
{
    if (page < 1)
        return {1, firstSize};
    return {page, size < 10 ? firstSize : size};
}

// The full name of a face library, as the member tables show it.
inline QString attendanceLibraryName(int libraryId)
{
    return ZRPClientAIManager::instance()->getPersonGroupFullName(libraryId);
}

// The body of a popup that copies to attendance groups: a cut line ("line" when `namedLine`),
// the scrolled list of groups and the confirm button ("surePushButton") at the right.
struct AttendanceCopyBody
{
    QWidget *contents = nullptr;
    QPushButton *sure = nullptr;
};
// A scroll area whose contents lie on its parent's background, whatever the theme (the
// viewport and the contents otherwise fill with the light default palette).
inline void makeAttendanceScrollPlain(QScrollArea *scroll)
{
    if (scroll->objectName().isEmpty())
        scroll->setObjectName(QStringLiteral("scrollArea"));
    if (QWidget *contents = scroll->widget())
        if (contents->objectName().isEmpty())
            contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea#%1, QWidget#qt_scrollarea_viewport,"
                                         " QWidget#%2 { background: transparent; }")
                                  .arg(scroll->objectName(),
                                       scroll->widget()
                                               ? scroll->widget()->objectName()
                                               : QStringLiteral("scrollAreaWidgetContents")));
}

inline AttendanceCopyBody buildAttendanceCopyBody(QWidget *dialog, QVBoxLayout *main,
                                                  bool namedLine)
{
    AttendanceCopyBody body;
    auto *line = new QFrame(dialog);
    if (namedLine)
        line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(2);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    main->addWidget(line);
    auto *scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    body.contents = new QWidget();
    body.contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scroll->setWidget(body.contents);
    makeAttendanceScrollPlain(scroll);
    main->addWidget(scroll, 1);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    body.sure = new QPushButton(dialog);
    body.sure->setObjectName(QStringLiteral("surePushButton"));
    body.sure->setMinimumSize(80, 30);
    buttons->addWidget(body.sure);
    main->addLayout(buttons);
    return body;
}

// The group check boxes of such a popup, by group id.
inline void clearAttendanceGroupBoxes(QMap<int, QCheckBox *> &boxes)
{
    for (QCheckBox *box : qAsConst(boxes))
        delete box;
    boxes.clear();
}

// A check box for a group, above the stretch that ends `layout`.
inline QCheckBox *addAttendanceGroupBox(QMap<int, QCheckBox *> &boxes, QVBoxLayout *layout,
                                        QWidget *contents, const ParlexAttendanceGroup &group)
{
    auto *box = new QCheckBox(QString::fromStdString(group.get_attendance_group_name()), contents);
    boxes.insert(group.get_id(), box);
    layout->insertWidget(layout->count() - 1, box);
    return box;
}

inline void checkAttendanceGroupBoxes(const QMap<int, QCheckBox *> &boxes, bool checked)
{
    for (QCheckBox *box : boxes)
        box->setChecked(checked);
}

// True when there are boxes and every one is ticked.
inline bool allAttendanceGroupBoxesChecked(const QMap<int, QCheckBox *> &boxes)
{
    for (QCheckBox *box : boxes)
        if (!box->isChecked())
            return false;
    return !boxes.isEmpty();
}

// Record lists (a record under `role` in each item, one row high), whose editor shows the
// record of the list's current item.

// Empties the list without reporting the change of its current item.
inline void clearAttendanceRecordList(QListWidget *list)
{
    list->blockSignals(true);
    list->clear();
    list->blockSignals(false);
}

template<class Record>
inline QListWidgetItem *addAttendanceRecordItem(QListWidget *list, const QString &text,
                                                const Record &record, int role)
{
    auto *item = new QListWidgetItem(text);
    item->setData(role, QVariant::fromValue(record));
    item->setSizeHint(QSize(list->width(), 30));
    list->addItem(item);
    return item;
}

// Deletes the item the editor shows; the neighbour the list makes current is shown, through
// the list's current-item signal or else through `show`.
template<class Show>
inline void removeAttendanceShownItem(QListWidget *list, QListWidgetItem *&shown, Show show)
{
    QListWidgetItem *item = shown;
    shown = nullptr;
    delete list->takeItem(list->row(item));
    if (!shown && list->currentItem())
        show(list->currentItem());
}

// After a delete whose request ran the event loop: the deleted record's item (null: it went
// meanwhile) is deleted, and the editor moves on as removeAttendanceShownItem does only when it
// still shows that item.
template<class Show>
inline void removeAttendanceDeletedItem(QListWidget *list, QListWidgetItem *&shown,
                                        QListWidgetItem *deleted, Show show)
{
    if (deleted && shown == deleted)
        removeAttendanceShownItem(list, shown, show);
    else if (deleted)
        delete list->takeItem(list->row(deleted));
}

// The rows of one page of `entries`, numbered from `first`, the event loop kept running every
// fifth row. False when a later load took over meanwhile (`current` no longer `load`): the
// rows it shows stand.
template<class Entry, class MakeRow>
inline bool buildAttendancePageRows(const std::vector<Entry> &entries, int first,
                                    const int &current, int load, MakeRow makeRow,
                                    QList<KtTableDataList> &rows)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i % 5 == 0) {
            NestedEventLoop::processEvents();
            if (load != current)
                return false;
        }
        rows << makeRow(entries[i], first + int(i));
    }
    return true;
}

// The group column of the member pages: a panel ("widget", 265 pixels wide) with a heading row
// (the "groupName" label, 36 pixels high, and a button when `buttonName` is given) above the
// group list ("listWidget").
struct AttendanceGroupColumn
{
    QWidget *panel = nullptr;
    QVBoxLayout *layout = nullptr;
    QHBoxLayout *header = nullptr;
    QLabel *title = nullptr;
    QPushButton *button = nullptr;
    QListWidget *list = nullptr;
};

inline AttendanceGroupColumn buildAttendanceGroupColumn(QWidget *page,
                                                        const char *buttonName = nullptr,
                                                        const char *buttonIcon = nullptr)
{
    AttendanceGroupColumn c;
    c.panel = attendanceNamedWidget<QWidget>(page, "widget");
    c.panel->setFixedWidth(265);
    c.layout = new QVBoxLayout(c.panel);
    c.layout->setContentsMargins(0, 0, 0, 0);
    c.header = new QHBoxLayout();
    c.title = attendanceLabel(c.panel, "groupName");
    c.title->setFixedHeight(36);
    c.header->addWidget(c.title);
    c.header->addStretch(1);
    if (buttonName) {
        c.button = attendanceIconButton(c.panel, buttonName, buttonIcon);
        c.header->addWidget(c.button);
    }
    c.layout->addLayout(c.header);
    c.list = attendanceNamedWidget<QListWidget>(c.panel, "listWidget");
    c.layout->addWidget(c.list, 1);
    return c;
}
