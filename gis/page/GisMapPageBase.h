#pragma once

#include "gis/maptools/AreaSelectUnitWidget.h"
#include "gis/maptools/FunctionToolWidget.h"
#include "gis/maptools/ResourcesSettingDialog.h"

#include "app/ui/BaseWidget.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexMaps.h"

#include <functional>
#include <vector>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVector>

class AlarmPopDialog;
class AreaSelectDialog;
class DevStateChangeSpecialPro;
class GisAddFirstMapWidget;
class GisAddNewMapDialog;
class GisMapGraphWidget;
class GisMapNodeUnitWidget;
class GisMapTreeView;
class KtComboBoxWithTree;
class KtMessageDialog;
class KtToolBox;
class KtTreeView;
class MapAlarmVideoWidget;
class MapSearchDialog;
class MapUtil;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class ScaleOfMapToolWidget;
class SubmitWait;
class VideoSubWinFactory;
class ZoomToolWidget;

// What the map pages have in common: one map at a time in the map view (the world tile map, a
// GIS node on it, or a picture map), the tree of maps beside it, cameras and sub-maps on the
// map, up to five live video cells of the map's cameras, alarms blinking on the map, and the
// tools of the map (zoom, scale, area selection, resource filter, map search).
//
// Administrators edit: they add, rename, re-parent and delete maps and place, move and remove
// cameras; every change is checked against the platform's answer, and a refused one is
// reported and kept for the next save.
//
// A page gives its title key and the map view it shows (a plain map view, or one that carries
// more over the map).
class GisMapPageBase : public BaseWidget
{
    Q_OBJECT
public:
    using ViewFactory = std::function<GisMapGraphWidget *(QWidget *container)>;

    static constexpr int kWindowKind = 7;
    static constexpr int kLineMs = 3000;
    static constexpr int kUploadPollMs = 100;
    static constexpr int kMaxDepth = 4;

    /// `makeView` builds the map view on its container (a plain one when empty).
    explicit GisMapPageBase(QWidget *parent = nullptr, const char *titleKey = "TK_ElectronicMap",
                            ViewFactory makeView = {});
    ~GisMapPageBase() override;

    void setOpenedByIntegratedMonitoring(bool opened) { m_bOpenedByMonitoring = opened; }
    bool isOpenedByIntegratedMonitoring() const { return m_bOpenedByMonitoring; }

    // ---- BaseWidget protocol ----
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;
    int getSplitMode() override { return m_nSplitMode; }
    QVector<QPair<int, int>> getWindowChannels() override;
    void doBeforeClose() override;
    void doAfterSaveInfo() override;

    // ---- rules, shared with tests ----
    /// Where the camera line ends on a video cell for a split mode.
    static QPoint lineAnchorOfWindow(int splitMode, int windowId, const QRect &rect);
    /// The parameter maps handed to the live view (1), playback (2) and alarm search (11).
    static ParamMap liveviewParams(const QList<int> &ids);
    static ParamMap playbackParams(const QList<int> &ids, const QVector<Node> &deviceNodes);
    static ParamMap alarmSearchParams(const QList<int> &ids);
    /// Whether a node of the device tree is the node of this channel.
    static bool isChannelNode(const Node &node, int channelId);

