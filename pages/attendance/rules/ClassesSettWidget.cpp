/*
 * Builds a two-page settings dialog and decides when edits on either page are saved, dropped or
 * asked about before the user moves on. The constructor lays out the widgets and ends in initForm,
 * which sets texts and styles and then wires the pages. OK and Apply go through saveCurrent to the
 * page in front, while Cancel, the close button and a tab change go through settleTab, whose false
 * keeps the user where the edits are. Word of a stored change leaves through signalUpdateSchedule,
 * with m_bApplying holding back the pages' save reports while Apply runs.
 */
#include "pages/attendance/rules/ClassesSettWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "pages/attendance/rules/ClassesMaintenanceWidget.h"
#include "pages/attendance/rules/ClassesSettTabWidget.h"
#include "serverlink/SubmitWait.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ClassesSettWidget::ClassesSettWidget(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
{
    setObjectName(QStringLiteral("ClassesSettWidget"));
    resize(1036, 753);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(9, 9, 9, 15);
    auto *title = new QHBoxLayout();
    title->setSpacing(1);
    title->setContentsMargins(0, 5, 0, 1);
    logoLabel = new QLabel(this);
    logoLabel->setObjectName(QStringLiteral("logoLabel"));
    logoLabel->setMinimumSize(30, 30);
    logoLabel->setStyleSheet(QStringLiteral("image: url(:/images/default/alarm/set_16.png);"));
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setMaximumHeight(40);
    titleLabel->setAlignment(Qt::AlignVCenter);
    pushButtonClose = attendanceCloseButton(this);
    addAttendanceTitleRow(main, title, logoLabel, titleLabel, pushButtonClose);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // The pages are made without a parent; addTab hands them to the tab widget, which owns them
    // from then on. Their titles stay empty until retranslateTexts.
    m_pShiftTab = new ClassesSettTabWidget();
    m_pShiftTab->setObjectName(QStringLiteral("tabShiftsSet"));
    m_pTimeRuleTab = new ClassesMaintenanceWidget();
    m_pTimeRuleTab->setObjectName(QStringLiteral("tabShiftsMaintenance"));
    tabWidget->addTab(m_pShiftTab, QString());
    tabWidget->addTab(m_pTimeRuleTab, QString());
    tabWidget->setCurrentIndex(0);
    main->addWidget(tabWidget, 1);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    const auto button = [this, buttons](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(80, 30);
        buttons->addWidget(b);
        return b;
    };
    surePushButton = button("surePushButton");
    cancelPushButton = button("cancelPushButton");
    applyPushButton = button("applyPushButton");
    main->addLayout(buttons);
    // Connected by hand although the slots follow the on_object_signal pattern; calling
    // connectSlotsByName as well could run a slot twice per click.
    connect(pushButtonClose, &QPushButton::clicked, this,
            &ClassesSettWidget::on_pushButtonClose_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this,
            &ClassesSettWidget::on_cancelPushButton_clicked);
    connect(surePushButton, &QPushButton::clicked, this,
            &ClassesSettWidget::on_surePushButton_clicked);
    connect(applyPushButton, &QPushButton::clicked, this,
            &ClassesSettWidget::on_applyPushButton_clicked);
    // Comes last because initForm uses the labels, buttons and both tabs; inside a constructor the
    // virtual call reaches this class's version.
    initForm();
}

void ClassesSettWidget::initForm()
{
    retranslateTexts();
    BaseHelper::setWidgetStyle(tabWidget, BaseHelper::StyleTabWidget1);
    for (QPushButton *b : {surePushButton, cancelPushButton, applyPushButton})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    initConnections();
}

void ClassesSettWidget::retranslateTexts()
{
    applyPushButton->setText(attendanceTr("TK_Apply"));
    cancelPushButton->setText(attendanceTr("TK_Cancel"));
    surePushButton->setText(attendanceTr("TK_OK"));
    titleLabel->setText(attendanceTr("TK_ShiftsSet"));
    tabWidget->setTabText(tabWidget->indexOf(m_pTimeRuleTab), attendanceTr("TK_ShiftsMaintenance"));
    tabWidget->setTabText(tabWidget->indexOf(m_pShiftTab), attendanceTr("TK_ShiftsSet"));
}

