/*
 * Builds one camera's scene items and keeps its icon, sector handles, sector and label consistent
 * while they are dragged, shown, hidden or blinking. Position signals from the buttons arrive in
 * the slots, which update the stored points, move the dependent items and then report the result
 * through emitInfo. The stored centre must still hold the old position when a centre move arrives,
 * because the handles are shifted by the difference. Alarm blinking runs on a QObject timer whose
 * id is zero when idle. Each item pointer may be null, either without a sector or after
 * removeFromScene.
 */
#include "gis/items/GisMapItemIpc.h"

#include "gis/items/GisMapGraphButton.h"
#include "gis/items/GisMapGraphIpcButton.h"
#include "gis/items/GisMapItemLabel.h"
#include "gis/items/GisMapMonitorArea.h"

#include "app/i18n/AppLanguageTr.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QTimerEvent>

namespace {

// The point on the ray from centre through `through` at the given distance from centre.
QPointF pointAtDistance(const QPointF &centre, const QPointF &through, double distance)
{
    // The direction is kept and only the length changes: from centre (0,0) through (3,4) at
    // distance 10 the result is (6,8). If both points coincide there is no direction to stretch,
    // so the ray points right, and the same call gives (10,0).
    QLineF ray(centre, through);
    if (ray.length() <= 0)
        ray = QLineF(centre, centre + QPointF(1, 0));
    ray.setLength(distance);
    return ray.p2();
}

} // namespace

GisMapItemIpc::GisMapItemIpc(QGraphicsView *view, QPointF centre, int channelId,
                             const QString &name)
    : QObject(view)
    , m_pView(view)
    , m_objCenter(centre)
    , m_nChannelId(channelId)
{
    build(name, false);
}

GisMapItemIpc::GisMapItemIpc(QGraphicsView *view, QPointF centre, QPoint point1, QPoint point2,
                             int channelId, const QString &name)
    : QObject(view)
    , m_pView(view)
    , m_objCenter(centre)
    , m_objFirst(point1)
    , m_objSecond(point2)
    , m_nChannelId(channelId)
{
    build(name, true);
}

GisMapItemIpc::~GisMapItemIpc()
{
    removeFromScene();
}

// The handles are made before the sector, which takes pointers to them and to the camera button.
// They get id 0 and no name, since their slots need only the position.
void GisMapItemIpc::build(const QString &name, bool withSector)
{
    m_pIpcButton = new GisMapGraphIpcButton(m_pView, m_objCenter, m_nChannelId, name);
    if (withSector) {
        m_pFirstButton = new GisMapGraphButton(m_pView, m_objFirst, 0, QString());
        m_pSecondButton = new GisMapGraphButton(m_pView, m_objSecond, 0, QString());
        m_pArea = new GisMapMonitorArea(m_pView, m_pIpcButton, m_pFirstButton, m_pSecondButton);
    }
    m_pNameLabel = new GisMapItemLabel(name, m_pView ? m_pView->scene() : nullptr);
    m_pNameLabel->setAnchor(m_objCenter);

    connect(m_pIpcButton, &GisMapGraphButton::signalRightButtonDoubleClicked, this,
            &GisMapItemIpc::slotRightButtonDoubleClicked);
    connect(m_pIpcButton, &GisMapGraphButton::signalPositionChanged, this,
            &GisMapItemIpc::slotCenterPositionChanged);
    connect(m_pIpcButton, &GisMapGraphButton::signalButtonPress, this,
            &GisMapItemIpc::slotButtonPress);
    if (withSector) {
        connect(m_pFirstButton, &GisMapGraphButton::signalPositionChanged, this,
                &GisMapItemIpc::slotFirstPointPositionChanged);
        connect(m_pSecondButton, &GisMapGraphButton::signalPositionChanged, this,
                &GisMapItemIpc::slotSecondPointPositionChanged);
    }
}

int GisMapItemIpc::getCenter(QPointF &pos)
{
    if (m_pIpcButton) {
        const QPointF now = m_pIpcButton->pos();
        // The stored centre is replaced only when the button has really moved, beyond rounding
        // noise. Without a button the last stored centre is returned.
        if (qAbs(now.x() - m_objCenter.x()) > 1e-12 || qAbs(now.y() - m_objCenter.y()) > 1e-12)
            m_objCenter = now;
        pos = now;
    } else {
        pos = m_objCenter;
    }
    return m_nChannelId;
}

void GisMapItemIpc::setCenterPos(QPointF pos)
{
    if (m_pIpcButton)
        m_pIpcButton->setPos(pos);
    if (m_pNameLabel)
        m_pNameLabel->setAnchor(pos);
}

void GisMapItemIpc::setMovable(bool movable)
{
    if (m_pIpcButton) {
        m_pIpcButton->setCursor(Qt::PointingHandCursor);
        m_pIpcButton->setToolTip(movable ? QString()
                                         : AppLanguageTr::text(QStringLiteral("TK_CannotMoveIPC")));
        m_pIpcButton->setFlag(QGraphicsItem::ItemIsMovable, movable);
    }
    if (m_pFirstButton)
        m_pFirstButton->setFlag(QGraphicsItem::ItemIsMovable, movable);
    if (m_pSecondButton)
        m_pSecondButton->setFlag(QGraphicsItem::ItemIsMovable, movable);
}