    // ---- state, for tests ----
    int editState() const { return m_nEditState; }
    bool mayEdit() const { return m_bMayEdit; }
    GisMapGraphWidget *mapView() const { return m_pMapView; }
    GisMapTreeView *mapTree() const { return m_pMapTree; }
    KtToolBox *toolBox() const { return m_pToolBox; }
    GisAddNewMapDialog *addMapDialog() const { return m_pAddMapDialog; }
    // The changes the page sends (leaving editing, a node, a rename, a delete) wait under it.
    SubmitWait *changeWait() const { return m_pChangeWait; }
    GisAddFirstMapWidget *addFirstMapPanel() const { return m_pAddFirstMap; }
    AlarmPopDialog *alarmPopDialog() const { return m_pAlarmPop; }
    MapAlarmVideoWidget *alarmVideo() const { return m_pAlarmVideo; }
    VideoSubWinFactory *windowFactory() const { return m_pFactory; }
    QWidget *mapContainer() const { return m_pWidgetMapContainer; }
    FunctionToolWidget *functionTool() const { return m_pFunctionTool; }
    /// The maps as last loaded, sorted by code length, then id.
    const std::vector<ParlexLocalMap> &mapList() const { return m_vecMaps; }
    /// A copy of the loaded map with this id; an empty record when there is none.
    ParlexLocalMap findMapById(int mapId) const;
    QLabel *pathLabel() const { return m_pLabelMapName; }
    QPushButton *headButton(const QString &objectName) const;
    QLineEdit *nodeNameEdit() const { return m_pLineEditGisMapName; }
    KtComboBoxWithTree *parentCombo() const { return m_pComboBoxMapTree; }
    KtTreeView *parentTree() const;
    bool isNodeEditorOpen() const;
    const QMap<int, ParlexLocalMap> &subMapTable() const { return m_mapSubMaps; }
    const QMap<int, ParlexChannel> &channelTable() const { return m_mapChannels; }
    /// Alarms that came while the page was hidden, oldest first (listed when it shows again).
    const QList<ParlexAlarmMessage> &missedAlarms() const { return m_listMissedAlarms; }
    const QMap<int, ParlexChannel> &changedChannels() const { return m_mapChangedChannels; }
    const QMap<int, ParlexLocalMap> &movedSubMaps() const { return m_mapMovedSubMaps; }
    const QMap<int, QRect> &cellTable() const { return m_mapCells; }
    bool isLineVisible() const { return m_bLineVisible; }
    QPoint lineAnchor() const { return m_objLineAnchor; }
    bool isFullScreenMode() const { return m_bFullScreen; }
    ParlexLocalMap pendingMap() const { return m_objPendingMap; }
    /// Tests: the temporary folder of picture uploads (empty: the system's).
    void setUploadFolder(const QString &folder) { m_strUploadFolder = folder; }
    /// Tests: answers the questions the page would ask in a dialog (true = confirmed).
    void setConfirmer(std::function<bool(const QString &text)> confirmer)
    {
        m_fnConfirm = std::move(confirmer);
    }

