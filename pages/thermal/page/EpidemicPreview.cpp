/*
 * Builds the live thermal preview page and feeds it comparison results: statistics and device tree
 * on the left, video over an over-temperature strip in the middle, measurement list on the right.
 * A platform notification enters at processCompareNotify, is counted at once, split into single
 * results and handed to the intake, whose resultReady signal brings them back to showCompareResult
 * for display. The page passes itself along with each result and forwards transfer events to the
 * intake. The current organization id ties the chooser, the statistics query and the live count
 * together. The form and the intake have to exist before the signals are connected, and the intake
 * is closed before the page goes away.
 */
#include "pages/thermal/page/EpidemicPreview.h"

#include "app/core/AppContext.h"
#include "app/core/FacePersonHooks.h"
#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "media/facecards/PreviewSlideStrip.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/liveview/DeviceWidget.h"
#include "pages/thermal/cards/ThermalCardPainter.h"
#include "pages/thermal/intake/ThermalCompareIntake.h"
#include "pages/thermal/lists/OverTempSnapWidget.h"
#include "pages/thermal/lists/TempSnapWidget.h"
#include "pages/thermal/statistics/ArchivesGroupWidget.h"
#include "pages/thermal/statistics/SnapStatisticWidget.h"
#include "widgets/helpers/SpeechHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// The caller adds the line to a layout; the parent widget owns it. The object name is what a style
// sheet selector or findChild would match, so it must stay plain Latin-1 and agree with whatever
// refers to it.
QFrame *makeEpidemicLine(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(2);
    return line;
}

const char *const kEpidemicDot = ":/images/default/alarm/dot.png";

// Used for the measurement heading, whose row is put together by hand because it also carries the
// sound and settings buttons. The other two headings get the same picture through addHeading.
QLabel *makeEpidemicDot(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(QPixmap(QLatin1String(kEpidemicDot)));
    return label;
}

} // namespace

// The order matters. setupForm fills m_ui, which nearly every later call dereferences. The strip
// and the intake come before initForm, because makeConnections hands m_pIntake on and connects to
// it. retranslateTexts already loads the organizations, so the first statistics query goes out
// before signalOrgaInfoChanged is connected; showing the page loads them again. Virtual methods
// called from here run as this class defines them, not as a subclass might override them.
EpidemicPreview::EpidemicPreview(QWidget *parent)
    : ComparePreviewPage(parent)
{
    setFunctionId(kFunctionId);
    setupForm();
    setVideoGrid(m_ui.VideoPlayWidget);
    setMainWidget(m_ui.widgetMain);
    passKeysOn();
    m_ui.VideoPlayWidget->setFunctionWidget(kFunctionId);
    m_ui.VideoPlayWidget->hideLoopAndSaveButtons();
    m_ui.pageDevice->setTreeKind(11);
    m_ui.pageDevice->setDeviceFilterType(5);
    m_pStrip = makeSlideStrip();
    m_pIntake = new ThermalCompareIntake(this);
    retranslateTexts();
    applySoundState();
    initForm();
}

// The intake was given this page as its parent, so it is deleted only after this body has run and
// the pointer is still valid here. After a regular close through doBeforeClose, close() is called
// a second time on the same intake.
EpidemicPreview::~EpidemicPreview()
{
    // Late transfer completions find a closed intake (and then no receiver at all).
    m_pIntake->close();
}

