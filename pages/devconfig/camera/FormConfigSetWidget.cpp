/*
 * Builds the tabbed settings page of a camera, decides which tabs a device gets and loads the tab
 * on screen. The pages are created at construction; a table of object names gives each a fixed
 * position, by which tabs are recognised, titled and put back in order while their indexes shift.
 * Choosing a tree node stores ids, and the records are looked up again at each use. A load stops
 * the running previews, cancels the previous wait and starts the request of the current tab;
 * releasing the channel zeroes the ids, after which loads return at once.
 */
#include "pages/devconfig/camera/FormConfigSetWidget.h"

#include "app/core/DeviceConfigTabHooks.h"
#include "app/style/BaseHelper.h"
#include "media/configpreview/FaceDetectionVideoWin.h"
#include "media/configpreview/OSDVideoWin.h"
#include "media/configpreview/SensorVideoWin.h"
#include "media/configpreview/moveDetectionWin.h"
#include "pages/devconfig/DevConfigNodes.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/DevConfigUi.h"
#include "pages/devconfig/analysis/IntelligentAnalysis.h"
#include "pages/devconfig/encoding/VideoCodeInfoWidget.h"
#include "pages/devconfig/facedetect/FaceDetectionParamWidget.h"
#include "pages/devconfig/image/SensorParamSetWin.h"
#include "pages/devconfig/motion/DetectionParamConfig.h"
#include "pages/devconfig/network/ddnsWidget.h"
#include "pages/devconfig/network/networkWidget.h"
#include "pages/devconfig/osd/OSDParamWidget.h"
#include "pages/devconfig/thermal/InfraredThermalConfigWidget.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/layout/AspectRatioBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Tab pages in tab order: object name and title key (the network page has no tab).
struct ConfigSetTabEntry
{
    // Key by which positionOf and findChild recognise the page, so it has to be unique within the
    // form.
    const char *name;
    // Null leaves the page untitled: retranslateTexts skips it.
    const char *titleKey;
};

// The order has to match the Tab constants that index this table and the addTab calls in
// buildForm; the third entry, OSDTab, is position 2.
const ConfigSetTabEntry kConfigSetTabs[] = {
        {"VideoCodeTab", "TK_VideoCode"},
        {"PictureTab", "TK_SensorConfig"},
        {"OSDTab", "TK_Osd"},
        {"MoveDetectionTab", "TK_MotionDetection"},
        {"DDNSTab", "TK_DDNS"},
        {"FaceDetectionTab", "TK_FaceDetection"},
        {"InfraredThermalConfigTab", "TK_InfraredThermal"},
        {"NetWorkTab", nullptr},
        {"IntelligentAnalysisTab", "TK_Analysis"},
        {"FaceAlgorithmTab", "TK_FaceAlgorithm"},
};

} // namespace

// buildForm comes first because everything after it uses its widgets, and initForm last because it
// titles and connects them. The third stream page goes to row 1 of the grid, below the main
// stream.
FormConfigSetWidget::FormConfigSetWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    m_pThirdStreamPage = new VideoCodeInfoWidget(m_pScrollAreaWidgetContents);
    m_pThirdStreamPage->setObjectName(QStringLiteral("ThirdStreamWidget"));
    m_pVideoGrid->addWidget(m_pThirdStreamPage, 1, 0);
    // All three stream pages start hidden, the state forgetLoadedPages also returns them to.
    m_pMainStreamWidget->hide();
    m_pSubStreamWidget->hide();
    m_pThirdStreamPage->hide();
    m_pVideoCodeDialog = new KtMessageDialog(this);
    m_pSensorDialog = new KtMessageDialog(this);
    m_pSensorModeDialog = new KtMessageDialog(this);
    m_pDDNSDialog = new KtMessageDialog(this);
    initForm();
}

FormConfigSetWidget::~FormConfigSetWidget() = default;

// Splits the tab into two equal halves (stretch 1 and 1), preview left and page right. `margin` is
// the space above and below; the sides have a fixed 9. The caller still has to add the returned
// widget with addTab.
QWidget *FormConfigSetWidget::buildPreviewTab(const char *name, QWidget *preview, QWidget *page,
                                              int margin)
{
    auto *tab = new QWidget(m_pTabWidget);
    tab->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(tab);
    row->setContentsMargins(9, margin, 9, margin);
    // The preview keeps the video's 16:9, centred in its half of the tab.
    auto *box = new AspectRatioBox(tab);
    box->setObjectName(QLatin1String(name) + QStringLiteral("PreviewBox"));
    box->setContent(preview);
    page->setParent(tab);
    row->addWidget(box, 1);
    row->addWidget(page, 1);
    return tab;
}