    // ---- operations (also reached from the tools) ----
    QString organizeMapCode(int parentId);
    bool saveMapChanges();
    void refreshParentMapCombo();
    void updateMapPathLabel();
    void setEditState(int state);
    /// Shows the maps and cameras as the platform and the client's cache hold them now: the
    /// shown map again with what was added or removed meanwhile, the first map when it is gone,
    /// the empty state when no map is left. Nothing happens while changes of this page wait to
    /// be saved.
    void reloadShownMap();

signals:
    void devPlay(const int &streamId, const QVector<int> &channelIds);
    void doubleClickedPlay(const int &streamId, const int &channelId);
    void download(const QString &channelUid, const QString &startTime, const QString &endTime,
                  const int &streamId);
    /// The map view went into full screen (true) or came back (false).
    void sigFullScreen(bool state);
    /// A tool window over the map opened (true) or closed (false).
    void toolWidgetDisplay(bool state);
    /// The page was resized.
    void sigResizeWidget();
    /// No map is left (true), or there is one again (false).
    void emptyStateChanged(bool empty);

public slots:
    // ---- navigation ----
    void slotMapSelected(int mapId);
    void slotSubMapButtonClicked(int mapId);
    void slotDownloadMapFinished(int result);
    void on_pushButtonEdit_clicked();
    // ---- map management ----
    void slotAddButtonClicked(QPointF pos);
    void slotMapSelectFinished(QString name, QString filePath);
    void slotGisMapModeSelected();
    void slotDelMapClicked(int mapId);
    void slotConfirmDeleteMapMain();
    void slotRenameMapClicked(int mapId, QString newName);
    void slotMapInfoChanged(int mapId, QPointF pos);
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonAddGisMapNode_clicked();
    void on_pushButtonSetting_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonCancel_clicked();
    // ---- cameras ----
    void slotAddDev(Node node, QPointF pos);
    void slotDelDevClicked(int channelId);
    void slotDevInfoChanged(int channelId, QPointF pos, QPoint point1, QPoint point2);
    void slot_signalDeviceInfoChanged();
    // ---- alarms, video and tools ----
    void slotAlarmNotifyReceived(ParlexAlarmMessage alarm, int count);
    void slotAlarmDlgClicked();
    void slotResourceFilter(ResourcesSettingDialog::ResourcesFilter filter);
    void slotIpcButtonClicked(int channelId);
    void slotIpcButtonPress(int channelId);
    void slotClearDrawLine();
    void slotToolMenuClicked(FunctionToolWidget::ClickStatus status);
    void slotStartLiveview(QList<int> ids);
    void slotStartPlayBack(QList<int> ids);
    void slotStartAlarmSearch(QList<int> ids);
    void slotZoomLevelChanged(uchar zoom);
    void slot_startPlay(const QVector<int> &channelIds);
    void slot_doubleClickedPlay(const int &channelId);
    void slot_changeStream(const int &streamId, const int &channelId);
    void slot_winSelected(const QString &channelUid);
    void slot_close(const int &winId);
    void slot_closeAll();
    void slot_sendWarning(const QString &text);
    void on_mapLayout1_clicked();
    void on_mapLayout2_clicked();
    void on_mapLayout3_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // structure (GisMapPageBase.cpp)
    void buildForm(const ViewFactory &makeView);
    void createMapTools();
    void loadMapsOnFirstShow();
    void followMapChanges();
    void showSelectedMap();
    void refreshMapView(bool picture);
    std::vector<ParlexLocalMap> &maps() { return m_vecMaps; }
    void reloadMapList();
    void toast(const QString &text, int kind);
    bool confirm(const QString &text);
    // management (GisMapPageBaseManage.cpp)
    void uploadStateChanged();
    void removeUploadCopy();
    // The add the dialog asked for has ended: added (the dialog closes) or not (it stays).
    void endMapAdd(bool added);
    bool addMapRecord(ParlexLocalMap &record);
    bool addMapNode(ParlexLocalMap &record);
    bool updateMapNode(ParlexLocalMap &record);
    /// Moves the maps under oldCode to newCode; on a refusal, the ones moved go back and
    /// refused names the map refused, with the platform's reason; notRestored gets those that
    /// could not go back, each with the platform's reason.
    bool recodeChildMaps(const QString &oldCode, const QString &newCode, QString *refused,
                         QStringList *notRestored);
    /// After a refused move of the node whose undoing failed too: the tree as the platform
    /// holds it, and the operator told which maps kept the new place.
    void mapsNotRestored(int nodeId, const QStringList &maps);
    bool checkMapNameToast(const QString &name);
    void showMapNodeEditor();
    void closeMapNodeEditor();
    void stopVideosOfMap(int mapId);
    void clearWhenNoMaps();
    void selectInCombo(const QString &code, bool parentOfIt);
    void deleteMap(int mapId, bool fromView);
    // cameras (GisMapPageBaseCameras.cpp)
    void rememberOriginal(const ParlexChannel &channel);
    void removeCamera(int channelId);
    /// Forgets the changes not sent; the client's cache goes back to what the platform holds.
    void dropMapChanges();
    // video, alarms, tools (GisMapPageBaseVideo.cpp)
    void relayoutWindows();
    void restoreSavedLayout();
    void hideLine();
    void showLine(const QPoint &anchor, const QPointF &camera);
    void openAlarmVideoLive(int channelId);

protected:
    /// Where the map's own tools (the zoom tool in its bottom right corner) may lie in the map
    /// view: all of it unless a page lays more over its map.
    virtual QRect mapToolsArea() const;
    /// Places the tools over the map again (after what covers the map moved).
    void placeMapTools();
    void setFullScreenMode(bool full);
    /// The add-first-map panel shows for an empty list (to those who edit maps).
    void showEmptyState(bool empty);
    /// Whether the scale bar, the alarm button and the resource filter's alarm option show
    /// (true unless a page lays more over its map).
    void setMapExtrasShown(bool shown);

private:
    // form
    KtToolBox *m_pToolBox = nullptr;
    QPushButton *m_pMapLayout1 = nullptr;
    QPushButton *m_pMapLayout2 = nullptr;
    QPushButton *m_pMapLayout3 = nullptr;
    QLabel *m_pLabelMapName = nullptr;
    QStackedWidget *m_pStackedHead = nullptr;
    QWidget *m_pPageMainEdit = nullptr;
    QWidget *m_pPageGisMapEdit = nullptr;
    QPushButton *m_pButtonSetting = nullptr;
    QPushButton *m_pButtonAddGisMapNode = nullptr;
    QPushButton *m_pButtonAdd = nullptr;
    QPushButton *m_pButtonDelete = nullptr;
    QPushButton *m_pButtonEdit = nullptr;
    QLabel *m_pLabelGisMapParent = nullptr;
    KtComboBoxWithTree *m_pComboBoxMapTree = nullptr;
    QLabel *m_pLabelGisMapName = nullptr;
    QLineEdit *m_pLineEditGisMapName = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
    QPushButton *m_pButtonSave = nullptr;
    QWidget *m_pWidgetMapContainer = nullptr;
    GisMapGraphWidget *m_pMapView = nullptr;
    GisMapTreeView *m_pMapTree = nullptr;