// Creates the widgets in code and stores them in m_ui; parents own them, so nothing is deleted by
// hand. Whether the settings button shows is decided once, at the end, so a settings creator
// registered after construction does not make it appear.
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
    // Only the top margin keeps the value the style supplies; the other three are set here.
    QMargins margins = left->contentsMargins();
    margins.setLeft(6);
    margins.setRight(6);
    margins.setBottom(9);
    left->setContentsMargins(margins);
    const Heading statistics = addHeading(m_ui.widget, "horizontalLayout", "label_Division",
                                          kEpidemicDot, "labelDataStatistics");
    QHBoxLayout *header = statistics.row;
    m_ui.label_Division = statistics.dot;
    m_ui.labelDataStatistics = statistics.title;
    m_ui.pushButtonOrgaGroup = new QPushButton(m_ui.widget);
    m_ui.pushButtonOrgaGroup->setObjectName(QStringLiteral("pushButtonOrgaGroup"));
    // The reversed direction puts the arrow icon to the right of the organization name instead of
    // to its left.
    m_ui.pushButtonOrgaGroup->setLayoutDirection(Qt::RightToLeft);
    m_ui.pushButtonOrgaGroup->setIcon(
            QIcon(QStringLiteral(":/images/default/style/arrow_down.svg")));
    header->addWidget(m_ui.pushButtonOrgaGroup);
    left->addLayout(header);
    m_ui.line_2 = makeEpidemicLine(m_ui.widget, "line_2");
    left->addWidget(m_ui.line_2);
    m_ui.widgetCircle = new SnapStatisticWidget(m_ui.widget);
    m_ui.widgetCircle->setObjectName(QStringLiteral("widgetCircle"));
    // The cap works together with the stretch factors 1 here and 3 for the device tree. If the two
    // shared 1200 pixels, a quarter would be 300, but the statistics stop at 280 and the tree gets
    // the rest.
    m_ui.widgetCircle->setMaximumHeight(280);
    left->addWidget(m_ui.widgetCircle, 1);
    const Heading devices = addHeading(m_ui.widget, "horizontalLayout_5", "label_Division_2",
                                       kEpidemicDot, "labelDeviceList");
    m_ui.label_Division_2 = devices.dot;
    m_ui.labelDeviceList = devices.title;
    left->addLayout(devices.row);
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
    // With the strip fixed at 220 pixels, a change in window height goes to the video player above
    // it.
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
    // The fixed width already settles the horizontal size, so only the vertical Expanding has an
    // effect: together with the stretch of 50 it gives the list the spare height below the heading
    // and the line.
    m_ui.widgetTempSnap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    list->addWidget(m_ui.widgetTempSnap, 50);
    // The 5 to 1 ratio is bounded by the fixed list width. In a right part of 900 pixels a sixth
    // would be 150, yet this column keeps at least 336 and the video takes what remains.
    preview->addLayout(list, 1);

    // The stretch factors give the left column about a sixth of the width: of 1200 pixels, roughly
    // 200 against 1000, as long as the minimum sizes allow it.
    main->addWidget(m_ui.widget, 1);
    main->addWidget(m_ui.widgetPreview, 5);
    // The settings dialog exists only when the comparison pages registered it.
    m_ui.pushButtonConfig->setVisible(FacePersonHooks::hasSettingsCreator());
}

void EpidemicPreview::applySoundState()
{
    showSoundState(m_ui.pushButtonSound, soundOn());
    BaseHelper::setWidgetStyle(m_ui.line, 12);
}

void EpidemicPreview::initForm()
{
    applySoundState();
    makeConnections();
    loadStrategies();
    restoreSavedState();
}

// Qt::UniqueConnection keeps a repeated run from doubling the connections made directly here,
// which would otherwise show each result twice and run each click handler twice.
void EpidemicPreview::makeConnections()
{
    connectLiveParts(m_ui.pageDevice, m_pIntake);
    connect(m_ui.widgetSnap, &OverTempSnapWidget::signalSearch, this, &EpidemicPreview::slotSearch,
            Qt::UniqueConnection);
    connect(m_ui.widgetTempSnap, &TempSnapWidget::sendTempInfo, this,
            &EpidemicPreview::slot_handleTempVoice, Qt::UniqueConnection);
    connect(ZrpClient::instance(), &ZrpClient::signalOrgaInfoChanged, this,
            &EpidemicPreview::slot_changeOrga, Qt::UniqueConnection);
    connect(m_ui.pushButtonOrgaGroup, &QPushButton::clicked, this,
            &EpidemicPreview::slot_openOrgaGroupWidget, Qt::UniqueConnection);
    connect(m_ui.pushButtonSound, &QPushButton::clicked, this,
            &EpidemicPreview::on_pushButtonSound_clicked, Qt::UniqueConnection);
    connect(m_ui.pushButtonConfig, &QPushButton::clicked, this,
            &EpidemicPreview::on_pushButtonConfig_clicked, Qt::UniqueConnection);
    connect(m_pIntake, &ThermalCompareIntake::resultReady, this,
            &EpidemicPreview::showCompareResult, Qt::UniqueConnection);
}

void EpidemicPreview::restoreSavedState()
{
    // This is a reference and not a copy, so the layout has to be applied before the stored info
    // is replaced below. Without a saved layout id the player starts with layout 12 and no
    // channels.
    LastSaveInfo &saved = AppContext::instance()->getEpidemicPreviewSaveInfo();
    if (!saved.LayoutId.isEmpty())
        applySavedLayout(m_ui.VideoPlayWidget, saved);
    else
        m_ui.VideoPlayWidget->setLayoutWithChannels(12, {});
    // Replacing the stored info makes the restore a one-time step: the next page built does not
    // apply this layout again unless it has been saved anew.
    LastSaveInfo empty;
    empty.userNotify = 0;
    empty.notifyDuration = 0;
    empty.notifyStart = true;
    AppContext::instance()->setEpidemicPreviewSaveInfo(empty);
}

// Reloading the organizations here means that a language change also sends a new statistics query
// and selects the first organization.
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

// The speech helper is a shared instance that outlives the page, so pending speech has to be
// cleared explicitly or it could go on after the page has closed.
void EpidemicPreview::doBeforeClose()
{
    disconnectPlatform();
    m_pIntake->close();
    m_ui.VideoPlayWidget->doBeforeClose();
    SpeechHelper::instance()->clearSpeech();
}