void ClassesSettWidget::initConnections()
{
    // A save of either tab on its way: OK, Apply and the ways out take nothing meanwhile.
    for (SubmitWait *wait : {m_pShiftTab->submitWait(), m_pTimeRuleTab->submitWait()})
        for (QWidget *b : {surePushButton, applyPushButton, cancelPushButton, pushButtonClose})
            wait->addControl(b);
    connect(m_pTimeRuleTab, &ClassesMaintenanceWidget::updateScheduleTime, m_pShiftTab,
            &ClassesSettTabWidget::slot_updateUIParam);
    connect(m_pShiftTab, &ClassesSettTabWidget::updateShift, this,
            &ClassesSettWidget::signalUpdateSchedule);
    connect(m_pShiftTab, &ClassesSettTabWidget::shiftSaved, this, &ClassesSettWidget::followSave);
    connect(m_pTimeRuleTab, &ClassesMaintenanceWidget::timeRuleSaved, this,
            &ClassesSettWidget::followSave);
    // Taken before currentChanged is connected, so the first change is compared with the page
    // really in front.
    m_nShownTab = tabWidget->currentIndex();
    connect(tabWidget, &QTabWidget::currentChanged, this, &ClassesSettWidget::followTab);
}

void ClassesSettWidget::setUnsavedQuestion(const UnsavedEdits::Question &question)
{
    m_pShiftTab->unsavedEdits().setQuestion(question);
    m_pTimeRuleTab->unsavedEdits().setQuestion(question);
}

// A page that is neither tab, or null, has nothing to settle and counts as settled.
bool ClassesSettWidget::settleTab(QWidget *tab)
{
    if (tab == m_pShiftTab)
        return m_pShiftTab->settleEdits();
    if (tab == m_pTimeRuleTab)
        return m_pTimeRuleTab->settleEdits();
    return true;
}

// The tab widget has already switched when this runs, so the page left is found through
// m_nShownTab. Going from tab 0 to tab 1 with a refused settle calls setCurrentIndex(0), which
// emits currentChanged again; m_bSettlingTab makes that nested call return at once.
void ClassesSettWidget::followTab(int index)
{
    if (m_bSettlingTab || index == m_nShownTab)
        return;
    m_bSettlingTab = true;
    if (settleTab(tabWidget->widget(m_nShownTab)))
        m_nShownTab = index;
    else
        tabWidget->setCurrentIndex(m_nShownTab);
    m_bSettlingTab = false;
}

// The page in front is settled first, so a question about it comes before one about the other
// page; the first refusal ends the chain and the dialog stays open.
void ClassesSettWidget::closeSettled()
{
    if (settleTab(tabWidget->currentWidget()) && settleTab(m_pShiftTab) &&
        settleTab(m_pTimeRuleTab))
        closeDialog();
}

bool ClassesSettWidget::saveCurrent()
{
    if (tabWidget->currentWidget() == m_pShiftTab)
        return m_pShiftTab->saveShift();
    return m_pTimeRuleTab->saveTimeRule();
}

void ClassesSettWidget::followSave()
{
    if (!m_bApplying)
        emit signalUpdateSchedule();
}

// The flag spans only the call, so shiftSaved and timeRuleSaved reported within it add no signal
// of their own; the one below goes out whether or not the save worked.
void ClassesSettWidget::on_applyPushButton_clicked()
{
    m_bApplying = true;
    saveCurrent();
    m_bApplying = false;
    emit signalUpdateSchedule();
}

// Closes without settling: the front page has just been saved, and the other one was settled when
// it was left.
void ClassesSettWidget::doConfirm()
{
    if (saveCurrent())
        closeDialog();
}

void ClassesSettWidget::on_surePushButton_clicked()
{
    doConfirm();
}

void ClassesSettWidget::doCancel()
{
    closeSettled();
}

void ClassesSettWidget::on_pushButtonClose_clicked()
{
    closeSettled();
}

void ClassesSettWidget::on_cancelPushButton_clicked()
{
    closeSettled();
}

void ClassesSettWidget::showDialog()
{
    // An opening shows the stored state: edits left behind by a dialog hidden from outside
    // (its opener closing) go.
    m_pShiftTab->discardEdits();
    m_pTimeRuleTab->discardEdits();
    m_pShiftTab->setFirstShow(true);
    m_pTimeRuleTab->setFirstShow(true);
    showInCenter();
}