// Creates the pages first and adds the tabs at the end, with empty titles that retranslateTexts
// fills in. It may run only once, since each call would create a second set of widgets.
void FormConfigSetWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormConfigSetWidget"));
    resize(802, 579);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, m_pLayout->contentsMargins().top(), 0,
                                  m_pLayout->contentsMargins().bottom());
    // The note above the tabs: a page the camera does not support, a device that was removed.
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    m_pNoteLabel = devConfigNoteLabel(this, "configNoteLabel");
    column->addWidget(m_pNoteLabel);
    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));
    column->addWidget(m_pTabWidget, 1);
    m_pLayout->addLayout(column);

    // 0 video encoding: the stream pages in a scroll area
    auto *videoTab = new QWidget(m_pTabWidget);
    // Taken from the table so that the name cannot drift from the one used for lookups.
    videoTab->setObjectName(QLatin1String(kConfigSetTabs[TabVideoCode].name));
    auto *videoLayout = new QVBoxLayout(videoTab);
    m_pScrollArea = new QScrollArea(videoTab);
    m_pScrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollAreaWidgetContents = new QWidget();
    m_pScrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_pScrollAreaWidgetContents->setGeometry(0, 0, 778, 515);
    m_pVideoGrid = new QGridLayout(m_pScrollAreaWidgetContents);
    m_pMainStreamWidget = new VideoCodeInfoWidget(m_pScrollAreaWidgetContents);
    m_pMainStreamWidget->setObjectName(QStringLiteral("MainStreamWidget"));
    m_pSubStreamWidget = new VideoCodeInfoWidget(m_pScrollAreaWidgetContents);
    m_pSubStreamWidget->setObjectName(QStringLiteral("SubStreamWidget"));
    m_pVideoGrid->addWidget(m_pMainStreamWidget, 0, 0);
    m_pVideoGrid->addWidget(m_pSubStreamWidget, 0, 1);
    m_pScrollArea->setWidget(m_pScrollAreaWidgetContents);
    // The scroll area makes its content paint the window colour; the pages keep the theme's.
    m_pScrollAreaWidgetContents->setAutoFillBackground(false);
    videoLayout->addWidget(m_pScrollArea);

    // 1 image
    m_pSensorVideoWidget = new SensorVideoWin();
    m_pSensorVideoWidget->setObjectName(QStringLiteral("SensorVideoWidget"));
    m_pSensorParamWidget = new SensorParamSetWin();
    m_pSensorParamWidget->setObjectName(QStringLiteral("SensorParamWidge"));
    QWidget *pictureTab = buildPreviewTab(kConfigSetTabs[TabPicture].name, m_pSensorVideoWidget,
                                          m_pSensorParamWidget, 0);

    // 2 OSD
    m_pOsdVideoWidget = new OSDVideoWin();
    m_pOsdVideoWidget->setObjectName(QStringLiteral("OsdVideoWidget"));
    m_pOsdParamWidget = new OSDParamWidget();
    m_pOsdParamWidget->setObjectName(QStringLiteral("OsdParamWidget"));
    m_pOsdTab =
            buildPreviewTab(kConfigSetTabs[TabOsd].name, m_pOsdVideoWidget, m_pOsdParamWidget, 9);

    // 3 motion detection
    m_pDetectionVideoPlayWidget = new moveDetectionWin();
    m_pDetectionVideoPlayWidget->setObjectName(QStringLiteral("DetectionVideoPlayWidget"));
    m_pDetectionVideoPlayWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pDetectionParameterWidget = new DetectionParamConfig();
    m_pDetectionParameterWidget->setObjectName(QStringLiteral("DetectionParameterWidget"));
    QWidget *motionTab =
            buildPreviewTab(kConfigSetTabs[TabMotion].name, m_pDetectionVideoPlayWidget,
                            m_pDetectionParameterWidget, 9);

    // 4 DDNS: the page in the left half
    auto *ddnsTab = new QWidget(m_pTabWidget);
    ddnsTab->setObjectName(QLatin1String(kConfigSetTabs[TabDdns].name));
    auto *ddnsRow = new QHBoxLayout(ddnsTab);
    m_pDdnsWidget = new ddnsWidget(ddnsTab);
    m_pDdnsWidget->setObjectName(QStringLiteral("ddnswidget"));
    ddnsRow->addWidget(m_pDdnsWidget, 1);
    ddnsRow->addStretch(1);

    // 5 face detection: the page in a scroll area beside the preview
    m_pFaceDetectionVideoPlayWidget = new FaceDetectionVideoWin();
    m_pFaceDetectionVideoPlayWidget->setObjectName(QStringLiteral("faceDetectionVideoPlayWidget"));
    // The scroll area stands in for the parameter page in buildPreviewTab, so the scroll area gets
    // half of the width and the page scrolls inside it.
    auto *faceScroll = new QScrollArea();
    faceScroll->setObjectName(QStringLiteral("scrollArea_3"));
    faceScroll->setWidgetResizable(true);
    auto *faceContents = new QWidget();
    faceContents->setObjectName(QStringLiteral("scrollAreaWidgetContents_3"));
    faceContents->setGeometry(0, 0, 384, 513);
    auto *faceContentsLayout = new QVBoxLayout(faceContents);
    m_pFaceDetectionParamWidget = new FaceDetectionParamWidget(faceContents);
    m_pFaceDetectionParamWidget->setObjectName(QStringLiteral("faceDetectionParamWidget"));
    faceContentsLayout->addWidget(m_pFaceDetectionParamWidget);
    faceScroll->setWidget(faceContents);
    faceContents->setAutoFillBackground(false);
    QWidget *faceTab = buildPreviewTab(kConfigSetTabs[TabFaceDetection].name,
                                       m_pFaceDetectionVideoPlayWidget, faceScroll, 0);

    // 6 thermal: the thermal camera settings, which load and save themselves
    auto *thermalTab = new QWidget(m_pTabWidget);
    // No member points to the thermal page. initForm, stopPreviews and others fetch it with
    // findChild by type and use the result directly, so exactly one such widget has to stay below
    // this form.
    thermalTab->setObjectName(QLatin1String(kConfigSetTabs[TabThermal].name));
    (new QVBoxLayout(thermalTab))->addWidget(new InfraredThermalConfigWidget(thermalTab));

    // 7 network: the two card pages side by side, shown only as a hidden page
    auto *networkTab = new QWidget(m_pTabWidget);
    networkTab->setObjectName(QLatin1String(kConfigSetTabs[TabNetwork].name));
    auto *networkLayout = new QVBoxLayout(networkTab);
    m_pScrollArea2 = new QScrollArea(networkTab);
    m_pScrollArea2->setObjectName(QStringLiteral("scrollArea_2"));
    m_pScrollArea2->setWidgetResizable(true);
    m_pScrollAreaWidgetContents2 = new QWidget();
    m_pScrollAreaWidgetContents2->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    m_pScrollAreaWidgetContents2->setGeometry(0, 0, 778, 515);
    auto *networkColumn = new QVBoxLayout(m_pScrollAreaWidgetContents2);
    networkColumn->setSpacing(0);
    networkColumn->setContentsMargins(0, 0, 0, 0);
    m_pNetworkRow = new QHBoxLayout();
    m_pNetworkWidget1 = new networkWidget(m_pScrollAreaWidgetContents2);
    m_pNetworkWidget1->setObjectName(QStringLiteral("networkWidget1"));
    m_pNetworkWidget2 = new networkWidget(m_pScrollAreaWidgetContents2);
    m_pNetworkWidget2->setObjectName(QStringLiteral("networkWidget2"));
    m_pNetworkSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pNetworkRow->addWidget(m_pNetworkWidget1, 1);
    m_pNetworkRow->addWidget(m_pNetworkWidget2, 1);
    m_pNetworkRow->addItem(m_pNetworkSpacer);
    networkColumn->addLayout(m_pNetworkRow);
    networkColumn->addStretch(1);
    m_pScrollArea2->setWidget(m_pScrollAreaWidgetContents2);
    m_pScrollAreaWidgetContents2->setAutoFillBackground(false);
    networkLayout->addWidget(m_pScrollArea2);

    // 8 intelligent analysis: the rules drawn on the channel's live picture
    auto *analysisTab = new QWidget();
    // This page and the next have no parent until addTab takes them over.
    analysisTab->setObjectName(QLatin1String(kConfigSetTabs[TabAnalysis].name));
    auto *analysisLayout = new QVBoxLayout(analysisTab);
    m_pIntelligentAnalysis = new IntelligentAnalysis(analysisTab);
    m_pIntelligentAnalysis->setObjectName(QStringLiteral("intelligentAnalysisWidget"));
    analysisLayout->addWidget(m_pIntelligentAnalysis);
    connect(m_pIntelligentAnalysis, &IntelligentAnalysis::showMessageInfo, this,
            &FormConfigSetWidget::slot_showMessageInfo);

    // 9 face algorithm: the face pages' settings page, when they registered one
    auto *faceAlgorithmTab = new QWidget();
    faceAlgorithmTab->setObjectName(QLatin1String(kConfigSetTabs[TabFaceAlgorithm].name));
    auto *faceAlgorithmLayout = new QVBoxLayout(faceAlgorithmTab);
    m_pFaceAlgorithmWidget = DeviceConfigTabHooks::createFaceAlgorithmTab(faceAlgorithmTab);
    // Null when no page is registered: the tab then stays empty and buildTabs keeps it out of the
    // tab bar.
    if (m_pFaceAlgorithmWidget) {
        m_pFaceAlgorithmWidget->setObjectName(QStringLiteral("faceAlgorithmTabWidget"));
        faceAlgorithmLayout->addWidget(m_pFaceAlgorithmWidget);
    }

    // These calls give the starting order of the tabs, which showTab later preserves by position.
    // No slot of this form listens to currentChanged yet, so adding tabs loads nothing.
    m_pTabWidget->addTab(videoTab, QString());
    m_pTabWidget->addTab(pictureTab, QString());
    m_pTabWidget->addTab(m_pOsdTab, QString());
    m_pTabWidget->addTab(motionTab, QString());
    m_pTabWidget->addTab(ddnsTab, QString());
    m_pTabWidget->addTab(faceTab, QString());
    m_pTabWidget->addTab(thermalTab, QString());
    m_pTabWidget->addTab(networkTab, QString());
    m_pTabWidget->addTab(analysisTab, QString());
    m_pTabWidget->addTab(faceAlgorithmTab, QString());
    m_pTabWidget->setCurrentIndex(0);
    // The pages wait under their tab bar, which stays usable to go to another tab.
    auto *pages = m_pTabWidget->findChild<QStackedWidget *>(
            QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly);
    // The stack is found by the name Qt gives it internally, among direct children only, so that a
    // tab widget nested in a page cannot match. If it is not found, the wait covers the whole tab
    // widget, tab bar included.
    m_pTabWait = new WaitingState(pages ? static_cast<QWidget *>(pages) : m_pTabWidget);
}

