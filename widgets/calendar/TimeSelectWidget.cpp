/*
 * Fills three lists with two-digit numbers and turns a click in any of them into the signal for
 * that part of the time. The owner sets title and rows with setDateTime and collects the parts
 * from hourChanged, minuteChanged and secondChanged; no combined time is kept here. All three
 * lists share one slot, which tells them apart by the sender.
 */
#include "widgets/calendar/TimeSelectWidget.h"

#include "app/i18n/AppLanguageTr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpacerItem>
#include <QVBoxLayout>

TimeSelectWidget::TimeSelectWidget(QWidget *parent)
    : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TimeSelectWidget"));
    resize(400, 347);
    setStyleSheet(QString());
    setWindowTitle(QStringLiteral("Form"));

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    auto *titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pLabel = new QLabel(QStringLiteral("TextLabel"), this);
    m_pLabel->setObjectName(QStringLiteral("label"));
    m_pLabel->setFixedHeight(40);
    titleRow->addWidget(m_pLabel);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(titleRow);
    auto *lists = new QHBoxLayout();
    lists->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto makeList = [this, lists](const char *name, int count) {
        auto *list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(name));
        // Items run from "00" upward, so the row number equals the value. setDateTime depends on
        // that when it selects rows by number.
        for (int i = 0; i < count; ++i)
            list->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        lists->addWidget(list);
        return list;
    };
    m_pListHour = makeList("listWidgetHour", 24);
    m_pListMinute = makeList("listWidgetMinute", 60);
    m_pListSecond = makeList("listWidgetSecond", 60);
    outer->addLayout(lists, 1);

    for (QListWidget *list : {m_pListHour, m_pListMinute, m_pListSecond}) {
        // itemClicked comes only from the mouse, so selecting rows in code, here or in
        // setDateTime, emits none of the three signals.
        connect(list, &QListWidget::itemClicked, this, &TimeSelectWidget::slot_itemClicked);
        list->setCurrentRow(0);
    }
}

// Shows the date as the title, each number followed by its translated unit, and moves the lists to
// the time: 14:05:09 selects rows 14, 5 and 9. An invalid time yields -1 for each part, which
// leaves the lists without a current row.
void TimeSelectWidget::setDateTime(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    m_pLabel->setText(
            QString::number(date.year()) + AppLanguageTr::text(QStringLiteral("TK_Year")) +
            QString::number(date.month()) + AppLanguageTr::text(QStringLiteral("TK_Month")) +
            QString::number(date.day()) + AppLanguageTr::text(QStringLiteral("TK_Day")));
    const QTime time = dateTime.time();
    m_pListHour->setCurrentRow(time.hour());
    m_pListMinute->setCurrentRow(time.minute());
    m_pListSecond->setCurrentRow(time.second());
}

void TimeSelectWidget::slot_itemClicked(QListWidgetItem *item)
{
    Q_UNUSED(item)
    auto *list = qobject_cast<QListWidget *>(sender());
    if (!list || !list->currentItem())
        return;
    // The text goes out as shown, with its leading zero: row 5 of the hours is reported as "05".
    const QString text = list->currentItem()->text();
    if (list == m_pListHour)
        emit hourChanged(text);
    else if (list == m_pListMinute)
        emit minuteChanged(text);
    else
        emit secondChanged(text);
}

#include "moc_TimeSelectWidget.cpp"
