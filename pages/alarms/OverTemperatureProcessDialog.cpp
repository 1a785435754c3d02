#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "pages/alarms/AlarmProcessing.h"

#include "media/alarm/AlarmDialogHooks.h"
#include "media/grid/FormPlayer.h"

#include "app/style/BaseHelper.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "widgets/controls/CircleWidget.h"

#include <utility>
#include <QCheckBox>
#include <QComboBox>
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

// The queue dialog itself: its form, texts and lists, the look of each kind of alarm, and
// showing. The queue, the display of the current alarm, its pictures and the processing
// have files of their own.

namespace {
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

    // The record area: what an alarm's record fills, covered while it is awaited.
    m_pRecordArea = new QWidget(this);
    m_pRecordArea->setObjectName(QStringLiteral("widgetRecord"));
    auto *record = new QVBoxLayout(m_pRecordArea);
    record->setContentsMargins(0, 0, 0, 0);
    m_pStacked = new QStackedWidget(m_pRecordArea);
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
    record->addWidget(m_pStacked, 1);

    auto *grid = new QGridLayout();
    auto label = [this](const char *name) {
        auto *l = new QLabel(m_pRecordArea);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(m_pRecordArea);
        c->setObjectName(QString::fromLatin1(name));
        c->setFixedSize(250, 30);
        return c;
    };
    m_pLabelRealTemperature = label("labelRealTemperature");
    m_pEditTemperature = new QLineEdit(m_pRecordArea);
    m_pEditTemperature->setObjectName(QStringLiteral("lineEditTemerature"));
    m_pEditTemperature->setFixedSize(250, 30);
    m_pLabelTemperatureConfirm = label("labelTemperatureConfim");
    m_pComboConfirm = combo("comboBoxConfirm");
    m_pLabelReason = label("labelTempertureReson");
    m_pComboReason = combo("comboBoxReason");
    m_pComboReason->setFixedSize(214, 30);
    m_pButtonAddType = new QPushButton(m_pRecordArea);
    m_pButtonAddType->setObjectName(QStringLiteral("pushButtonAddType"));
    m_pButtonAddType->setIcon(QIcon(QStringLiteral(":/images/default/ai/tag_16.png")));
    m_pButtonAddType->setFixedSize(30, 30);
    m_pLabelCompareConfirm = label("labelCompareConfim");
    m_pComboCompare = combo("comboBoxComPare");
    m_pLabelAlarmConfirm = label("labelAlarmComfim");
    m_pComboAlarm = combo("comboBoxAlarm");
    m_pLabelNote = label("labelNote");
    m_pTextNote = new QTextEdit(m_pRecordArea);
    m_pTextNote->setObjectName(QStringLiteral("textEditNote"));
    m_pTextNote->setAcceptRichText(false);
    m_pTextNote->setMinimumHeight(20);
    m_pTextNote->setMaximumHeight(100);
    m_pCheckOpenDialog = new QCheckBox(m_pRecordArea);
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
    record->addLayout(grid);
    outer->addWidget(m_pRecordArea, 1);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    outer->addWidget(line);

    auto *bottom = new QHBoxLayout();
    m_pButtonPre = new QPushButton(this);
    m_pButtonPre->setObjectName(QStringLiteral("pushButtonPreAlarm"));
    m_pButtonNext = new QPushButton(this);
    m_pButtonNext->setObjectName(QStringLiteral("pushButtonNextAlarm"));
    m_pLabelMessageCount = new QLabel(this);
    m_pLabelMessageCount->setObjectName(QStringLiteral("labelMessageCount"));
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
    m_pRecordWait = new WaitingState(m_pRecordArea);
    m_pConfirmWait = new SubmitWait(this);
    m_pLabelMessageCount->clear();
    setTitle(AlarmProcessing::text("TK_AlarmProcess"));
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
    m_pButtonCancel->setText(AlarmProcessing::text("TK_Cancel"));
    m_pButtonConfirm->setText(AlarmProcessing::text("TK_Confirm"));
    loadComboxInfo();
    setTitle(AlarmProcessing::text("TK_AlarmProcess"));
    m_pLabelCounter->setText(AlarmProcessing::text("TK_CountDown"));
    m_pLabelSecond->setText(AlarmProcessing::text("TK_Second"));
    m_pLabelRealTemperature->setText(AlarmProcessing::text("TK_RealTemperature"));
    m_pLabelTemperatureConfirm->setText(AlarmProcessing::text("TK_TemperatureConfim"));
    m_pLabelReason->setText(AlarmProcessing::text("TK_OverTempReason"));
    m_pLabelCompareConfirm->setText(AlarmProcessing::text("TK_CompareConfim"));
    m_pLabelAlarmConfirm->setText(AlarmProcessing::text("TK_AlarmConfim"));
    m_pLabelNote->setText(AlarmProcessing::text("TK_Remark"));
    m_pCheckOpenDialog->setText(AlarmProcessing::text("TK_OpenDialog"));
    m_pButtonPre->setText(AlarmProcessing::text("TK_PreAlarm"));
    m_pButtonNext->setText(AlarmProcessing::text("TK_NextAlarm"));
    m_pLabelTitle->setText(AlarmProcessing::text("TK_OverTemperatureProcess"));
}

void OverTemperatureProcessDialog::loadComboxInfo()
{
    qDebug() << "OverTemperatureProcessDialog::loadComboxInfo";
    AlarmProcessing::fillTemperatureConfirmations(m_pComboConfirm);
    getOverTempType();
    for (QComboBox *c : {m_pComboCompare, m_pComboAlarm})
        AlarmProcessing::fillRanks(c);
}

void OverTemperatureProcessDialog::getOverTempType()
{
    AlarmProcessing::fillOverTemperatureReasons(m_pComboReason);
}

void OverTemperatureProcessDialog::setDialogType(int type, const QString &title)
{
    qDebug() << "OverTemperatureProcessDialog::setDialogType ";
    m_nDialogType = type;
    if (type >= 0 && type <= 3) {
        const QueueTypeLook &look = kQueueTypes[type];
        m_pLabelTitle->setText(title.isEmpty() ? AlarmProcessing::text(look.title) : title);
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
    if (type > 1) {
        // Nothing is asked of the server for these kinds: an earlier record's wait ends here.
        m_pRecordWait->cancel();
        m_nQueryAfterShow = 0;
        m_pButtonConfirm->setEnabled(true);
    }
}

void OverTemperatureProcessDialog::doAfterWidgetShow()
{
    m_bFirstShow = true; // load again on the next show
    if (std::exchange(m_bLoadedBeforeShow, false))
        return; // the alarm was put in place before the dialog showed
    retranslateTexts();
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::doAfterWidgetHide()
{
    m_pCountdown->stop();
}

#include "moc_OverTemperatureProcessDialog.cpp"
