#pragma once

#include "gis/maptools/AreaSelectUnitWidget.h"
#include "gis/maptools/ResourcesSettingDialog.h"
#include "gis/view/GisMapEntries.h"

#include "widgets/tree/Node.h"

#include <QGraphicsView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QSharedPointer>

class GisAreaSelectObj;
class GisMapGraphButton;
class GisMapGraphicSubMapButton;
class GisMapItemIpc;
class KtMessageDialog;
class MapTileGraphicsObject;
class MapTileSource;
class QAction;
class QGraphicsProxyWidget;
class QLabel;
class QSvgWidget;
class QTimer;

// The map canvas: one map at a time, either a picture map (an image over a scene of its size
// centred on the origin, zoomed by scaling the view) or the GIS map (the world as tiles of the
// tile engine over a scene of the world's width at the current zoom level, zoomed by changing
// the zoom level), with the cameras and sub-maps placed on it.
//
// Positions on a picture map are scene positions; on the GIS map they are longitude (x) and
// latitude (y), converted through the tile source at the current zoom level.
//
// It owns a composite tile source holding one online source, each in a thread of its own.
// Base of the integrated-monitoring map, which keeps every behaviour told here.
class GisMapGraphWidget : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr double kDefaultLongitude = 114.2935;
    static constexpr double kDefaultLatitude = 30.5623;
    static constexpr int kDefaultZoom = 4;
    static constexpr double kZoomInFactor = 1.2;
    static constexpr double kZoomOutFactor = 1 / 1.2;
    static constexpr double kMinScalePercent = 50;
    static constexpr double kMaxScalePercent = 250;
    static constexpr int kZoomDelayMs = 500;
    static constexpr int kAlarmBlinks = 10;
    static constexpr int kNoTileNoteTop = 56;
    static QPointF defaultGisCenter() { return QPointF(kDefaultLongitude, kDefaultLatitude); }

    explicit GisMapGraphWidget(QWidget *parent = nullptr);
    ~GisMapGraphWidget() override;

    // ---- display ----
    void setMapInfo(const QString &mapPath, const QList<GisSubMapEntry> &subMaps,
                    const QList<GisCameraEntry> &cameras, bool applyFilter = true);
    void setGisMapInfo(const QList<GisSubMapEntry> &subMaps, const QList<GisCameraEntry> &cameras,
                       bool applyFilter = true);
    void setCenterAndZoom(QPointF lonLat, int zoom);
    void setZoomLevel(quint8 zoom, int anchor);
    QPointF getCenterPoint(int &zoom);
    void getCenterPoint(QPointF &centre, int &zoom) { centre = getCenterPoint(zoom); }
    QPointF getViewCenterLonLat();
    QPointF viewCenterPoint() { return getViewCenterLonLat(); }
    void saveGisView();
    void rememberView() { saveGisView(); }
    QPointF geoToScene(QPointF lonLat) const;
    int getFitZoomLevel(QPointF lonLat1, QPointF lonLat2, bool horizontal);
    void setEditMode(int mode);
    void setMapDragEnabled(bool enabled);
    void setCenterPointTracking(bool tracking) { m_bCenterTracking = tracking; }
    void setIpcFilterEnabled(bool enabled) { m_bItemFilter = enabled; }
    void saveTileExpiry();
    void saveTileCache() { saveTileExpiry(); }

    // ---- items ----
    void addSubMapItems(const QList<GisSubMapEntry> &entries);
    void addIpcItems(const QList<GisCameraEntry> &entries, bool applyFilter);
    void addIpcItems(const QList<GisCameraEntry> &entries);
    void loadIpcItems(const QList<GisCameraEntry> &entries);
    void removeIpcItems(const QList<int> &channelIds);
    void removeSubMapItems(const QList<int> &mapIds);
    void clearItems();
    void setItemsMovable(bool movable);
    void refreshIpcVisibility();
    void refreshIpcStates() { refreshIpcVisibility(); }
    void updateIpcDisplay();
    /// Puts the name of each camera and sub-map shown on the side of its icon where it covers
    /// no other name or icon (GisMapLabelLayout); sub-maps first, then cameras by channel id.
    void layoutLabels();
    void getAllGisItemll(QMap<int, QPointF> &cameras, QMap<int, QPointF> &subMaps);
    void setAllGisItemll(const QMap<int, QPointF> &cameras, const QMap<int, QPointF> &subMaps,
                         quint8 zoom);
    bool getIpcPos(int channelId, QPointF &pos);
    void startAreaSelect();
    void startAlarm(int channelId);
    void stopAlarm(int channelId);
    void showSnapBubble(const QString &picturePath, QPointF scenePos, int kind);
    /// Display mode and online flag of one camera under the resource filter.
    QPair<int, int> filterState(int channelId) const;
    bool devIsContained(int channelId, int &state) const;

    // ---- tile layout ----
    void doTileLayout();
    void updateSceneRect();

    // ---- state, for the pages and tests ----
    QString mapPath() const { return m_strMapPath; }
    bool isLocalMap() const { return m_nLocalMap == 1; }
    int editMode() const { return m_nEditMode; }
    quint8 zoomLevel() const { return m_nZoomLevel; }
    double scalePercent() const { return m_dScalePercent; }
    int pendingZoomSteps() const { return m_nZoomLevelChange; }
    QTimer *zoomTimer() const { return m_pZoomTimer; }
    QSharedPointer<MapTileSource> tileSource() const { return m_pTileSource; }
    /// Replaces the tile source (tests hand in their own); starts a thread for it.
    void setTileSource(const QSharedPointer<MapTileSource> &source);
    QList<MapTileGraphicsObject *> tileItems() const;
    QMap<int, GisMapItemIpc *> ipcItems() const { return m_mapIpcItems; }
    QMap<int, GisMapGraphicSubMapButton *> subMapButtons() const { return m_mapSubMapButtons; }
    ResourcesSettingDialog::ResourcesFilter resourceFilter() const { return m_objFilter; }
    bool isAreaSelecting() const { return m_bAreaSelect; }
    GisAreaSelectObj *areaSelectObj() const { return m_pAreaSelect; }
    QPointF savedGisCenter() const { return m_objSavedCenter; }
    int savedGisZoom() const { return m_nSavedZoom; }
    GisMapGraphButton *contextTarget() const { return m_pContextTarget; }
    /// What the context menu offers at a point of the view (and the button it would act on).
    QList<QAction *> contextActionsAt(const QPoint &viewPos);
    QAction *addMapAction() const { return m_pActionAddMap; }
    QAction *deleteMapAction() const { return m_pActionDelMap; }
    QAction *deleteCameraAction() const { return m_pActionDelDev; }
    QGraphicsProxyWidget *snapBubble() const { return m_pBubbleProxy; }
    /// The note over the GIS map when no tile could be had (null until the first failure).
    QLabel *noTileNote() const { return m_pNoTileNote; }
    /// The note's text for a tile server address (empty: none is set).
    static QString noTileText(const QString &server);

