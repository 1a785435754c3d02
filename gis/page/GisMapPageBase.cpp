// The GIS map page: its form, its wiring, the editing state and the navigation between maps.
#include "gis/page/GisMapPageBase.h"

#include "gis/files/GisPlatformPort.h"
#include "gis/files/MapUtil.h"
#include "gis/maptools/AlarmPopDialog.h"
#include "gis/maptools/AreaSelectDialog.h"
#include "gis/maptools/DevStateChangeSpecialPro.h"
#include "gis/maptools/GisAddFirstMapWidget.h"
#include "gis/maptools/GisMapNodeUnitWidget.h"
#include "gis/maptools/MapPointText.h"
#include "gis/maptools/MapSearchDialog.h"
#include "gis/maptools/ScaleOfMapToolWidget.h"
#include "gis/maptools/ZoomToolWidget.h"
#include "gis/tree/GisAddNewMapDialog.h"
#include "gis/tree/GisMapTreeView.h"
#include "gis/tree/MapListRules.h"
#include "gis/video/MapAlarmVideoWidget.h"
#include "gis/video/MapLiveVideoSubWin.h"
#include "gis/view/GisMapGraphWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "media/factory/VideoSubWinFactory.h"
#include "media/liveview/DeviceWidget.h"
#include "media/toolbox/KtToolBox.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/tree/KtTreeView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

QString gisPageText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// The object name is the handle headButton() later searches by, so it has to stay unique within
// the page. A null icon leaves the button with text only, and the parent owns the button.
QPushButton *headPushButton(QWidget *parent, const char *name, const char *icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    if (icon)
        b->setIcon(QIcon(QLatin1String(icon)));
    return b;
}

} // namespace

// buildForm() has to run before initForm(), which uses the widgets it creates without checking
// them. While this constructor runs, virtual calls stop at this class, so a subclass's own
// initForm() or retranslateTexts() is not reached from here. The title key is kept because
// retranslateTexts() looks the title up again.
GisMapPageBase::GisMapPageBase(QWidget *parent, const char *titleKey, ViewFactory makeView)
    : BaseWidget(parent)
    , m_pTitleKey(titleKey)
{
    setTitle(gisPageText(m_pTitleKey));
    buildForm(makeView);
    initForm();
}

// A non-zero upload timer id means an upload is still under way. It is stopped first and only then
// is its copy removed, so the copy does not disappear under a running upload.
GisMapPageBase::~GisMapPageBase()
{
    if (m_nUploadTimerId) {
        GisPlatformPort::instance()->stopUploadMap();
        removeUploadCopy();
    }
}

