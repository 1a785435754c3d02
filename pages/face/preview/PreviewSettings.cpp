#include "pages/face/preview/PreviewSettings.h"

#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/face/preview/SpeechConfigWidget.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/VoiceGreetingRules.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/KtSwitchControl.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QString settingsTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

void settingsSelectData(QComboBox *combo, int data)
{
    const int index = combo->findData(data);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

QHBoxLayout *settingsRow(QLabel *label, QWidget *field)
{
    auto *row = new QHBoxLayout();
    label->setMinimumHeight(30);
    row->addWidget(label, 2);
    row->addWidget(field, 3);
    return row;
}
} // namespace

PreviewSettings::PreviewSettings(QWidget *parent)
    : KtDialog(parent)
{
    setupForm();
    initForm();
}

PreviewSettings::~PreviewSettings() = default;

void PreviewSettings::setupForm()
{
    setObjectName(QStringLiteral("PreviewSettings"));
    resize(638, 585);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    auto *closeRow = new QVBoxLayout();
    closeRow->setContentsMargins(15, 0, 5, 0);
    const TitleRow title = addTitleRow(closeRow, QString());
    m_pLabelTitle = title.title;
    m_pButtonClose = title.close;
    m_pButtonClose->setFixedSize(30, 30);
    outer->addLayout(closeRow);

    auto *settings = new QVBoxLayout();
    settings->setSpacing(10);
    settings->setContentsMargins(30, 0, 30, 0);
    m_pLabelFullScreenMode = new QLabel(this);
    m_pLabelFullScreenMode->setObjectName(QStringLiteral("labelFullScreenMode"));
    m_pComboFullScreenMode = new QComboBox(this);
    m_pComboFullScreenMode->setObjectName(QStringLiteral("comboBoxFullScreenMode"));
    m_pComboFullScreenMode->setMinimumHeight(30);
    settings->addLayout(settingsRow(m_pLabelFullScreenMode, m_pComboFullScreenMode));
    m_pLabelCardSize = new QLabel(this);
    m_pLabelCardSize->setObjectName(QStringLiteral("labelCardSize"));
    m_pComboCardSize = new QComboBox(this);
    m_pComboCardSize->setObjectName(QStringLiteral("comboBoxCardSize"));
    m_pComboCardSize->setMinimumHeight(30);
    settings->addLayout(settingsRow(m_pLabelCardSize, m_pComboCardSize));
    m_pLabelStranger = new QLabel(this);
    m_pLabelStranger->setObjectName(QStringLiteral("labelStranger"));
    m_pSwitchStranger = new KtSwitchControl(this);
    m_pSwitchStranger->setObjectName(QStringLiteral("widgetStranger"));
    m_pSwitchStranger->setFixedSize(50, 25);
    auto *strangerRow = settingsRow(m_pLabelStranger, m_pSwitchStranger);
    strangerRow->setAlignment(m_pSwitchStranger, Qt::AlignLeft);
    settings->addLayout(strangerRow);
    m_pLabelSpeech = new QLabel(this);
    m_pLabelSpeech->setObjectName(QStringLiteral("labelSpeech"));
    m_pSwitchSpeech = new KtSwitchControl(this);
    m_pSwitchSpeech->setObjectName(QStringLiteral("widgetSpeech"));
    m_pSwitchSpeech->setFixedSize(50, 25);
    settings->addLayout(settingsRow(m_pLabelSpeech, m_pSwitchSpeech));
    m_pLabelSpeechSetting = new QLabel(this);
    m_pLabelSpeechSetting->setObjectName(QStringLiteral("speechSettingLabel"));
    settings->addWidget(m_pLabelSpeechSetting);
    outer->addLayout(settings);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_pStrangerPage = new SpeechConfigWidget(m_pTabWidget);
    m_pStrangerPage->setObjectName(QStringLiteral("tab1"));
    m_pTabAdd = new QWidget(m_pTabWidget);
    m_pTabAdd->setObjectName(QStringLiteral("tabAdd"));
    m_pTabWidget->addTab(m_pStrangerPage, QString());
    m_pTabWidget->addTab(m_pTabAdd, QIcon(QStringLiteral(":/images/default/devmanage/add_16.png")),
                         QString());
    outer->addWidget(m_pTabWidget, 1);

    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("line"));
    m_pLine->setFrameShape(QFrame::HLine);
    m_pLine->setFrameShadow(QFrame::Sunken);
    m_pLine->setFixedHeight(1);
    outer->addWidget(m_pLine);
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 30, 0);
    buttons->addStretch();
    m_pButtonOK = new QPushButton(this);
    m_pButtonOK->setObjectName(QStringLiteral("pushButtonOK"));
    m_pButtonOK->setMinimumSize(70, 30);
    m_pButtonCancel = new QPushButton(this);
    m_pButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_pButtonCancel->setMinimumSize(70, 30);
    buttons->addWidget(m_pButtonOK);
    buttons->addWidget(m_pButtonCancel);
    outer->addLayout(buttons);

    connect(m_pButtonOK, &QPushButton::clicked, this, &PreviewSettings::on_pushButtonOK_clicked);
    connect(m_pButtonCancel, &QPushButton::clicked, this,
            &PreviewSettings::on_pushButtonCancel_clicked);
    connect(m_pButtonClose, &QPushButton::clicked, this,
            &PreviewSettings::on_pushButtonClose_clicked);
    connect(m_pComboFullScreenMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PreviewSettings::on_comboBoxFullScreenMode_currentIndexChanged);
}

