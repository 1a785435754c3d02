#include "pages/thermal/page/EpidemicPreview.h"

#include "app/core/AppContext.h"
#include "app/core/FacePersonHooks.h"
#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "media/facecards/PreviewSlideFlow.h"
#include "media/facecards/PreviewSlideStrip.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/liveview/DeviceWidget.h"
#include "pages/thermal/cards/ThermalCardPainter.h"
#include "pages/thermal/intake/ThermalCompareIntake.h"
#include "pages/thermal/lists/OverTempSnapWidget.h"
#include "pages/thermal/lists/TempSnapWidget.h"
#include "pages/thermal/statistics/ArchivesGroupWidget.h"
#include "pages/thermal/statistics/SnapStatisticWidget.h"
#include "serverlink/face/VoiceGreetingRules.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/helpers/SpeechHelper.h"
#include "widgets/pictureflow/PictureFlow.h"

#include <QApplication>
#include <QDate>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QFrame *makeEpidemicLine(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(2);
    return line;
}

QLabel *makeEpidemicDot(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(QPixmap(QStringLiteral(":/images/default/alarm/dot.png")));
    return label;
}
} // namespace

EpidemicPreview::EpidemicPreview(QWidget *parent)
    : BaseWidget(parent)
{
    setFunctionId(kFunctionId);
    setupForm();
    m_ui.VideoPlayWidget->setFunctionWidget(kFunctionId);
    m_ui.VideoPlayWidget->hideLoopAndSaveButtons();
    m_ui.pageDevice->setTreeKind(11);
    m_ui.pageDevice->setDeviceFilterType(5);
    m_pStrip = new PreviewSlideStrip(this);
    m_pIntake = new ThermalCompareIntake(this);
    retranslateTexts();
    applySoundState();
    initForm();
}

EpidemicPreview::~EpidemicPreview()
{
    // Late transfer completions find a closed intake (and then no receiver at all).
    m_pIntake->close();
}

