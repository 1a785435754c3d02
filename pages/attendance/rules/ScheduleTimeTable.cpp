/*
 * Draws a shift's cycle as rows of 24-hour bars and lets the user pick a rule on them. Ten label
 * and frame pairs are made once; setCycle shows as many as the cycle needs, and its row count also
 * decides which day precedes the first. The frames know nothing of the rules: eventFilter catches
 * their paint, press and hover events and sends them to paintRow, pressRow and showRuleTip. All
 * three work from rowRules, which joins a day's own list with what runs over from the day before.
 */
#include "pages/attendance/rules/ScheduleTimeTable.h"

#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/rules/AttendanceShowColor.h"

#include <algorithm>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const char *const kDayKeys[] = {"TK_WeekOne",  "TK_WeekTwo", "TK_WeekThree", "TK_WeekFour",
                                "TK_WeekFive", "TK_WeekSix", "TK_WeekSeven"};

struct Segment
{
    int x0 = 0;
    int x1 = 0;
    int end = 0; ///< end minute as drawn
};

// Minutes become pixels at width / 1440, cut down to whole pixels. A rule past midnight is cut at
// 1440: 22:00 to 06:00 (1320 to 360) on a 720 pixel bar gives x0 = 660 and x1 = 720, and the rest
// is drawn by the next day's row.
Segment segmentOf(const DayScheduleTimeRule &r, int width)
{
    const float s = float(width) / 1440.0f;
    Segment seg;
    seg.end = r.clockOut;
    seg.x0 = int(float(r.clockIn) * s);
    if (r.clockOut < r.clockIn)
        seg.end = 1440;
    seg.x1 = int(float(seg.end) * s);
    return seg;
}

} // namespace

ScheduleTimeTable::ScheduleTimeTable(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ScheduleTimeTable"));
    resize(736, 344);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    m_pHourWidget = new QWidget(this);
    m_pHourWidget->setObjectName(QStringLiteral("hourWidget"));
    m_pHourWidget->setFixedHeight(24);
    m_pDayWidget = new QWidget(this);
    m_pDayWidget->setObjectName(QStringLiteral("dayWidget"));
    m_pTimeLineWidget = new QWidget(this);
    m_pTimeLineWidget->setObjectName(QStringLiteral("timeLineWidget"));
    grid->addWidget(m_pHourWidget, 0, 1);
    grid->addWidget(m_pDayWidget, 1, 0);
    grid->addWidget(m_pTimeLineWidget, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 12);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 12);
    outer->addLayout(grid);
    initForm();
}

ScheduleTimeTable::~ScheduleTimeTable() = default;

void ScheduleTimeTable::initForm()
{
    m_pHourWidget->setStyleSheet(QStringLiteral("border: none"));
    // The hour scale is painted over the same width as the rows below it (see paintHours).
    m_pHourWidget->installEventFilter(this);
    auto *days = new QVBoxLayout(m_pDayWidget);
    days->setSpacing(18);
    // The label column and the bar column share the spacing, the top margin and the row height of
    // 18; changing one column alone would put the names out of line with their bars.
    days->setContentsMargins(0, 18, 0, 0);
    auto *lines = new QVBoxLayout(m_pTimeLineWidget);
    lines->setSpacing(18);
    lines->setContentsMargins(0, 18, 0, 0);
    for (int i = 0; i < kMaxRows; ++i) {
        auto *label = new QLabel(m_pDayWidget);
        label->setStyleSheet(QStringLiteral("QLabel{font:14px;}"));
        label->setFixedHeight(18);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        days->addWidget(label);
        auto *frame = new QFrame(m_pTimeLineWidget);
        frame->setObjectName(QStringLiteral("timeLine_%1").arg(i + 1));
        frame->setStyleSheet(
                QStringLiteral("QFrame{background-color: rgb(45, 48, 51);border-radius:0px; }"));
        frame->setFixedHeight(18);
        frame->setMouseTracking(true);
        // Hover moves come only to a widget that asks for them.
        frame->setAttribute(Qt::WA_Hover);
        frame->installEventFilter(this);
        lines->addWidget(frame, 0, Qt::Alignment(0x180));
        m_rows.append({label, frame});
    }
    days->addStretch(1);
    lines->addStretch(1);
    retranslateTexts();
}

