#include "widgets/schedule/ScheduleTimeWidget.h"

#include "widgets/schedule/TimeGrid.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *const kDayButtonStyle =
        "QPushButton{image: url(:/images/default/devconfig/change_default.png); width: 12px; "
        "height: 12px}"
        "QPushButton:hover{image: url(:/images/default/devconfig/change_hover.png);}"
        "QPushButton:pressed{image: url(:/images/default/devconfig/change_pressed.png);}";
const QColor kBorderColor(50, 52, 60);
} // namespace

ScheduleTimeWidget::ScheduleTimeWidget(BaseWidget *parent)
    : KtDialog(parent)
{
    ScheduleTimeParam::registerMetaType();
    setObjectName(QStringLiteral("ScheduleTimeWidget"));
    setStyleSheet(QStringLiteral("border-color: rgb(50, 52, 60);"));
    // The schedule is confirmed before anything else in the application goes on.
    setWindowModality(Qt::ApplicationModal);
    buildForm();
    initForm();
    // Below what the layout allows: its minimum size applies.
    resize(200, 180);
}

void ScheduleTimeWidget::buildForm()
{
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));

    auto *title = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/images/default/main/set.png")));
    title->addWidget(icon);
    m_pTitleText = new QLabel(this);
    m_pTitleText->setObjectName(QStringLiteral("TitleText"));
    BaseHelper::setWidgetStyle(m_pTitleText, BaseHelper::StyleTitleLevel1);
    title->addWidget(m_pTitleText);
    title->addStretch();
    m_pCloseButton = new QPushButton(this);
    m_pCloseButton->setObjectName(QStringLiteral("pushButtonClose"));
    m_pCloseButton->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    m_pCloseButton->setFocusPolicy(Qt::NoFocus);
    title->addWidget(m_pCloseButton);
    vertical->addLayout(title);

    auto *middle = new QHBoxLayout;
    auto *left = new QHBoxLayout;
    left->setSpacing(0);
    left->addWidget(buildWeekLabels());
    left->addWidget(buildDayButtons());
    middle->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(buildHourRuler(), 1);
    auto *gridWidget = new QWidget(this);
    gridWidget->setObjectName(QStringLiteral("GridWidget"));
    auto *gridLayout = new QVBoxLayout(gridWidget);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_pTimeGrid = new TimeGrid(gridWidget);
    gridLayout->addWidget(m_pTimeGrid);
    right->addWidget(gridWidget, 7);
    middle->addLayout(right, 12);
    vertical->addLayout(middle);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 15, 0);
    bottom->addStretch();
    m_pConfirmButton = new QPushButton(this);
    m_pConfirmButton->setObjectName(QStringLiteral("confirmButton"));
    m_pConfirmButton->setMinimumSize(80, 28);
    BaseHelper::setWidgetStyle(m_pConfirmButton, BaseHelper::StyleDefaultButton);
    bottom->addWidget(m_pConfirmButton);
    m_pClearButton = new QPushButton(this);
    m_pClearButton->setObjectName(QStringLiteral("ClearButton"));
    m_pClearButton->setMinimumSize(80, 28);
    BaseHelper::setWidgetStyle(m_pClearButton, BaseHelper::StyleDefaultButton);
    bottom->addWidget(m_pClearButton);
    vertical->addLayout(bottom);
}

QWidget *ScheduleTimeWidget::buildWeekLabels()
{
    auto *week = new QWidget(this);
    week->setObjectName(QStringLiteral("WeekWidget"));
    week->setStyleSheet(QStringLiteral("QLabel{font:14px;}"));
    auto *grid = new QGridLayout(week);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    const char *const keys[] = {"",
                                "TK_WeekSeven",
                                "TK_WeekOne",
                                "TK_WeekTwo",
                                "TK_WeekThree",
                                "TK_WeekFour",
                                "TK_WeekFive",
                                "TK_WeekSix"};
    for (int row = 0; row < 8; ++row) {
        auto *label = new QLabel(week);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFixedHeight(24);
        // Translated once, as the grid is built.
        if (row > 0)
            label->setText(AppLanguageTr::text(QString::fromLatin1(keys[row])));
        grid->addWidget(label, row, 0);
    }
    return week;
}

QWidget *ScheduleTimeWidget::buildDayButtons()
{
    auto *icons = new QWidget(this);
    icons->setObjectName(QStringLiteral("IconWidget"));
    auto *grid = new QGridLayout(icons);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    auto makeButton = [icons, grid](int row, const QString &name) {
        auto *button = new QPushButton(icons);
        button->setObjectName(name);
        button->setStyleSheet(QString::fromLatin1(kDayButtonStyle));
        button->setFixedHeight(24);
        grid->addWidget(button, row, 1, Qt::AlignVCenter);
        return button;
    };
    m_pAllDaysButton = makeButton(0, QStringLiteral("pClearAllButton"));
    const char *const names[] = {"pSunButton",   "PMonButton", "PTueButton", "pWedButton",
                                 "pThursButton", "pFriButton", "pSatButton"};
    for (int day = 0; day < ScheduleTimeParam::DayCount; ++day)
        m_vecDayButtons.append(makeButton(day + 1, QString::fromLatin1(names[day])));
    return icons;
}