// The tab signals are connected after the titles are set, so that taking out the network tab in
// retranslateTexts does not start a load.
void FormConfigSetWidget::initForm()
{
    // Has to be filled before retranslateTexts: with an empty list positionOf gives -1 for every
    // page, and no tab would get a title.
    m_listTabName.clear();
    for (const ConfigSetTabEntry &entry : kConfigSetTabs)
        m_listTabName << QLatin1String(entry.name);
    BaseHelper::setWidgetStyle(m_pTabWidget, 14);
    retranslateTexts();
    initScrollArea();
    connectSensorSignals();
    findChild<InfraredThermalConfigWidget *>()->setMessageParent(this);
    m_pOsdParamWidget->setMoveWidgetParent(m_pOsdTab);
    m_pOsdParamWidget->setVideoWidget(m_pOsdVideoWidget);
    connect(m_pOsdParamWidget, &OSDParamWidget::deviceNameUpdateByOsdSignal, this,
            &FormConfigSetWidget::deviceNameUpdateByOsdSignal, Qt::UniqueConnection);
    // Disconnecting first keeps testDDNS from arriving twice if initForm ran again; the other
    // connections use Qt::UniqueConnection for that.
    disconnect(m_pDdnsWidget, &ddnsWidget::testDDNS, this, &FormConfigSetWidget::slot_TestDDNS);
    connect(m_pDdnsWidget, &ddnsWidget::testDDNS, this, &FormConfigSetWidget::slot_TestDDNS);
    // initScrollArea has already connected tabChangeSlot to this signal. Qt calls slots in the
    // order of their connection, so slot_TabChanged runs second.
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &FormConfigSetWidget::slot_TabChanged,
            Qt::UniqueConnection);
    connect(m_pDetectionParameterWidget, &DetectionParamConfig::signal_ClearArea, this,
            &FormConfigSetWidget::slot_ClearMoveDetectionArea, Qt::UniqueConnection);
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &FormConfigSetWidget::deviceInfoChangedSlot, Qt::UniqueConnection);
}