signals:
    void signalAddButtonClicked(QPointF pos);
    void signalAddMap(QPointF pos);
    void signalDelMap(int mapId);
    void signalSubMapButtonClicked(int mapId);
    void signalMapInfoChanged(int channelId, QPointF position);
    void signalAddDev(Node node, QPointF pos);
    void signalDelDevice(int devId);
    void signalIpcButtonClicked(int ipcId);
    void signalIpcButtonPress(int ipcId);
    void signalIpcInfoChanged(int channelId, QPointF position, QPoint point1, QPoint point2);
    void scaled(double percent);
    void zoomLevelChanged(uchar nZoom);
    void signalOpenSelectDialog(QList<AreaSelectUnitWidget::Param> list);
    void centerPointChanged(QPointF centre, int zoom);

public slots:
    void slotZoomIn();
    void reset();
    void slotZoomOut();
    void slotAddMap();
    void slotDelteMap();
    void slotDelteDev();
    void slotConfirmDelDev();
    void slotConfirmDelMap();
    void slotZoomInGisMap();
    void slotZoomOutGisMap();
    void slotMapInfoChanged(int mapId, QPointF position);
    void slotIpcInfoChanged(int channelId, QPointF center, QPoint first, QPoint second);
    void slotSelectFinished(QRectF rect);
    void slotRecoveryDrag();
    void slotResourceFilter(ResourcesSettingDialog::ResourcesFilter filter);
    void slotTimeout();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    void scaleView(double factor);
    void zoomStep(bool in, int anchor);
    QPointF viewCentreScene() const;
    void removeIpcItem(int channelId);
    /// Shows the no-tile note while the GIS map is on and none of its tiles has come.
    void updateNoTileNote();
    /// The source could not give a tile (failed), or gave one.
    void noteTileOutcome(bool failed);
    void placeNoTileNote();
    QString tileServerAddress() const;

    // ---- state ----
    QString m_strMapPath;
    QMap<int, GisMapGraphicSubMapButton *> m_mapSubMapButtons;
    QMap<int, GisMapItemIpc *> m_mapIpcItems;
    QAction *m_pActionAddMap = nullptr;
    QAction *m_pActionDelMap = nullptr;
    QAction *m_pActionDelDev = nullptr;
    GisMapGraphButton *m_pContextTarget = nullptr;
    QPointF m_objContextScenePos;
    int m_nEditMode = 0;
    QSvgWidget *m_pBubbleSvg = nullptr;
    QLabel *m_pBubbleLabel = nullptr;
    QGraphicsProxyWidget *m_pBubbleProxy = nullptr;
    QString m_strBubblePicture;
    bool m_bInteraction = true;
    KtMessageDialog *m_pDelDevConfirm = nullptr;
    KtMessageDialog *m_pDelMapConfirm = nullptr;
    double m_dScalePercent = 100.0;
    QSharedPointer<MapTileSource> m_pTileSource;
    QHash<MapTileGraphicsObject *, bool> m_setTileItems;
    QList<QMetaObject::Connection> m_tileSourceLinks;
    QLabel *m_pNoTileNote = nullptr;
    bool m_bTileFailed = false;
    quint8 m_nZoomLevel = 0;
    int m_nDrag = 1;
    int m_nLocalMap = 1;
    QPointF m_objSavedCenter = defaultGisCenter();
    int m_nSavedZoom = kDefaultZoom;
    bool m_bItemFilter = true;
    GisAreaSelectObj *m_pAreaSelect = nullptr;
    bool m_bAreaSelect = false;
    ResourcesSettingDialog::ResourcesFilter m_objFilter;
    bool m_bCenterTracking = false;
    QTimer *m_pZoomTimer = nullptr;
    int m_nZoomLevelChange = 0;
};