    // members
    GisAddNewMapDialog *m_pAddMapDialog = nullptr;
    SubmitWait *m_pChangeWait = nullptr;
    bool m_bSavingMapChanges = false;
    std::vector<ParlexLocalMap> m_vecMaps;
    int m_nUploadTimerId = 0;
    QString m_strMapsDir;
    ParlexLocalMap m_objPendingMap;
    QMap<int, ParlexLocalMap> m_mapSubMaps;
    QMap<int, ParlexChannel> m_mapChannels;
    QList<ParlexAlarmMessage> m_listMissedAlarms;
    QMap<int, ParlexLocalMap> m_mapMovedSubMaps;
    QMap<int, ParlexChannel> m_mapChangedChannels;
    QMap<int, ParlexChannel> m_mapOriginalChannels;
    int m_nEditState = 0;
    bool m_bMayEdit = false;
    GisAddFirstMapWidget *m_pAddFirstMap = nullptr;
    VideoSubWinFactory *m_pFactory = nullptr;
    QMap<int, QRect> m_mapCells;
    int m_nSplitMode = 0;
    bool m_bFirstShow = true;
    MapUtil *m_pMapUtil = nullptr;
    MapAlarmVideoWidget *m_pAlarmVideo = nullptr;
    KtMessageDialog *m_pDeleteConfirm = nullptr;
    QWidget *m_pLineOverlay = nullptr;
    bool m_bLineVisible = false;
    QPoint m_objLineAnchor;
    QPointF m_objLineCamera;
    QTimer *m_pLineTimer = nullptr;
    ZoomToolWidget *m_pZoomTool = nullptr;
    FunctionToolWidget *m_pFunctionTool = nullptr;
    ResourcesSettingDialog *m_pResourcesDialog = nullptr;
    MapSearchDialog *m_pMapSearch = nullptr;
    AreaSelectDialog *m_pAreaSelect = nullptr;
    AlarmPopDialog *m_pAlarmPop = nullptr;
    QPushButton *m_pAlarmButton = nullptr;
    ScaleOfMapToolWidget *m_pScaleTool = nullptr;
    GisMapNodeUnitWidget *m_pNodeMarker = nullptr;
    DevStateChangeSpecialPro *m_pDevChanges = nullptr;
    bool m_bFullScreen = false;
    ParlexLocalMap m_objNodeRecord;
    QPointer<KtTreeView> m_pParentTree;
    bool m_bOpenedByMonitoring = false;
    QString m_strUploadFolder;
    QString m_strUploadFile;
    std::function<bool(const QString &)> m_fnConfirm;
    const char *m_pTitleKey = "TK_ElectronicMap";
    bool m_bMapExtrasShown = true;
};