void FormConfigSetWidget::initScrollArea()
{
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only a starting size: the scroll area is set to resize its widget and fits the contents
    // itself once it is laid out.
    m_pScrollAreaWidgetContents->resize(m_pScrollArea->width(), 2000);
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &FormConfigSetWidget::tabChangeSlot,
            Qt::UniqueConnection);
}

void FormConfigSetWidget::connectSensorSignals()
{
    connect(m_pSensorParamWidget, &SensorParamSetWin::signal_SchemeSwitch, this,
            &FormConfigSetWidget::slot_SchemeSwitch, Qt::UniqueConnection);
    connect(m_pSensorParamWidget, &SensorParamSetWin::signal_SensorModeSwitch, this,
            &FormConfigSetWidget::slot_SensorModeSave, Qt::UniqueConnection);
}

// Titles the tabs that are in the tab bar now. Pages taken out by showTab are skipped and get
// their title when they are inserted again.
void FormConfigSetWidget::retranslateTexts()
{
    // Without a tab widget there is nothing to title.
    if (!m_pTabWidget)
        return;
    for (int i = 0; i < m_pTabWidget->count(); ++i) {
        QWidget *tab = m_pTabWidget->widget(i);
        // The table is addressed by position, because the tab index changes with each tab that is
        // hidden.
        const int position = positionOf(tab);
        if (position >= 0 && kConfigSetTabs[position].titleKey)
            m_pTabWidget->setTabText(i, devConfigTr(kConfigSetTabs[position].titleKey));
    }
    // The network page is shown only as a hidden page, never as a tab.
    QWidget *network =
            m_pTabWidget->findChild<QWidget *>(QLatin1String(kConfigSetTabs[TabNetwork].name));
    // Only the first call finds the page as a tab. removeTab does not delete it, so later calls
    // still find the widget, but indexOf gives -1 and nothing happens.
    const int networkIndex = network ? m_pTabWidget->indexOf(network) : -1;
    if (networkIndex >= 0) {
        m_pTabWidget->removeTab(networkIndex);
        network->hide();
    }
    m_pMainStreamWidget->setTitleText(devConfigTr("TK_Mainstream"));
    // Both secondary streams share one text and are told apart by the number appended.
    m_pSubStreamWidget->setTitleText(devConfigTr("TK_Secondarystream") + QStringLiteral("1"));
    if (m_pThirdStreamPage)
        m_pThirdStreamPage->setTitleText(devConfigTr("TK_Secondarystream") + QStringLiteral("2"));
}