void PreviewSettings::initForm()
{
    m_pRulesWait = new WaitingState(m_pTabWidget);
    m_pLabelSpeech->hide();
    m_pSwitchSpeech->hide();
    m_pTabWidget->setStyleSheet(
            QStringLiteral("QTabBar::tab{width:100} QTabBar::tab-bar{alignment:center;}"));
    m_pTabWidget->setElideMode(Qt::ElideNone);
    m_pTabWidget->setTabText(0, settingsTr("TK_Stranger"));
    m_pTabWidget->setCurrentIndex(0);
    m_pStrangerPage->setStrangerMode(true);
    m_pComboFullScreenMode->blockSignals(true);
    m_pComboFullScreenMode->addItem(QString(), 1);
    m_pComboFullScreenMode->addItem(QString(), 2);
    m_pComboFullScreenMode->blockSignals(false);
    m_pComboFullScreenMode->setCurrentIndex(1);
    on_comboBoxFullScreenMode_currentIndexChanged(1);
    m_pComboCardSize->addItem(QString(), 2);
    m_pComboCardSize->addItem(QString(), 3);
    m_pComboCardSize->addItem(QString(), 1);
    m_pComboCardSize->setCurrentIndex(0);
    BaseHelper::setWidgetStyle(m_pLine, 12);
    BaseHelper::setWidgetStyle(m_pButtonCancel, 0);
    BaseHelper::setWidgetStyle(m_pButtonOK, 0);
    retranslateTexts();
    connect(m_pTabWidget->tabBar(), &QTabBar::tabBarClicked, this,
            &PreviewSettings::slot_tabChanged, Qt::UniqueConnection);
}

void PreviewSettings::retranslateTexts()
{
    m_pLabelTitle->setText(settingsTr("TK_PreviewSetting"));
    m_pLabelFullScreenMode->setText(settingsTr("TK_FullScreenMode"));
    m_pComboFullScreenMode->setItemText(0, settingsTr("TK_FullSrceenCard"));
    m_pComboFullScreenMode->setItemText(1, settingsTr("TK_FullSrceenListCard"));
    m_pLabelCardSize->setText(settingsTr("TK_CardSize"));
    m_pComboCardSize->setItemText(0, settingsTr("TK_Mid"));
    m_pComboCardSize->setItemText(1, settingsTr("TK_Small"));
    m_pComboCardSize->setItemText(2, settingsTr("TK_Big"));
    m_pLabelStranger->setText(settingsTr("TK_Stranger"));
    m_pLabelSpeech->setText(settingsTr("TK_Speech"));
    m_pLabelSpeechSetting->setText(settingsTr("TK_SpeechSetting"));
    m_pTabWidget->setTabText(0, settingsTr("TK_Stranger"));
    m_pButtonOK->setText(settingsTr("TK_OK"));
    m_pButtonCancel->setText(settingsTr("TK_Cancel"));
    if (m_pDeleteButton)
        m_pDeleteButton->setText(settingsTr("TK_Delete"));
}

