/*
 * Shows one calendar day as a number above a scrolling stack of schedule lines. Records come in
 * through addScheduleLine, where drawsOn decides from the weekday, cycle and holidays whether the
 * day gets a line, and applyFilter later shows or hides lines by kind and date range. The map
 * holds each line widget's record and the list holds the widgets in layout order, so the two must
 * change together. The month and then the date have to be set before lines are added, because a
 * line is tested against the date held at that moment.
 */
#include "pages/attendance/schedule/ScheduleItemWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceUi.h"
#include "pages/attendance/rules/AttendanceShowColor.h"
#include "pages/attendance/schedule/TimeLineCellWidget.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kTimeFormatScheduleItemWidget = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Seconds are dropped, so a shift from 08:30:00 to 17:30:00 reads "08:30~17:30".
QString lineText(const ScheduleLineInfo &r)
{
    return r.clockIn.toString(QStringLiteral("hh:mm")) + QLatin1Char('~') +
            r.clockOut.toString(QStringLiteral("hh:mm"));
}

} // namespace

ScheduleItemWidget::ScheduleItemWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ScheduleItemWidget"));
    resize(143, 73);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(3, 2, 3, 3);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(2);
    layout->addWidget(line);
    auto *dayRow = new QHBoxLayout();
    dayRow->setContentsMargins(0, 0, 1, 0);
    dayRow->addStretch(1);
    dayLabel = new QLabel(this);
    dayLabel->setObjectName(QStringLiteral("dayLabel"));
    dayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dayRow->addWidget(dayLabel);
    layout->addLayout(dayRow);
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setMinimumHeight(50);
    scrollArea->setMaximumHeight(60);
    // Created without a parent because setWidget below hands ownership to the scroll area. Its
    // layout is installed before that call, as QScrollArea requires.
    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->resize(137, 50);
    auto *outer = new QVBoxLayout(contents);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    m_pLinesLayout = new QVBoxLayout();
    m_pLinesLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_pLinesLayout->setContentsMargins(2, 0, 0, 0);
    m_pLinesLayout->setSpacing(5);
    outer->addLayout(m_pLinesLayout);
    // Takes up the spare height, so that a few lines stay at the top of the cell.
    outer->addStretch(1);
    scrollArea->setWidget(contents);
    makeAttendanceScrollPlain(scrollArea);
    layout->addWidget(scrollArea);
    // Runs last because it styles the frame created above. A virtual call made in a constructor
    // reaches this class's own version, not an override further down.
    initForm();
}

void ScheduleItemWidget::initForm()
{
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
}

void ScheduleItemWidget::retranslateTexts() { }

QString ScheduleItemWidget::dayText() const
{
    return dayLabel->text();
}

// The colour is worked out only here, against the month held at the time, so a later setMonthDate
// does not recolour the cell. Today is blue only inside the shown month; as a spill-over day of a
// neighbouring month it is grey like the others. Existing lines are kept and only filtered again.
void ScheduleItemWidget::setDate(const QDate &date)
{
    m_objDate = date;
    dayLabel->setText(QString::number(date.day()));
    const bool shownMonth =
            date.year() == m_objMonthDate.year() && date.month() == m_objMonthDate.month();
    if (shownMonth && date == QDate::currentDate())
        m_strDayColor = QStringLiteral("#1976d2");
    else if (shownMonth)
        m_strDayColor = QStringLiteral("#eeeeee");
    else
        m_strDayColor = QStringLiteral("#686868");
    dayLabel->setStyleSheet(QStringLiteral("color:%1;").arg(m_strDayColor));
    applyFilter();
}

void ScheduleItemWidget::setScheduleFilter(int mode)
{
    m_nFilter = mode;
    applyFilter();
}

void ScheduleItemWidget::applyFilter()
{
    for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it) {
        const ScheduleLineInfo &r = it.value();
        // Mode 1 lets every kind through; another mode shows only records whose type equals it.
        // Both end dates count as inside the range.
        const bool hidden = (m_nFilter != 1 && r.type != m_nFilter) || m_objDate < r.startDate ||
                m_objDate > r.endDate;
        it.key()->setVisible(!hidden);
    }
}