// Gives the place in the table, not the index in the tab bar. With PictureTab hidden, OSDTab sits
// at tab index 1 but still has position 2. A null page or an unknown name gives -1.
int FormConfigSetWidget::positionOf(const QWidget *page) const
{
    return page ? m_listTabName.indexOf(page->objectName()) : -1;
}

// Lists only the tabs shown at the moment, in screen order.
QStringList FormConfigSetWidget::tabNames() const
{
    QStringList names;
    for (int i = 0; i < m_pTabWidget->count(); ++i)
        names << m_pTabWidget->widget(i)->objectName();
    return names;
}

// Searches the whole form, not just the tab widget, because showTab moves hidden pages out of it.
// The result may therefore be a page that has no tab; a position outside the table gives null.
QWidget *FormConfigSetWidget::page(int position) const
{
    if (position < 0 || position >= m_listTabName.size())
        return nullptr;
    return findChild<QWidget *>(m_listTabName.at(position));
}

int FormConfigSetWidget::currentTabPosition() const
{
    return positionOf(m_pTabWidget->currentWidget());
}

// 0 is the main stream, 1 and 2 are the secondary ones; other numbers give null, which callers
// with a free index have to check.
VideoCodeInfoWidget *FormConfigSetWidget::streamPage(int index) const
{
    switch (index) {
    case 0:
        return m_pMainStreamWidget;
    case 1:
        return m_pSubStreamWidget;
    case 2:
        return m_pThirdStreamPage;
    default:
        return nullptr;
    }
}

networkWidget *FormConfigSetWidget::networkPage(int index) const
{
    return index == 0 ? m_pNetworkWidget1 : index == 1 ? m_pNetworkWidget2 : nullptr;
}

ConfigVideoWin *FormConfigSetWidget::motionPreview() const
{
    return m_pDetectionVideoPlayWidget;
}

ConfigVideoWin *FormConfigSetWidget::faceDetectionPreview() const
{
    return m_pFaceDetectionVideoPlayWidget;
}

// Adds or removes one tab without ever deleting its page, so inputs and connections survive.
// Asking for the state a tab already has changes nothing, and an unknown name is ignored.
void FormConfigSetWidget::showTab(bool show, const QString &name, const char *titleKey)
{
    QWidget *tab = findChild<QWidget *>(name);
    if (!tab)
        return;
    const int index = m_pTabWidget->indexOf(tab);
    if (show) {
        if (index >= 0)
            return;
        // Back between its neighbours of the table: after every shown tab that comes before.
        const int position = m_listTabName.indexOf(name);
        // Counts past the tabs with a lower position. With positions 0, 2 and 3 shown, inserting
        // position 1 passes the first tab only and lands at index 1.
        int insertAt = 0;
        while (insertAt < m_pTabWidget->count() &&
               positionOf(m_pTabWidget->widget(insertAt)) < position)
            ++insertAt;
        m_pTabWidget->insertTab(insertAt, tab, devConfigTr(titleKey));
        return;
    }
    if (index < 0)
        return;
    // If this was the current tab, Qt selects another one and emits currentChanged, which leads to
    // a load of that tab through slot_TabChanged.
    m_pTabWidget->removeTab(index);
    // removeTab leaves the page alive. Making it a child of the form keeps it reachable for the
    // findChild above, while setCurrentTabByName no longer finds it.
    tab->setParent(this);
    tab->hide();
}

// buildTabs reads the stored copy together with the ids of the chosen channel and device. With no
// channel chosen, the rules for device type and analysis do not apply.
void FormConfigSetWidget::setDeviceBaseParam(const ParlexGetDeviceBaseParamResponseMessage &param)
{
    m_objBaseParam = param;
    buildTabs();
}