void PreviewSettings::resizeEvent(QResizeEvent *event)
{
    if (!m_pDeleteButton) {
        m_pDeleteButton = new QPushButton(settingsTr("TK_Delete"), this);
        m_pDeleteButton->setObjectName(QStringLiteral("pushButtonDeleteTab"));
        m_pDeleteButton->setFixedSize(80, 28);
        m_pDeleteButton->setFocusPolicy(Qt::NoFocus);
        BaseHelper::setWidgetStyle(m_pDeleteButton, 18);
        connect(m_pDeleteButton, &QPushButton::clicked, this, &PreviewSettings::slot_deleteTab);
    }
    m_pDeleteButton->move(m_pTabWidget->x() + m_pTabWidget->width() - 80, m_pTabWidget->y());
    m_pDeleteButton->show();
    m_pDeleteButton->raise();
    KtDialog::resizeEvent(event);
}

void PreviewSettings::on_comboBoxFullScreenMode_currentIndexChanged(int)
{
    m_pComboCardSize->setEnabled(m_pComboFullScreenMode->currentData().toInt() == 1);
}

void PreviewSettings::doAfterWidgetShow()
{
    // Loaded once per showing: a load asked for directly leaves nothing for the delayed
    // first-show call, and a load never starts inside another (the requests below wait in
    // an event loop, where the delayed call could otherwise throw away the pages being
    // filled).
    setFirstShow(false);
    if (m_bLoading)
        return;
    const QScopedValueRollback<bool> loading(m_bLoading, true);
    // No rule of a set shows before the others: they all come with the person groups.
    removeRegisteredPages();
    m_pButtonOK->setEnabled(false);
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    QVector<Node> groups;
    const WaitingState::Outcome outcome = m_pRulesWait->run(
            [ai, &groups] {
                ai->setLastErrorCode(0);
                groups = ai->getPersonGroupTreeNodes();
                return groups.isEmpty() ? ai->getLastErrorCode() : 0;
            },
            [this] { doAfterWidgetShow(); });
    if (outcome != WaitingState::Answered)
        return; // closed meanwhile, or the failure is shown with Retry
    m_vecPersonGroups = groups;
    m_pStrangerPage->setPersonGroups(m_vecPersonGroups);
    loadStrategies();
    m_pButtonOK->setEnabled(true);
}

void PreviewSettings::doAfterWidgetHide()
{
    // An answer still awaited is for a dialog that has gone.
    m_pRulesWait->cancel();
    removeRegisteredPages();
    setFirstShow(true);
}

SpeechConfigWidget *PreviewSettings::pageAt(int index) const
{
    return qobject_cast<SpeechConfigWidget *>(m_pTabWidget->widget(index));
}

void PreviewSettings::removeRegisteredPages()
{
    while (m_pTabWidget->count() > 2) {
        QWidget *page = m_pTabWidget->widget(1);
        m_pTabWidget->removeTab(1);
        page->deleteLater();
    }
    m_pTabAdd->setEnabled(true);
    m_pTabWidget->setTabEnabled(m_pTabWidget->indexOf(m_pTabAdd), true);
}