void ScheduleTimeTable::retranslateTexts()
{
    // Rows are named by setCycle (and here, before the first one, by weekday).
    for (int i = 0; i < m_rows.size(); ++i) {
        // Weekday names end at seven, so rows 8 to 10 stay blank for unit 1; other units number
        // their rows from 1.
        if (m_nUnit == 1)
            m_rows.at(i).first->setText(i < 7 ? attendanceTr(kDayKeys[i]) : QString());
        else
            m_rows.at(i).first->setText(QString::number(i + 1));
    }
}

void ScheduleTimeTable::setCycle(int unit, int count)
{
    for (const auto &row : qAsConst(m_rows)) {
        row.first->hide();
        row.second->hide();
    }
    // A count of 12 gives 10 rows. int() makes a temporary, since qMin takes references and would
    // otherwise need the constant to have an address.
    const int c = qMin(count, int(kMaxRows));
    m_nUnit = unit;
    m_nRowCount = c;
    if (count < 1)
        return;
    for (int i = 0; i < c; ++i) {
        QLabel *label = m_rows.at(i).first;
        label->setText(unit == 1 ? (i < 7 ? attendanceTr(kDayKeys[i]) : QString())
                                 : QString::number(i + 1));
        label->show();
        m_rows.at(i).second->show();
    }
}

void ScheduleTimeTable::setRules(const ScheduleTimeRuleVec &rules)
{
    m_rules = rules;
    repaintRows();
}

void ScheduleTimeTable::clearRules()
{
    for (DayScheduleTimeRuleList &list : m_rules)
        list.clear();
    m_selected = DayScheduleTimeRule();
    m_bSelected = false;
    repaintRows();
}

// Compares day and timeId only, so the piece carried over to the next row, whose clockIn is 0,
// still finds the stored rule it came from. The selection is cleared even when nothing matches.
void ScheduleTimeTable::removeRule(const DayScheduleTimeRule &r)
{
    for (int i = 0; i < m_rules.size(); ++i) {
        DayScheduleTimeRuleList &list = m_rules[i];
        const int at = int(std::find_if(list.begin(), list.end(),
                                        [&r](const DayScheduleTimeRule &x) {
                                            return x.day == r.day && x.timeId == r.timeId;
                                        }) -
                           list.begin());
        if (at >= list.size())
            continue;
        list.removeAt(at);
        if (list.isEmpty())
            m_rules.removeAt(i);
        break;
    }
    m_selected = DayScheduleTimeRule();
    m_bSelected = false;
    repaintRows();
}

// The pointer leads into m_rules and holds only until the lists change. Empty lists, as clearRules
// leaves them, are passed over since they have no first rule to read the day from.
const DayScheduleTimeRuleList *ScheduleTimeTable::listOfDay(int day) const
{
    for (const DayScheduleTimeRuleList &list : m_rules)
        if (!list.isEmpty() && list.first().day == day)
            return &list;
    return nullptr;
}

DayScheduleTimeRuleList ScheduleTimeTable::rowRules(int row) const
{
    DayScheduleTimeRuleList out;
    if (m_rules.isEmpty() || row < 0 || row >= kMaxRows)
        return out;
    const int position = row + 1;
    const DayScheduleTimeRuleList *own = listOfDay(position);
    if (own)
        out = *own;
    const int day = own ? own->first().day : position;
    // The day before day 1 is the last one shown: with seven rows, a day 7 rule from 22:00 to
    // 06:00 puts a piece from 00:00 to 06:00 at the head of row 0. A cycle of one day wraps onto
    // itself.
    const int previous = day == 1 ? m_nRowCount : day - 1;
    if (const DayScheduleTimeRuleList *before = listOfDay(previous)) {
        for (const DayScheduleTimeRule &r : *before) {
            // A clock-out of 0 ends exactly at midnight and leaves nothing to carry.
            if (r.clockIn > r.clockOut && r.clockOut != 0) {
                // Only clockIn changes in the copy; day and timeId still name the rule it came
                // from.
                DayScheduleTimeRule carried = r;
                carried.clockIn = 0;
                out.prepend(carried);
                break;
            }
        }
    }
    return out;
}