// Creates the widgets and layouts and wires the head and layout buttons; everything that needs the
// side panel, the map tree or the platform waits for initForm(). The texts are left out as well,
// since retranslateTexts() fills them in.
void GisMapPageBase::buildForm(const ViewFactory &makeView)
{
    setObjectName(QStringLiteral("GisMapPageBase"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1079, 733);
    auto *top = new QHBoxLayout(this);
    top->setObjectName(QStringLiteral("horizontalLayout_7"));
    top->setContentsMargins(2, 2, 2, 2);

    auto *left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("verticalLayout_2"));
    m_pToolBox = new KtToolBox(this);
    m_pToolBox->setObjectName(QStringLiteral("toolbox"));
    left->addWidget(m_pToolBox, 1);
    auto *layouts = new QWidget(this);
    layouts->setObjectName(QStringLiteral("widget_4"));
    layouts->setFixedHeight(50);
    auto *layoutRow = new QHBoxLayout(layouts);
    m_pMapLayout1 = headPushButton(layouts, "mapLayout1", ":/images/default/map/split_1.png");
    m_pMapLayout2 = headPushButton(layouts, "mapLayout2", ":/images/default/map/split_4.png");
    m_pMapLayout3 = headPushButton(layouts, "mapLayout3", ":/images/default/map/split_6.png");
    for (QPushButton *b : {m_pMapLayout1, m_pMapLayout2, m_pMapLayout3}) {
        b->setFixedSize(45, 45);
        layoutRow->addWidget(b);
    }
    layoutRow->addStretch(1);
    left->addWidget(layouts);
    top->addLayout(left);

    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout"));
    auto *head = new QWidget(this);
    head->setObjectName(QStringLiteral("widget"));
    head->setMinimumHeight(30);
    head->setMaximumHeight(50);
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    m_pLabelMapName = new QLabel(head);
    m_pLabelMapName->setObjectName(QStringLiteral("labelMapName"));
    headRow->addWidget(m_pLabelMapName);
    headRow->addStretch(1);
    // The head shows one of two pages: the normal edit buttons, or the node editor with parent,
    // name, cancel and save. The current page is itself the record of whether the node editor is
    // open; see isNodeEditorOpen().
    m_pStackedHead = new QStackedWidget(head);
    m_pStackedHead->setObjectName(QStringLiteral("stackedHeadWidget"));
    headRow->addWidget(m_pStackedHead);

    m_pPageMainEdit = new QWidget(m_pStackedHead);
    m_pPageMainEdit->setObjectName(QStringLiteral("pageMainEdit"));
    auto *mainEdit = new QHBoxLayout(m_pPageMainEdit);
    mainEdit->setContentsMargins(0, 0, 0, 0);
    mainEdit->addStretch(1);
    m_pButtonSetting = headPushButton(m_pPageMainEdit, "pushButtonSetting",
                                      ":/images/default/alarm/set_16.png");
    m_pButtonAddGisMapNode = headPushButton(m_pPageMainEdit, "pushButtonAddGisMapNode",
                                            ":/images/default/map/addGIS_16.png");
    m_pButtonAdd = headPushButton(m_pPageMainEdit, "pushButtonAdd",
                                  ":/images/default/devmanage/add_16.png");
    // Without a focus policy the button takes no keyboard focus, neither by click nor by Tab, so
    // focus stays where the user had it.
    m_pButtonAdd->setFocusPolicy(Qt::NoFocus);
    m_pButtonDelete =
            headPushButton(m_pPageMainEdit, "pushButtonDelete", ":/images/default/map/delete.svg");
    m_pButtonDelete->setFocusPolicy(Qt::NoFocus);
    m_pButtonDelete->setMinimumWidth(80);
    m_pButtonEdit =
            headPushButton(m_pPageMainEdit, "pushButtonEdit", ":/images/default/map/modify.svg");
    m_pButtonEdit->setMinimumWidth(80);
    for (QPushButton *b :
         {m_pButtonSetting, m_pButtonAddGisMapNode, m_pButtonAdd, m_pButtonDelete, m_pButtonEdit})
        mainEdit->addWidget(b);
    m_pStackedHead->addWidget(m_pPageMainEdit);

    m_pPageGisMapEdit = new QWidget(m_pStackedHead);
    m_pPageGisMapEdit->setObjectName(QStringLiteral("pageGisMapEdit"));
    m_pPageGisMapEdit->setMinimumWidth(800);
    auto *nodeEdit = new QHBoxLayout(m_pPageGisMapEdit);
    nodeEdit->setContentsMargins(0, 0, 0, 0);
    nodeEdit->setSpacing(9);
    m_pLabelGisMapParent = new QLabel(m_pPageGisMapEdit);
    m_pLabelGisMapParent->setObjectName(QStringLiteral("labelGisMapParent"));
    m_pLabelGisMapParent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pComboBoxMapTree = new KtComboBoxWithTree(m_pPageGisMapEdit);
    m_pComboBoxMapTree->setObjectName(QStringLiteral("comboBoxMapTree"));
    m_pComboBoxMapTree->setMinimumWidth(150);
    m_pComboBoxMapTree->setMaximumWidth(220);
    m_pComboBoxMapTree->setMaxVisibleItems(25);
    m_pLabelGisMapName = new QLabel(m_pPageGisMapEdit);
    m_pLabelGisMapName->setObjectName(QStringLiteral("labelGisMapName"));
    m_pLineEditGisMapName = new QLineEdit(m_pPageGisMapEdit);
    m_pLineEditGisMapName->setObjectName(QStringLiteral("lineEditGisMapName"));
    m_pButtonCancel = headPushButton(m_pPageGisMapEdit, "pushButtonCancel",
                                     ":/images/default/organization/cancel.svg");
    m_pButtonSave = headPushButton(m_pPageGisMapEdit, "pushButtonSave",
                                   ":/images/default/servermanager/save.svg");
    m_pButtonCancel->setMinimumWidth(80);
    m_pButtonSave->setMinimumWidth(80);
    nodeEdit->addStretch(1);
    nodeEdit->addWidget(m_pLabelGisMapParent);
    nodeEdit->addWidget(m_pComboBoxMapTree);
    nodeEdit->addWidget(m_pLabelGisMapName);
    nodeEdit->addWidget(m_pLineEditGisMapName);
    nodeEdit->addWidget(m_pButtonCancel);
    nodeEdit->addWidget(m_pButtonSave);
    m_pStackedHead->addWidget(m_pPageGisMapEdit);
    right->addWidget(head);

    m_pWidgetMapContainer = new QWidget(this);
    m_pWidgetMapContainer->setObjectName(QStringLiteral("widgetMapContainer"));
    // The map, its tools and the video windows follow the map area's own size: the side panel
    // and the header take their room after the page has its size.
    m_pWidgetMapContainer->installEventFilter(this);
    // A subclass or caller can supply its own view through the factory; an empty factory gives the
    // plain graph widget. Either way the container is handed over as the parent, which the sizing
    // by event filter relies on.
    m_pMapView = makeView ? makeView(m_pWidgetMapContainer)
                          : new GisMapGraphWidget(m_pWidgetMapContainer);
    m_pMapView->setObjectName(QStringLiteral("widgetMap"));
    // The container has no layout for the view, so this rectangle is only a starting value until
    // the container's size is known.
    m_pMapView->setGeometry(10, 0, 640, 480);
    right->addWidget(m_pWidgetMapContainer, 1);
    top->addLayout(right, 1);

    // The slots are connected by hand. Their names also fit the on_objectName_signal pattern, so
    // running QMetaObject::connectSlotsByName on this form as well could make one click arrive
    // twice.
    connect(m_pMapLayout1, &QPushButton::clicked, this, &GisMapPageBase::on_mapLayout1_clicked);
    connect(m_pMapLayout2, &QPushButton::clicked, this, &GisMapPageBase::on_mapLayout2_clicked);
    connect(m_pMapLayout3, &QPushButton::clicked, this, &GisMapPageBase::on_mapLayout3_clicked);
    connect(m_pButtonEdit, &QPushButton::clicked, this, &GisMapPageBase::on_pushButtonEdit_clicked);
    connect(m_pButtonAdd, &QPushButton::clicked, this, &GisMapPageBase::on_pushButtonAdd_clicked);
    connect(m_pButtonDelete, &QPushButton::clicked, this,
            &GisMapPageBase::on_pushButtonDelete_clicked);
    connect(m_pButtonAddGisMapNode, &QPushButton::clicked, this,
            &GisMapPageBase::on_pushButtonAddGisMapNode_clicked);
    connect(m_pButtonSetting, &QPushButton::clicked, this,
            &GisMapPageBase::on_pushButtonSetting_clicked);
    connect(m_pButtonSave, &QPushButton::clicked, this, &GisMapPageBase::on_pushButtonSave_clicked);
    connect(m_pButtonCancel, &QPushButton::clicked, this,
            &GisMapPageBase::on_pushButtonCancel_clicked);
}