// Works in two passes: first the split between face box and camera, then, for cameras, the tabs
// the particular device lacks are taken out again. A face box keeps at most the face-algorithm
// tab.
void FormConfigSetWidget::buildTabs()
{
    const int category = m_objBaseParam.device_category;
    const bool faceBox = category == CategoryFaceBox;
    const auto title = [](int position) { return kConfigSetTabs[position].titleKey; };
    const auto name = [this](int position) { return m_listTabName.at(position); };
    // The face-algorithm page exists only when the face pages registered it.
    showTab(faceBox && m_pFaceAlgorithmWidget, name(TabFaceAlgorithm), title(TabFaceAlgorithm));
    showTab(!faceBox, name(TabVideoCode), title(TabVideoCode));
    for (int position :
         {TabDdns, TabPicture, TabAnalysis, TabOsd, TabMotion, TabFaceDetection, TabThermal})
        showTab(!faceBox, name(position), title(position));
    if (faceBox)
        return;

    bool face = m_objBaseParam.face_detection_flag;
    // The optional rows start hidden for every camera with face detection; only the dual-lens
    // branch below shows them.
    if (face)
        m_pFaceDetectionParamWidget->setOptionalRowsVisible(false);
    bool thermal = category == CategoryThermal;
    // On a dual-lens camera the tab depends on the lens: channel number 2 gets no face detection,
    // while another number keeps it and shows the optional rows, provided the device reports face
    // detection.
    if (m_nChannelId > 0 && category == CategoryDualLens) {
        std::string deviceUid;
        int channelNo = 0;
        ZrpClient::splitChannelUid(m_strChannelUid, deviceUid, channelNo);
        if (channelNo == 2)
            face = false;
        else if (face)
            m_pFaceDetectionParamWidget->setOptionalRowsVisible(true);
    }
    // The device type overrules the reported flags: a recorder loses both face detection and
    // thermal, types 16 and 18 lose face detection only. Without a known device the flags stand.
    if (const ParlexDevice *chosen = device()) {
        const int type = chosen->get_device_type_id();
        if (ZrpClient::isRecorderDeviceType(type)) {
            face = false;
            thermal = false;
        } else if (ZrpClient::isDeviceType18(type) || ZrpClient::isDeviceType16(type)) {
            face = false;
        }
    }
    showTab(face, name(TabFaceDetection), title(TabFaceDetection));
    const bool thermalPage = findChild<QWidget *>(QStringLiteral("infraredThermalConfigWidget"));
    showTab(thermal && thermalPage, name(TabThermal), title(TabThermal));
    showTab(m_objBaseParam.capability_value != CapabilityNoDdns, name(TabDdns), title(TabDdns));
    showTab(true, name(TabPicture), title(TabPicture));
    // 1 shows the tab, 0 removes it, another value leaves it alone. Without a channel no rule is
    // asked and -1 is used; as the loop above has already put the tab in, it then stays visible.
    const int analysis = channel() ? analysisTabRule() : -1;
    // The tab stays as it was when the library query fails for another reason than -13.
    const bool analysisPage = findChild<QWidget *>(QStringLiteral("intelligentAnalysisWidget"));
    if (!analysisPage || analysis == 0)
        showTab(false, name(TabAnalysis), title(TabAnalysis));
    else if (analysis == 1)
        showTab(true, name(TabAnalysis), title(TabAnalysis));
    m_pSensorParamWidget->setSensorModeDisabled(m_objBaseParam.capability_value ==
                                                CapabilityFixedSensorMode);
}

// Selects a tab only if it is in the tab bar. For an empty name, an unknown one or a hidden page
// the current tab stays.
void FormConfigSetWidget::setCurrentTabByName(const QString &name)
{
    if (name.isEmpty())
        return;
    QWidget *tab = m_pTabWidget->findChild<QWidget *>(name);
    const int index = tab ? m_pTabWidget->indexOf(tab) : -1;
    if (index >= 0)
        m_pTabWidget->setCurrentIndex(index);
}

// Leaves hidden stream pages alone, unlike forgetLoadedPages, which clears all three.
void FormConfigSetWidget::clearVideoEncodePages()
{
    for (int i = 0; i < 3; ++i) {
        VideoCodeInfoWidget *stream = streamPage(i);
        if (stream && !stream->isHidden())
            stream->clearVideoEncodeInfo();
    }
}

// Only previews on screen are refreshed. The casts give the three different classes one common
// pointer type, which the braced list needs.
void FormConfigSetWidget::refreshVideoOverlays()
{
    for (ConfigVideoWin *preview :
         {static_cast<ConfigVideoWin *>(m_pDetectionVideoPlayWidget),
          static_cast<ConfigVideoWin *>(m_pFaceDetectionVideoPlayWidget),
          static_cast<ConfigVideoWin *>(m_pIntelligentAnalysis->videoWidget())})
        if (preview->isVisible())
            preview->refreshOverlay();
    findChild<InfraredThermalConfigWidget *>()->refreshVideoOverlays();
}

void FormConfigSetWidget::tabChangeSlot(int index)
{
    // When called by currentChanged the index is already the current one, and the comparison
    // avoids setting it again.
    if (index >= 0 && index < m_pTabWidget->count() && m_pTabWidget->currentIndex() != index)
        m_pTabWidget->setCurrentIndex(index);
}

// Looks the record up at each call, because a pointer kept across the event loop could go stale.
// Callers have to expect null, which is certain while no channel is chosen.
ParlexChannel *FormConfigSetWidget::channel() const
{
    return m_nChannelId > 0 ? ZrpClient::instance()->getChannelById(m_nChannelId) : nullptr;
}

// The device that owns the chosen channel, which is not necessarily the one the tree node stands
// for.
ParlexDevice *FormConfigSetWidget::device() const
{
    return m_nDeviceId > 0 ? ZrpClient::instance()->getDevicesById(m_nDeviceId) : nullptr;
}

// The device behind the chosen tree node; for a playable channel node it is the same as device().
ParlexDevice *FormConfigSetWidget::nodeDevice() const
{
    return m_nNodeDeviceId > 0 ? ZrpClient::instance()->getDevicesById(m_nNodeDeviceId) : nullptr;
}

void FormConfigSetWidget::showNote(const QString &text)
{
    m_pNoteLabel->setText(text);
    m_pNoteLabel->show();
}

void FormConfigSetWidget::hideNote()
{
    m_pNoteLabel->clear();
    m_pNoteLabel->hide();
}