void EpidemicPreview::setupForm()
{
    setObjectName(QStringLiteral("EpidemicPreViewWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1157, 603);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_9"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_ui.widgetMain = new QWidget(this);
    m_ui.widgetMain->setObjectName(QStringLiteral("widgetMain"));
    outer->addWidget(m_ui.widgetMain);
    auto *main = new QHBoxLayout(m_ui.widgetMain);
    main->setObjectName(QStringLiteral("horizontalLayout_3"));
    main->setContentsMargins(2, 5, 5, 5);

    // Left column: statistics above the device tree.
    m_ui.widget = new QWidget(m_ui.widgetMain);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    auto *left = new QVBoxLayout(m_ui.widget);
    left->setObjectName(QStringLiteral("verticalLayout_3"));
    QMargins margins = left->contentsMargins();
    margins.setLeft(6);
    margins.setRight(6);
    margins.setBottom(9);
    left->setContentsMargins(margins);
    auto *header = new QHBoxLayout();
    header->setObjectName(QStringLiteral("horizontalLayout"));
    header->setContentsMargins(5, 0, 0, 0);
    m_ui.label_Division = makeEpidemicDot(m_ui.widget, "label_Division");
    m_ui.labelDataStatistics = new QLabel(m_ui.widget);
    m_ui.labelDataStatistics->setObjectName(QStringLiteral("labelDataStatistics"));
    m_ui.labelDataStatistics->setMaximumHeight(28);
    m_ui.pushButtonOrgaGroup = new QPushButton(m_ui.widget);
    m_ui.pushButtonOrgaGroup->setObjectName(QStringLiteral("pushButtonOrgaGroup"));
    m_ui.pushButtonOrgaGroup->setLayoutDirection(Qt::RightToLeft);
    m_ui.pushButtonOrgaGroup->setIcon(
            QIcon(QStringLiteral(":/images/default/style/arrow_down.svg")));
    header->addWidget(m_ui.label_Division);
    header->addWidget(m_ui.labelDataStatistics);
    header->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    header->addWidget(m_ui.pushButtonOrgaGroup);
    left->addLayout(header);
    m_ui.line_2 = makeEpidemicLine(m_ui.widget, "line_2");
    left->addWidget(m_ui.line_2);
    m_ui.widgetCircle = new SnapStatisticWidget(m_ui.widget);
    m_ui.widgetCircle->setObjectName(QStringLiteral("widgetCircle"));
    m_ui.widgetCircle->setMaximumHeight(280);
    left->addWidget(m_ui.widgetCircle, 1);
    auto *header2 = new QHBoxLayout();
    header2->setObjectName(QStringLiteral("horizontalLayout_5"));
    header2->setContentsMargins(5, 0, 0, 0);
    m_ui.label_Division_2 = makeEpidemicDot(m_ui.widget, "label_Division_2");
    m_ui.labelDeviceList = new QLabel(m_ui.widget);
    m_ui.labelDeviceList->setObjectName(QStringLiteral("labelDeviceList"));
    m_ui.labelDeviceList->setMaximumHeight(28);
    header2->addWidget(m_ui.label_Division_2);
    header2->addWidget(m_ui.labelDeviceList);
    header2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    left->addLayout(header2);
    m_ui.line_3 = makeEpidemicLine(m_ui.widget, "line_3");
    left->addWidget(m_ui.line_3);
    m_ui.pageDevice = new DeviceWidget(m_ui.widget);
    m_ui.pageDevice->setObjectName(QStringLiteral("pageDevice"));
    left->addWidget(m_ui.pageDevice, 3);

    // Right part: video over the over-temperature strip, beside the temperature list.
    m_ui.widgetPreview = new QWidget(m_ui.widgetMain);
    m_ui.widgetPreview->setObjectName(QStringLiteral("widgetPreview"));
    auto *preview = new QHBoxLayout(m_ui.widgetPreview);
    preview->setObjectName(QStringLiteral("horizontalLayout_2"));
    preview->setSpacing(5);
    preview->setContentsMargins(0, 0, 0, 0);
    auto *video = new QVBoxLayout();
    video->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.VideoPlayWidget = new FormVideoPlayer(m_ui.widgetPreview);
    m_ui.VideoPlayWidget->setObjectName(QStringLiteral("VideoPlayWidget"));
    m_ui.VideoPlayWidget->setMinimumSize(0, 0);
    m_ui.widgetSnap = new OverTempSnapWidget(m_ui.widgetPreview);
    m_ui.widgetSnap->setObjectName(QStringLiteral("widgetSnap"));
    m_ui.widgetSnap->setFixedHeight(220);
    video->addWidget(m_ui.VideoPlayWidget);
    video->addWidget(m_ui.widgetSnap);
    preview->addLayout(video, 5);
    auto *list = new QVBoxLayout();
    list->setObjectName(QStringLiteral("verticalLayout_2"));
    list->setSpacing(5);
    list->setContentsMargins(0, 0, 0, 0);
    auto *header3 = new QHBoxLayout();
    header3->setObjectName(QStringLiteral("horizontalLayout_4"));
    header3->setSpacing(6);
    header3->setContentsMargins(0, 10, 0, 0);
    header3->addItem(new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_ui.label_Division_3 = makeEpidemicDot(m_ui.widgetPreview, "label_Division_3");
    m_ui.labelMeasureTemp = new QLabel(m_ui.widgetPreview);
    m_ui.labelMeasureTemp->setObjectName(QStringLiteral("labelMeasureTemp"));
    m_ui.labelMeasureTemp->setMinimumSize(0, 0);
    m_ui.pushButtonSound = new QPushButton(m_ui.widgetPreview);
    m_ui.pushButtonSound->setObjectName(QStringLiteral("pushButtonSound"));
    m_ui.pushButtonSound->setFixedSize(16, 16);
    m_ui.pushButtonSound->setIconSize(QSize(30, 30));
    m_ui.pushButtonConfig = new QPushButton(m_ui.widgetPreview);
    m_ui.pushButtonConfig->setObjectName(QStringLiteral("pushButtonConfig"));
    m_ui.pushButtonConfig->setFixedSize(16, 16);
    header3->addWidget(m_ui.label_Division_3);
    header3->addWidget(m_ui.labelMeasureTemp);
    header3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    header3->addWidget(m_ui.pushButtonSound);
    header3->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    header3->addWidget(m_ui.pushButtonConfig);
    header3->addItem(new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    list->addLayout(header3);
    m_ui.line = makeEpidemicLine(m_ui.widgetPreview, "line");
    list->addWidget(m_ui.line);
    m_ui.widgetTempSnap = new TempSnapWidget(m_ui.widgetPreview);
    m_ui.widgetTempSnap->setObjectName(QStringLiteral("widgetTempSnap"));
    m_ui.widgetTempSnap->setFixedWidth(336);
    m_ui.widgetTempSnap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    list->addWidget(m_ui.widgetTempSnap, 50);
    preview->addLayout(list, 1);

    main->addWidget(m_ui.widget, 1);
    main->addWidget(m_ui.widgetPreview, 5);
    // The settings dialog exists only when the comparison pages registered it.
    m_ui.pushButtonConfig->setVisible(FacePersonHooks::hasSettingsCreator());
}

void EpidemicPreview::applySoundState()
{
    m_ui.pushButtonSound->setProperty("stated", m_bSoundOn ? "open" : "close");
    m_ui.pushButtonSound->style()->unpolish(m_ui.pushButtonSound);
    m_ui.pushButtonSound->style()->polish(m_ui.pushButtonSound);
    BaseHelper::setWidgetStyle(m_ui.line, 12);
}

void EpidemicPreview::initForm()
{
    applySoundState();
    makeConnections();
    loadStrategies();
    restoreSavedState();
}

void EpidemicPreview::makeConnections()
{
    DeviceWidget *tree = m_ui.pageDevice;
    FormVideoPlayer *grid = m_ui.VideoPlayWidget;
    connect(tree, &DeviceWidget::changeStream, this, &EpidemicPreview::slot_changeStream,
            Qt::UniqueConnection);
    connect(tree, &DeviceWidget::startPlay, this, &EpidemicPreview::slot_startPlay,
            Qt::UniqueConnection);
    connect(tree, &DeviceWidget::doubleClickedPlay, this, &EpidemicPreview::slot_doubleClickedPlay,
            Qt::UniqueConnection);
    connect(tree, &DeviceWidget::stopPlay, grid, &FormVideoPlayer::stopPlay, Qt::UniqueConnection);
    connect(this, &EpidemicPreview::changeStream, grid, &FormVideoPlayer::changeStream,
            Qt::UniqueConnection);
    connect(this, &EpidemicPreview::startPlay, grid, &FormVideoPlayer::startPlay,
            Qt::UniqueConnection);
    connect(this, &EpidemicPreview::doubleClickedPlay, grid, &FormVideoPlayer::doubleClickedPlay,
            Qt::UniqueConnection);
    connect(this, &EpidemicPreview::fullScreen, grid, &FormVideoPlayer::slot_fullScreen,
            Qt::UniqueConnection);
    connect(grid, &FormVideoPlayer::winSelected, tree, &DeviceWidget::slot_winSelected,
            Qt::UniqueConnection);
    connect(grid, &FormVideoPlayer::fullScreen, this, &EpidemicPreview::slotFullScreenButtonClicked,
            Qt::UniqueConnection);
    connect(m_ui.widgetSnap, &OverTempSnapWidget::signalSearch, this, &EpidemicPreview::slotSearch,
            Qt::UniqueConnection);
    connect(m_ui.widgetTempSnap, &TempSnapWidget::sendTempInfo, this,
            &EpidemicPreview::slot_handleTempVoice, Qt::UniqueConnection);
    ZrpClient *client = ZrpClient::instance();
    connect(client, &ZrpClient::signalCompareNotifyReceived, this,
            &EpidemicPreview::slotCompareNotifyReceived, Qt::UniqueConnection);
    connect(client, &ZrpClient::signalProcessOverTemperatureAlarm, this,
            &EpidemicPreview::slot_processOverTemperatureAlarm, Qt::UniqueConnection);
    connect(client, &ZrpClient::signalOrgaInfoChanged, this, &EpidemicPreview::slot_changeOrga,
            Qt::UniqueConnection);
    connect(m_ui.pushButtonOrgaGroup, &QPushButton::clicked, this,
            &EpidemicPreview::slot_openOrgaGroupWidget, Qt::UniqueConnection);
    connect(m_ui.pushButtonSound, &QPushButton::clicked, this,
            &EpidemicPreview::on_pushButtonSound_clicked, Qt::UniqueConnection);
    connect(m_ui.pushButtonConfig, &QPushButton::clicked, this,
            &EpidemicPreview::on_pushButtonConfig_clicked, Qt::UniqueConnection);
    connect(m_pIntake, &ThermalCompareIntake::resultReady, this,
            &EpidemicPreview::showCompareResult, Qt::UniqueConnection);
    connect(m_pIntake, &ThermalCompareIntake::analysisServerUnreachable, this,
            [this](const QString &uid) {
                setTips(AppLanguageTr::text(QStringLiteral("TK_ConnectIAUFaile!")) + uid, 2);
            });
}

void EpidemicPreview::loadStrategies()
{
    m_listStrategy = ZRPClientAIManager::instance()->loadVoiceStrategiesOrDefaults(
            int(ZrpClient::instance()->getUserId()));
}

void EpidemicPreview::restoreSavedState()
{
    LastSaveInfo &saved = AppContext::instance()->getEpidemicPreviewSaveInfo();
    if (!saved.LayoutId.isEmpty()) {
        bool ok = false;
        const int mode = saved.LayoutMode.toInt(&ok);
        if (ok && mode >= 0)
            m_ui.VideoPlayWidget->setLayoutWithChannels(mode, saved.LayoutInfo);
    } else {
        m_ui.VideoPlayWidget->setLayoutWithChannels(12, {});
    }
    LastSaveInfo empty;
    empty.userNotify = 0;
    empty.notifyDuration = 0;
    empty.notifyStart = true;
    AppContext::instance()->setEpidemicPreviewSaveInfo(empty);
}

void EpidemicPreview::retranslateTexts()
{
    m_ui.labelDataStatistics->setText(AppLanguageTr::text(QStringLiteral("TK_DataStatistics")));
    m_ui.labelDeviceList->setText(AppLanguageTr::text(QStringLiteral("TK_DeviceList")));
    m_ui.labelMeasureTemp->setText(AppLanguageTr::text(QStringLiteral("TK_MeasureTempRecord")));
    loadOrganizations();
}

void EpidemicPreview::doAfterWidgetShow()
{
    initPictureFlow();
    applyPreviewParams();
    loadOrganizations();
}

QVector<QPair<int, int>> EpidemicPreview::getWindowChannels()
{
    return m_ui.VideoPlayWidget->getWindowChannels();
}

int EpidemicPreview::getSplitMode()
{
    return m_ui.VideoPlayWidget->getSplitMode();
}

void EpidemicPreview::doBeforeClose()
{
    ZrpClient *client = ZrpClient::instance();
    disconnect(client, &ZrpClient::signalCompareNotifyReceived, this,
               &EpidemicPreview::slotCompareNotifyReceived);
    disconnect(client, &ZrpClient::signalProcessOverTemperatureAlarm, this,
               &EpidemicPreview::slot_processOverTemperatureAlarm);
    m_pIntake->close();
    m_ui.VideoPlayWidget->doBeforeClose();
    SpeechHelper::instance()->clearSpeech();
}

bool EpidemicPreview::event(QEvent *event)
{
    if (event && int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event))
            m_pIntake->processTransEvent(trans);
        else
            qDebug() << "EpidemicPreview::event download not finished!";
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

int EpidemicPreview::displayMode() const
{
    return VoiceGreetingRules::displayMode(m_listStrategy);
}

bool EpidemicPreview::showsStrangers() const
{
    return VoiceGreetingRules::showsStrangers(m_listStrategy);
}

void EpidemicPreview::applyPreviewParams()
{
    if (m_listStrategy.isEmpty())
        return;
    const int mode = m_listStrategy.first().strategy.get_display_mode();
    const int size = m_listStrategy.first().strategy.get_card_size();
    PreviewSlideFlow::applyDisplayMode(m_ui.VideoPlayWidget, mode, m_bFullScreen,
                                       m_bPendingModeChange);
    m_pStrip->setSlideSize(PreviewSlideFlow::slideSize(size));
}

void EpidemicPreview::slotFullScreenButtonClicked(bool fullscreen)
{
    const bool pending = m_bPendingModeChange;
    m_bFullScreen = fullscreen;
    if (pending) {
        m_ui.VideoPlayWidget->blockFullScreen(false);
        m_ui.VideoPlayWidget->blockMousePos(false);
    }
    if (!pending && displayMode() == 1)
        return;
    m_bPendingModeChange = false;
    // A window of its own that the page still owns (the layout skips it meanwhile); the style
    // sheet paints its background while it is one, and the page's shows again once it is back.
    if (fullscreen)
        m_objPageGeometry = geometry();
    PreviewSlideFlow::setMainFullScreen(this, m_ui.widgetMain, fullscreen,
                                        m_objPageGeometry.size());
}

void EpidemicPreview::slot_changeStream(const int &p_nStreamId, const int &p_nChannelId)
{
    emit changeStream(p_nStreamId, p_nChannelId, false);
}

void EpidemicPreview::slot_startPlay(const QVector<int> &p_vecChannelId)
{
    emit startPlay(p_vecChannelId, false);
}

void EpidemicPreview::slot_doubleClickedPlay(const int &p_nChannelId)
{
    emit doubleClickedPlay(p_nChannelId, false);
}

void EpidemicPreview::slot_fullScreen()
{
    const QWidget *top = window();
    if (isVisible() && top && top->isActiveWindow())
        emit fullScreen();
}

void EpidemicPreview::slotCompareNotifyReceived(ParlexCompareNotifyMessageList compareNotifys)
{
    for (const ParlexCompareNotifyMessage &notify : compareNotifys)
        processCompareNotify(notify);
}

void EpidemicPreview::processCompareNotify(const ParlexCompareNotifyMessage &notify)
{
    if (!ThermalCompareIntake::accepts(notify))
        return;
    // Counted as the platform's statistics count, since the next answer replaces the live
    // count: one measurement of a temperature device, once however many persons it matched
    // and whether its strangers are shown; a snapshot without a measured temperature (an
    // attendance punch on the device) is none. Counted at once, before the pictures arrive.
    const ParlexSnapTargetSource &source = notify.snapshot_side.get_source();
    if (source.get_temperature_present() == 1 &&
        ThermalCompareIntake::isInOrganization(source.get_channel_uid(), m_nCurrentOrgaId))
        m_ui.widgetCircle->addSnapCount(true, source.get_temperature_state() == 1);
    for (const SnapComparesMessage &result :
         ThermalCompareIntake::splitNotify(notify, showsStrangers()))
        compareNotifyReceived(result);
}

void EpidemicPreview::compareNotifyReceived(SnapComparesMessage result)
{
    m_pIntake->compareNotifyReceived(result, this);
}

void EpidemicPreview::showCompareResult(const SnapComparesMessage &result)
{
    const ParlexSnapTargetSource &source = result.source;
    if (source.get_temperature_present() == 1 && source.get_temperature_state() == 1 &&
        source.get_over_temperature_alarm())
        m_ui.widgetSnap->appendPersonInfo(
                QString::fromStdString(source.get_snap_detail_image_url()), source);
    m_ui.widgetTempSnap->appendTempSnap(result);
    if (displayMode() == 1)
        addCompareCard(result);
}

PictureFlow *EpidemicPreview::pictureFlow() const
{
    return m_pStrip->flow();
}

void EpidemicPreview::initPictureFlow()
{
    m_pStrip->attach(m_ui.VideoPlayWidget, nullptr);
    PictureFlow *strip = m_pStrip->flow();
    if (!strip)
        return;
    if (QScreen *screen = PreviewSlideFlow::screenOf(this)) {
        QRect area = screen->geometry();
        area.setHeight(area.height() - 100);
        area.moveTop(50);
        strip->setGeometry(area);
    }
}

void EpidemicPreview::addCompareCard(const SnapComparesMessage &result)
{
    if (!m_pStrip->flow())
        return;
    bool backgroundLoaded = false;
    const QImage card = ThermalCardPainter::paint(result, &backgroundLoaded);
    // A snapshot that does not load changes nothing here; the lists have the result.
    if (backgroundLoaded && card.isNull())
        return;
    m_pStrip->addSlide(card, kMaxCards);
}

void EpidemicPreview::slot_showSlice()
{
    m_pStrip->showNewest();
}

void EpidemicPreview::slot_clearPictrueFlow()
{
    m_pStrip->clear();
}

void EpidemicPreview::slot_processOverTemperatureAlarm(QList<int> p_AlarmIdList)
{
    QVector<ParlexSnapTargetSource> records;
    records.reserve(p_AlarmIdList.size());
    for (int id : qAsConst(p_AlarmIdList)) {
        ParlexSnapTargetSource record;
        record.set_alarm_id(id);
        records.append(record);
    }
    m_ui.widgetSnap->slotOverTempAlarmProcessFinished(records);
    m_ui.widgetCircle->slot_querySnapStatistic();
}

void EpidemicPreview::slotSearch(QString url)
{
    ParamMap params;
    params.insert(QStringLiteral("url"), url);
    emit gotoFunctionCard(FunctionWidget(27), params);
}

void EpidemicPreview::on_pushButtonConfig_clicked()
{
    if (!m_pSettings) {
        m_pSettings = FacePersonHooks::createSettings(this);
        if (!m_pSettings)
            return;
        connect(m_pSettings, SIGNAL(ParmChanged()), this, SLOT(slotPreviewParmChanged()));
    }
    m_pSettings->show();
}

void EpidemicPreview::slotPreviewParmChanged()
{
    SpeechHelper::instance()->clearSpeech();
    m_listStrategy = ZRPClientAIManager::instance()->getAiCompareVoiceBroadcastStrategies();
    applyPreviewParams();
}

void EpidemicPreview::on_pushButtonSound_clicked()
{
    m_bSoundOn = !m_bSoundOn;
    m_ui.pushButtonSound->setProperty("stated", m_bSoundOn ? "open" : "close");
    m_ui.pushButtonSound->style()->unpolish(m_ui.pushButtonSound);
    m_ui.pushButtonSound->style()->polish(m_ui.pushButtonSound);
    m_ui.pushButtonSound->setIcon(QIcon());
    if (!m_bSoundOn)
        SpeechHelper::instance()->clearSpeech();
}

void EpidemicPreview::slot_handleTempVoice(QString name, QString temp, int p_nTemperatureState,
                                           QString time, int p_nArchiveGroupID)
{
    if (!m_bSoundOn)
        return;
    VoiceGreetingRules::Face in;
    in.name = name;
    in.temp = temp;
    in.temperatureState = p_nTemperatureState;
    in.time = time;
    in.archiveGroupId = p_nArchiveGroupID;
    const QString text = VoiceGreetingRules::greeting(
            m_listStrategy, in, QDate::currentDate(),
            AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit);
    if (!text.isEmpty())
        SpeechHelper::instance()->addSpeech(text);
}

void EpidemicPreview::loadOrganizations()
{
    m_vecOrgaItems.clear();
    const QVector<Node> items = ZrpClient::instance()->getOrgaItemList();
    for (const Node &node : items)
        m_vecOrgaItems.push_back(node);
    if (m_vecOrgaItems.empty())
        return;
    const Node &first = m_vecOrgaItems.front();
    m_ui.pushButtonOrgaGroup->setText(first.name);
    m_ui.widgetCircle->querySnapStatisticOfOrga(first.id, first.name);
    m_nCurrentOrgaId = first.id;
}

void EpidemicPreview::slot_openOrgaGroupWidget()
{
    if (!m_pOrgaChooser) {
        m_pOrgaChooser = new ArchivesGroupWidget(this);
        connect(m_pOrgaChooser, &ArchivesGroupWidget::sendNode, this,
                &EpidemicPreview::slot_NodeChange);
    }
    m_pOrgaChooser->setOrgaList(m_vecOrgaItems);
    const int width = m_ui.widget->width() / 2;
    m_pOrgaChooser->resize(width, m_ui.widgetCircle->height() / 2);
    m_pOrgaChooser->move(width, m_ui.widget->y() + m_ui.pushButtonOrgaGroup->height());
    m_pOrgaChooser->setVisible(m_pOrgaChooser->isHidden());
    if (m_pOrgaChooser->isVisible())
        m_pOrgaChooser->raise();
}

void EpidemicPreview::slot_NodeChange(Node node)
{
    m_ui.pushButtonOrgaGroup->setText(node.name);
    if (m_pOrgaChooser)
        m_pOrgaChooser->hide();
    m_ui.widgetCircle->querySnapStatisticOfOrga(node.id, node.name);
    m_nCurrentOrgaId = node.id;
}

void EpidemicPreview::slot_changeOrga(ParlexOrga, ParlexOperatorType operatorType)
{
    const int kind = int(operatorType);
    if (kind == 0 || kind == 1 || kind == 3)
        loadOrganizations();
}

#include "moc_EpidemicPreview.cpp"