// Searches the whole widget tree below the page, not just the head, so the layout buttons are
// found too. An unknown name gives null, which the caller has to check.
QPushButton *GisMapPageBase::headButton(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

bool GisMapPageBase::isNodeEditorOpen() const
{
    return m_pStackedHead->currentWidget() == m_pPageGisMapEdit;
}

void GisMapPageBase::initForm()
{
    // 1. the head
    m_pStackedHead->setCurrentWidget(m_pPageMainEdit);
    BaseHelper::setWidgetStyle(m_pLabelMapName, BaseHelper::StyleTitleLevel2);
    for (QPushButton *b : {m_pButtonDelete, m_pButtonEdit, m_pButtonAdd, m_pButtonAddGisMapNode,
                           m_pButtonSetting, m_pButtonCancel, m_pButtonSave})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    // 2. map pictures
    m_pMapUtil = new MapUtil(this);
    m_strMapsDir = MapUtil::getMapsDir();
    qDebug() << "GisMapPageBase::initForm() maps local dir " << m_strMapsDir;
    connect(m_pMapUtil, &MapUtil::downloadFinished, this, &GisMapPageBase::slotDownloadMapFinished);
    // 3. the side panel: the map tree and the device tree, the map tree open
    m_pToolBox->initPages(true, false, true, false, true, KtToolBox::MapTreePage);
    // The cast gives null both when the side panel has no map widget and when it holds one of
    // another class. The rest of the page uses m_pMapTree without checking it, hence the fallback
    // below.
    m_pMapTree = qobject_cast<GisMapTreeView *>(m_pToolBox->getMapTreeWidget());
    if (!m_pMapTree) {
        // No map page registered with the side panel: the page keeps a tree of its own.
        m_pMapTree = new GisMapTreeView(this);
        m_pMapTree->hide();
    }
    // 4. the add-map dialog, and the wait of the changes the page sends
    m_pChangeWait =
            new SubmitWait(this,
                           {m_pButtonEdit, m_pButtonAdd, m_pButtonDelete, m_pButtonAddGisMapNode,
                            m_pButtonSetting, m_pButtonCancel, m_pButtonSave});
    m_pAddMapDialog = new GisAddNewMapDialog(this);
    connect(m_pAddMapDialog, &GisAddNewMapDialog::signalMapSelectFinished, this,
            &GisMapPageBase::slotMapSelectFinished);
    connect(m_pAddMapDialog, &GisAddNewMapDialog::gisMapModeSelected, this,
            &GisMapPageBase::slotGisMapModeSelected);
    // 5. the map view
    connect(m_pMapView, &GisMapGraphWidget::signalAddButtonClicked, this,
            &GisMapPageBase::slotAddButtonClicked);
    // Adding and deleting can start from the view or from the tree; both lead to the same slots,
    // so a change to those slots affects both ways in.
    connect(m_pMapView, &GisMapGraphWidget::signalAddMap, this,
            &GisMapPageBase::slotAddButtonClicked);
    connect(m_pMapView, &GisMapGraphWidget::signalDelMap, this, &GisMapPageBase::slotDelMapClicked);
    connect(m_pMapView, &GisMapGraphWidget::signalDelDevice, this,
            &GisMapPageBase::slotDelDevClicked);
    connect(m_pMapView, &GisMapGraphWidget::signalSubMapButtonClicked, this,
            &GisMapPageBase::slotSubMapButtonClicked);
    connect(m_pMapView, &GisMapGraphWidget::signalIpcButtonClicked, this,
            &GisMapPageBase::slotIpcButtonClicked);
    connect(m_pMapView, &GisMapGraphWidget::signalIpcButtonPress, this,
            &GisMapPageBase::slotIpcButtonPress);
    connect(m_pMapView, &GisMapGraphWidget::signalAddDev, this, &GisMapPageBase::slotAddDev);
    connect(m_pMapView, &GisMapGraphWidget::signalMapInfoChanged, this,
            &GisMapPageBase::slotMapInfoChanged);
    connect(m_pMapView, &GisMapGraphWidget::signalIpcInfoChanged, this,
            &GisMapPageBase::slotDevInfoChanged);
    // 6. the map tree
    connect(m_pMapTree, &GisMapTreeView::signalMapSelected, this, &GisMapPageBase::slotMapSelected);
    connect(m_pMapTree, &GisMapTreeView::signalAddMap, this, &GisMapPageBase::slotAddButtonClicked);
    connect(m_pMapTree, &GisMapTreeView::signalDelMap, this, &GisMapPageBase::slotDelMapClicked);
    connect(m_pMapTree, &GisMapTreeView::signalRenameMap, this,
            &GisMapPageBase::slotRenameMapClicked);
    // 7. who edits: administrators, as the platform's rights table asks of map writes
    m_bMayEdit = map_rules::mayEditMaps();
    // Step 7 settles the right to edit before any map is shown. Hiding the buttons once is not
    // enough, because setEditState() shows and hides them again, so it repeats this test at its
    // end.
    if (!m_bMayEdit) {
        m_pButtonEdit->hide();
        m_pButtonDelete->hide();
        m_pButtonAdd->hide();
    }
    // 8. the video windows and the alarms
    m_pFactory = new VideoSubWinFactory(m_pWidgetMapContainer);
    m_pFactory->createSubWins(kWindowKind, 1, 6);
    m_pFactory->slot_selectWindow(2);
    // The alarm manager is shared and outlives the page; Qt drops the connection when the page is
    // destroyed. Alarms can arrive while the page is hidden, and showEvent() plays back those kept
    // in m_listMissedAlarms.
    connect(ZrpClientAlarmManager::instance(), &ZrpClientAlarmManager::signalAlarmNotifyReceived,
            this, &GisMapPageBase::slotAlarmNotifyReceived);
    // The factory is the context object here, so Qt removes the connection together with it and
    // the lambda cannot run on a destroyed factory.
    connect(this, &GisMapPageBase::devPlay, m_pFactory,
            [this](const int &stream, const QVector<int> &ids) {
                m_pFactory->slot_devPlay(stream, ids);
            });
    connect(this, &GisMapPageBase::doubleClickedPlay, m_pFactory,
            [this](const int &stream, const int &id) {
                m_pFactory->slot_doubleClickedPlay(stream, id);
            });
    connect(m_pFactory, &VideoSubWinFactory::sendWarning, this, &GisMapPageBase::slot_sendWarning);
    // The side panel may have no device widget. The pointer is therefore tested here and again in
    // step 12, and without it the page simply has no device tree to play from.
    DeviceWidget *devices = m_pToolBox->getDeviceWidget();
    if (devices)
        connect(m_pFactory, &VideoSubWinFactory::winSelected, devices,
                &DeviceWidget::slot_winSelected);
    connect(m_pFactory, &VideoSubWinFactory::winSelected, this, &GisMapPageBase::slot_winSelected);
    connect(m_pFactory, &VideoSubWinFactory::closeAll, this, &GisMapPageBase::slot_closeAll);
    connect(m_pFactory, &VideoSubWinFactory::close, this, &GisMapPageBase::slot_close);
    // 9. the alarm video window
    m_pAlarmVideo = new MapAlarmVideoWidget(this);
    connect(m_pAlarmVideo, &MapAlarmVideoWidget::download, this,
            [this](QString uid, QString start, QString end, int stream) {
                emit download(uid, start, end, stream);
            });
    m_pAlarmVideo->setIconStyle(
            QStringLiteral("QLabel{image:url(:/images/default/map/map_device.png);}"));
    m_pAlarmVideo->hide();
    // 10. the delete confirmation
    m_pDeleteConfirm = new KtMessageDialog(this);
    connect(m_pDeleteConfirm, &KtMessageDialog::signalConfirmed, this,
            &GisMapPageBase::slotConfirmDeleteMapMain);
    // 11. the node marker
    m_pNodeMarker = new GisMapNodeUnitWidget(m_pMapView);
    // The marker hears of every centre change the view reports, so it can follow while the map is
    // dragged.
    connect(m_pMapView, &GisMapGraphWidget::centerPointChanged, m_pNodeMarker,
            &GisMapNodeUnitWidget::slotMapCenterPointChanged);
    // 12. the device tree
    if (devices) {
        devices->setMultiSelection(false);
        devices->setDeviceFilterType(0);
        connect(devices, &DeviceWidget::startPlay, this, &GisMapPageBase::slot_startPlay);
        connect(devices, &DeviceWidget::stopPlay, m_pFactory,
                [this](const QVector<int> &ids) { m_pFactory->slot_stopPlay(ids); });
        connect(devices, &DeviceWidget::doubleClickedPlay, this,
                &GisMapPageBase::slot_doubleClickedPlay);
        connect(devices, &DeviceWidget::changeStream, this, &GisMapPageBase::slot_changeStream);
    }
    // 13. the camera line
    m_pLineOverlay = new QWidget(m_pMapView);
    m_pLineOverlay->setObjectName(QStringLiteral("lineOverlay"));
    // The overlay lies on top of the map. Without this attribute it would catch the mouse itself,
    // and cameras and sub-maps beneath it could not be clicked while a line shows.
    m_pLineOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pLineOverlay->installEventFilter(this);
    m_pLineOverlay->hide();
    m_pLineTimer = new QTimer(this);
    // The timer is not started here; when it runs out, the line to the camera is cleared.
    connect(m_pLineTimer, &QTimer::timeout, this, &GisMapPageBase::slotClearDrawLine);
    // 14. the add-first-map panel
    m_pAddFirstMap = new GisAddFirstMapWidget(m_pMapView);
    connect(m_pAddFirstMap, &GisAddFirstMapWidget::signalAddButtonClicked, this,
            &GisMapPageBase::slotAddButtonClicked);
    // 15. the map tools
    createMapTools();
    // 16. the parent-map combo
    refreshParentMapCombo();
    // 17.
    retranslateTexts();
}

// Looks up each fixed text again by its key, so it can run any number of times after a language
// change. It needs the whole form to exist. The map path label is not touched, since its text
// comes from map names.
void GisMapPageBase::retranslateTexts()
{
    setTitle(gisPageText(m_pTitleKey));
    m_pMapLayout1->setToolTip(gisPageText("TK_OneLayout"));
    m_pMapLayout2->setToolTip(gisPageText("TK_FourLayout"));
    m_pMapLayout3->setToolTip(gisPageText("TK_SixLayout"));
    m_pButtonSetting->setText(gisPageText("TK_SetMapParam"));
    m_pButtonAddGisMapNode->setText(gisPageText("TK_AddGisMapNode"));
    m_pButtonAdd->setText(gisPageText("TK_AddLocalMap"));
    m_pButtonDelete->setText(gisPageText("TK_DeleteMap"));
    // This text depends on the state: in state 1 the button reads as the way out of editing,
    // otherwise as the way in. setEditState() makes the same choice, so the two have to agree or a
    // language change would flip the label.
    m_pButtonEdit->setText(gisPageText(m_nEditState == 1 ? "TK_ExitEdit" : "TK_Edit"));
    m_pLabelGisMapParent->setText(gisPageText("TK_ParentNode"));
    m_pLabelGisMapName->setText(gisPageText("TK_MapName"));
    m_pButtonCancel->setText(gisPageText("TK_Cancel"));
    m_pButtonSave->setText(gisPageText("TK_OK"));
}

// Confirm and cancel only mean something while the node editor is open; on the normal head page
// both doConfirm() and doCancel() do nothing.
void GisMapPageBase::doConfirm()
{
    if (isNodeEditorOpen())
        on_pushButtonSave_clicked();
}

void GisMapPageBase::doCancel()
{
    if (isNodeEditorOpen())
        on_pushButtonCancel_clicked();
}

// The kind is clamped to 1..3 before the cast, so a stray number still gives a valid message type:
// 0 becomes 1 and 7 becomes 3. This page passes 1 for a success and 3 for a failure.
void GisMapPageBase::toast(const QString &text, int kind)
{
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, KtMessageBoxFlowDownWidget::MessageType(qBound(1, kind, 3)));
}