QWidget *ScheduleTimeWidget::buildHourRuler()
{
    auto *ruler = new QWidget(this);
    ruler->setObjectName(QStringLiteral("TimeWidget"));
    ruler->setStyleSheet(QStringLiteral("border: none"));
    auto *grid = new QGridLayout(ruler);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int hour = 0; hour <= 24; ++hour) {
        auto *label = new QLabel(QString::number(hour), ruler);
        const bool narrow = hour == 0 || hour == 9 || hour == 23;
        label->setFixedSize(narrow ? 27 : 30, 24);
        grid->addWidget(label, 0, hour, Qt::AlignVCenter);
    }
    return ruler;
}

void ScheduleTimeWidget::initForm()
{
    m_pClearButton->hide();
    connect(m_pConfirmButton, &QPushButton::clicked, this, &ScheduleTimeWidget::confirmSlot);
    connect(m_pClearButton, &QPushButton::clicked, this, &ScheduleTimeWidget::clearSlot);
    connect(m_pCloseButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pAllDaysButton, &QPushButton::clicked, this,
            &ScheduleTimeWidget::pClearAllButtonClicked);
    void (ScheduleTimeWidget::*const daySlots[])() = {
            &ScheduleTimeWidget::pSunButtonClicked,   &ScheduleTimeWidget::PMonButtonClicked,
            &ScheduleTimeWidget::PTueButtonClicked,   &ScheduleTimeWidget::pWedButtonClicked,
            &ScheduleTimeWidget::pThursButtonClicked, &ScheduleTimeWidget::pFriButtonClicked,
            &ScheduleTimeWidget::pSatButtonClicked};
    for (int day = 0; day < m_vecDayButtons.size(); ++day)
        connect(m_vecDayButtons.at(day), &QPushButton::clicked, this, daySlots[day]);
    retranslateTexts();
}

void ScheduleTimeWidget::retranslateTexts()
{
    m_pTitleText->setText(AppLanguageTr::text(QStringLiteral("TK_DefenceTime")));
    m_pClearButton->setText(AppLanguageTr::text(QStringLiteral("TK_Clear")));
    m_pConfirmButton->setText(AppLanguageTr::text(QStringLiteral("TK_OK")));
}

void ScheduleTimeWidget::setScheduleTime(const ScheduleTimeParam &schedule)
{
    m_objSchedule = schedule;
    if (!m_pTimeGrid)
        return;
    if (m_bScheduleSet)
        m_pTimeGrid->clearAll();
    m_bScheduleSet = true;
    for (const ScheduleTimeSegment &segment : schedule)
        m_pTimeGrid->selectRange(segment.day, segment.start, segment.end);
}

void ScheduleTimeWidget::getScheduleTime(ScheduleTimeParam &schedule) const
{
    if (!m_pTimeGrid)
        return;
    std::vector<int> keys;
    m_pTimeGrid->getSelectedCells(keys);
    schedule = ScheduleTimeParam::fromCellKeys(keys);
}

void ScheduleTimeWidget::confirmSlot(bool checked)
{
    Q_UNUSED(checked)
    getScheduleTime(m_objSchedule);
    const ScheduleTimeParam confirmed = m_objSchedule;
    emit signal_SaveTime(confirmed);
    hide();
}

void ScheduleTimeWidget::clearSlot(bool checked)
{
    Q_UNUSED(checked)
    const ScheduleTimeParam stored = m_objSchedule;
    setScheduleTime(stored);
}

void ScheduleTimeWidget::pSunButtonClicked()
{
    m_pTimeGrid->toggleDay(0);
}

void ScheduleTimeWidget::PMonButtonClicked()
{
    m_pTimeGrid->toggleDay(24);
}

void ScheduleTimeWidget::PTueButtonClicked()
{
    m_pTimeGrid->toggleDay(48);
}

void ScheduleTimeWidget::pWedButtonClicked()
{
    m_pTimeGrid->toggleDay(72);
}

void ScheduleTimeWidget::pThursButtonClicked()
{
    m_pTimeGrid->toggleDay(96);
}

void ScheduleTimeWidget::pFriButtonClicked()
{
    m_pTimeGrid->toggleDay(120);
}

void ScheduleTimeWidget::pSatButtonClicked()
{
    m_pTimeGrid->toggleDay(144);
}

void ScheduleTimeWidget::pClearAllButtonClicked()
{
    m_pTimeGrid->toggleAll();
}

void ScheduleTimeWidget::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setPen(kBorderColor);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    KtDialog::paintEvent(event);
}