// The sector and its handles show in mode 1 only, and the name in modes 0 and 1. Mode 3 with value
// 5 leaves just the icon, with a group count of 5, while mode 0 with value 0 shows icon and name
// as offline.
void GisMapItemIpc::setShowState(int mode, int value)
{
    if (m_pIpcButton)
        m_pIpcButton->setVisible(mode != 2);
    if (m_pNameLabel)
        m_pNameLabel->setVisible(mode == 0 || mode == 1);
    for (QGraphicsItem *item :
         {static_cast<QGraphicsItem *>(m_pFirstButton),
          static_cast<QGraphicsItem *>(m_pSecondButton), static_cast<QGraphicsItem *>(m_pArea)}) {
        if (item)
            item->setVisible(mode == 1);
    }
    if (!m_pIpcButton)
        return;
    if (mode == 3)
        m_pIpcButton->setGroupCount(value);
    else
        m_pIpcButton->setOnline(value != 0);
}

void GisMapItemIpc::startAlarm(int blinks)
{
    // A second alarm restarts the blinking with its own count instead of running two timers at
    // once.
    if (m_nTimerId)
        killTimer(m_nTimerId);
    m_nTimerId = startTimer(kBlinkMs, Qt::CoarseTimer);
    m_nBlinksLeft = blinks;
}

// Stops the timer and puts the sector back to blue, since the last tick may have left it red. The
// icon is not touched here; timerEvent ends its alarm picture when the blinks run out.
void GisMapItemIpc::stopAlarm()
{
    if (m_nTimerId) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    if (m_pArea) {
        m_pArea->setColor(QColor(QStringLiteral("blue")));
        m_pArea->update();
    }
}

void GisMapItemIpc::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_nTimerId)
        return QObject::timerEvent(event);
    if (!m_pIpcButton)
        return;
    // The check comes before the countdown, so the end takes one extra tick. With 4 blinks, ticks
    // one to four toggle and bring the count to 0, and the fifth, 2.5 seconds after the start,
    // stops the timer and ends the alarm icon.
    if (m_nBlinksLeft <= 0) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
        m_pIpcButton->endAlarmIcon();
        return;
    }
    if (m_pArea) {
        m_pArea->setColor(m_pArea->color() == QColor(QStringLiteral("blue"))
                                  ? QColor(QStringLiteral("red"))
                                  : QColor(QStringLiteral("blue")));
        m_pArea->update();
    }
    // An offline camera with a view sector blinks by its sector and keeps showing that it is
    // offline; without one (on GIS maps) its icon blinks, as any camera's does.
    if (!m_pArea || m_pIpcButton->isOnline() || m_pIpcButton->isGrouped())
        m_pIpcButton->toggleAlarmIcon();
    --m_nBlinksLeft;
}

// May be called more than once: each pointer is set to null after its delete, so the destructor
// finds nothing left to do after an earlier call. The timer goes first, so no tick comes for
// deleted items.
void GisMapItemIpc::removeFromScene()
{
    if (m_nTimerId) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    // The sector refers to the buttons: it goes first.
    if (m_pArea) {
        if (m_pArea->scene())
            m_pArea->scene()->removeItem(m_pArea);
        delete m_pArea;
        m_pArea = nullptr;
    }
    // The pointer is taken by reference so that the member itself becomes null, and auto lets one
    // body serve the three item types.
    auto drop = [](auto *&item) {
        if (!item)
            return;
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
        item = nullptr;
    };
    drop(m_pIpcButton);
    drop(m_pFirstButton);
    drop(m_pSecondButton);
    drop(m_pNameLabel);
}

// The points are rounded to whole pixels for the signal only; the stored ones keep their
// fractions, so repeated moves do not add up rounding errors.
void GisMapItemIpc::emitInfo()
{
    emit signalIpcInfoChanged(m_nChannelId, m_objCenter, m_objFirst.toPoint(),
                              m_objSecond.toPoint());
}

void GisMapItemIpc::slotCenterPositionChanged(QPointF position)
{
    // Has to be computed before m_objCenter is overwritten. A move from (100,100) to (110,95)
    // gives (10,-5), which shifts both handles and so keeps the sector's aim and width.
    const QPointF delta = position - m_objCenter;
    m_objFirst += delta;
    m_objSecond += delta;
    if (m_pFirstButton)
        m_pFirstButton->setPos(m_objFirst);
    if (m_pSecondButton)
        m_pSecondButton->setPos(m_objSecond);
    if (m_pArea)
        m_pArea->update();
    m_objCenter = position;
    if (m_pNameLabel)
        m_pNameLabel->setAnchor(position);
    emitInfo();
}

// Both handles stay equally far from the centre, since the sector is a slice of one circle. With
// the centre at (0,0) and the second handle at (30,0), dragging the first to (0,50) moves the
// second to (50,0): its angle stays and only its distance follows.
void GisMapItemIpc::slotFirstPointPositionChanged(QPointF position)
{
    const double distance = QLineF(m_objCenter, position).length();
    m_objSecond = pointAtDistance(m_objCenter, m_objSecond, distance);
    if (m_pSecondButton)
        m_pSecondButton->setPos(m_objSecond);
    m_objFirst = position;
    if (m_pArea)
        m_pArea->update();
    emitInfo();
}

// Mirrors the slot above with the handles swapped.
void GisMapItemIpc::slotSecondPointPositionChanged(QPointF position)
{
    const double distance = QLineF(m_objCenter, position).length();
    m_objFirst = pointAtDistance(m_objCenter, m_objFirst, distance);
    if (m_pFirstButton)
        m_pFirstButton->setPos(m_objFirst);
    m_objSecond = position;
    if (m_pArea)
        m_pArea->update();
    emitInfo();
}

void GisMapItemIpc::slotRightButtonDoubleClicked(int id)
{
    Q_UNUSED(id)
    emit signalIpcDoubleClicked(m_nChannelId);
}

void GisMapItemIpc::slotButtonPress(int channelId)
{
    // The id passed on is the one the button sent, unlike the double click, which reports the
    // stored channel id.
    emit signalIpcButtonPress(channelId);
}