// The question goes to m_fnConfirm when one is set. Without one nobody is asked and the answer is
// yes.
bool GisMapPageBase::confirm(const QString &text)
{
    if (m_fnConfirm)
        return m_fnConfirm(text);
    return true;
}

// Returns a copy found by a linear search. A miss gives a default-constructed map rather than an
// error, so a caller has to compare the returned id with the one it asked for, as
// followMapChanges() does.
ParlexLocalMap GisMapPageBase::findMapById(int mapId) const
{
    for (const ParlexLocalMap &map : m_vecMaps) {
        if (map.get_id() == mapId)
            return map;
    }
    return ParlexLocalMap();
}

// Replaces the whole list, so references and iterators into m_vecMaps do not survive this call.
// The sorting matters beyond display: sameTree() compares two lists position by position and needs
// both in the same order.
void GisMapPageBase::reloadMapList()
{
    m_vecMaps = GisPlatformPort::instance()->getMapList();
    map_rules::sortMaps(m_vecMaps);
}

// ---- the parent-map combo and the path label ------------------------------------------------

void GisMapPageBase::refreshParentMapCombo()
{
    // Loads the list anew rather than trusting the present one, so calling this also refreshes
    // m_vecMaps for the rest of the page.
    reloadMapList();
    m_pComboBoxMapTree->clear();
    m_pComboBoxMapTree->setMaxVisibleItems(25);
    const QVector<Node> nodes = ZrpClient::instance()->buildMapTreeNodes(m_vecMaps);
    // With no nodes the combo stays cleared and no new tree is built.
    if (nodes.isEmpty())
        return;
    // Deletion is put off to the event loop because the combo still holds the old tree as its view
    // until setView() below replaces it.
    if (m_pParentTree)
        m_pParentTree->deleteLater();
    m_pParentTree = new KtTreeView(this);
    // The model has to go in before the view. QComboBox::setView() puts the combo's current model
    // on the view it is given, so in the other order the tree would lose its own model.
    m_pComboBoxMapTree->setModel(m_pParentTree->model());
    m_pComboBoxMapTree->setView(m_pParentTree);
    m_pParentTree->clear();
    m_pParentTree->appendItemData(nodes);
    m_pParentTree->setDragEnabled(false);
    Node root;
    m_pParentTree->getRootItemData(root);
    m_pParentTree->expandAllNodes();
}

