#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "app/files/PictureCachePath.h"

#include "pages/alarms/AlarmRules.h"

#include "media/alarm/AlarmDialogHooks.h"
#include "media/grid/FormPlayer.h"
#include "media/util/TimeConvertHelper.h"

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/controls/CircleWidget.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/zrp/ZrpSdk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {
constexpr int kQueueUnset = AlarmRules::Unset;
constexpr int kQueueFileTransEvent = 1004;

QString queueTrKey(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

QString queueTr8(const std::string &key)
{
    return AppTranslationHelper::recordText(key);
}

QString queueNowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

struct QueueTypeLook
{
    int page;
    int width;
    int height;
    const char *title;
};
const QueueTypeLook kQueueTypes[] = {{0, 450, 550, "TK_OverTemperatureAlarm"},
                                     {1, 450, 530, "TK_ComparisonAlarm"},
                                     {2, 450, 560, "TK_RealtimeAlarm"},
                                     {3, 450, 500, "TK_RealtimeAlarm"}};

} // namespace

OverTemperatureProcessDialog::OverTemperatureProcessDialog(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
    initForm();
    hide();
}

OverTemperatureProcessDialog::~OverTemperatureProcessDialog() = default;

void OverTemperatureProcessDialog::buildForm()
{
    setObjectName(QStringLiteral("OverTemperatureProcessDialog"));
    resize(561, 564);
    auto *outer = new QVBoxLayout(this);

    auto *title = new QHBoxLayout();
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("label_6"));
    logo->setPixmap(QPixmap(QStringLiteral(":/images/default/common/nav_alarm.png")));
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pLabelCounter = new QLabel(this);
    m_pLabelCounter->setObjectName(QStringLiteral("labelCounter"));
    m_pLabelCloseCounter = new QLabel(this);
    m_pLabelCloseCounter->setObjectName(QStringLiteral("labelCloseCounter"));
    m_pLabelSecond = new QLabel(this);
    m_pLabelSecond->setObjectName(QStringLiteral("labelSecond"));
    m_pButtonClose = new QPushButton(this);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    m_pButtonClose->setFocusPolicy(Qt::NoFocus);
    title->addWidget(logo);
    title->addWidget(m_pLabelTitle);
    title->addStretch(1);
    title->addWidget(m_pLabelCounter);
    title->addWidget(m_pLabelCloseCounter);
    title->addWidget(m_pLabelSecond);
    title->addWidget(m_pButtonClose);
    outer->addLayout(title);

    m_pStacked = new QStackedWidget(this);
    m_pStacked->setObjectName(QStringLiteral("stackedWidget"));
    m_pStacked->setMaximumHeight(280);
    // Page 0: over-temperature.
    auto *page = new QWidget(m_pStacked);
    page->setObjectName(QStringLiteral("page"));
    auto *row = new QHBoxLayout(page);
    m_pSrc = AlarmDialogHooks::createPictureTile(page);
    m_pSrc->setObjectName(QStringLiteral("widgetSrc"));
    m_pSrc->setFixedSize(120, 170);
    auto *middle = new QVBoxLayout();
    m_pCircle = new CircleWidget(page);
    m_pCircle->setObjectName(QStringLiteral("widgetCircle"));
    m_pCircle->setStyleSheet(QStringLiteral("background-color: rgb(33, 66, 255);"));
    m_pCircle->setMinimumSize(80, 80);
    m_pLabelTemperature = new QLabel(page);
    m_pLabelTemperature->setObjectName(QStringLiteral("label"));
    m_pLabelTemperature->setAlignment(Qt::AlignCenter);
    middle->addWidget(m_pCircle, 1);
    middle->addWidget(m_pLabelTemperature);
    m_pDst = AlarmDialogHooks::createPictureTile(page);
    m_pDst->setObjectName(QStringLiteral("widgetDst"));
    m_pDst->setFixedSize(120, 170);
    row->addWidget(m_pSrc);
    row->addLayout(middle, 1);
    row->addWidget(m_pDst);
    m_pStacked->addWidget(page);
    // Page 1: face comparison.
    auto *page2 = new QWidget(m_pStacked);
    page2->setObjectName(QStringLiteral("page_2"));
    auto *row2 = new QHBoxLayout(page2);
    m_pSrc2 = AlarmDialogHooks::createPictureTile(page2);
    m_pSrc2->setObjectName(QStringLiteral("widgetSrc_2"));
    m_pSrc2->setFixedSize(120, 180);
    m_pCircle2 = new CircleWidget(page2);
    m_pCircle2->setObjectName(QStringLiteral("widgetCircle_2"));
    m_pCircle2->setStyleSheet(QStringLiteral("background-color: rgb(33, 66, 255);"));
    m_pDst2 = AlarmDialogHooks::createPictureTile(page2);
    m_pDst2->setObjectName(QStringLiteral("widgetDst_2"));
    m_pDst2->setFixedSize(120, 180);
    row2->addWidget(m_pSrc2);
    row2->addWidget(m_pCircle2, 1);
    row2->addWidget(m_pDst2);
    m_pStacked->addWidget(page2);
    // Page 2: video.
    auto *page3 = new QWidget(m_pStacked);
    page3->setObjectName(QStringLiteral("page_3"));
    auto *col3 = new QVBoxLayout(page3);
    m_pPlayer = new FormPlayer(page3);
    m_pPlayer->setObjectName(QStringLiteral("widget"));
    m_pPlayer->setWindowCount(1);
    m_pPlayer->setFunctionWidget(8);
    m_pLabelVideoTitle = new QLabel(page3);
    m_pLabelVideoTitle->setObjectName(QStringLiteral("labelVideoTitle"));
    m_pLabelVideoTitle->setTextFormat(Qt::PlainText);
    m_pLabelVideoTitle->setWordWrap(true);
    col3->addWidget(m_pPlayer, 1);
    col3->addWidget(m_pLabelVideoTitle);
    m_pButtonViewPic = new QPushButton(m_pPlayer);
    m_pButtonViewPic->setObjectName(QStringLiteral("pushButtonViewPic"));
    m_pButtonViewPic->setFixedSize(30, 30);
    m_pButtonViewPic->setIcon(QIcon(QStringLiteral(":images/default/licenseplate/image_16.png")));
    m_pButtonViewPic->move(385, 140);
    m_pStacked->addWidget(page3);
    // Page 3: alarm information.
    auto *page4 = new QWidget(m_pStacked);
    page4->setObjectName(QStringLiteral("page_4"));
    auto *row4 = new QHBoxLayout(page4);
    m_pLabelAlarmLogo = new QLabel(page4);
    m_pLabelAlarmLogo->setObjectName(QStringLiteral("labelAlarmLogo"));
    m_pLabelAlarmInfo = new QLabel(page4);
    m_pLabelAlarmInfo->setObjectName(QStringLiteral("labelAlarmInfo"));
    m_pLabelAlarmInfo->setTextFormat(Qt::RichText);
    m_pLabelAlarmInfo->setWordWrap(true);
    row4->addWidget(m_pLabelAlarmLogo);
    row4->addWidget(m_pLabelAlarmInfo, 1);
    m_pStacked->addWidget(page4);
    outer->addWidget(m_pStacked, 1);

    auto *grid = new QGridLayout();
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setFixedSize(250, 30);
        return c;
    };
    m_pLabelRealTemperature = label("labelRealTemperature");
    m_pEditTemperature = new QLineEdit(this);
    m_pEditTemperature->setObjectName(QStringLiteral("lineEditTemerature"));
    m_pEditTemperature->setFixedSize(250, 30);
    m_pLabelTemperatureConfirm = label("labelTemperatureConfim");
    m_pComboConfirm = combo("comboBoxConfirm");
    m_pLabelReason = label("labelTempertureReson");
    m_pComboReason = combo("comboBoxReason");
    m_pComboReason->setFixedSize(214, 30);
    m_pButtonAddType = new QPushButton(this);
    m_pButtonAddType->setObjectName(QStringLiteral("pushButtonAddType"));
    m_pButtonAddType->setIcon(QIcon(QStringLiteral(":/images/default/ai/tag_16.png")));
    m_pButtonAddType->setFixedSize(30, 30);
    m_pLabelCompareConfirm = label("labelCompareConfim");
    m_pComboCompare = combo("comboBoxComPare");
    m_pLabelAlarmConfirm = label("labelAlarmComfim");
    m_pComboAlarm = combo("comboBoxAlarm");
    m_pLabelNote = label("labelNote");
    m_pTextNote = new QTextEdit(this);
    m_pTextNote->setObjectName(QStringLiteral("textEditNote"));
    m_pTextNote->setAcceptRichText(false);
    m_pTextNote->setMinimumHeight(20);
    m_pTextNote->setMaximumHeight(100);
    m_pCheckOpenDialog = new QCheckBox(this);
    m_pCheckOpenDialog->setObjectName(QStringLiteral("checkBoxOpenDialog"));
    grid->addWidget(m_pLabelRealTemperature, 0, 0);
    grid->addWidget(m_pEditTemperature, 0, 1);
    grid->addWidget(m_pLabelTemperatureConfirm, 1, 0);
    grid->addWidget(m_pComboConfirm, 1, 1);
    auto *reasonRow = new QHBoxLayout();
    reasonRow->addWidget(m_pComboReason);
    reasonRow->addWidget(m_pButtonAddType);
    grid->addWidget(m_pLabelReason, 2, 0);
    grid->addLayout(reasonRow, 2, 1);
    grid->addWidget(m_pLabelCompareConfirm, 3, 0);
    grid->addWidget(m_pComboCompare, 3, 1);
    grid->addWidget(m_pLabelAlarmConfirm, 4, 0);
    grid->addWidget(m_pComboAlarm, 4, 1);
    grid->addWidget(m_pLabelNote, 5, 0);
    grid->addWidget(m_pTextNote, 5, 1);
    grid->addWidget(m_pCheckOpenDialog, 6, 1);
    outer->addLayout(grid);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    outer->addWidget(line);

    auto *bottom = new QHBoxLayout();
    m_pButtonPre = new QPushButton(this);
    m_pButtonPre->setObjectName(QStringLiteral("pushButtonPreAlarm"));
    m_pButtonNext = new QPushButton(this);
    m_pButtonNext->setObjectName(QStringLiteral("pushButtonNextAlarm"));
    m_pLabelMessageCount = label("labelMessageCount");
    m_pButtonConfirm = new QPushButton(this);
    m_pButtonConfirm->setObjectName(QStringLiteral("pushButtonConfirm"));
    m_pButtonCancel = new QPushButton(this);
    m_pButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    bottom->addWidget(m_pButtonPre);
    bottom->addWidget(m_pButtonNext);
    bottom->addWidget(m_pLabelMessageCount);
    bottom->addStretch(1);
    bottom->addWidget(m_pButtonConfirm);
    bottom->addWidget(m_pButtonCancel);
    outer->addLayout(bottom);

    BaseHelper::setWidgetStyle(m_pLabelTitle, 5);
    for (QPushButton *b : {m_pButtonConfirm, m_pButtonCancel, m_pButtonPre, m_pButtonNext})
        BaseHelper::setWidgetStyle(b, 0);
    BaseHelper::setWidgetStyle(line, 12);
    BaseHelper::setWidgetStyle(m_pButtonAddType, 3);
    BaseHelper::setWidgetStyle(m_pButtonViewPic, 3);
    QMetaObject::connectSlotsByName(this);
}