void PreviewSettings::loadStrategies()
{
    const QList<ST_MSGVoiceBroadcastStrategy> rules =
            ZRPClientAIManager::instance()->getAiCompareVoiceBroadcastStrategies();
    if (!rules.isEmpty()) {
        const ParlexAiCompareVoiceBroadcastStrategy &first = rules.first().strategy;
        settingsSelectData(m_pComboCardSize, first.get_card_size());
        settingsSelectData(m_pComboFullScreenMode, first.get_display_mode());
        m_pComboCardSize->setEnabled(first.get_display_mode() == 1);
        m_pSwitchStranger->setToggle(first.get_show_stranger() == 2);
    }
    removeRegisteredPages();
    m_pTabWidget->setTabText(0, settingsTr("TK_Stranger"));
    m_pTabWidget->setCurrentIndex(0);
    for (const ST_MSGVoiceBroadcastStrategy &rule : rules) {
        if (rule.strategy.get_recognition_type() == 2) {
            m_pStrangerPage->setStrategy(rule, 0);
            continue;
        }
        SpeechConfigWidget *page = insertRegisteredPage();
        page->setStrategy(rule, 1);
    }
}

SpeechConfigWidget *PreviewSettings::insertRegisteredPage()
{
    const int n = m_pTabWidget->count();
    if (n >= kMaxPages)
        m_pTabWidget->setTabEnabled(m_pTabWidget->indexOf(m_pTabAdd), false);
    auto *page = new SpeechConfigWidget(this);
    page->setPersonGroups(m_vecPersonGroups);
    int number = 0;
    const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("(\\d+)$")).match(m_pTabWidget->tabText(n - 2));
    if (match.hasMatch())
        number = match.captured(1).toInt();
    m_pTabWidget->insertTab(n - 1, page,
                            settingsTr("TK_RegistrySpeech") + QString::number(number + 1));
    return page;
}

ST_MSGVoiceBroadcastStrategy PreviewSettings::ruleOf(SpeechConfigWidget *page)
{
    ST_MSGVoiceBroadcastStrategy rule;
    if (!page->getStrategy(rule))
        rule = page->storedStrategy();
    return rule;
}

void PreviewSettings::slot_tabChanged(int index)
{
    if (index < 0)
        return;
    SpeechConfigWidget *clicked = nullptr;
    bool isNew = false;
    if (index == m_pTabWidget->count() - 1) {
        if (!m_pTabWidget->isTabEnabled(index))
            return;
        clicked = insertRegisteredPage();
        isNew = true;
    } else {
        clicked = pageAt(index);
    }
    if (!clicked)
        return;
    std::vector<int> used;
    for (int i = 1; i < m_pTabWidget->count() - 1; ++i) {
        SpeechConfigWidget *page = pageAt(i);
        if (page && page != clicked)
            page->appendCheckedGroupIds(used);
    }
    if (isNew) {
        clicked->setStrategy(VoiceGreetingRules::newRegisteredRule(used), 0);
        m_pTabWidget->setCurrentWidget(clicked);
        return;
    }
    clicked->setUsedGroupIds(used);
    // A page whose text does not pass keeps the rule it stores (its id included).
    clicked->setStrategy(ruleOf(clicked), 1);
}

void PreviewSettings::slot_deleteTab()
{
    const int current = m_pTabWidget->currentIndex();
    if (current == 0) {
        setTips(settingsTr("TK_StrangerPolicyNoDeleted"), 2);
        return;
    }
    QPointer<SpeechConfigWidget> page = pageAt(current);
    if (!page)
        return;
    // The rule's id is the stored one: a text that does not pass does not hide it.
    const int id = page->storedStrategy().strategy.get_id();
    if (id != VoiceGreetingRules::kUnset) {
        ParlexDelAiCompareVoiceBroadcastStrategyRequestMessage request;
        request.addID(id);
        ParlexDelAiCompareVoiceBroadcastStrategyResponseMessage response;
        if (!ZRPClientAIManager::instance()->delAiCompareVoiceBroadcastStrategy(request,
                                                                                response)) {
            setTips(settingsTr("TK_DeleteFailed") +
                            ZRPErrorCodeTranslator::instance()->translate(response.getCode()),
                    2);
            return;
        }
    }
    // The request ran the event loop: the page's tab is found again, and one that went is left.
    if (!page || m_pTabWidget->indexOf(page) < 0)
        return;
    m_pTabWidget->removeTab(m_pTabWidget->indexOf(page));
    page->deleteLater();
    m_pTabWidget->setCurrentIndex(0);
    slot_tabChanged(0);
}