void GisMapPageBase::updateMapPathLabel()
{
    const QString code =
            QString::fromStdString(m_pMapTree->getOperatorMap(false).get_local_map_code());
    // With no code there is no path to build, and the label keeps its last text.
    if (code.isEmpty())
        return;
    m_pLabelMapName->setText(map_rules::pathLabel(m_vecMaps, code));
}

// ---- showing maps -------------------------------------------------------------------------

void GisMapPageBase::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    // The first show loads the maps and restores the window layout; later shows only catch up with
    // what changed meanwhile. The alarms below come after either branch, so they meet a page whose
    // maps are already up to date.
    if (!m_bFirstShow) {
        followMapChanges();
    } else {
        // The flag falls before the loading starts, so a further show event during it would not
        // load everything a second time.
        m_bFirstShow = false;
        loadMapsOnFirstShow();
        relayoutWindows();
        restoreSavedLayout();
    }
    // The alarms that came meanwhile, oldest first, so that the newest ends on top.
    const QList<ParlexAlarmMessage> missed = std::exchange(m_listMissedAlarms, {});
    // The waiting list was emptied into a local beforehand. An alarm put back on
    // m_listMissedAlarms during this loop cannot disturb the iteration and waits for the next
    // show.
    for (const ParlexAlarmMessage &alarm : missed)
        slotAlarmNotifyReceived(alarm, 0);
}

