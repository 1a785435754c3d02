/*
 * Keeps a period as text in a line edit and parses that text back to position and fill its
 * calendar. The text is the only store of the period here, so the writing and reading formats must
 * stay compatible.
 */
#include "widgets/calendar/PeriodCalendar.h"

#include "widgets/calendar/CalendarWidget.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QStringList>

CalendarWidget *PeriodCalendar::attach(QLineEdit *edit, QWidget *owner, QAction **action)
{
    edit->setReadOnly(true);
    // The edit owns the action. Nothing is connected here; the owner has to connect it to open the
    // calendar.
    QAction *open = edit->addAction(QIcon(QStringLiteral(":/images/default/charts/calendar.svg")),
                                    QLineEdit::TrailingPosition);
    if (action)
        *action = open;
    auto *calendar = new CalendarWidget(owner);
    calendar->hide();
    return calendar;
}

void PeriodCalendar::setPeriod(QLineEdit *edit, const QDateTime &begin, const QDateTime &end)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    edit->setText(begin.toString(format) + QLatin1Char('~') + end.toString(format));
}

void PeriodCalendar::showUnder(CalendarWidget *calendar, QLineEdit *edit)
{
    // The date format contains no '~', so a written period splits into exactly two parts, while an
    // empty edit gives one and is left alone.
    const QStringList parts = edit->text().split(QLatin1Char('~'));
    if (parts.size() != 2)
        return;
    // The calendar is a window: it is placed in screen coordinates.
    calendar->move(edit->mapToGlobal(QPoint(0, edit->height() + 15)));
    calendar->setDateTime(
            QDateTime::fromString(parts.at(0), QStringLiteral("yyyy-MM-dd hh:mm:ss")),
            QDateTime::fromString(parts.at(1), QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}
