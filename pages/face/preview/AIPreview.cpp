#include "pages/face/preview/AIPreview.h"

#include "app/core/AppContext.h"
#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "media/facecards/CompareWidget.h"
#include "media/facecards/PreviewSlideStrip.h"
#include "media/facecards/SnapWidget.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/liveview/DeviceWidget.h"
#include "pages/face/preview/FaceCompareIntake.h"
#include "pages/face/preview/PreviewPageParts.h"
#include "pages/face/preview/PreviewResultQueue.h"
#include "pages/face/preview/PreviewSettings.h"
#include "pages/face/preview/PreviewSlidePainter.h"
#include "widgets/helpers/SpeechHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QToolBox>
#include <QVBoxLayout>

AIPreview::AIPreview(QWidget *parent)
    : ComparePreviewPage(parent)
{
    setFunctionId(kFunctionId);
    setupForm();
    setVideoGrid(m_ui.VideoPlayWidget);
    setMainWidget(m_ui.widgetMain);
    passKeysOn();
    m_ui.VideoPlayWidget->setFunctionWidget(kFunctionId);
    m_ui.VideoPlayWidget->hideLoopAndSaveButtons();
    m_ui.pageDevice->setTreeKind(10);
    m_ui.pageDevice->setDeviceFilterType(1);
    m_pStrip = makeSlideStrip();
    // More than a list's worth waiting: the oldest would only be pushed out again.
    m_pWaiting = new PreviewResultQueue(
            CompareWidget::kMaxCount,
            [this](const SnapComparesMessage &result) { showCompareResultNow(result); }, this);
    m_pIntake = new FaceCompareIntake(this);
    m_pIntake->setReceiver(this);
    retranslateTexts();
    BaseHelper::setWidgetStyle(m_ui.line, 12);
}

AIPreview::~AIPreview()
{
    // Copies of downloads still running end here; their late completions find no receiver.
    m_pIntake->close();
}