namespace {

// What the tree shows of a map: a difference means the tree is to be built anew.
bool sameTree(const std::vector<ParlexLocalMap> &a, const std::vector<ParlexLocalMap> &b)
{
    // Compares by position, so the same maps in another order also count as different. Only id,
    // code, name and type matter: a renamed map gives false, while a map with a new position, zoom
    // level or picture still gives true and causes no rebuild.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].get_id() != b[i].get_id() ||
            a[i].get_local_map_code() != b[i].get_local_map_code() ||
            a[i].get_local_map_name() != b[i].get_local_map_name() ||
            a[i].get_local_map_type() != b[i].get_local_map_type())
            return false;
    }
    return true;
}

} // namespace

// Brings the page up to date without losing the user's place: it reloads the list, rebuilds the
// tree only if it differs, then handles three cases. Either no maps are left, or the shown map is
// gone, or it is still there and is drawn again.
void GisMapPageBase::followMapChanges()
{
    // Maps and cameras may have changed on another page (or another client) meanwhile. What
    // this page has not sent yet stays as it is until it is saved or dropped.
    if (m_nUploadTimerId || isNodeEditorOpen())
        return;
    // A copy is needed, since reloadMapList() overwrites the list it is compared with.
    const std::vector<ParlexLocalMap> before = m_vecMaps;
    reloadMapList();
    if (!sameTree(before, m_vecMaps)) {
        m_pMapTree->reloadMaps();
        refreshParentMapCombo();
    }
    if (m_vecMaps.empty()) {
        hideLine();
        clearWhenNoMaps();
        // Without maps an editor goes straight into edit mode, where the add button is visible;
        // other users stay in state 0.
        setEditState(m_bMayEdit ? 1 : 0);
        return;
    }
    showEmptyState(false);
    const int currentId = m_pMapTree->currentMapId();
    const ParlexLocalMap current = findMapById(currentId);
    // A miss in findMapById() gives a default map, whose id normally differs from the one asked
    // for. The second test covers a tree without a selection: an id of 0 might equal the default
    // map's id and would otherwise pass as found.
    if (current.get_id() != currentId || currentId <= 0) {
        // The map shown is gone: the first map shows instead.
        stopVideosOfMap(currentId);
        // A changed selection is expected to bring the map up through slotMapSelected(). If
        // nothing could be selected, or the current id stayed the same, that cannot be counted on,
        // so the map is shown directly.
        if (!m_pMapTree->selectFirstMap() || m_pMapTree->currentMapId() == currentId)
            showSelectedMap();
        return;
    }
    m_pMapTree->selectMap(QString::fromStdString(current.get_local_map_code()));
    // Cameras or sub-maps have been moved but not sent yet. showSelectedMap() would clear the
    // collections and load the stored positions, so the redraw is skipped.
    if (!m_mapChangedChannels.isEmpty() || !m_mapMovedSubMaps.isEmpty())
        return;
    int zoom = 0;
    // The view returns its centre and writes its zoom level into the argument. Both are read
    // before the redraw, which moves the map.
    const QPointF centre = m_pMapView->getCenterPoint(zoom);
    const bool tiles = m_pMapTree->getOperatorMap(true).get_local_map_type() == 1;
    showSelectedMap();
    // showSelectedMap() goes to the stored centre and zoom of the selected map. If that is level
    // 12 and the user was at 15, the view jumps to 12 and this line takes it back to 15. A zoom
    // still at 0 means there is no view to restore.
    if (tiles && zoom > 0)
        m_pMapView->setCenterAndZoom(centre, zoom);
}

// Redraws only when no moved camera or sub-map is waiting to be sent. A running upload and an open
// node editor are checked by followMapChanges() itself.
void GisMapPageBase::reloadShownMap()
{
    if (m_mapChangedChannels.isEmpty() && m_mapMovedSubMaps.isEmpty())
        followMapChanges();
}

// The add panel is offered only to users who may edit, but the signal goes out for everyone, so
// listeners learn of an empty page in either case.
void GisMapPageBase::showEmptyState(bool empty)
{
    m_pAddFirstMap->setShow(empty && m_bMayEdit);
    emit emptyStateChanged(empty);
}

