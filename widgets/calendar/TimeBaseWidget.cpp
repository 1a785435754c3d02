/*
 * Builds the month grid and keeps three things in step: the texts of the year and month buttons,
 * the first day of the shown month, and a map from each day cell to its date. Paging and setDate
 * go through showYearMonth, which first runs setYearMonth (signal, texts, month) and then
 * fillCells (styles, numbers, map). Clicks and hovers on cells are looked up in that map and
 * passed on as signals carrying the cell. A click on a greyed day pages first and then replays the
 * click on the cell that now holds the same date.
 */
#include "widgets/calendar/TimeBaseWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "widgets/calendar/CellPushButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

// buildForm must run first, since the styling, initTable and the connect below use the widgets it
// creates.
TimeBaseWidget::TimeBaseWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    const QList<QPushButton *> navigation {m_pButtonLastYear,  m_pButtonLastMonth,
                                           m_pButtonYear,      m_pButtonMonth,
                                           m_pButtonNextMonth, m_pButtonNextYear};
    for (QPushButton *button : navigation)
        BaseHelper::setWidgetStyle(button, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(m_pLineDev, BaseHelper::StyleFrameCutLine);
    m_bFirstChange = true;
    initTable();
    // Signal to signal: each change of the edit's time goes straight out as TimeEditChanged.
    connect(m_pTimeEdit, &QTimeEdit::timeChanged, this, &TimeBaseWidget::TimeEditChanged);
}

void TimeBaseWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TimeBaseWidget"));
    resize(752, 316);

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);

    auto *navigation = new QHBoxLayout();
    navigation->setObjectName(QStringLiteral("horizontalLayout"));
    navigation->setSpacing(6);
    // Buttons made without an icon are the year and month buttons; setYearMonth gives them their
    // text.
    auto makeButton = [this](const char *name, const char *icon) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        if (icon)
            button->setIcon(QIcon(QString::fromLatin1(icon)));
        return button;
    };
    m_pButtonLastYear = makeButton("pushButtonLastYear", ":/images/default/attendance/left_16.png");
    m_pButtonLastMonth = makeButton("pushButtonLastMonth", ":/images/default/liveview/back.png");
    m_pButtonYear = makeButton("pushButtonYear", nullptr);
    m_pButtonYear->setFixedHeight(40);
    m_pButtonMonth = makeButton("pushButtonMonth", nullptr);
    m_pButtonMonth->setFixedHeight(40);
    m_pButtonNextMonth =
            makeButton("pushButtonNextMonth", ":/images/default/liveview/preset_next.png");
    m_pButtonNextYear =
            makeButton("pushButtonNextYear", ":/images/default/attendance/right_16_hover.png");
    navigation->addWidget(m_pButtonLastYear);
    navigation->addWidget(m_pButtonLastMonth);
    navigation->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    navigation->addWidget(m_pButtonYear);
    navigation->addWidget(m_pButtonMonth);
    navigation->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    navigation->addWidget(m_pButtonNextMonth);
    navigation->addWidget(m_pButtonNextYear);
    outer->addLayout(navigation);

    m_pTable = new QTableWidget(7, 7, this);
    m_pTable->setObjectName(QStringLiteral("tableWidget"));
    m_pTable->setFrameShape(QFrame::NoFrame);
    m_pTable->setLineWidth(0);
    outer->addWidget(m_pTable);

    auto *bottom = new QVBoxLayout();
    bottom->setObjectName(QStringLiteral("verticalLayout"));
    bottom->setSpacing(4);
    m_pLineDev = new QFrame(this);
    m_pLineDev->setObjectName(QStringLiteral("lineDev"));
    m_pLineDev->setFrameShape(QFrame::HLine);
    m_pLineDev->setFrameShadow(QFrame::Plain);
    m_pLineDev->setFixedHeight(2);
    bottom->addWidget(m_pLineDev);
    auto *timeRow = new QHBoxLayout();
    timeRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    timeRow->setSpacing(6);
    timeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("label"));
    timeRow->addWidget(m_pLabel);
    timeRow->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pTimeEdit = new QTimeEdit(this);
    m_pTimeEdit->setObjectName(QStringLiteral("timeEdit"));
    m_pTimeEdit->setMinimumWidth(150);
    m_pTimeEdit->setAlignment(Qt::AlignCenter);
    timeRow->addWidget(m_pTimeEdit);
    timeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottom->addLayout(timeRow);
    outer->addLayout(bottom);

    setWindowTitle(QStringLiteral("Widget"));
    m_pLabel->setText(QStringLiteral("TextLabel"));
    m_pTimeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // Ties the on_<objectName>_clicked slots to the buttons made above. It matches by object name,
    // so the names must be set before this call, and renaming a button without its slot silently
    // leaves the button dead.
    QMetaObject::connectSlotsByName(this);
}