// Puts the pages back to their unloaded state without touching the stored ids, so it serves both a
// change of channel and its release.
void FormConfigSetWidget::forgetLoadedPages()
{
    // A reply still on its way belongs to the previous channel.
    m_nReqHandle = 0;
    m_pTabWait->cancel();
    // Otherwise slot_TabChanged could take the page on screen for one already loaded and skip the
    // load for the new channel.
    m_pLoadedPage = nullptr;
    m_setLoadedTabs.clear();
    m_vecEncodeChannel.clear();
    m_vecVideoAbility.clear();
    for (int i = 0; i < 3; ++i) {
        streamPage(i)->clearVideoEncodeInfo();
        streamPage(i)->hide();
    }
    m_pSensorParamWidget->forgetTarget();
    m_pDdnsWidget->clearInput();
    slot_ClearMoveDetectionArea();
    m_pFaceDetectionParamWidget->clearParam();
    // Lifts a lock that a load for the previous channel may have left on a tab.
    for (int i = 0; i < m_pTabWidget->count(); ++i)
        m_pTabWidget->widget(i)->setEnabled(true);
    hideNote();
}

void FormConfigSetWidget::stopPreviews()
{
    m_pSensorVideoWidget->stopVideo();
    m_pOsdVideoWidget->stopVideo();
    m_pDetectionVideoPlayWidget->stopVideo();
    m_pFaceDetectionVideoPlayWidget->stopVideo();
    findChild<InfraredThermalConfigWidget *>()->stopPreviews();
}

// Afterwards channel(), device() and nodeDevice() give null, and loadTabParams returns before it
// sends anything until a new node is chosen.
void FormConfigSetWidget::releaseChannel()
{
    // Nothing of the previous channel stays on the pages: its pictures neither.
    stopPreviews();
    m_pOsdParamWidget->clearOSDItems();
    m_nChannelId = 0;
    m_nDeviceId = 0;
    m_nNodeDeviceId = 0;
    m_strChannelUid.clear();
    forgetLoadedPages();
}

// Reacts to changes of the two devices in use here, the channel's and the node's, and leaves the
// decision whether it was a removal to whenDeviceRemoved.
void FormConfigSetWidget::deviceInfoChangedSlot(ParlexDevice removed,
                                                ParlexOperatorType operatorType)
{
    if (removed.get_id() != m_nDeviceId && removed.get_id() != m_nNodeDeviceId)
        return;
    dev_config_nodes::whenDeviceRemoved(this, removed.get_id(), operatorType, [this](int id) {
        // The ids are compared again because the selection can differ by the time this runs: if
        // device 7 was removed but the form has moved on to device 9, the new channel must not be
        // released.
        if (id != m_nDeviceId && id != m_nNodeDeviceId)
            return;
        // Nothing of this device may be sent any more; the area says so.
        releaseChannel();
    });
}

// Takes over the node chosen in the tree: copies what is needed, resets the pages, stores the ids,
// then loads. The reset has to come before the ids and the load, or it would wipe the new state.
void FormConfigSetWidget::treeItemDoubleClickedSlot(ParlexChannel *chosen, Node node)
{
    if (!chosen)
        return;
    // Everything needed from `chosen` is copied now, since the pointer must not be used after the
    // calls below.
    const int channelId = chosen->get_id();
    const int deviceId = chosen->get_device_id();
    const std::string channelUid = chosen->get_channel_uid();
    // From here on only ids: the records may move as soon as the event loop runs.
    ZrpClient *client = ZrpClient::instance();
    const bool playable = ZrpClient::isPlayableTreeItem(node.uid, node.type, node.count);
    int nodeDeviceId = 0;
    // The node stands for a device only when it is not a playable channel; its id is then
    // the device's id.
    if (node.record)
        nodeDeviceId = playable ? deviceId : node.id;
    forgetLoadedPages();
    m_nChannelId = channelId;
    m_strChannelUid = channelUid;
    // An id is kept only if its device is known, otherwise it becomes 0. For playable channel 12
    // of device 5 both ids are 5; for a device node with id 8 the node id is 8 and the other one
    // still comes from the channel.
    m_nDeviceId = client->getDevicesById(deviceId) ? deviceId : 0;
    m_nNodeDeviceId = client->getDevicesById(nodeDeviceId) ? nodeDeviceId : 0;
    // A node without a record always ends here, as its device id stayed 0. The pages are then
    // reset but nothing is loaded.
    if (m_nDeviceId == 0 || m_nNodeDeviceId == 0)
        return;
    if (playable) {
        loadTabParams(true);
        return;
    }
    // A node that stands for a device loads the network page, whatever tab is current.
    loadNetworkParam();
}

void FormConfigSetWidget::slot_TabChanged(int index)
{
    // A tab shown or hidden before the current one moves its index, not the page on screen:
    // that page is not loaded again (nor are questions asked).
    if (m_pTabWidget->currentWidget() == m_pLoadedPage)
        return;
    if (index != TabMotion)
        slot_ClearMoveDetectionArea();
    // Loading first also records the new page in m_pLoadedPage, so a further signal for the same
    // page returns early while a question is open.
    loadTabParams(false);
    // The questions form a chain: the sensor one is tried only if the encoding one returned false,
    // the DDNS one only if both did.
    if (!askSaveVideoEncode() && !askSaveSensor())
        askSaveDDNS();
}