void GisMapPageBase::loadMapsOnFirstShow()
{
    reloadMapList();
    const bool empty = m_vecMaps.empty();
    showEmptyState(empty);
    m_pMapTree->selectFirstMap();
    // An empty list puts an editor into edit mode at once; with maps present the page starts in
    // viewing mode.
    setEditState(empty && m_bMayEdit ? 1 : 0);
    // Runs the same slot as the add button, with the origin as the position because there was no
    // click on the map.
    if (m_bOpenedByMonitoring)
        slotAddButtonClicked(QPointF(0, 0));
}

// The id is not needed: showSelectedMap() asks the tree for the selection itself, and also for the
// one before it.
void GisMapPageBase::slotMapSelected(int mapId)
{
    Q_UNUSED(mapId)
    hideLine();
    // Changes made on the map being left are sent first, because showSelectedMap() empties the
    // sub-map and camera collections and fills them for the new map.
    saveMapChanges();
    showSelectedMap();
}

void GisMapPageBase::showSelectedMap()
{
    // Two maps matter below. The selected one is the tree's choice and decides the tools and the
    // centre; the shown one, from getOperatorMap(), decides which children, cameras and picture
    // are loaded. Type 1 is a tile map and type 2 a picture map.
    ParlexLocalMap selected;
    ParlexLocalMap previous;
    m_pMapTree->getSelectedMaps(selected, previous);
    // The tile view is saved only on the way from map 001 to another map; a move between two other
    // maps saves nothing.
    if (selected.get_local_map_code() != "001" && previous.get_local_map_code() == "001")
        m_pMapView->saveGisView();
    m_pZoomTool->setLocalMapMode(selected.get_local_map_type() == 2);
    placeMapTools();
    m_pScaleTool->setVisible(m_bMapExtrasShown && selected.get_local_map_type() == 1);
    const ParlexLocalMap shown = m_pMapTree->getOperatorMap(true);
    const int id = shown.get_id();
    hideLine();
    m_mapSubMaps.clear();
    m_mapChannels.clear();
    m_mapOriginalChannels.clear();
    // Collects the picture maps to mark on the shown map. With map 1 shown and a tile map
    // selected, a picture map under map 1 is taken directly, and one under tile map 3 is taken
    // because its parent is also a tile map. One under a picture map is left out, as it belongs on
    // that picture.
    for (const ParlexLocalMap &map : qAsConst(m_vecMaps)) {
        if (map.get_local_map_type() != 2)
            continue;
        if (map.get_parent_map_id() == id) {
            m_mapSubMaps.insert(map.get_id(), map);
        } else if (selected.get_local_map_type() == 1) {
            ParlexLocalMap parent;
            // The parent is asked of the platform port, once for each picture map that is not a
            // direct child. If the lookup fails, the map is left out.
            if (GisPlatformPort::instance()->getMapById(map.get_parent_map_id(), parent) &&
                parent.get_local_map_type() == 1)
                m_mapSubMaps.insert(map.get_id(), map);
        }
    }
    ZrpClient::instance()->getChannelsOfMap(id, m_mapChannels);
    if (shown.get_local_map_type() == 1 && shown.get_local_map_code() == "001") {
        refreshMapView(false);
        // The centre and zoom come from the selected map, not the shown one: a selected tile map
        // can be a place on the common tile view. They are set after the refresh, once the markers
        // have been handed over.
        m_pMapView->setCenterAndZoom(
                QPointF(selected.get_local_map_postion_x(), selected.get_local_map_position_y()),
                selected.get_local_map_zoomlevel());
    } else if (shown.get_local_map_type() == 2) {
        const QString url = QString::fromStdString(shown.get_local_map_url());
        // Three ways for a picture map: the file is here and is drawn at once, its name allows no
        // local file, or it has to be fetched. In the last case the drawing waits for
        // slotDownloadMapFinished(), and an error shows here only if the download could not even
        // start.
        if (MapUtil::isMapFileExist(url)) {
            refreshMapView(true);
        } else if (MapUtil::getMapFilePath(url).isEmpty()) {
            // A picture name no file can be kept for: the map shows without its picture.
            refreshMapView(true);
            toast(gisPageText("TK_DownloadMapFailed"), 3);
        } else if (!m_pMapUtil->downloadMapFile(url)) {
            toast(GisPlatformPort::instance()->errorText(), 3);
        }
    }
    updateMapPathLabel();
}