void OverTemperatureProcessDialog::initForm()
{
    qDebug() << "OverTemperatureProcessDialog::initForm ";
    m_pLabelMessageCount->clear();
    setTitle(queueTrKey("TK_AlarmProcess"));
    m_pLabelCounter->hide();
    m_pLabelSecond->hide();
    m_pCountdown = new QTimer(this);
    connect(m_pCountdown, &QTimer::timeout, this, &OverTemperatureProcessDialog::slotCloseDialog);
    m_pPlayer->initForm();
    connect(this, &OverTemperatureProcessDialog::playWndVideo, m_pPlayer,
            &FormPlayer::playWndVideo);
    connect(this, &OverTemperatureProcessDialog::stop, m_pPlayer, &FormPlayer::stop);
    setDialogType(2, QString());
    updateAlarmNavigation();
    connect(ZrpClient::instance(), &ZrpClient::signalOverTmpReasonChanged, this,
            &OverTemperatureProcessDialog::getOverTempType);
    connect(m_pButtonViewPic, &QPushButton::clicked, this,
            &OverTemperatureProcessDialog::slotClickedViewPic);
    m_pButtonViewPic->hide();
    retranslateTexts();
}

void OverTemperatureProcessDialog::retranslateTexts()
{
    m_pButtonCancel->setText(queueTrKey("TK_Cancel"));
    m_pButtonConfirm->setText(queueTrKey("TK_Confirm"));
    loadComboxInfo();
    setTitle(queueTrKey("TK_AlarmProcess"));
    m_pLabelCounter->setText(queueTrKey("TK_CountDown"));
    m_pLabelSecond->setText(queueTrKey("TK_Second"));
    m_pLabelRealTemperature->setText(queueTrKey("TK_RealTemperature"));
    m_pLabelTemperatureConfirm->setText(queueTrKey("TK_TemperatureConfim"));
    m_pLabelReason->setText(queueTrKey("TK_OverTempReason"));
    m_pLabelCompareConfirm->setText(queueTrKey("TK_CompareConfim"));
    m_pLabelAlarmConfirm->setText(queueTrKey("TK_AlarmConfim"));
    m_pLabelNote->setText(queueTrKey("TK_Remark"));
    m_pCheckOpenDialog->setText(queueTrKey("TK_OpenDialog"));
    m_pButtonPre->setText(queueTrKey("TK_PreAlarm"));
    m_pButtonNext->setText(queueTrKey("TK_NextAlarm"));
    m_pLabelTitle->setText(queueTrKey("TK_OverTemperatureProcess"));
}