// The counterpart of compareNotifyReceived, which names this page as the receiver: transfer events
// that reach the page are passed on to the intake, which holds the waiting results.
void EpidemicPreview::takeTransEvent(FileTransStateEvent *event)
{
    m_pIntake->processTransEvent(event);
}

void EpidemicPreview::applyPreviewParams()
{
    applyDisplayStrategy();
}

// The organization check limits the count only. A notification from a channel outside the current
// organization adds nothing to the statistics, but its results still go to the intake and can
// appear in the lists. A counted measurement with temperature state 1 is also flagged as abnormal
// to the statistics widget, while any other state passes false.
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

// One result can appear in three places: in the strip only for an over-temperature alarm, in the
// measurement list without condition, and as a sliding card only in display mode 1. The card comes
// last, so an early return in addCompareCard costs the lists nothing.
void EpidemicPreview::showCompareResult(const SnapComparesMessage &result)
{
    const ParlexSnapTargetSource &source = result.source;
    if (isOverTemperatureAlarm(source))
        m_ui.widgetSnap->appendPersonInfo(
                QString::fromStdString(source.get_snap_detail_image_url()), source);
    m_ui.widgetTempSnap->appendTempSnap(result);
    if (displayMode() == 1)
        addCompareCard(result);
}

void EpidemicPreview::initPictureFlow()
{
    placeSlideStrip(50);
}

void EpidemicPreview::addCompareCard(const SnapComparesMessage &result)
{
    // Without a flow widget there is nowhere to put a card, so painting is skipped altogether.
    if (!m_pStrip->flow())
        return;
    bool backgroundLoaded = false;
    const QImage card = ThermalCardPainter::paint(result, &backgroundLoaded);
    // A snapshot that does not load changes nothing here; the lists have the result.
    if (backgroundLoaded && card.isNull())
        return;
    m_pStrip->addSlide(card, kMaxCards);
}

// The statistics are queried again rather than adjusted locally, so the figures after processing
// come from the platform's answer.
void EpidemicPreview::removeProcessedAlarms(const QVector<ParlexSnapTargetSource> &records)
{
    m_ui.widgetSnap->slotOverTempAlarmProcessFinished(records);
    m_ui.widgetCircle->slot_querySnapStatistic();
}

// The dialog is created on the first click and then reused, so the connection sits inside the
// creation branch and is made once. The creator may return null, in which case the click does
// nothing and the next one tries again. The string-based connect is resolved at run time: renaming
// the signal or the slot still compiles but breaks the link.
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

void EpidemicPreview::on_pushButtonSound_clicked()
{
    toggleSound(m_ui.pushButtonSound);
}

// The sound state is checked for every measurement, so muting takes effect on the next one without
// disconnecting anything.
void EpidemicPreview::slot_handleTempVoice(QString name, QString temp, int p_nTemperatureState,
                                           QString time, int p_nArchiveGroupID)
{
    if (soundOn())
        sayGreeting(name, temp, p_nTemperatureState, time, p_nArchiveGroupID);
}

// Each load selects the first organization again, so a choice made in the chooser lasts until the
// next show, language change or relevant organization change. If the platform list is empty, the
// method leaves the button text, the statistics and the current id as they were, but the list
// offered by the chooser is then empty.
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

// Works as a toggle: a new chooser starts hidden, so the first click shows it and the next hides
// it. List, size and position are refreshed on every click, since the organizations or the window
// size may have changed in between.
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
    // The chooser covers the right half of the left column, just below the height of the button.
    // With a column 200 pixels wide it becomes 100 wide and starts at x 100.
    m_pOrgaChooser->move(width, m_ui.widget->y() + m_ui.pushButtonOrgaGroup->height());
    m_pOrgaChooser->setVisible(m_pOrgaChooser->isHidden());
    if (m_pOrgaChooser->isVisible())
        m_pOrgaChooser->raise();
}

// The id has to change along with the query: processCompareNotify compares against it, and live
// counts would otherwise be added for the previous organization.
void EpidemicPreview::slot_NodeChange(Node node)
{
    m_ui.pushButtonOrgaGroup->setText(node.name);
    if (m_pOrgaChooser)
        m_pOrgaChooser->hide();
    m_ui.widgetCircle->querySnapStatisticOfOrga(node.id, node.name);
    m_nCurrentOrgaId = node.id;
}

// The changed record itself is ignored, because loadOrganizations reads the whole list again.
// Operator types 0, 1 and 3 trigger that; any other value, such as 2, leaves both list and
// selection untouched.
void EpidemicPreview::slot_changeOrga(ParlexOrga, ParlexOperatorType operatorType)
{
    const int kind = int(operatorType);
    if (kind == 0 || kind == 1 || kind == 3)
        loadOrganizations();
}

#include "moc_EpidemicPreview.cpp"