// Turns the collected sub-maps and cameras into plain entries for the view and replaces what it
// showed. It loads nothing itself, so showSelectedMap() has to fill the collections first. The
// flag chooses between a picture file and the tiles.
void GisMapPageBase::refreshMapView(bool picture)
{
    QList<GisSubMapEntry> subMaps;
    for (const ParlexLocalMap &map : qAsConst(m_mapSubMaps)) {
        GisSubMapEntry entry;
        entry.mapId = map.get_id();
        entry.name = QString::fromStdString(map.get_local_map_name());
        entry.position = QPointF(map.get_local_map_postion_x(), map.get_local_map_position_y());
        subMaps << entry;
    }
    QList<GisCameraEntry> cameras;
    for (const ParlexChannel &channel : qAsConst(m_mapChannels)) {
        GisCameraEntry entry;
        entry.channelId = channel.get_id();
        entry.name = QString::fromStdString(channel.get_channel_name());
        // The channel keeps its positions as text, so each is parsed on the way to the view.
        entry.position = stringToPosition(QString::fromStdString(channel.get_position()));
        entry.point1 = stringToPoint(QString::fromStdString(channel.get_point1()));
        entry.point2 = stringToPoint(QString::fromStdString(channel.get_point2()));
        cameras << entry;
    }
    if (picture) {
        const ParlexLocalMap current = m_pMapTree->getOperatorMap(true);
        m_pMapView->setMapInfo(
                MapUtil::getMapFilePath(QString::fromStdString(current.get_local_map_url())),
                subMaps, cameras, true);
    } else {
        m_pMapView->setGisMapInfo(subMaps, cameras, true);
    }
    // The view has just been given new entries, so a filter chosen in the resources dialog has to
    // be applied to them again.
    if (m_pResourcesDialog)
        m_pMapView->slotResourceFilter(m_pResourcesDialog->filter());
    // Sets the same state once more on purpose: the view has new content, and the buttons for
    // adding a node and for settings depend on the type of the map now current.
    setEditState(m_nEditState);
}

// Second half of showSelectedMap() for a picture that was not here yet. Result 0 is success and
// draws it; anything else leaves the view as it is and shows the port's error text.
void GisMapPageBase::slotDownloadMapFinished(int result)
{
    if (result == 0)
        refreshMapView(true);
    else
        toast(GisPlatformPort::instance()->errorText(), 3);
}

void GisMapPageBase::slotSubMapButtonClicked(int mapId)
{
    ParlexLocalMap map;
    // The map is looked up through the port rather than in m_vecMaps, and then chosen through the
    // tree, so that the tree's selection and the map on view stay together.
    if (GisPlatformPort::instance()->getMapById(mapId, map)) {
        m_pMapTree->selectMap(QString::fromStdString(map.get_local_map_code()));
        hideLine();
    } else {
        toast(gisPageText("TK_SubMapNotFound"), 3);
    }
}

// ---- the editing state --------------------------------------------------------------------

void GisMapPageBase::setEditState(int state)
{
    // State 1 takes effect only for users who may edit; any other combination gets the viewing
    // layout. The view and the tree's context menu are switched along with the buttons, so the
    // three do not drift apart.
    if (state == 1 && m_bMayEdit) {
        m_pButtonEdit->setText(gisPageText("TK_ExitEdit"));
        m_pButtonEdit->setIcon(QIcon(QStringLiteral(":/images/default/map/saved.svg")));
        // With no maps there is nothing to delete and nothing to leave edit mode for, so only the
        // add button remains of these three.
        const bool noMaps = m_vecMaps.empty();
        m_pButtonDelete->setVisible(!noMaps);
        m_pButtonEdit->setVisible(!noMaps);
        m_pButtonAdd->show();
        // Nodes and map parameters exist only for tile maps, so on a picture map both buttons stay
        // hidden even in edit mode.
        const bool gis = m_pMapTree->getOperatorMap(false).get_local_map_type() == 1;
        m_pButtonAddGisMapNode->setVisible(gis);
        m_pButtonSetting->setVisible(gis);
        m_pMapView->setEditMode(1);
        m_pMapTree->setEditContextMenu(1);
    } else {
        m_pButtonEdit->setText(gisPageText("TK_Edit"));
        m_pButtonEdit->setIcon(QIcon(QStringLiteral(":/images/default/map/modify.svg")));
        m_pButtonDelete->hide();
        m_pButtonAdd->hide();
        m_pButtonAddGisMapNode->hide();
        m_pButtonSetting->hide();
        m_pMapView->setEditMode(0);
        m_pMapTree->setEditContextMenu(0);
    }
    if (!m_bMayEdit) {
        m_pButtonEdit->hide();
        m_pButtonDelete->hide();
        m_pButtonAdd->hide();
    }
    // The state is kept as passed, even if the right to edit is missing. Callers therefore check
    // m_bMayEdit before asking for state 1, and refreshMapView() and retranslateTexts() work from
    // the value stored here.
    m_nEditState = state;
}

void GisMapPageBase::on_pushButtonEdit_clicked()
{
    if (m_pChangeWait->isBusy())
        return; // the changes are on their way
    // The button is a toggle: 0 goes to 1, 1 goes to 0 after saving, and any other state falls
    // back to 0 without saving.
    if (m_nEditState == 0) {
        setEditState(1);
        return;
    }
    if (m_nEditState != 1) {
        setEditState(0);
        return;
    }
    // Leaving edit mode sends what changed; a refused change keeps the editor open.
    if (!saveMapChanges())
        return;
    toast(gisPageText("TK_SaveSuccess"), 1);
    setEditState(0);
    // State 0 has just hidden the add button. With no maps left, an editor would have no way to
    // add one, so edit mode is switched on again.
    if (m_vecMaps.empty() && m_bMayEdit)
        setEditState(1);
}

// Null until refreshParentMapCombo() has found nodes for the first time. Each later refresh that
// finds nodes builds a new tree, so callers should ask again rather than keep the pointer.
KtTreeView *GisMapPageBase::parentTree() const
{
    return m_pParentTree.data();
}