void OverTemperatureProcessDialog::loadComboxInfo()
{
    qDebug() << "OverTemperatureProcessDialog::loadComboxInfo";
    m_pComboConfirm->clear();
    m_pComboConfirm->addItem(queueTrKey("TK_MisInformation"), 1);
    m_pComboConfirm->addItem(queueTrKey("TK_OverTemperature"), 2);
    getOverTempType();
    std::vector<ParlexAlarmRank> ranks;
    ZrpClient::instance()->getAlarmRankList(ranks);
    for (QComboBox *c : {m_pComboCompare, m_pComboAlarm}) {
        c->clear();
        for (const ParlexAlarmRank &rank : ranks)
            c->addItem(queueTr8(rank.get_rank_name()), rank.get_rank_code());
    }
}

void OverTemperatureProcessDialog::getOverTempType()
{
    m_pComboReason->clear();
    for (const Node &reason : ZrpClient::instance()->getOverTempReasonList())
        m_pComboReason->addItem(AppLanguageTr::text(reason.name), reason.id);
}

void OverTemperatureProcessDialog::setDialogType(int type, const QString &title)
{
    qDebug() << "OverTemperatureProcessDialog::setDialogType ";
    m_nDialogType = type;
    if (type >= 0 && type <= 3) {
        const QueueTypeLook &look = kQueueTypes[type];
        m_pLabelTitle->setText(title.isEmpty() ? queueTrKey(look.title) : title);
        m_pStacked->setCurrentIndex(look.page);
        resize(look.width, look.height);
    }
    const bool temperature = type == 0;
    for (QWidget *w :
         {static_cast<QWidget *>(m_pLabelRealTemperature),
          static_cast<QWidget *>(m_pEditTemperature),
          static_cast<QWidget *>(m_pLabelTemperatureConfirm),
          static_cast<QWidget *>(m_pComboConfirm), static_cast<QWidget *>(m_pLabelReason),
          static_cast<QWidget *>(m_pComboReason)})
        w->setVisible(temperature);
    m_pButtonAddType->setVisible(temperature && AlarmDialogHooks::hasReasonEditor());
    m_pLabelCompareConfirm->setVisible(type == 1);
    m_pComboCompare->setVisible(type == 1);
    m_pLabelAlarmConfirm->setVisible(type == 2 || type == 3);
    m_pComboAlarm->setVisible(type == 2 || type == 3);
}