// Clears what the previous tab left behind, then starts the request that belongs to the current
// page. Without a known channel it returns before changing anything.
void FormConfigSetWidget::loadTabParams(bool force)
{
    if (!channel())
        return;
    stopPreviews();
    m_pFaceDetectionVideoPlayWidget->clearRegion(true);
    // The load of another tab is no longer awaited; a tab that asks the platform waits anew
    // (its first request begins the wait).
    m_pTabWait->cancel();
    // Sent as false for each tab first; only the picture tab follows it with true below.
    emit hideOrShowDefaultConfigSignal(false);
    hideNote();
    QWidget *current = m_pTabWidget->currentWidget();
    // An earlier load may have left the page disabled. The pointer is null when the tab bar is
    // empty.
    if (current)
        current->setEnabled(true);
    // slot_TabChanged compares against this to tell a real change of page from a mere shift of
    // indexes.
    m_pLoadedPage = current;
    // The switch works on the position, so it picks the right request whichever tabs are hidden.
    // With no current page it is -1, which matches no case and leaves m_nCurrentTab unchanged.
    const int position = positionOf(current);
    // The tab being loaded counts as loaded again only once its reply arrived.
    m_setLoadedTabs.erase(position);
    switch (position) {
    case TabVideoCode:
        m_nCurrentTab = TabVideoCode;
        requestEncodeAbility();
        break;
    case TabPicture:
        m_nCurrentTab = TabPicture;
        emit hideOrShowDefaultConfigSignal(true);
        requestSensorParam();
        break;
    case TabOsd:
        m_nCurrentTab = TabOsd;
        requestOSDAbility();
        break;
    case TabMotion:
        m_nCurrentTab = TabMotion;
        requestVideoMotion();
        break;
    case TabDdns:
        m_nCurrentTab = TabDdns;
        requestDDNSProvider();
        break;
    case TabFaceDetection:
        m_nCurrentTab = TabFaceDetection;
        requestFaceDetectParam();
        break;
    case TabThermal:
        emit hideOrShowApplyButton(true);
        m_nCurrentTab = TabThermal;
        // channel() is asked again instead of keeping the pointer from the check at the top, since
        // the signals sent in between may run other code.
        findChild<InfraredThermalConfigWidget *>()->setChannel(channel());
        break;
    case TabNetwork:
        m_nCurrentTab = TabNetwork;
        loadNetworkParam();
        break;
    case TabAnalysis:
        emit hideOrShowApplyButton(true);
        m_nCurrentTab = TabAnalysis;
        // Every load reads the rules again, forced or not: the channel may have changed.
        Q_UNUSED(force)
        m_pIntelligentAnalysis->setConfigParm(channel());
        break;
    case TabFaceAlgorithm:
        m_nCurrentTab = TabFaceAlgorithm;
        DeviceConfigTabHooks::loadFaceAlgorithm(m_pFaceAlgorithmWidget, channel());
        break;
    default:
        break;
    }
}

// Starts a preview and stretches its picture a little later. `stretchSlot` has to be a SLOT()
// string naming a slot of this class: Qt resolves it at run time, so the compiler does not notice
// a renamed slot.
void FormConfigSetWidget::playPreview(ConfigVideoWin *preview, const char *stretchSlot)
{
    // The channel has to be set before the stream starts.
    if (m_nChannelId > 0)
        preview->setChannelId(m_nChannelId);
    preview->playStream(1);
    // With this form as the receiver, Qt drops the call if the form is destroyed before the delay
    // ends.
    QTimer::singleShot(StretchDelayMs, this, stretchSlot);
}

// This and the three slots after it have the shape playPreview needs: the timer passes no
// argument, so each preview requires a slot of its own.
void FormConfigSetWidget::setDetectionVideoStretchingSlot()
{
    m_pDetectionVideoPlayWidget->setVideoStretch(1, true);
}

void FormConfigSetWidget::setOSDVideoStretchingSlot()
{
    m_pOsdVideoWidget->setVideoStretch(1, true);
}

void FormConfigSetWidget::setSensorVideoStretchingSlot()
{
    m_pSensorVideoWidget->setVideoStretch(1, true);
}

void FormConfigSetWidget::setFaceDetectionVideoStretchingSlot()
{
    m_pFaceDetectionVideoPlayWidget->setVideoStretch(1, true);
}

// Error code 0 is shown as a success, any other value, negative ones included, as an error.
void FormConfigSetWidget::slot_showMessageInfo(const QString &info, const int &error)
{
    toast(info,
          error != 0 ? KtMessageBoxFlowDownWidget::MessageError
                     : KtMessageBoxFlowDownWidget::MessageSuccess);
}

// The flag is ignored. An empty selection removes the marked cells from the preview; the call
// sends no request of its own.
void FormConfigSetWidget::slot_ClearMoveDetectionArea(bool)
{
    m_pDetectionVideoPlayWidget->setSelectedCells({});
}

// `kind` has to be a MessageType value passed as an int; it is cast back without a range check.
void FormConfigSetWidget::toast(const QString &text, int kind)
{
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(kind));
}