// Any column outside 0 to 6 gives an empty string. The text is looked up on each call, so
// retranslateTexts can simply ask again.
QString TimeBaseWidget::weekdayText(int column)
{
    static const char *const weekKeys[7] = {"TK_WeekOne",  "TK_WeekTwo",  "TK_WeekThree",
                                            "TK_WeekFour", "TK_WeekFive", "TK_WeekSix",
                                            "TK_WeekSeven"};
    return column >= 0 && column < 7 ? AppLanguageTr::text(QString::fromLatin1(weekKeys[column]))
                                     : QString();
}

void TimeBaseWidget::initTable()
{
    // The table's own headers are hidden because row 0 holds the weekday names as cells.
    m_pTable->horizontalHeader()->setVisible(false);
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->setAttribute(Qt::WA_MouseTracking);
    m_pTable->setFocusPolicy(Qt::NoFocus);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTable->setShowGrid(false);
    // Stretch lets the seven columns and rows share the table's area and follow a resize.
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_pTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    initCells();
}

// Creates the 49 buttons once; paging later only changes their text, style and mapped date.
void TimeBaseWidget::initCells()
{
    m_pTable->setColumnCount(7);
    m_pTable->setRowCount(7);
    for (int column = 0; column < 7; ++column)
        m_pTable->setColumnWidth(column, width() / 7);
    for (int row = 0; row < 7; ++row)
        m_pTable->setRowHeight(row, height() / 7);

    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            auto *cell = new CellPushButton(this);
            BaseHelper::setWidgetStyle(cell, BaseHelper::StyleNoSelect);
            // Header cells get no connections, so only the 42 day cells reach the click and hover
            // slots.
            if (row == 0) {
                cell->setText(weekdayText(column));
                m_listHeaderCells.append(cell);
            } else {
                connect(cell, &CellPushButton::clicked, this, &TimeBaseWidget::slot_CellClicked);
                connect(cell, &CellPushButton::mouseEnterButton, this,
                        &TimeBaseWidget::slot_mouseEnterCell);
                connect(cell, &CellPushButton::mouseLeaveButton, this,
                        &TimeBaseWidget::slot_mouseLeaveCell);
                // Appended row by row, so a day cell's index is (row - 1) * 7 + column, e.g. row
                // 3, column 2 is index 16. fillCells relies on this order to count the dates up.
                m_listDayCells.append(cell);
            }
            // The table takes ownership of the cell here; the lists keep plain pointers.
            m_pTable->setCellWidget(row, column, cell);
        }
    }
}

QDate TimeBaseWidget::getFirstShowDate(int year, int month)
{
    // The month is padded to two digits to fit the fixed-width format: 2024 and 5 give "20240501".
    QDate date =
            QDate::fromString(QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0')) +
                                      QStringLiteral("01"),
                              QStringLiteral("yyyyMMdd"));
    // An invalid date must leave here: its dayOfWeek() is 0 and addDays() keeps it invalid, so the
    // loop below would never end.
    if (!date.isValid())
        return date;
    // At most six steps back. 1 May 2024 is a Wednesday, so the grid starts two days earlier, on
    // Monday 29 April.
    while (date.dayOfWeek() != 1)
        date = date.addDays(-1);
    return date;
}

// Gives the cells consecutive dates from firstDate. For May 2024, index 0 is 29 April, index 2 is
// 1 May and index 41 is 9 June. Every cell is also given its base style again, so an owner's
// highlights have to be painted after this has run.
void TimeBaseWidget::fillCells(const QDate &firstDate, int month)
{
    m_mapCellDates.clear();
    for (int index = 0; index < m_listDayCells.size(); ++index) {
        CellPushButton *cell = m_listDayCells.at(index);
        const QDate date = firstDate.addDays(index);
        // Comparing the month number without the year is enough, as 42 days in a row cannot reach
        // the same month of another year.
        BaseHelper::setWidgetStyle(cell,
                                   date.month() == month ? BaseHelper::StyleNoSelect
                                                         : BaseHelper::StyleNotCurrent);
        cell->setText(QString::number(date.day()));
        m_mapCellDates.insert(cell, date);
    }
}