void OverTemperatureProcessDialog::doAfterWidgetShow()
{
    m_bFirstShow = true; // load again on the next show
    if (std::exchange(m_bLoadedBeforeShow, false))
        return; // the alarm was put in place before the dialog showed
    KtLoaddingWidget spinner(this, false);
    spinner.startLoadding();
    retranslateTexts();
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::doAfterWidgetHide()
{
    m_pCountdown->stop();
}

void OverTemperatureProcessDialog::clearAlarms()
{
    m_listAlarms.clear();
    m_setQueuedIds.clear();
    m_nCurrentIndex = 0;
}

void OverTemperatureProcessDialog::appendAlarm(const QPair<int, QVariant> &alarm, bool realAlarm)
{
    if (addEntry(alarm, realAlarm))
        entriesAdded(true);
}

void OverTemperatureProcessDialog::queueAlarm(const QPair<int, QVariant> &alarm, bool realAlarm)
{
    m_listIncoming.append(AlarmQueueEntry {alarm.first, alarm.second, realAlarm, 0});
    if (m_bFlushQueued)
        return;
    m_bFlushQueued = true;
    QTimer::singleShot(QueueFlushMs, this, &OverTemperatureProcessDialog::flushQueuedAlarms);
}

void OverTemperatureProcessDialog::flushQueuedAlarms()
{
    m_bFlushQueued = false;
    const QList<AlarmQueueEntry> incoming = std::exchange(m_listIncoming, {});
    // Only the newest MaxQueue can stay in the queue.
    bool added = false;
    for (int i = qMax(0, incoming.size() - MaxQueue); i < incoming.size(); ++i)
        added = addEntry(qMakePair(incoming.at(i).kind, incoming.at(i).data),
                         incoming.at(i).realAlarm) ||
                added;
    if (added)
        entriesAdded(false);
}

bool OverTemperatureProcessDialog::addEntry(const QPair<int, QVariant> &alarm, bool realAlarm)
{
    const int id = AlarmRules::alarmOfQueueData(alarm.second).get_id();
    if (m_setQueuedIds.contains(id))
        return false;
    if (m_listAlarms.size() >= MaxQueue) {
        // The oldest leaves; the index keeps designating the entry on display (or the new
        // first one when that was the one dropped).
        removeEntry(0);
        if (m_nCurrentIndex > 0)
            --m_nCurrentIndex;
    }
    m_listAlarms.append(AlarmQueueEntry {alarm.first, alarm.second, realAlarm, id});
    m_setQueuedIds.insert(id);
    return true;
}

void OverTemperatureProcessDialog::entriesAdded(bool askedFor)
{
    m_pTextNote->setPlaceholderText(QString());
    if (isHidden()) {
        // The dialog shows with the alarm's own title and pictures, not first as another
        // kind's empty form.
        retranslateTexts();
        loadAlarmInfo();
        if (m_listAlarms.isEmpty() && m_vecSnapSources.isEmpty()) {
            // Every alarm just queued was one the user may not handle (its channel or device
            // is not the user's): nothing to show, and an empty dialog would process the
            // dropped alarm on Confirm. An operator who asked for it is told why nothing
            // opens; pushed alarms leave silently.
            m_objCurrentData = QVariant();
            if (askedFor)
                KtMessageBoxFlowDownWidget::showMessage(queueTrKey("TK_PrivilegeScarce"),
                                                        parentWidget() ? parentWidget() : this,
                                                        KtMessageBoxFlowDownWidget::MessageWarning);
            updateAlarmNavigation();
            return;
        }
        m_bLoadedBeforeShow = true;
        showInCenter();
    }
    updateAlarmNavigation();
}

void OverTemperatureProcessDialog::removeEntry(int index)
{
    if (index < 0 || index >= m_listAlarms.size())
        return;
    m_setQueuedIds.remove(m_listAlarms.at(index).alarmId);
    m_listAlarms.removeAt(index);
}

void OverTemperatureProcessDialog::setOpenDialogCheckVisible(bool visible)
{
    m_pCheckOpenDialog->setVisible(visible);
}

void OverTemperatureProcessDialog::openDialog(const ParlexSnapTargetSource &source,
                                              bool showCountdownNumber)
{
    qDebug() << "openDialog";
    qDebug() << "OverTemperatureProcessDialog" << source.get_alarm_id();
    m_bShowCountdownNumber = showCountdownNumber;
    clearDialog();
    m_nCurrentIndex = 0;
    m_vecSnapSources = {source};
    m_pTextNote->setPlaceholderText(QString());
    setDialogType(0, QString());
    m_pCheckOpenDialog->hide();
    showInCenter();
}

void OverTemperatureProcessDialog::clearDialog()
{
    qDebug() << "clearDialog";
    AlarmDialogHooks::fillPictureTile(m_pSrc, QString(), QString(), QString());
    AlarmDialogHooks::fillPictureTile(m_pDst, QString(), QString(), QString());
    m_pTextNote->setPlaceholderText(QString());
    m_pEditTemperature->clear();
    m_pComboConfirm->setCurrentIndex(0);
    m_pComboReason->setCurrentIndex(0);
    m_pTextNote->clear();
    m_pCheckOpenDialog->setChecked(AppConfigHelper::instance()->getAlarmConfig().OpenDialog);
    m_nCountdown = 60;
    m_pLabelCloseCounter->setText(QString::number(m_nCountdown));
    m_pLabelCloseCounter->setVisible(m_bShowCountdownNumber);
}

bool OverTemperatureProcessDialog::isCountdownRunning() const
{
    return m_pCountdown->isActive();
}

void OverTemperatureProcessDialog::updateAlarmNavigation()
{
    const int n = m_listAlarms.size();
    auto countdownLabels = [this](bool show) {
        m_pLabelCloseCounter->setVisible(show);
        m_pLabelSecond->setVisible(show);
        m_pLabelCounter->setVisible(show);
    };
    if (n <= 1) {
        m_nCurrentIndex = 0;
        m_pLabelMessageCount->hide();
        m_pButtonNext->hide();
        m_pButtonPre->hide();
        m_pCountdown->stop();
        countdownLabels(false);
    } else {
        m_pLabelMessageCount->show();
        m_pButtonNext->show();
        m_pButtonPre->show();
        const bool last = m_nCurrentIndex >= n - 1;
        m_pButtonNext->setEnabled(!last);
        m_pButtonPre->setEnabled(m_nCurrentIndex > 0);
        if (last) {
            m_pCountdown->stop();
            countdownLabels(false);
        } else if (!m_pCountdown->isActive() && !m_bPointerInside) {
            m_pCountdown->start(1000);
        }
    }
    m_pLabelMessageCount->setText(QStringLiteral("%1/%2").arg(m_nCurrentIndex + 1).arg(n));
    const auto combos = findChildren<QComboBox *>();
    for (QComboBox *c : combos)
        c->setFixedWidth(c == m_pComboReason ? 214 : 250);
    {
        const QSignalBlocker block(m_pCheckOpenDialog);
        m_pCheckOpenDialog->setChecked(AppConfigHelper::instance()->getAlarmConfig().OpenDialog);
    }
    if (m_pCountdown->isActive())
        countdownLabels(true);
}

void OverTemperatureProcessDialog::slotCloseDialog()
{
    if (m_nCountdown > 0) {
        m_pLabelCloseCounter->setText(QString::number(m_nCountdown));
        --m_nCountdown;
        return;
    }
    m_nCountdown = CountdownStart;
    if (m_listAlarms.isEmpty() || m_nCurrentIndex >= m_listAlarms.size() - 1)
        return;
    m_nCurrentIndex = m_listAlarms.size() - 1;
    m_pLabelCloseCounter->hide();
    m_pLabelSecond->hide();
    m_pLabelCounter->hide();
    m_pLabelCloseCounter->setText(QStringLiteral("5"));
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::enterEvent(QEvent *event)
{
    m_bPointerInside = true;
    m_pCountdown->stop();
    KtDialog::enterEvent(event);
}

void OverTemperatureProcessDialog::leaveEvent(QEvent *event)
{
    m_bPointerInside = false;
    if (!m_pCountdown->isActive())
        m_pCountdown->start(1000);
    KtDialog::leaveEvent(event);
}

void OverTemperatureProcessDialog::on_pushButtonNextAlarm_clicked()
{
    AlarmDialogHooks::showThermalPictures(this, false, QString(), QString(), QString());
    ++m_nCurrentIndex;
    if (m_nCurrentIndex < m_listAlarms.size())
        loadAlarmInfo();
    else
        m_nCurrentIndex = qMax(0, m_listAlarms.size() - 1);
}

void OverTemperatureProcessDialog::on_pushButtonPreAlarm_clicked()
{
    AlarmDialogHooks::showThermalPictures(this, false, QString(), QString(), QString());
    --m_nCurrentIndex;
    if (m_nCurrentIndex >= 0)
        loadAlarmInfo();
    else
        m_nCurrentIndex = 0;
}

void OverTemperatureProcessDialog::loadAlarmInfo()
{
    qDebug() << "OverTemperatureProcessDialog::loadAlarmInfo ";
    if (m_listAlarms.isEmpty()) {
        loadTemperatureInfo();
        qDebug() << "OverTemperatureProcessDialog::doAfterWidgetShow  Alarmlist is empty";
        return;
    }
    m_nCurrentIndex = qBound(0, m_nCurrentIndex, m_listAlarms.size() - 1);
    const AlarmQueueEntry &entry = m_listAlarms.at(m_nCurrentIndex);
    m_nCurrentKind = entry.kind;
    m_objCurrentData = entry.data;
    switch (m_nCurrentKind) {
    case AlarmRules::Server:
        setDialogType(3, queueTrKey("TK_ServerAlarm"));
        loadRealTimeInfo();
        break;
    case AlarmRules::Device:
        setDialogType(3, queueTrKey("TK_DeviceAlarm"));
        loadRealTimeInfo();
        break;
    case AlarmRules::Channel:
    case AlarmRules::Plate:
        setDialogType(2, queueTrKey("TK_ChannelAlarm"));
        loadChannelInfo();
        break;
    case AlarmRules::Comparison:
        setDialogType(1, QString());
        loadComparisonInfo();
        break;
    case AlarmRules::OverTemperature:
        setDialogType(0, QString());
        loadTemperatureInfo();
        break;
    default:
        break;
    }
    updateAlarmNavigation();
}

ParlexAlarmMessage OverTemperatureProcessDialog::currentAlarm() const
{
    return AlarmRules::alarmOfQueueData(m_objCurrentData);
}

bool OverTemperatureProcessDialog::isRealAlarm() const
{
    return m_nCurrentIndex >= 0 && m_nCurrentIndex < m_listAlarms.size() &&
            m_listAlarms.at(m_nCurrentIndex).realAlarm;
}

bool OverTemperatureProcessDialog::alarmIsValid(const ParlexAlarmMessage &alarm)
{
    if (m_nCurrentIndex < 0 || m_nCurrentIndex >= m_listAlarms.size() || !isRealAlarm() ||
        AlarmRules::isCompareNotify(m_objCurrentData) || ZrpClient::instance()->isAlarmValid(alarm))
        return true;
    qDebug() << "OverTemperatureProcessDialog::alarmIsValid  removeAt" << m_nCurrentIndex;
    removeEntry(m_nCurrentIndex);
    if (m_nCurrentIndex >= m_listAlarms.size())
        m_nCurrentIndex = qMax(0, m_listAlarms.size() - 1);
    updateAlarmNavigation();
    return false;
}

bool OverTemperatureProcessDialog::getAlarmMeassage(ParlexAlarmMessage &out)
{
    if (!m_objCurrentData.isValid()) {
        qDebug() << "OverTemperatureProcessDialog::getAlarmMeassage  QVariant  isInValid";
        return false;
    }
    out = AlarmRules::alarmOfQueueData(m_objCurrentData);
    const bool processed = out.get_alarm_status() == 2;
    setProcessedMode(processed);
    m_pButtonCancel->setText(queueTrKey(processed ? "TK_Close" : "TK_Cancel"));
    if (!alarmIsValid(out)) {
        if (!m_listAlarms.isEmpty())
            QTimer::singleShot(0, this, [this]() { loadAlarmInfo(); });
        else
            closeDialog();
        return false;
    }
    return true;
}

void OverTemperatureProcessDialog::setProcessedMode(bool processed)
{
    m_pTextNote->setEnabled(!processed);
    m_pEditTemperature->setReadOnly(processed);
    for (QComboBox *c : {m_pComboConfirm, m_pComboReason, m_pComboAlarm, m_pComboCompare})
        c->setEnabled(!processed);
    m_pButtonConfirm->setVisible(!processed);
}

void OverTemperatureProcessDialog::selectByData(QComboBox *combo, int data)
{
    const int index = combo->findData(data);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void OverTemperatureProcessDialog::on_comboBoxConfirm_activated(int index)
{
    m_pComboReason->setVisible(index == 1);
    m_pLabelReason->setVisible(index == 1);
}

void OverTemperatureProcessDialog::on_checkBoxOpenDialog_toggled(bool checked)
{
    AppConfigAlarm config = AppConfigHelper::instance()->getAlarmConfig();
    config.OpenDialog = checked;
    AppConfigHelper::instance()->setAlarmConfig(config);
}

void OverTemperatureProcessDialog::on_pushButtonAddType_clicked()
{
    AlarmDialogHooks::openReasonEditor(this);
}

void OverTemperatureProcessDialog::doConfirm()
{
    on_pushButtonConfirm_clicked();
}

void OverTemperatureProcessDialog::doCancel()
{
    on_pushButtonClose_clicked();
}

void OverTemperatureProcessDialog::on_pushButtonConfirm_clicked()
{
    const QString note = m_pTextNote->toPlainText();
    if (!note.isEmpty()) {
        QString error;
        if (checkSpecialChar(note, error) || !checkStringLength(note, error, 1, 50)) {
            m_pTextNote->clear();
            m_pTextNote->setPlaceholderText(error);
            return;
        }
    }
    if (m_nDialogType == 0) {
        double celsius = 0;
        QString errorKey;
        const int unit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit;
        if (!AlarmRules::parseRealTemperature(m_pEditTemperature->text(), unit, celsius,
                                              errorKey)) {
            m_pEditTemperature->clear();
            m_pEditTemperature->setPlaceholderText(AppLanguageTr::text(errorKey));
            return;
        }
    }
    setButtonsEnabled(false);
    slotProcess();
}

void OverTemperatureProcessDialog::slotProcess()
{
    if (m_nDialogType == 0)
        processTemperatureAlarm();
    else
        processRealTimeAlarm();
}

void OverTemperatureProcessDialog::setButtonsEnabled(bool enabled)
{
    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *b : buttons)
        b->setEnabled(enabled);
    if (enabled)
        updateAlarmNavigation();
}

void OverTemperatureProcessDialog::processTemperatureAlarm()
{
    KtLoaddingWidget spinner(this, false);
    spinner.startLoadding();
    const int id = m_objOverTemperature.get_alarm().get_id();
    if (id == m_nAlarmId) {
        qDebug() << "OverTemperatureProcessDialog::processTemperatureAlarm  Incorrect condition "
                    "alarmid m_nAlarmId"
                 << id << m_nAlarmId;
        setButtonsEnabled(true);
        return;
    }
    double celsius = 0;
    QString errorKey;
    const int unit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit;
    AlarmRules::parseRealTemperature(m_pEditTemperature->text(), unit, celsius, errorKey);
    ParlexUser user;
    ZrpClient::instance()->getCurrentUser(user);
    ParlexProcessOverTemperatureAlarm record;
    record.set_alarm_id(id);
    record.set_processor(user.get_user_name());
    record.set_process_time(queueNowText().toStdString());
    record.set_note(m_pTextNote->toPlainText().toStdString());
    record.set_process_state(2);
    record.set_unnamed_int(kQueueUnset);
    record.set_temperature(celsius);
    record.set_confirmation(m_pComboConfirm->currentData().toInt());
    record.set_reason_type(m_pComboConfirm->currentIndex() == 1
                                   ? m_pComboReason->currentData().toInt()
                                   : kQueueUnset);
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (ai->setOverTemperatureAlarm({record})) {
        qDebug() << "OverTemperatureProcessDialog::processTemperatureAlarm  alarmid" << id;
        CuZRPClientLogManager::instance()->addUserLog(
                CuZRPClientLogManager::OptionProcessAlarm,
                AlarmRules::processedLogNote(m_objOverTemperature.get_alarm()));
        m_nAlarmId = id;
        processCompleted();
    } else {
        qWarning() << "OverTemperatureProcessDialog::processTemperatureAlarm  failed! "
                   << ai->getErrorString();
        setTips(queueTrKey("TK_ProcessFailed") + ai->getErrorString(), 3);
    }
    // Also when the last alarm closed the dialog: it is reused for the next alarm.
    setButtonsEnabled(true);
}

void OverTemperatureProcessDialog::processRealTimeAlarm()
{
    KtLoaddingWidget spinner(this, false);
    spinner.startLoadding();
    // The entry on display, also when its page has not been loaded yet.
    if (m_nCurrentIndex >= 0 && m_nCurrentIndex < m_listAlarms.size())
        m_objCurrentData = m_listAlarms.at(m_nCurrentIndex).data;
    if (!m_objCurrentData.isValid()) {
        qDebug() << "OverTemperatureProcessDialog::processRealTimeAlarm  QVariant  isInValid";
        setButtonsEnabled(true);
        return;
    }
    ParlexAlarmMessage alarm = AlarmRules::alarmOfQueueData(m_objCurrentData);
    const int status = qMax(0, alarm.get_alarm_status());
    if (status != 0 || alarm.get_id() == m_nAlarmId) {
        qDebug() << "OverTemperatureProcessDialog::processRealTimeAlarm  Incorrect condition  "
                    "status alarmid m_nAlarmId"
                 << status << alarm.get_id() << m_nAlarmId;
        setButtonsEnabled(true);
        return;
    }
    ParlexUser user;
    ZrpClient::instance()->getCurrentUser(user);
    const std::string name = ZRP_TransDecrypt(user.get_user_name());
    alarm.set_alarm_note(m_pTextNote->toPlainText().trimmed().toStdString());
    alarm.set_accept_time(queueNowText().toStdString());
    alarm.set_accepter(name);
    alarm.set_occupier(name);
    alarm.set_alarm_status(2);
    alarm.set_rank_code(
            (m_nDialogType == 1 ? m_pComboCompare : m_pComboAlarm)->currentData().toInt());
    std::vector<ParlexAlarmMessage> alarms {alarm};
    ZrpClientAlarmManager *manager = ZrpClientAlarmManager::instance();
    if (manager->updateAlarms(alarms)) {
        m_nAlarmId = alarm.get_id();
        qDebug() << "OverTemperatureProcessDialog::processRealTimeAlarm updateAlarms  ok alarmid"
                 << alarm.get_id();
        CuZRPClientLogManager::instance()->addUserLog(CuZRPClientLogManager::OptionProcessAlarm,
                                                      AlarmRules::processedLogNote(alarm));
        processCompleted();
    } else {
        // The alarm stays queued; the operator sees why.
        qWarning() << "OverTemperatureProcessDialog::processRealTimeAlarm  updateAlarms fail  "
                      "alarmid "
                   << alarm.get_id() << manager->getErrorString();
        setTips(queueTrKey("TK_ProcessFailed") + manager->getErrorString(), 3);
    }
    // Also when the last alarm closed the dialog: it is reused for the next alarm.
    setButtonsEnabled(true);
}

void OverTemperatureProcessDialog::processCompleted()
{
    qDebug() << "OverTemperatureProcessDialog::processCompleted ";
    if (m_nCurrentIndex >= 0 && m_nCurrentIndex < m_listAlarms.size())
        removeEntry(m_nCurrentIndex);
    if (!m_listAlarms.isEmpty() && m_nCurrentIndex >= m_listAlarms.size())
        m_nCurrentIndex = m_listAlarms.size() - 1;
    updateAlarmNavigation();
    m_pTextNote->clear();
    if (m_listAlarms.isEmpty()) {
        if (m_nDialogType == 0)
            emit signalProcessFinished({m_objSnapSource});
        emit signalAlarmFinished();
        m_vecSnapSources.clear();
        stopVideo();
        closeDialog();
        return;
    }
    setTips(queueTrKey("TK_ProceeSuccess"), 1);
    emit signalAlarmFinished();
    setButtonsEnabled(true);
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::stopVideo()
{
    PlayCtrlParam param;
    param.winId = 1;
    param.kind = 0;
    emit stop(param);
    param.kind = 1;
    emit stop(param);
}

void OverTemperatureProcessDialog::on_pushButtonClose_clicked()
{
    m_listAlarms.clear();
    m_setQueuedIds.clear();
    m_nCurrentIndex = 0;
    m_vecSnapSources.clear();
    m_nTransferTaskId = -1;
    m_nTransferAlarmId = kQueueUnset;
    stopVideo();
    closeDialog();
    AlarmDialogHooks::showThermalPictures(this, false, QString(), QString(), QString());
}

void OverTemperatureProcessDialog::on_pushButtonCancel_clicked()
{
    on_pushButtonClose_clicked();
}

// ---- display of the current alarm ----

void OverTemperatureProcessDialog::loadTemperatureInfo()
{
    qDebug() << " OverTemperatureProcessDialog::loadTemperatureInfo";
    if (!m_vecSnapSources.isEmpty()) {
        m_objSnapSource = m_vecSnapSources.first();
    } else {
        if (!m_objCurrentData.isValid()) {
            qDebug() << "OverTemperatureProcessDialog::loadTemperatureInfo  QVariant  isInValid";
            return;
        }
        ParlexAlarmMessage alarm;
        if (!getAlarmMeassage(alarm))
            return;
        // The source of the alarm itself, not the previous alarm's with a new id.
        if (AlarmRules::isCompareNotify(m_objCurrentData)) {
            m_objSnapSource =
                    m_objCurrentData.value<ParlexCompareNotifyMessage>().snapshot_side.get_source();
        } else {
            m_objSnapSource = ParlexSnapTargetSource();
            m_objSnapSource.set_alarm_id(alarm.get_id());
            m_objSnapSource.set_channel_uid(alarm.get_uid());
            m_objSnapSource.set_capture_time(alarm.get_alarm_time());
        }
        m_pTextNote->setPlainText(queueTr8(alarm.get_alarm_note()));
    }
    if (!getOverTemperatureInfo()) {
        setTips(queueTrKey("TK_GetFailed"), 3);
        return;
    }
    if (!startDownloadPic())
        setTips(queueTrKey("TK_DownloadFailed"), 3);
}

bool OverTemperatureProcessDialog::getOverTemperatureInfo()
{
    qDebug() << "getOverTemperatureInfo  AlarmMessageId" << m_objSnapSource.get_alarm_id();
    ParlexGetOverTemperatureAlarmRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.alarm_id = m_objSnapSource.get_alarm_id();
    request.person_group_id = kQueueUnset;
    request.processing_state = kQueueUnset;
    request.page_number = 1;
    request.page_size = 1;
    ParlexGetOverTemperatureAlarmResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->getOverTemperatureAlarmMessage(request, response)) {
        qWarning() << "OverTemperatureProcessDialog::getOverTemperatureInfo failed!"
                   << ai->getErrorString();
        return false;
    }
    if (response.alarm_list.empty()) {
        qDebug() << "OverTemperatureProcessDialog::getOverTemperatureInfo   overTemperatureAlarm "
                    "is empty";
        return false;
    }
    m_objOverTemperature = response.alarm_list.front();
    if (m_objOverTemperature.get_confirmation() > 1)
        m_pComboReason->show();
    return true;
}

void OverTemperatureProcessDialog::loadComparisonInfo()
{
    ParlexAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadComparisonInfo  failed";
        return;
    }
    m_pTextNote->setPlainText(queueTr8(alarm.get_alarm_note()));
    if (!getCompareAlarmMessage(alarm)) {
        setTips(queueTrKey("TK_GetFailed"), 3);
        return;
    }
    if (!startDownloadPic())
        setTips(queueTrKey("TK_DownloadFailed"), 3);
}

bool OverTemperatureProcessDialog::getCompareAlarmMessage(const ParlexAlarmMessage &alarm)
{
    ParlexGetCompareAlarmRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.alarm_id = alarm.get_id();
    request.person_group_id = 1;
    request.page_number = 1;
    request.page_size = 1;
    ParlexGetCompareAlarmResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->getGetCompareResult(request, response)) {
        qWarning() << "getCompareAlarmMessage failed!" << ai->getErrorString();
        return false;
    }
    if (response.alarm_list.empty())
        return false;
    m_objCompare = response.alarm_list.front();
    return true;
}