// Searches in drawing order and takes the first match; both edges count as inside, so a pixel
// shared by two rules goes to the earlier one. The hit rule is written only for OnRule.
int ScheduleTimeTable::hitTest(int row, int x, DayScheduleTimeRule *hit) const
{
    const DayScheduleTimeRuleList rules = rowRules(row);
    if (rules.isEmpty())
        return NoRules;
    const QFrame *frame = rowFrame(row);
    const int width = frame ? frame->width() : 0;
    const float s = float(width) / 1440.0f;
    for (const DayScheduleTimeRule &r : rules) {
        const int x0 = int(float(r.clockIn) * s);
        const int x1 = int(float(r.clockOut) * s);
        // A rule past midnight has x1 left of x0 and then reaches to the end of the bar: 22:00 to
        // 06:00 at 720 pixels gives 660 and 180, so 660 to 720 hit.
        const bool onIt = x0 < x1 ? (x0 <= x && x <= x1) : (x >= x0 && x <= int(1440.0f * s));
        if (onIt) {
            if (hit)
                *hit = r;
            return OnRule;
        }
    }
    return Missed;
}

QFrame *ScheduleTimeTable::rowFrame(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).second : nullptr;
}

QString ScheduleTimeTable::rowName(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).first->text() : QString();
}

QString ScheduleTimeTable::minuteText(int minutes)
{
    if (minutes == 1440)
        return QStringLiteral("24:00");
    // Brings a minute into 0 to 1439, negative ones too: -30 becomes 1410 and reads 23:30, 1500
    // becomes 60 and reads 01:00.
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2")
            .arg(m / 60, 2, 10, QLatin1Char('0'))
            .arg(m % 60, 2, 10, QLatin1Char('0'));
}

int ScheduleTimeTable::rowOf(QObject *frame) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).second == frame)
            return i;
    return -1;
}

void ScheduleTimeTable::repaintRows()
{
    for (const auto &row : qAsConst(m_rows))
        row.second->update();
}

// Runs only from the filter's paint branch, as a QPainter on a widget is allowed only during that
// widget's paint event.
void ScheduleTimeTable::paintHours()
{
    QPainter painter(m_pHourWidget);
    painter.setPen(m_pHourWidget->palette().color(QPalette::WindowText));
    const QFontMetrics metrics = painter.fontMetrics();
    const int w = m_pHourWidget->width();
    const int h = m_pHourWidget->height();
    for (int hour = 0; hour <= 24; hour += 2) {
        const QString text = QString::number(hour);
        const int tw = metrics.horizontalAdvance(text);
        // Centred on the hour's place in the rows, kept inside at both ends.
        const int x = qBound(0, hourX(hour * 60, w) - tw / 2, qMax(0, w - tw));
        painter.drawText(QRect(x, 0, tw, h), Qt::AlignCenter, text);
    }
}

// Multiplies before dividing to keep the fraction, in 64 bits so that the product does not
// overflow an int: minute 360 at width 720 gives 180.
int ScheduleTimeTable::hourX(int minutes, int width)
{
    return int(qint64(width) * minutes / (24 * 60));
}

bool ScheduleTimeTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pHourWidget) {
        if (event->type() != QEvent::Paint)
            return BaseWidget::eventFilter(watched, event);
        paintHours();
        return true;
    }
    const int row = rowOf(watched);
    if (row < 0)
        return BaseWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        // The frame paints its background first (through its own event handling, which
        // reaches its paintEvent); the segments go on top of it.
        watched->event(event);
        paintRow(row);
        return true;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            return pressRow(row, mouse->globalPos());
        return false;
    }
    case QEvent::HoverMove:
        showRuleTip(row, QCursor::pos());
        return false;
    default:
        return false;
    }
}

