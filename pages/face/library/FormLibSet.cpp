/*
 * Shows one face library's refresh settings on radio buttons and a combo box and writes them back
 * when OK is pressed. The library id is set first; showConfig then fetches the record, applyConfig
 * puts it on the controls, and only then does OK turn on. slot_ok goes the other way:
 * currentConfig turns the controls into a record, which is sent in one request. The enabled state
 * of OK is the gate shared by these paths: showConfig sets it, and doConfirm and slot_ok test it
 * before sending.
 */
#include "pages/face/library/FormLibSet.h"

#include "app/style/BaseHelper.h"
#include "pages/face/library/FaceLibTr.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FormLibSet::FormLibSet(QWidget *parent)
    : KtDialog(parent)
{
    // The order matters: initForm writes through widget pointers that are null until buildForm has
    // created the widgets.
    buildForm();
    initForm();
}

void FormLibSet::buildForm()
{
    setObjectName(QStringLiteral("FormLibSet"));
    resize(458, 287);
    auto *outer = new QVBoxLayout(this);
    const TitleRow title = addTitleRow(outer, QStringLiteral(":/images/default/alarm/set_16.png"));
    m_pTitle = title.title;
    m_pClose = title.close;
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    auto *grid = new QGridLayout();
    m_pLabelAuto = new QLabel(this);
    m_pLabelAuto->setObjectName(QStringLiteral("labelEnaledAutoRefresh"));
    m_pNoRefresh = new QRadioButton(this);
    m_pNoRefresh->setObjectName(QStringLiteral("radioButtonNoRefresh"));
    m_pAutoRefresh = new QRadioButton(this);
    m_pAutoRefresh->setObjectName(QStringLiteral("radioButtonAutoRefresh"));
    auto *refreshRow = new QHBoxLayout();
    refreshRow->setSpacing(15);
    refreshRow->addWidget(m_pNoRefresh);
    refreshRow->addWidget(m_pAutoRefresh);
    refreshRow->addStretch();
    grid->addWidget(m_pLabelAuto, 0, 0);
    grid->addLayout(refreshRow, 0, 1);
    m_pLabelTime = new QLabel(this);
    m_pLabelTime->setObjectName(QStringLiteral("labelRefreshTime"));
    m_pRefreshTime = new QComboBox(this);
    m_pRefreshTime->setObjectName(QStringLiteral("comboBoxRefreshTime"));
    grid->addWidget(m_pLabelTime, 1, 0);
    grid->addWidget(m_pRefreshTime, 1, 1);
    m_pLabelApply = new QLabel(this);
    m_pLabelApply->setObjectName(QStringLiteral("labelApplyTo"));
    m_pCurrOrganization = new QRadioButton(this);
    m_pCurrOrganization->setObjectName(QStringLiteral("radioButtonCurrOrganization"));
    m_pLowerOrganization = new QRadioButton(this);
    m_pLowerOrganization->setObjectName(QStringLiteral("radioButtonLowerOrganization"));
    grid->addWidget(m_pLabelApply, 2, 0);
    grid->addWidget(m_pCurrOrganization, 2, 1);
    grid->addWidget(m_pLowerOrganization, 3, 1);
    outer->addLayout(grid, 1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    outer->addWidget(line);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    m_pOk = new QPushButton(this);
    m_pOk->setObjectName(QStringLiteral("pushButtonOK"));
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_pOk, m_pCancel}) {
        b->setMinimumSize(80, 28);
        b->setMaximumSize(100, 28);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    // Comes after both buttons exist, because their pointers are passed by value here.
    m_pSubmit = new SubmitWait(this, {m_pOk, m_pCancel});
}

void FormLibSet::initForm()
{
    // Also fills the combo box, so it has to come before the index is set: an empty box has no
    // entry 0 to select.
    retranslateTexts();
    m_pRefreshTime->setCurrentIndex(0);
    // All four radio buttons have the dialog as parent, and Qt makes radio buttons of one parent
    // exclude each other. Without the two groups, choosing an organization would clear the refresh
    // choice.
    m_pRefreshGroup = new QButtonGroup(this);
    m_pRefreshGroup->addButton(m_pNoRefresh);
    m_pRefreshGroup->addButton(m_pAutoRefresh);
    m_pNoRefresh->setChecked(true);
    m_pApplyGroup = new QButtonGroup(this);
    m_pApplyGroup->addButton(m_pCurrOrganization);
    m_pApplyGroup->addButton(m_pLowerOrganization);
    m_pCurrOrganization->setChecked(true);
    // setChecked does not emit clicked, so the slots connected below never run for these defaults.
    updateEnabled();
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(m_pOk, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pCancel, BaseHelper::StyleDefaultButton);
    connect(m_pNoRefresh, &QRadioButton::clicked, this, &FormLibSet::slot_noRefresh);
    connect(m_pAutoRefresh, &QRadioButton::clicked, this, &FormLibSet::slot_refreshTime);
    connect(m_pClose, &QPushButton::clicked, this, &FormLibSet::slot_close);
    connect(m_pOk, &QPushButton::clicked, this, &FormLibSet::slot_ok);
    connect(m_pCancel, &QPushButton::clicked, this, &FormLibSet::slot_cancel);
    // Off from the start, so neither a click nor doConfirm can send the defaults before a record
    // has been read.
    m_pOk->setEnabled(false);
}