bool OverTemperatureProcessDialog::startDownloadPic()
{
    qDebug() << "startDownloadPic ";
    const bool temperature = m_nDialogType == 0;
    const int alarmId = temperature ? m_objOverTemperature.get_alarm().get_id()
                                    : m_objCompare.get_alarm().get_id();
    const QString server =
            QString::fromStdString(temperature ? m_objOverTemperature.get_face_analysis_server_uid()
                                               : m_objCompare.get_face_analysis_server_uid());
    ParlexCompareResultSnapFaceInfo snap =
            temperature ? m_objOverTemperature.get_snapshot() : m_objCompare.get_snapshot();
    ParlexCompareResultPersonInfo person =
            temperature ? m_objOverTemperature.get_person() : m_objCompare.get_person();

    // Only pictures the alarm names are fetched: an alarm of an unregistered person has no
    // person picture, and asking for a nameless file would fail the whole transfer.
    QList<FileTransTask::FilePair> files;
    const QString snapRemote = QString::fromStdString(snap.get_snapshot_picture_name());
    const QString snapLocal = PictureCachePath::forServer(server, snapRemote);
    if (!snapLocal.isEmpty())
        files.append({snapLocal, snapRemote});
    snap.set_snapshot_picture_name(snapLocal.toStdString());
    const QString personRemote = QString::fromStdString(person.get_picture_name());
    const QString personLocal = person.get_person_id() > 0
            ? PictureCachePath::forServer(server, personRemote)
            : QString();
    if (!personLocal.isEmpty()) {
        files.append({personLocal, personRemote});
        person.set_picture_name(personLocal.toStdString());
    } else {
        person.set_picture_name(std::string());
        snap.set_similarity(0);
    }
    if (temperature) {
        m_objOverTemperature.set_snapshot(snap);
        m_objOverTemperature.set_person(person);
    } else {
        m_objCompare.set_snapshot(snap);
        m_objCompare.set_person(person);
    }
    // The page shows the texts at once; the pictures follow when they arrive.
    m_nTransferAlarmId = alarmId;
    m_nTransferTaskId = -1;
    setTemperatureCompareInfo();
    if (files.isEmpty())
        return true;

    const long handle = ZRPClientAIManager::instance()->getIAUServerHandle(server);
    if (handle <= 0) {
        setTips(queueTrKey("TK_ConnectIAUFaile!") + server, 3);
        return false;
    }
    FileTransTask task;
    task.init(int(handle), files, 0, this, nullptr, alarmId);
    const int taskId = FileTransThread::instance()->addTransTask(task);
    if (taskId == FileTransThread::kRefused)
        return false;
    m_nTransferTaskId = taskId;
    return true;
}