void PreviewSettings::on_pushButtonOK_clicked()
{
    // Nothing to save before the rules are there, nor while they are being saved.
    if (!m_pButtonOK->isEnabled() || m_pRulesWait->isWaiting())
        return;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    const WaitingState::Ticket saving = m_pRulesWait->begin();
    m_pButtonOK->setEnabled(false);
    // Every way out of the save gives OK back, unless the dialog went meanwhile.
    struct SaveEnd
    {
        PreviewSettings *dialog;
        WaitingState::Ticket ticket;
        ~SaveEnd()
        {
            if (dialog->m_pRulesWait->finish(ticket))
                dialog->m_pButtonOK->setEnabled(true);
        }
    } saveEnd {this, saving};
    for (int i = 0; i < m_pTabWidget->count(); ++i) {
        const QPointer<SpeechConfigWidget> page = pageAt(i);
        if (!page)
            continue;
        ST_MSGVoiceBroadcastStrategy rule;
        if (!page->getStrategy(rule)) {
            setTips(m_pTabWidget->tabText(i) + settingsTr("TK_SaveFailed"), 2);
            return;
        }
        if (rule.person_group_ids.empty()) {
            setTips(settingsTr("TK_SelectAtLeastOnePersonGroup"), 2);
            return;
        }
        ParlexAiCompareVoiceBroadcastStrategy &s = rule.strategy;
        s.set_user_id(int(ZrpClient::instance()->getUserId()));
        s.set_card_size(m_pComboCardSize->currentData().toInt());
        s.set_display_mode(m_pComboFullScreenMode->currentData().toInt());
        s.set_show_stranger(m_pSwitchStranger->isToggled() ? 2 : 1);
        // The stranger page always holds the stranger rule.
        if (page->isStrangerMode())
            s.set_recognition_type(2);
        int code = 0;
        bool ok = false;
        if (s.get_id() == VoiceGreetingRules::kUnset) {
            ParlexAddAiCompareVoiceBroadcastStrategyRequestMessage request;
            request.setVoiceBroadcastStrategy(rule);
            ParlexAddAiCompareVoiceBroadcastStrategyResponseMessage response;
            ok = ai->addAiCompareVoiceBroadcastStrategy(request, response);
            code = response.getCode();
            if (ok)
                s.set_id(response.strategy_id >= 0 ? response.strategy_id : response.id);
        } else {
            ParlexSetAiCompareVoiceBroadcastStrategyRequestMessage request;
            request.setVoiceBroadcastStrategy(rule);
            ParlexSetAiCompareVoiceBroadcastStrategyResponseMessage response;
            ok = ai->setAiCompareVoiceBroadcastStrategy(request, response);
            code = response.getCode();
        }
        if (!m_pRulesWait->isCurrent(saving))
            return; // the dialog was closed while the answer was awaited
        if (!ok) {
            setTips(settingsTr("TK_SaveFailed") +
                            ZRPErrorCodeTranslator::instance()->translate(code),
                    2);
            return;
        }
        if (page) // the request ran the event loop: a tab deleted meanwhile is left alone
            page->setStoredStrategy(rule);
    }
    // Saved: the dialog closes, and the page it was opened from says so.
    m_strLastTip = settingsTr("TK_SaveSuccess");
    m_nLastTipType = 1;
    emit ParmChanged();
    if (QWidget *owner = parentWidget())
        WidgetKitHooks::showTips(owner, m_strLastTip, m_nLastTipType);
    closeDialog();
}

void PreviewSettings::on_pushButtonCancel_clicked()
{
    closeDialog();
}

void PreviewSettings::on_pushButtonClose_clicked()
{
    closeDialog();
}

void PreviewSettings::doConfirm()
{
    on_pushButtonOK_clicked();
}

void PreviewSettings::setTips(const QString &str, int type)
{
    m_strLastTip = str;
    m_nLastTipType = type;
    KtDialog::setTips(str, type);
}

void PreviewSettings::doCancel()
{
    closeDialog();
}

#include "moc_PreviewSettings.cpp"
