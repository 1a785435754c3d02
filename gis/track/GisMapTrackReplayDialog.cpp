#include "gis/track/GisMapTrackReplayDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "gis/files/MapUtil.h"
#include "gis/view/GisMapGraphWidget.h"
#include "serverlink/maps/ZRPClientMapManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString replayTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
} // namespace

GisMapTrackReplayDialog::GisMapTrackReplayDialog(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("GisMapTrackReplayDialog"));
    setWindowModality(Qt::WindowModal);
    buildForm();
    initForm();
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect screen = primary ? primary->geometry() : QRect(0, 0, 1280, 800);
    setFixedSize(int(screen.width() * 0.7), int(screen.height() * 0.85));
    hide();
}

GisMapTrackReplayDialog::~GisMapTrackReplayDialog() = default;

void GisMapTrackReplayDialog::buildForm()
{
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    auto *titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->setSpacing(3);
    const TitleRow title = addTitleRow(titleRow, QStringLiteral(":/images/default/ai/track.svg"));
    connect(title.close, &QPushButton::clicked, this,
            &GisMapTrackReplayDialog::on_pushButtonClose_clicked);
    column->addLayout(titleRow);
    widgetMap = new GisMapGraphWidget(this);
    widgetMap->setObjectName(QStringLiteral("widgetMap"));
    widgetMap->setMinimumSize(860, 600);
    column->addWidget(widgetMap, 1);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(3);
    buttons->addStretch();
    auto button = [&](QPushButton *&b, const char *name, const char *icon) {
        b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(40, 40);
        b->setIcon(QIcon(QLatin1String(icon)));
        b->setIconSize(QSize(20, 20));
        buttons->addWidget(b);
    };
    button(pushButtonRefresh, "pushButtonRefresh", ":/images/default/servermanager/refresh_16.png");
    button(pushButtonPlay, "pushButtonPlay", ":/images/default/playbar/play.png");
    button(pushButtonPause, "pushButtonPause", ":/images/default/playbar/pause.png");
    button(pushButtonPrevious, "pushButtonPrevious", ":/images/default/playbar/backward_30s.png");
    button(pushButtonNext, "pushButtonNext", ":/images/default/playbar/forward_30s.png");
    buttons->addStretch();
    column->addLayout(buttons);
    connect(pushButtonRefresh, &QPushButton::clicked, this,
            &GisMapTrackReplayDialog::on_pushButtonRefresh_clicked);
    connect(pushButtonPlay, &QPushButton::clicked, this,
            &GisMapTrackReplayDialog::on_pushButtonPlay_clicked);
    connect(pushButtonPause, &QPushButton::clicked, this,
            &GisMapTrackReplayDialog::on_pushButtonPause_clicked);
    connect(pushButtonPrevious, &QPushButton::clicked, this,
            &GisMapTrackReplayDialog::on_pushButtonPrevious_clicked);
    connect(pushButtonNext, &QPushButton::clicked, this,
            &GisMapTrackReplayDialog::on_pushButtonNext_clicked);
}

void GisMapTrackReplayDialog::initForm()
{
    m_pStepTimer = new QTimer(this);
    connect(m_pStepTimer, &QTimer::timeout, this, &GisMapTrackReplayDialog::slotMove);
    m_pMapUtil = new MapUtil(this);
    connect(m_pMapUtil, &MapUtil::downloadFinished, this,
            &GisMapTrackReplayDialog::slotDownloadMapFinished);
}

void GisMapTrackReplayDialog::retranslateTexts() { }

void GisMapTrackReplayDialog::setTrackData(const QMap<int, QString> &channelMaps,
                                           const QList<QList<TrackPoint>> &segments,
                                           const QList<QStringList> &pictures, int steps,
                                           int bubbleKind)
{
    m_listDownloads.clear();
    m_mapChannelMaps = channelMaps;
    m_listSegments = segments;
    m_listPictures = pictures;
    m_nSteps = qMax(1, steps);
    m_nBubbleKind = bubbleKind;
    m_nCurrentSegment = 0;
    m_nCurrentPoint = 0;
    m_listReplayPoints.clear();
    m_bStopped = false;
    m_bAutoPlay = true;
    m_bReplaying = false;
    widgetMap->setMapDragEnabled(false);
    showInCenter();
}