bool OverTemperatureProcessDialog::event(QEvent *event)
{
    if (int(event->type()) == kQueueFileTransEvent) {
        processTransEvent(event);
        return true;
    }
    // Keys are not the base's: Space and Return do not confirm here.
    return QWidget::event(event);
}

void OverTemperatureProcessDialog::processTransEvent(QEvent *event)
{
    auto *trans = dynamic_cast<FileTransStateEvent *>(event);
    if (!trans)
        return;
    // Transfers of an alarm no longer on display are stale.
    if (trans->m_nTaskId != m_nTransferTaskId || trans->m_nUserIndex != m_nTransferAlarmId) {
        qDebug() << "OverTemperatureProcessDialog::processTransEvent stale task" << trans->m_nTaskId
                 << trans->m_nUserIndex;
        return;
    }
    if (trans->m_nProgress == -1) {
        // The pictures that did arrive are shown all the same.
        setTips(queueTrKey("TK_DownloadFailed"), 3);
        setTemperatureCompareInfo();
        return;
    }
    if (trans->m_nFileNumber < trans->m_nFileCount)
        return;
    m_nTransferTaskId = -1;
    setTemperatureCompareInfo();
}

void OverTemperatureProcessDialog::setTemperatureCompareInfo()
{
    qDebug() << "setTemperatureCompareInfo";
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ZrpClient *client = ZrpClient::instance();
    auto personLabels = [ai](const ParlexCompareResultPersonInfo &person, QString &second,
                             QString &third) {
        if (person.get_name().empty()) {
            second = queueTrKey("TK_unregistered");
            third.clear();
            return;
        }
        const ParlexPersonGroup group = ai->getPersonGroupById(person.get_person_group_id());
        const ParlexPersonGroup parent = ai->getPersonGroupById(group.get_parent_id());
        const QString g = queueTr8(group.get_group_name());
        const QString p = queueTr8(parent.get_group_name());
        second = (g == p || p.isEmpty()) ? g : p + QLatin1Char('/') + g;
        const int gender = person.get_gender();
        third = QString::fromStdString(person.get_name()) + QLatin1Char('/') +
                queueTrKey(gender == 1           ? "TK_Male"
                                   : gender == 2 ? "TK_female"
                                                 : "TK_Unknown");
    };
    const auto ringData = [](int value, const std::string &time) {
        CircleData data;
        data.value = value;
        data.text = QString::fromStdString(time).right(8);
        data.textColor = Qt::white;
        data.discColor = QColor(32, 33, 39);
        data.innerColor = QColor(32, 33, 39);
        data.spareColor = Qt::transparent;
        data.valueColor = Qt::cyan;
        return data;
    };
    QString second;
    QString third;
    if (m_nDialogType == 0) {
        const ParlexQueryOverTemperatureAlarm &r = m_objOverTemperature;
        const bool processed = r.get_alarm().get_alarm_status() == 2;
        if (processed) {
            m_pEditTemperature->setText(
                    ZRPClientAIManager::temperatureToText(float(r.get_real_temperature()), false));
            selectByData(m_pComboConfirm, r.get_confirmation());
            const int reason = m_pComboReason->findData(r.get_reason_id());
            if (reason >= 0)
                m_pComboReason->setCurrentIndex(reason);
            else
                on_comboBoxConfirm_activated(m_pComboConfirm->currentIndex());
            m_pTextNote->setPlainText(queueTr8(r.get_alarm().get_alarm_note()));
            m_pButtonCancel->setText(queueTrKey("TK_Close"));
        } else {
            m_pEditTemperature->setText(ZRPClientAIManager::temperatureToText(
                    float(r.get_snapshot().get_temperature()), false));
            m_pComboConfirm->setCurrentIndex(1);
            m_pComboReason->setCurrentIndex(0);
            m_pButtonCancel->setText(queueTrKey("TK_Cancel"));
        }
        setProcessedMode(processed);
        const std::string uid = m_objSnapSource.get_channel_uid();
        AlarmDialogHooks::fillPictureTile(
                m_pSrc, QString::fromStdString(r.get_snapshot().get_snapshot_picture_name()),
                ai->getChannelGroupName(uid), client->getChannelShowName(uid));
        personLabels(r.get_person(), second, third);
        AlarmDialogHooks::fillPictureTile(
                m_pDst, QString::fromStdString(r.get_person().get_picture_name()), second, third);
        m_pLabelTemperature->setText(
                QStringLiteral("<html><head><style>font{color:%1;}</style></head><body><font>%2"
                               "</font></body></html>")
                        .arg(QStringLiteral("red"),
                             ZRPClientAIManager::temperatureToText(
                                     float(r.get_snapshot().get_temperature()), true)
                                     .toHtmlEscaped()));
        m_pCircle->setData(ringData(AlarmRules::ringValue(r.get_snapshot().get_similarity(), true),
                                    r.get_alarm().get_alarm_time()));
    } else if (m_nDialogType == 1) {
        const ParlexQueryCompareAlarm &c = m_objCompare;
        const std::string uid = c.get_alarm().get_uid();
        AlarmDialogHooks::fillPictureTile(
                m_pSrc2, QString::fromStdString(c.get_snapshot().get_snapshot_picture_name()),
                ai->getChannelGroupName(uid), client->getChannelShowName(uid));
        personLabels(c.get_person(), second, third);
        AlarmDialogHooks::fillPictureTile(
                m_pDst2, QString::fromStdString(c.get_person().get_picture_name()), second, third);
        selectByData(m_pComboCompare, c.get_alarm().get_rank_code());
        m_pCircle2->setData(
                ringData(AlarmRules::ringValue(c.get_snapshot().get_similarity(), false),
                         c.get_alarm().get_alarm_time()));
    }
}