void FormLibSet::retranslateTexts()
{
    m_pTitle->setText(faceTr("TK_LibSet"));
    m_pClose->setToolTip(faceTr("TK_Close"));
    m_pLabelAuto->setText(faceTr("TK_LibAutoRefresh"));
    m_pNoRefresh->setText(faceTr("TK_NoRefresh"));
    m_pAutoRefresh->setText(faceTr("TK_AutoRefresh"));
    m_pLabelTime->setText(faceTr("TK_UpdateTime"));
    m_pLabelApply->setText(faceTr("TK_ApplyTo"));
    m_pCurrOrganization->setText(faceTr("TK_CurrOrganization"));
    m_pLowerOrganization->setText(faceTr("TK_LowerOrganization"));
    m_pOk->setText(faceTr("TK_OK"));
    m_pCancel->setText(faceTr("TK_Cancel"));
    // Emptied first, or a further call would add both entries again. Their order is part of the
    // data: currentConfig stores index 0 as refresh_time 1 and index 1 as 2.
    m_pRefreshTime->clear();
    m_pRefreshTime->addItem(faceTr("TK_JanuaryRefresh"));
    m_pRefreshTime->addItem(faceTr("TK_JanuaryOrJuneRefresh"));
}

// Derives the state of the three dependent controls from the automatic button alone. Disabling
// them keeps their choices, so switching to no refresh and back loses nothing.
void FormLibSet::updateEnabled()
{
    const bool on = m_pAutoRefresh->isChecked();
    m_pRefreshTime->setEnabled(on);
    m_pCurrOrganization->setEnabled(on);
    m_pLowerOrganization->setEnabled(on);
}

// Call setArchiveGroupId before this: the id goes into the request and is compared with the
// answer. Both early returns leave the dialog open, OK off and the controls as they were.
void FormLibSet::showConfig()
{
    showInCenter();
    // Nothing may be saved until this library's own settings are on the controls.
    m_pOk->setEnabled(false);
    ParlexGetArchiveGroupConfigRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.int_1 = 1;
    request.archive_group_id = m_nArchiveGroupId;
    ParlexGetArchiveGroupConfigResponseMessage response;
    if (!ZRPClientAIManager::instance()->getArchiveGroupConfig(request, response)) {
        qWarning() << "getArchiveGroupConfig failed! "
                   << ZRPClientAIManager::instance()->getLastErrorCode();
        KtMessageBoxFlowDownWidget::showMessage(faceTr("TK_GetFailed"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    const ST_MSGArchiveGroupConfig &c = response.getConfig();
    // A record for another library is dropped without a message: with id 7 set and a record for 3
    // returned, nothing reaches the controls.
    if (c.archive_group_id != m_nArchiveGroupId)
        return;
    applyConfig(c);
    m_pOk->setEnabled(true);
}

// Unknown values are folded into one of the choices, and a later save writes the folded value. A
// record with automatic_refresh 5 and refresh_time 0 shows no refresh and the second time entry,
// which currentConfig gives back as 0 and 2.
void FormLibSet::applyConfig(const ST_MSGArchiveGroupConfig &c)
{
    (c.automatic_refresh == 1 ? m_pAutoRefresh : m_pNoRefresh)->setChecked(true);
    m_pRefreshTime->setCurrentIndex(c.refresh_time == 1 ? 0 : 1);
    (c.apply_to == 1 ? m_pCurrOrganization : m_pLowerOrganization)->setChecked(true);
    // The buttons were set by code and not clicked, so no slot has done this yet.
    updateEnabled();
}

ST_MSGArchiveGroupConfig FormLibSet::currentConfig() const
{
    ST_MSGArchiveGroupConfig c;
    c.archive_group_id = m_nArchiveGroupId;
    // Disabled controls are read as well: with no refresh chosen, the record can still be apply_to
    // 1, refresh_time 2, automatic_refresh 0.
    c.apply_to = m_pCurrOrganization->isChecked() ? 1 : 2;
    c.refresh_time = m_pRefreshTime->currentIndex() == 0 ? 1 : 2;
    c.automatic_refresh = m_pAutoRefresh->isChecked() ? 1 : 0;
    // No control stands behind these two; they go out with the same values whatever showConfig
    // received.
    c.fifth_field = 2;
    c.sixth_field = 1;
    return c;
}

void FormLibSet::slot_noRefresh()
{
    updateEnabled();
}

void FormLibSet::slot_refreshTime()
{
    updateEnabled();
}

void FormLibSet::slot_close()
{
    closeDialog();
}

void FormLibSet::slot_cancel()
{
    closeDialog();
}

// Closing sends nothing and leaves the edits on the controls until the next successful showConfig
// replaces them.
void FormLibSet::doCancel()
{
    closeDialog();
}

// Tests the button itself, because this path does not pass through a click, which Qt ignores on a
// disabled button.
void FormLibSet::doConfirm()
{
    if (m_pOk->isEnabled())
        slot_ok();
}

void FormLibSet::slot_ok()
{
    if (!m_pOk->isEnabled())
        return;
    // The settings on their way: OK and Cancel take nothing until the answer came.
    const SubmitWait::Scope waiting(m_pSubmit);
    // When refused, nothing is read or sent. Otherwise the scope lasts until this function
    // returns, on the failure path too.
    if (!waiting.started())
        return;
    const ST_MSGArchiveGroupConfig c = currentConfig();
    ParlexSetArchiveGroupConfigRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.int_1 = 1;
    request.setConfig(c);
    request.int_1_last = 1;
    ParlexSetArchiveGroupConfigResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->setArchiveGroupConfig(request, response)) {
        qWarning() << "setArchiveGroupConfig failed! " << ai->getLastErrorCode();
        // The dialog stays open with the choices still on the controls, so the operator can see
        // the reason and change them.
        setTips(faceTr("TK_AddFailed") + ai->getErrorString(), 3);
        return;
    }
    closeDialog();
}