void AIPreview::setupForm()
{
    setObjectName(QStringLiteral("AILiveViewWidget"));
    resize(1157, 603);
    m_ui.horizontalLayout_3 = new QHBoxLayout(this);
    m_ui.horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_ui.horizontalLayout_3->setContentsMargins(2, 5, 5, 5);
    addDeviceColumn(this, m_ui.horizontalLayout_3, m_ui.toolBox, m_ui.pageDevice, m_ui.widgetMain,
                    QRect(0, 0, 191, 563));

    m_ui.horizontalLayout_2 = new QHBoxLayout(m_ui.widgetMain);
    m_ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_ui.horizontalLayout_2->setSpacing(5);
    m_ui.horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    m_ui.verticalLayout = new QVBoxLayout();
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.VideoPlayWidget = new FormVideoPlayer(m_ui.widgetMain);
    m_ui.VideoPlayWidget->setObjectName(QStringLiteral("VideoPlayWidget"));
    m_ui.widgetSnap = new SnapWidget(m_ui.widgetMain);
    m_ui.widgetSnap->setObjectName(QStringLiteral("widgetSnap"));
    m_ui.widgetSnap->setFixedHeight(180);
    m_ui.verticalLayout->addWidget(m_ui.VideoPlayWidget);
    m_ui.verticalLayout->addWidget(m_ui.widgetSnap);
    m_ui.horizontalLayout_2->addLayout(m_ui.verticalLayout, 5);

    m_ui.verticalLayout_2 = new QVBoxLayout();
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setSpacing(5);
    m_ui.verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    m_ui.horizontalLayout_4 = new QHBoxLayout();
    m_ui.horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_ui.horizontalLayout_4->setSpacing(0);
    m_ui.horizontalLayout_4->setContentsMargins(0, 10, 0, 0);
    m_ui.labelCompare = new QLabel(m_ui.widgetMain);
    m_ui.labelCompare->setObjectName(QStringLiteral("labelCompare"));
    m_ui.pushButtonConfig = new QPushButton(m_ui.widgetMain);
    m_ui.pushButtonConfig->setObjectName(QStringLiteral("pushButtonConfig"));
    m_ui.pushButtonConfig->setFixedSize(16, 16);
    m_ui.horizontalLayout_4->addItem(
            new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_ui.horizontalLayout_4->addWidget(m_ui.labelCompare);
    m_ui.horizontalLayout_4->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.horizontalLayout_4->addWidget(m_ui.pushButtonConfig);
    m_ui.horizontalLayout_4->addItem(
            new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_ui.line = new QFrame(m_ui.widgetMain);
    m_ui.line->setObjectName(QStringLiteral("line"));
    m_ui.line->setFrameShape(QFrame::HLine);
    m_ui.line->setFrameShadow(QFrame::Sunken);
    m_ui.line->setFixedHeight(1);
    m_ui.widgetCompare = new CompareWidget(m_ui.widgetMain);
    m_ui.widgetCompare->setObjectName(QStringLiteral("widgetCompare"));
    m_ui.widgetCompare->setFixedWidth(325);
    m_ui.widgetCompare->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_ui.widgetCompare->setHScrollBarEnabled(false);
    m_ui.verticalLayout_2->addLayout(m_ui.horizontalLayout_4);
    m_ui.verticalLayout_2->addWidget(m_ui.line);
    m_ui.verticalLayout_2->addWidget(m_ui.widgetCompare, 50);
    m_ui.horizontalLayout_2->addLayout(m_ui.verticalLayout_2, 1);
}

void AIPreview::retranslateTexts()
{
    m_ui.toolBox->setItemText(m_ui.toolBox->currentIndex(),
                              AppLanguageTr::text(QStringLiteral("TK_Device")));
    // The column lists the comparisons as they come, not the strategies behind them.
    m_ui.labelCompare->setText(AppLanguageTr::text(QStringLiteral("TK_LiveComparisons")));
    m_ui.widgetSnap->retranslateTexts();
}

void AIPreview::doAfterWidgetShow()
{
    initForm();
}

void AIPreview::initForm()
{
    BaseHelper::setWidgetStyle(m_ui.line, 12);
    makeConnections();
    loadStrategies();
    restoreSavedState();
    initPictureFlow();
    applyDisplayStrategy();
}

void AIPreview::makeConnections()
{
    m_bReceiving = true;
    connectLiveParts(m_ui.pageDevice, m_pIntake);
    connect(m_ui.toolBox, &QToolBox::currentChanged, this, &AIPreview::on_toolBox_currentChanged,
            Qt::UniqueConnection);
    connect(m_ui.pushButtonConfig, &QPushButton::clicked, this,
            &AIPreview::on_pushButtonConfig_clicked, Qt::UniqueConnection);
    connect(m_ui.widgetSnap, &SnapWidget::signalSearch, this, &AIPreview::slotSearch,
            Qt::UniqueConnection);
    connect(m_ui.widgetSnap, &SnapWidget::stopRefresh, this, &AIPreview::slot_controllRefresh,
            Qt::UniqueConnection);
    connect(m_ui.widgetCompare, &CompareWidget::signalSearch, this, &AIPreview::slotSearch,
            Qt::UniqueConnection);
    connect(m_ui.widgetCompare, &CompareWidget::faceRecognitionSuccess, this,
            &AIPreview::slot_FaceRecognitionSuccess, Qt::UniqueConnection);
    connect(m_pIntake, &FaceCompareIntake::resultReady, this, &AIPreview::showCompareResult,
            Qt::UniqueConnection);
}

void AIPreview::restoreSavedState()
{
    const LastSaveInfo &saved = AppContext::instance()->getAIPreviewSaveInfo();
    // A saved state is used once: the texts go, the pairs stay.
    AppContext::instance()->setAIPreviewSaveInfo(
            PreviewPageParts::applySavedLayout(m_ui.VideoPlayWidget, saved));
}

QTimer *AIPreview::clearTimer() const
{
    return m_pStrip->clearTimer();
}

void AIPreview::initPictureFlow()
{
    placeSlideStrip(100);
}

void AIPreview::doBeforeClose()
{
    disconnectPlatform();
    m_bReceiving = false;
    m_pIntake->close();
    m_pWaiting->clear();
    m_ui.VideoPlayWidget->doBeforeClose();
    SpeechHelper::instance()->clearSpeech();
}

void AIPreview::takeTransEvent(FileTransStateEvent *event)
{
    m_pIntake->processTransEvent(event);
}

void AIPreview::processCompareNotify(const ParlexCompareNotifyMessage &notify)
{
    for (const SnapComparesMessage &pair : FaceCompareIntake::buildPairs(notify, showsStrangers()))
        processCompareResult(pair);
}

void AIPreview::processCompareResult(const SnapComparesMessage &result)
{
    m_pIntake->processCompareResult(result);
}

int AIPreview::waitingResults() const
{
    return m_pWaiting->size();
}

void AIPreview::showCompareResult(const SnapComparesMessage &result)
{
    m_pWaiting->add(result);
}

void AIPreview::showCompareResultNow(const SnapComparesMessage &result)
{
    const ParlexSnapTargetSource &source = result.source;
    if (isOverTemperatureAlarm(source))
        m_ui.widgetSnap->appendPersonInfo(
                QString::fromStdString(source.get_snap_detail_image_url()), source);
    m_ui.widgetCompare->addCompareCard(result);
    if (strategies().isEmpty() || displayMode() == 1)
        addSlideCard(result);
}

void AIPreview::addSlideCard(const SnapComparesMessage &result)
{
    if (!m_pStrip->flow())
        return;
    const QImage slide = PreviewSlidePainter::paint(result);
    if (slide.isNull())
        return;
    m_pStrip->addSlide(slide, kMaxSlides);
}

void AIPreview::removeProcessedAlarms(const QVector<ParlexSnapTargetSource> &records)
{
    m_ui.widgetSnap->slotOverTempAlarmProcessFinished(records);
}

void AIPreview::slot_FaceRecognitionSuccess(QString name, QString temp, int p_nTemperatureState,
                                            QString time, int p_nArchiveGroupID)
{
    sayGreeting(name, temp, p_nTemperatureState, time, p_nArchiveGroupID);
}

void AIPreview::on_pushButtonConfig_clicked()
{
    if (!m_pSettings)
        m_pSettings = new PreviewSettings(this);
    connect(m_pSettings, SIGNAL(ParmChanged()), this, SLOT(slotPreviewParmChanged()),
            Qt::UniqueConnection);
    if (auto *dialog = qobject_cast<KtDialog *>(m_pSettings))
        dialog->showInCenter();
    else
        m_pSettings->show();
}

void AIPreview::on_toolBox_currentChanged(int index)
{
    for (int i = 0; i < m_ui.toolBox->count() && i < 3; ++i)
        m_ui.toolBox->setItemIcon(
                i,
                QIcon(i == index ? QStringLiteral(":/images/default/liveview/tree_show.png")
                                 : QStringLiteral(":/images/default/liveview/tree_hidden.png")));
}

void AIPreview::slot_controllRefresh(bool p_bFlag)
{
    if (p_bFlag)
        slotStopRefresh();
    else
        slotRefresh();
}

void AIPreview::slotStopRefresh()
{
    if (m_bReceiving)
        disconnect(ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived, this,
                   &AIPreview::slotCompareNotifyReceived);
    m_bReceiving = false;
}

void AIPreview::slotRefresh()
{
    if (m_bReceiving)
        return;
    m_ui.widgetSnap->infoLabel()->setText(AppLanguageTr::text(QString()));
    connect(ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived, this,
            &AIPreview::slotCompareNotifyReceived, Qt::UniqueConnection);
    m_bReceiving = true;
}

#include "moc_AIPreview.cpp"