void OverTemperatureProcessDialog::loadChannelInfo()
{
    ParlexAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadChannelInfo  failed";
        return;
    }
    ZrpClient *client = ZrpClient::instance();
    const bool thermal =
            AlarmRules::isThermalAlarm(alarm.get_device_type_code(), alarm.get_alarm_type_code());
    const QString line = AlarmRules::channelTitle(
            alarm, AppTranslationHelper::recordText(alarm.get_device_name()),
            AppLanguageTr::text(client->getAlarmTypeName(alarm.get_alarm_type_code())), thermal);
    if (thermal) {
        m_objThermalAlarm = alarm;
        m_pButtonViewPic->setVisible(AlarmDialogHooks::hasThermalPictures());
    } else {
        m_pButtonViewPic->hide();
    }
    m_pLabelVideoTitle->setText(line);
    m_pTextNote->setPlainText(queueTr8(alarm.get_alarm_note()));
    selectByData(m_pComboAlarm, alarm.get_rank_code());

    const QString uid = QString::fromStdString(alarm.get_uid()).trimmed();
    if (uid.isEmpty()) {
        qDebug() << "Uid is empty!";
        return;
    }
    const ParlexChannel *channel = client->getChannelByUid(uid.toStdString());
    if (!channel) {
        qDebug() << "pChannel is NULL!";
        return;
    }
    QString begin;
    QString end;
    AlarmRules::clipRange(QString::fromStdString(alarm.get_alarm_time()), begin, end);
    const int type = isRealAlarm() ? 32 : 16;
    emit playWndVideo(1, channel->get_id(), type, begin, begin, end, type == 32 ? 2 : 1);
    qDebug() << "OverTemperatureProcessDialog::loadChannelInfo emit playWndVideo";
}