void ScheduleTimeTable::paintRow(int row)
{
    QFrame *frame = rowFrame(row);
    const DayScheduleTimeRuleList rules = rowRules(row);
    if (!frame || rules.isEmpty())
        return;
    QPainter painter(frame);
    const int h = frame->height();
    const QFontMetrics metrics = painter.fontMetrics();
    for (const DayScheduleTimeRule &r : rules) {
        const Segment seg = segmentOf(r, frame->width());
        const QRect rect(seg.x0, 0, seg.x1 - seg.x0, h);
        painter.fillRect(rect, getAttendanceShowColor(unsigned(r.showColor)));
        const QString start = minuteText(r.clockIn);
        const QString end = minuteText(seg.end);
        QColor textColor(255, 255, 255, 255);
        // Matched by day and timeId, so a rule past midnight is marked on both rows it covers.
        if (m_bSelected && r.day == m_selected.day && r.timeId == m_selected.timeId) {
            painter.fillRect(rect, QColor(13, 54, 113, 150));
            QPen pen(QColor(255, 255, 255, 100), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // One less in width and height, since a one pixel pen draws the right and bottom edges
            // just outside the rectangle.
            painter.drawRect(QRect(seg.x0, 0, seg.x1 - seg.x0 - 1, h - 1));
            textColor.setAlpha(204);
        }
        painter.setPen(textColor);
        const int ws = metrics.horizontalAdvance(start);
        const int we = metrics.horizontalAdvance(end);
        const int w = seg.x1 - seg.x0;
        // Both times need a margin of 5 pixels at each side: two texts of 34 pixels fit from 78
        // on. Below that the end time is written alone if it is narrower than the segment, else
        // nothing.
        if (w >= ws + we + 10) {
            painter.drawText(QRect(seg.x0 + 5, 0, ws, h - 1), Qt::AlignLeft | Qt::AlignVCenter,
                             start);
            painter.drawText(QRect(seg.x1 - we - 5, 0, we, h - 1),
                             Qt::AlignRight | Qt::AlignVCenter, end);
        } else if (we < w) {
            painter.drawText(QRect(seg.x1 - we - 5, 0, we, h - 1),
                             Qt::AlignRight | Qt::AlignVCenter, end);
        }
    }
}

// A hit is consumed and becomes the selection. A miss on a row with rules clears it, while a press
// on a row without rules leaves it as it was; both let the event go on to the frame.
bool ScheduleTimeTable::pressRow(int row, const QPoint &globalPos)
{
    QFrame *frame = rowFrame(row);
    DayScheduleTimeRule hit;
    switch (hitTest(row, frame ? frame->mapFromGlobal(globalPos).x() : -1, &hit)) {
    case OnRule:
        m_selected = hit;
        m_bSelected = true;
        repaintRows();
        return true;
    case Missed:
        m_selected = DayScheduleTimeRule();
        m_bSelected = false;
        repaintRows();
        return false;
    default:
        return false;
    }
}

void ScheduleTimeTable::showRuleTip(int row, const QPoint &globalPos)
{
    QFrame *frame = rowFrame(row);
    DayScheduleTimeRule hit;
    if (!frame || hitTest(row, frame->mapFromGlobal(globalPos).x(), &hit) != OnRule) {
        QToolTip::hideText();
        return;
    }
    // A rule past midnight is told as ending at 24:00, like its bar; hovering over its piece on
    // the next row shows 00:00 and the real end.
    const QString end = hit.clockOut == 1440 || hit.clockOut < hit.clockIn
            ? QStringLiteral("24:00")
            : minuteText(hit.clockOut);
    QToolTip::showText(globalPos, minuteText(hit.clockIn) + QLatin1Char('~') + end, frame);
}