// Emits yearOrMonthChanged before anything is updated, so a listener that calls getCurrentMonth()
// or getCellDate() still gets the old month. Showing the same month again emits nothing.
void TimeBaseWidget::setYearMonth(int year, int month)
{
    if (m_bFirstChange) {
        m_bFirstChange = false;
    } else {
        // From May to June 2024 is DateChangeMonth, May 2024 to May 2025 is DateChangeYear, and
        // December 2023 to January 2024 is DateChangeYearMonth.
        const int oldYear = m_dateShownMonth.year();
        const int oldMonth = m_dateShownMonth.month();
        if (month == oldMonth && year != oldYear)
            emit yearOrMonthChanged(year, month, DateChangeYear);
        else if (month != oldMonth && year == oldYear)
            emit yearOrMonthChanged(year, month, DateChangeMonth);
        else if (month != oldMonth && year != oldYear)
            emit yearOrMonthChanged(year, month, DateChangeYearMonth);
    }
    // These two texts are also the stored state: shownYear and shownMonth parse them, so the
    // number has to stay in front of the unit.
    m_pButtonYear->setText(QString::number(year) + AppLanguageTr::text(QStringLiteral("TK_Year")));
    m_pButtonMonth->setText(QString::number(month) +
                            AppLanguageTr::text(QStringLiteral("TK_Month")));
    // Kept as the first of the month; slot_CellClicked uses it to tell earlier days from later
    // ones.
    m_dateShownMonth =
            QDate::fromString(QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0')) +
                                      QStringLiteral("01"),
                              QStringLiteral("yyyyMMdd"));
}

void TimeBaseWidget::showYearMonth(int year, int month)
{
    setYearMonth(year, month);
    fillCells(getFirstShowDate(year, month), month);
}

// Pages to the date's month; an invalid date leaves the grid as it is. With click set, the cell is
// clicked as if by the user, so daySelect follows through slot_CellClicked.
void TimeBaseWidget::setDate(const QDate &date, bool click)
{
    if (!date.isValid())
        return;
    showYearMonth(date.year(), date.month());
    if (click) {
        if (CellPushButton *cell = getCellByDate(date))
            cell->click();
    }
}

// Does not page by itself: a date outside the 42 shown is ignored, while a greyed one pages
// through slot_CellClicked.
void TimeBaseWidget::selectDate(const QDate &date)
{
    if (CellPushButton *cell = getCellByDate(date))
        cell->click();
}

// With the map empty, clicks on day cells are ignored until a month is shown again. The button
// texts and the shown month stay.
void TimeBaseWidget::reset()
{
    m_mapCellDates.clear();
    m_bFirstChange = true;
}

QDate TimeBaseWidget::getMonthLastDay() const
{
    QDate day = m_dateShownMonth;
    // Without this return an invalid date would loop forever, since its month() stays 0 on both
    // sides of the comparison.
    if (!day.isValid())
        return day;
    // Steps day by day until the next day falls in another month, so leap years need no special
    // case: February 2024 ends at 29.
    while (day.addDays(1).month() == m_dateShownMonth.month())
        day = day.addDays(1);
    return day;
}

// A linear search over at most 42 entries; the dates in the grid are unique. Returns nullptr for a
// date not shown.
CellPushButton *TimeBaseWidget::getCellByDate(const QDate &date) const
{
    for (auto it = m_mapCellDates.constBegin(); it != m_mapCellDates.constEnd(); ++it) {
        if (it.value() == date)
            return it.key();
    }
    return nullptr;
}

QDate TimeBaseWidget::getCellDate(CellPushButton *cell) const
{
    if (!cell)
        return QDate();
    return m_mapCellDates.value(cell);
}

// A time that differs from the present one also emits TimeEditChanged, so the owner hears of its
// own calls too.
void TimeBaseWidget::setTime(const QTime &time)
{
    m_pTimeEdit->setTime(time);
}

void TimeBaseWidget::setLabelText(const QString &text)
{
    m_pLabel->setText(text);
}