void OverTemperatureProcessDialog::loadRealTimeInfo()
{
    ParlexAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadRealTimeInfo  failed";
        return;
    }
    const QString typeName = AppLanguageTr::text(
            ZrpClient::instance()->getAlarmTypeName(alarm.get_alarm_type_code()));
    qDebug() << "alarmMessage id name" << alarm.get_id() << typeName;
    m_pLabelAlarmInfo->setText(AlarmRules::alarmInfoText(
            QString::fromStdString(alarm.get_alarm_time()),
            AppTranslationHelper::recordText(alarm.get_device_name()), typeName));
    m_pLabelAlarmLogo->setPixmap(QPixmap(QStringLiteral(":/images/default/alarm/hddAlarm.png")));
    m_pTextNote->setPlainText(queueTr8(alarm.get_alarm_note()));
    selectByData(m_pComboAlarm, alarm.get_rank_code());
}

void OverTemperatureProcessDialog::slotClickedViewPic()
{
    const QDateTime at =
            QDateTime::fromString(QString::fromStdString(m_objThermalAlarm.get_alarm_time()),
                                  QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    AlarmDialogHooks::showThermalPictures(
            this, true, QString::fromStdString(m_objThermalAlarm.get_uid()),
            QString::fromStdString(m_objThermalAlarm.get_alarm_time()),
            at.addSecs(20).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

QString OverTemperatureProcessDialog::alarmInfoText() const
{
    return m_pLabelAlarmInfo->text();
}

QString OverTemperatureProcessDialog::videoTitleText() const
{
    return m_pLabelVideoTitle->text();
}

#include "moc_OverTemperatureProcessDialog.cpp"