void GisMapTrackReplayDialog::doAfterWidgetShow()
{
    if (m_mapChannelMaps.isEmpty())
        return;
    // A name no file can be kept for is not fetched: that map shows without its picture.
    for (const QString &file : m_mapChannelMaps)
        if (!MapUtil::getMapFilePath(file).isEmpty() && !MapUtil::isMapFileExist(file))
            m_listDownloads << file;
    if (m_listDownloads.isEmpty()) {
        startReplay();
        return;
    }
    m_pMapUtil->downloadMapFile(m_listDownloads.takeFirst());
}

void GisMapTrackReplayDialog::slotDownloadMapFinished(int state)
{
    if (m_bStopped)
        return;
    if (state != 0) {
        KtMessageBoxFlowDownWidget::showMessage(ZRPClientMapManager::instance()->getErrorString(),
                                                this, KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    if (m_listDownloads.isEmpty())
        startReplay();
    else
        m_pMapUtil->downloadMapFile(m_listDownloads.takeFirst());
}

void GisMapTrackReplayDialog::startReplay()
{
    if (m_bStopped || m_listSegments.isEmpty())
        return;
    m_bReplaying = true;
    showSegment(0, m_bAutoPlay);
}

QString GisMapTrackReplayDialog::mapOfSegment(int segment) const
{
    const QList<TrackPoint> &points = m_listSegments.at(segment);
    return points.isEmpty() ? QString() : m_mapChannelMaps.value(points.first().channelId);
}

void GisMapTrackReplayDialog::showSegment(int segment, bool play)
{
    m_pStepTimer->stop();
    m_nCurrentSegment = qBound(0, segment, m_listSegments.size() - 1);
    const QList<TrackPoint> &points = m_listSegments.at(m_nCurrentSegment);
    const QString file = mapOfSegment(m_nCurrentSegment);
    QList<QPointF> positions;
    if (file.isEmpty()) {
        // The track's cameras are shown whatever the maps page's resource filter holds.
        widgetMap->setGisMapInfo({}, {}, false);
        widgetMap->loadIpcItems(points);
        widgetMap->setEditMode(0);
        if (points.size() >= 2) {
            QList<TrackPoint> byX = points;
            std::sort(byX.begin(), byX.end(), [](const TrackPoint &a, const TrackPoint &b) {
                return a.position.x() < b.position.x();
            });
            QList<TrackPoint> byY = points;
            std::sort(byY.begin(), byY.end(), [](const TrackPoint &a, const TrackPoint &b) {
                return a.position.y() < b.position.y();
            });
            const QPointF centre((byX.first().position.x() + byX.last().position.x()) / 2,
                                 (byY.first().position.y() + byY.last().position.y()) / 2);
            const int zoomX =
                    widgetMap->getFitZoomLevel(byX.first().position, byX.last().position, true);
            const int zoomY =
                    widgetMap->getFitZoomLevel(byY.first().position, byY.last().position, false);
            widgetMap->setCenterAndZoom(centre, qMin(zoomX, zoomY));
        } else if (points.size() == 1) {
            widgetMap->setCenterAndZoom(points.first().position, 4);
        }
        for (const TrackPoint &p : points)
            positions << widgetMap->geoToScene(p.position);
    } else {
        widgetMap->setMapInfo(MapUtil::getMapFilePath(file), {}, {}, false);
        widgetMap->loadIpcItems(points);
        widgetMap->setEditMode(0);
        for (const TrackPoint &p : points)
            positions << p.position;
    }
    m_listReplayPoints = trackReplayPoints(positions, m_nSteps);
    m_nCurrentPoint = 0;
    if (points.isEmpty()) {
        KtMessageBoxFlowDownWidget::showMessage(replayTr("TK_SelectMoreIpc"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
    } else {
        moveTo(0);
    }
    emit segmentShown(m_nCurrentSegment);
    if (play) {
        m_pStepTimer->start(m_nStepMs);
        setPlayingLook(true);
    } else {
        setPlayingLook(false);
    }
}

void GisMapTrackReplayDialog::setPlayingLook(bool playing)
{
    pushButtonPlay->setEnabled(!playing);
    pushButtonPause->setEnabled(playing);
    pushButtonPrevious->setEnabled(!playing);
    pushButtonNext->setEnabled(!playing);
}

bool GisMapTrackReplayDialog::isPlaying() const
{
    return m_pStepTimer->isActive();
}

void GisMapTrackReplayDialog::on_pushButtonPlay_clicked()
{
    if (!m_bReplaying)
        return;
    m_bAutoPlay = true;
    if (!m_listReplayPoints.isEmpty() && m_nCurrentPoint == m_listReplayPoints.size() - 1 &&
        m_nCurrentSegment == m_listSegments.size() - 1) {
        showSegment(0, true);
        return;
    }
    m_pStepTimer->start(m_nStepMs);
    setPlayingLook(true);
}

void GisMapTrackReplayDialog::on_pushButtonPause_clicked()
{
    m_pStepTimer->stop();
    setPlayingLook(false);
}

void GisMapTrackReplayDialog::on_pushButtonPrevious_clicked()
{
    m_bAutoPlay = false;
    on_pushButtonPause_clicked();
    move(MoveBackward);
}

void GisMapTrackReplayDialog::on_pushButtonNext_clicked()
{
    m_bAutoPlay = false;
    on_pushButtonPause_clicked();
    move(MoveForward);
}

void GisMapTrackReplayDialog::on_pushButtonRefresh_clicked()
{
    if (!m_bReplaying)
        return;
    m_bAutoPlay = true;
    showSegment(0, true);
}

void GisMapTrackReplayDialog::slotMove()
{
    move(MoveForward);
}

void GisMapTrackReplayDialog::move(int direction)
{
    if (!m_bReplaying)
        return;
    const int last = m_listReplayPoints.size() - 1;
    if (direction == MoveForward) {
        if (m_nCurrentPoint >= last) {
            if (m_nCurrentSegment >= m_listSegments.size() - 1) {
                m_pStepTimer->stop();
                setPlayingLook(false);
                KtMessageBoxFlowDownWidget::showMessage(replayTr("TK_TailAttached"), this,
                                                        KtMessageBoxFlowDownWidget::MessageSuccess);
            } else {
                showSegment(m_nCurrentSegment + 1, m_bAutoPlay);
            }
            return;
        }
        moveTo(m_nCurrentPoint + 1);
    } else if (direction == MoveBackward) {
        if (m_nCurrentPoint <= 0) {
            if (m_nCurrentSegment == 0) {
                m_pStepTimer->stop();
                setPlayingLook(false);
                KtMessageBoxFlowDownWidget::showMessage(replayTr("TK_HeadAttached"), this,
                                                        KtMessageBoxFlowDownWidget::MessageSuccess);
            } else {
                showSegment(m_nCurrentSegment - 1, m_bAutoPlay);
            }
            return;
        }
        moveTo(m_nCurrentPoint - 1);
    }
}

void GisMapTrackReplayDialog::moveTo(int trackId)
{
    if (trackId < 0 || trackId >= m_listReplayPoints.size())
        return;
    m_nCurrentPoint = trackId;
    const QStringList pictures = m_listPictures.value(m_nCurrentSegment);
    const int index = trackPictureIndex(trackId, m_nSteps);
    QString picture;
    if (index < 0 || pictures.isEmpty())
        picture = QStringLiteral(":/images/default/ai/image_unload_face.png");
    else
        picture = index < pictures.size() ? pictures.at(index) : pictures.first();
    m_strShownPicture = picture;
    widgetMap->showSnapBubble(picture, m_listReplayPoints.at(trackId), m_nBubbleKind);
}

void GisMapTrackReplayDialog::switchState(int state)
{
    if (state == ReplayPlaying) {
        m_pStepTimer->start(m_nStepMs);
        setPlayingLook(true);
    } else if (state == ReplayPaused) {
        m_pStepTimer->stop();
        setPlayingLook(false);
    }
}

void GisMapTrackReplayDialog::on_pushButtonClose_clicked()
{
    m_bStopped = true;
    m_bReplaying = false;
    m_pStepTimer->stop();
    widgetMap->clearItems();
    setFirstShow(true);
    close();
}

void GisMapTrackReplayDialog::doCancel()
{
    on_pushButtonClose_clicked();
}