// The record's own start and end dates do not limit the result; applyFilter compares those.
bool ScheduleItemWidget::drawsOn(const ScheduleLineInfo &r, const QDate &date,
                                 const std::vector<ParlexAttendanceHoliday> &holidays)
{
    if (!r.holidayValid) {
        for (const ParlexAttendanceHoliday &h : holidays) {
            const QDate from = QDateTime::fromString(QString::fromStdString(h.get_start_time()),
                                                     kTimeFormatScheduleItemWidget)
                                       .date();
            const QDate to = QDateTime::fromString(QString::fromStdString(h.get_end_time()),
                                                   kTimeFormatScheduleItemWidget)
                                     .date();
            // Times of day are dropped, so the first and last holiday dates are blocked whole. A
            // holiday whose dates cannot be parsed blocks nothing.
            if (from.isValid() && to.isValid() && from <= date && date <= to)
                return false;
        }
    }
    if (r.type != ScheduleLineInfo::ShiftLine)
        return true;
    // Qt counts weekdays from 1 for Monday to 7 for Sunday.
    if (r.cycleUnit == 1)
        return date.dayOfWeek() == r.cycleDay;
    if (r.cycleUnit == 2) {
        // A cycle without days has no day to draw on.
        if (r.cycleValue < 1)
            return false;
        // With a cycle of 3, the start date gives 0 and matches cycle day 3 (or 0), and the next
        // day gives 1. The day before the start gives -1, which C++ keeps negative, so 3 is added
        // to get 2.
        qint64 d = r.startDate.daysTo(date) % r.cycleValue;
        if (d < 0)
            d += r.cycleValue;
        return d == r.cycleDay || (d == 0 && r.cycleDay == r.cycleValue);
    }
    return false;
}

void ScheduleItemWidget::addScheduleLine(const ScheduleLineInfo &r)
{
    if (!drawsOn(r, m_objDate, ZRPClientAttendanceManager::instance()->getAllAttendanceHolidays()))
        return;
    // Only the first line with the same type, id and cycle day is compared. If it matches, it is
    // updated in place and keeps its position; otherwise a new line goes at the end.
    for (TimeLineCellWidget *w : qAsConst(m_order)) {
        const ScheduleLineInfo &kept = m_lines.value(w);
        if (kept.type != r.type || kept.id != r.id || kept.cycleDay != r.cycleDay)
            continue;
        if (kept.matches(r)) {
            w->setText(lineText(r));
            w->setColor(getAttendanceShowColor(unsigned(r.showColor)));
            m_lines.insert(w, r);
            return;
        }
        break;
    }
    auto *w = new TimeLineCellWidget(scrollArea->widget());
    w->setText(lineText(r));
    w->setColor(getAttendanceShowColor(unsigned(r.showColor)));
    m_pLinesLayout->addWidget(w, 1);
    m_lines.insert(w, r);
    m_order.append(w);
}

// Removes the first matching line only, and does nothing if there is none.
void ScheduleItemWidget::removeScheduleLine(const ScheduleLineInfo &r)
{
    for (TimeLineCellWidget *w : qAsConst(m_order)) {
        if (!m_lines.value(w).matches(r))
            continue;
        m_pLinesLayout->removeWidget(w);
        m_lines.remove(w);
        m_order.removeOne(w);
        delete w;
        // Leaving at once is necessary: removeOne has changed the list this loop is iterating
        // over.
        return;
    }
}

void ScheduleItemWidget::clearScheduleLines()
{
    for (TimeLineCellWidget *w : qAsConst(m_order)) {
        m_pLinesLayout->removeWidget(w);
        delete w;
    }
    m_order.clear();
    m_lines.clear();
}

// Taken from the list because the map is sorted by pointer value, which says nothing about layout
// order.
QList<TimeLineCellWidget *> ScheduleItemWidget::lines() const
{
    return m_order;
}
