#include "pages/devconfig/recorder/NVRScheduleTime.h"

#include "pages/devconfig/DevConfigTr.h"
#include "widgets/schedule/TimeGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

const char *const kNvrScheduleButtonStyle =
        "QPushButton{image: url(:/images/default/devconfig/change_default.png); width: 12px; "
        "height: 12px}QPushButton:hover{image: "
        "url(:/images/default/devconfig/change_hover.png);}QPushButton:pressed{image: "
        "url(:/images/default/devconfig/change_pressed.png);}";

// Day names of the label rows 1 .. 7 (row 0 stays level with the hour header).
const char *const kNvrScheduleDayKeys[] = {"TK_WeekSeven", "TK_WeekOne",  "TK_WeekTwo",
                                           "TK_WeekThree", "TK_WeekFour", "TK_WeekFive",
                                           "TK_WeekSix"};

} // namespace

NVRScheduleTime::NVRScheduleTime(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("NVRScheduleTime"));
    buildForm();
    initForm();
    resize(200, 180);
}

NVRScheduleTime::~NVRScheduleTime() = default;

void NVRScheduleTime::buildForm()
{
    setStyleSheet(QStringLiteral("border-color: rgb(50, 52, 60);"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 9, 0, 9);
    outer->setSpacing(0);

    auto *left = new QHBoxLayout;
    m_pWeekWidget = new QWidget(this);
    m_pWeekWidget->setObjectName(QStringLiteral("WeekWidget"));
    m_pIconWidget = new QWidget(this);
    m_pIconWidget->setObjectName(QStringLiteral("IconWidget"));
    left->addWidget(m_pWeekWidget);
    left->addWidget(m_pIconWidget);

    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    m_pTimeWidget = new QWidget(this);
    m_pTimeWidget->setObjectName(QStringLiteral("TimeWidget"));
    m_pGridWidget = new QWidget(this);
    m_pGridWidget->setObjectName(QStringLiteral("GridWidget"));
    right->addWidget(m_pTimeWidget, 1);
    right->addWidget(m_pGridWidget, 7);

    outer->addLayout(left, 1);
    outer->addLayout(right, 12);
}

void NVRScheduleTime::initForm()
{
    retranslateTexts();
    if (m_pTimeGrid)
        return;
    auto *gridLayout = new QHBoxLayout(m_pGridWidget);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_pTimeGrid = new TimeGrid(m_pGridWidget);
    gridLayout->addWidget(m_pTimeGrid, 0, Qt::AlignLeft | Qt::AlignTop);

    // The hour header: 0 .. 24 above the half-hour cells.
    auto *hours = new QGridLayout(m_pTimeWidget);
    hours->setSpacing(0);
    hours->setContentsMargins(0, 0, 0, 0);
    m_pTimeWidget->setStyleSheet(QStringLiteral("border: none"));
    for (int hour = 0; hour <= 24; ++hour) {
        auto *label = new QLabel(QString::number(hour), m_pTimeWidget);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const bool narrow = hour == 0 || hour == 9 || hour == 23;
        label->setFixedSize(narrow ? 27 : 30, 24);
        hours->addWidget(label, 0, hour, Qt::AlignVCenter);
    }

    auto *icons = new QGridLayout(m_pIconWidget);
    icons->setSpacing(2);
    icons->setContentsMargins(0, 0, 0, 0);
    auto button = [this, icons](const char *name, int row) {
        auto *b = new QPushButton(m_pIconWidget);
        b->setObjectName(QString::fromLatin1(name));
        b->setStyleSheet(QString::fromLatin1(kNvrScheduleButtonStyle));
        b->setFlat(true);
        icons->addWidget(b, row, 1, Qt::AlignVCenter);
        return b;
    };
    m_pClearAllButton = button("pushButtonClearAll", 0);
    m_pSunButton = button("pushButtonSun", 1);
    m_pMonButton = button("pushButtonMon", 2);
    m_pTueButton = button("pushButtonTue", 3);
    m_pWedButton = button("pushButtonWed", 4);
    m_pThursButton = button("pushButtonThurs", 5);
    m_pFriButton = button("pushButtonFri", 6);
    m_pSatButton = button("pushButtonSat", 7);
    connect(m_pClearAllButton, &QPushButton::clicked, this,
            &NVRScheduleTime::pClearAllButtonClicked);
    connect(m_pSunButton, &QPushButton::clicked, this, &NVRScheduleTime::pSunButtonClicked);
    connect(m_pMonButton, &QPushButton::clicked, this, &NVRScheduleTime::PMonButtonClicked);
    connect(m_pTueButton, &QPushButton::clicked, this, &NVRScheduleTime::PTueButtonClicked);
    connect(m_pWedButton, &QPushButton::clicked, this, &NVRScheduleTime::pWedButtonClicked);
    connect(m_pThursButton, &QPushButton::clicked, this, &NVRScheduleTime::pThursButtonClicked);
    connect(m_pFriButton, &QPushButton::clicked, this, &NVRScheduleTime::pFriButtonClicked);
    connect(m_pSatButton, &QPushButton::clicked, this, &NVRScheduleTime::pSatButtonClicked);

    auto *week = new QGridLayout(m_pWeekWidget);
    week->setSpacing(2);
    for (int row = 0; row <= 7; ++row) {
        auto *label = new QLabel(m_pWeekWidget);
        label->setObjectName(QStringLiteral("labelWeek%1").arg(row));
        label->setStyleSheet(QStringLiteral("QLabel{font:14px;}"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        week->addWidget(label, row, 0);
        m_listWeekLabels.append(label);
    }
    retranslateTexts();
}

void NVRScheduleTime::retranslateTexts()
{
    for (int row = 1; row < m_listWeekLabels.size() && row <= 7; ++row)
        m_listWeekLabels.at(row)->setText(devConfigTr(kNvrScheduleDayKeys[row - 1]));
}

QPushButton *NVRScheduleTime::dayButton(int day) const
{
    QPushButton *const buttons[] = {m_pSunButton,   m_pMonButton, m_pTueButton, m_pWedButton,
                                    m_pThursButton, m_pFriButton, m_pSatButton};
    return day >= 0 && day < 7 ? buttons[day] : nullptr;
}

void NVRScheduleTime::setScheduleTime(const ScheduleTimeParam &schedule)
{
    m_objSchedule = schedule;
    if (m_bScheduleSet)
        m_pTimeGrid->clearAll();
    m_bScheduleSet = true;
    for (const ScheduleTimeSegment &segment : schedule) {
        // A span never reaches into the next day's row.
        const int end = qMin(segment.end, int(ScheduleTimeParam::DaySeconds));
        m_pTimeGrid->selectRange(segment.day, segment.start, end);
    }
}

void NVRScheduleTime::getScheduleTime(ScheduleTimeParam &schedule)
{
    std::vector<int> cells;
    m_pTimeGrid->getSelectedCells(cells);
    m_objSchedule = ScheduleTimeParam::fromCellKeys(cells);
    schedule = m_objSchedule;
}

void NVRScheduleTime::toggleDay(int day)
{
    m_pTimeGrid->toggleDay(day * 24);
}

void NVRScheduleTime::pSunButtonClicked()
{
    toggleDay(0);
}

void NVRScheduleTime::PMonButtonClicked()
{
    toggleDay(1);
}

void NVRScheduleTime::PTueButtonClicked()
{
    toggleDay(2);
}

void NVRScheduleTime::pWedButtonClicked()
{
    toggleDay(3);
}

void NVRScheduleTime::pThursButtonClicked()
{
    toggleDay(4);
}

void NVRScheduleTime::pFriButtonClicked()
{
    toggleDay(5);
}

void NVRScheduleTime::pSatButtonClicked()
{
    toggleDay(6);
}

void NVRScheduleTime::pClearAllButtonClicked()
{
    m_pTimeGrid->toggleAll();
}

void NVRScheduleTime::clearSlot(bool)
{
    setScheduleTime(m_objSchedule);
}