int TimeBaseWidget::shownYear() const
{
    // Takes the first four characters, so it expects a four-digit year; an empty text gives 0.
    return m_pButtonYear->text().left(4).toInt();
}

int TimeBaseWidget::shownMonth() const
{
    const QString text = m_pButtonMonth->text();
    const int unit = AppLanguageTr::text(QStringLiteral("TK_Month")).size();
    // Cuts the unit off the end because the month has one or two digits; qMax keeps the length
    // from going negative on a shorter text.
    return text.left(qMax(0, text.size() - unit)).toInt();
}

// Sets date for any cell in the map, even when the result is false because the day is greyed; for
// an unknown cell date stays untouched.
bool TimeBaseWidget::isCurrentMonthCell(CellPushButton *cell, QDate &date) const
{
    auto it = m_mapCellDates.constFind(cell);
    if (it == m_mapCellDates.constEnd())
        return false;
    date = it.value();
    return date.month() == shownMonth();
}

void TimeBaseWidget::on_pushButtonLastYear_clicked()
{
    showYearMonth(shownYear() - 1, shownMonth());
}

void TimeBaseWidget::on_pushButtonNextYear_clicked()
{
    showYearMonth(shownYear() + 1, shownMonth());
}

void TimeBaseWidget::on_pushButtonLastMonth_clicked()
{
    const int year = shownYear();
    const int month = shownMonth();
    // January goes back to December of the year before: 2024 and 1 give 2023 and 12.
    showYearMonth(month == 1 ? year - 1 : year, month == 1 ? 12 : month - 1);
}

void TimeBaseWidget::on_pushButtonNextMonth_clicked()
{
    const int year = shownYear();
    const int month = shownMonth();
    // December goes on to January of the next year: 2024 and 12 give 2025 and 1.
    showYearMonth(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1);
}

void TimeBaseWidget::on_pushButtonYear_clicked()
{
    emit yearClicked();
}

void TimeBaseWidget::on_pushButtonMonth_clicked()
{
    emit monthClicked();
}

// Relies on sender(), so it works only when called through a cell's signal.
void TimeBaseWidget::slot_CellClicked()
{
    auto *cell = qobject_cast<CellPushButton *>(sender());
    if (!cell)
        return;
    QDate date;
    if (isCurrentMonthCell(cell, date)) {
        emit daySelect(cell);
        return;
    }
    if (!m_mapCellDates.contains(cell))
        return;
    // Copied before paging, because fillCells rebuilds the map and this cell then stands for
    // another day.
    date = m_mapCellDates.value(cell);
    emit clearSelect();
    // The date is greyed here, so it lies before the first of the shown month or after its end.
    // With May 2024 shown, 30 April pages back and 1 June pages on.
    if (date <= m_dateShownMonth)
        on_pushButtonLastMonth_clicked();
    else
        on_pushButtonNextMonth_clicked();
    // Runs this slot again with the new cell as sender. The date now belongs to the shown month,
    // so this second pass ends in daySelect.
    if (CellPushButton *shown = getCellByDate(date))
        emit shown->clicked(true);
}

void TimeBaseWidget::slot_mouseEnterCell()
{
    auto *cell = qobject_cast<CellPushButton *>(sender());
    QDate date;
    // Greyed days are not reported on entering.
    if (cell && isCurrentMonthCell(cell, date))
        emit mouseEnterButton(cell);
}

// Reports every day cell without a month check, so an owner can undo a hover even if the grid was
// paged under the pointer.
void TimeBaseWidget::slot_mouseLeaveCell()
{
    if (auto *cell = qobject_cast<CellPushButton *>(sender()))
        emit mouseLeaveButton(cell);
}

void TimeBaseWidget::retranslateTexts()
{
    // Header cells were appended by column, so the index is the weekday column.
    for (int column = 0; column < m_listHeaderCells.size() && column < 7; ++column)
        m_listHeaderCells.at(column)->setText(weekdayText(column));
    setWindowTitle(QStringLiteral("Widget"));
    const QList<QPushButton *> navigation {m_pButtonLastYear,  m_pButtonLastMonth,
                                           m_pButtonYear,      m_pButtonMonth,
                                           m_pButtonNextMonth, m_pButtonNextYear};
    for (QPushButton *button : navigation)
        button->setText(QString());
    m_pLabel->setText(QStringLiteral("TextLabel"));
    m_pTimeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

#include "moc_TimeBaseWidget.cpp"
