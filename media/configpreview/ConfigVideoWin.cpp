/*
 * Runs a preview of one video window that a factory creates and owns the logic for. Play requests
 * leave as the devPlay signal, which the constructor ties to the factory, while stop, stretch and
 * overlay calls go to the factory directly; a selected line comes back as a signal. Geometry flows
 * down on each resize, and an event filter on the surrounding top-level window has the overlay
 * refreshed when that window moves or is resized. While the preview is shown, a timer compares the
 * picture's box with the last one reported and announces changes.
 */
#include "media/configpreview/ConfigVideoWin.h"

#include "media/factory/VideoSubWinFactory.h"
#include "media/window/FormPlayRect.h"
#include "media/window/VideoSubWin.h"

#include <QEvent>
#include <QResizeEvent>
#include <QTimer>

ConfigVideoWin::ConfigVideoWin(QWidget *parent)
    : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ConfigVideoWin"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));

    m_pFactory = new VideoSubWinFactory(this);
    m_pFactory->createSubWins(m_nWindowType, WindowId, WindowId);
    // playStream reaches the factory through this connection alone, so it has to exist before a
    // host can ask for a stream.
    connect(this, &ConfigVideoWin::devPlay, m_pFactory, &VideoSubWinFactory::slot_changeStream);
    connect(m_pFactory, &VideoSubWinFactory::selectLine, this, &ConfigVideoWin::selectLine);
    // The rectangle is in the preview's own coordinates, hence the origin at 0, 0. resizeEvent
    // replaces the entry under the same key, so the map keeps one entry.
    m_mapWindowRects.insert(WindowId, QRect(QPoint(0, 0), geometry().size()));
    m_pFactory->setSubWinGeometries(m_mapWindowRects);
    m_pFactory->resizePlayers(m_mapWindowRects);
    // The stream's size comes with its statistics, without an event of its own.
    m_pBoxWatch = new QTimer(this);
    m_pBoxWatch->setInterval(500);
    connect(m_pBoxWatch, &QTimer::timeout, this, [this] {
        // The last box starts as a null rectangle, so the first tick normally reports. It is kept
        // while the preview is hidden: showing it again reports only a box that differs.
        const QRect box = videoBox();
        if (box == m_objLastBox)
            return;
        // Stored before the signal goes out, so a slot that lets further timer ticks run does not
        // get the same box twice.
        m_objLastBox = box;
        emit videoBoxChanged(box);
    });
}

// For an area of 400 x 300 at 0, 0, a 1920 x 1080 picture would be 533 wide at full height; that
// is too wide, so it takes the full width and 400 * 1080 / 1920 = 225 in height, starting at y =
// 37. A 1080 x 1920 picture comes to 168 x 300, starting at x = 116. The products are made in 64
// bits, and the divisions round down, so the box never exceeds the area.
QRect ConfigVideoWin::fitBox(const QRect &area, int pictureW, int pictureH, bool stretched)
{
    if (stretched || pictureW <= 0 || pictureH <= 0 || area.isEmpty())
        return area;
    // As the player fits the picture: full height when the picture is the narrower one.
    const qint64 scaledW = qint64(area.height()) * pictureW / pictureH;
    if (scaledW <= area.width()) {
        const int w = int(scaledW);
        return QRect(area.x() + (area.width() - w) / 2, area.y(), w, area.height());
    }
    const int h = int(qint64(area.width()) * pictureH / pictureW);
    return QRect(area.x(), area.y() + (area.height() - h) / 2, area.width(), h);
}

QRect ConfigVideoWin::videoBox() const
{
    VideoSubWin *win = m_pFactory ? m_pFactory->getSubWin(WindowId) : nullptr;
    if (!win)
        return rect();
    // Where the player draws: the window's play area, else the window itself.
    const QWidget *drawn = win->getPlayRect() ? static_cast<const QWidget *>(win->getPlayRect())
                                              : static_cast<const QWidget *>(win);
    // The play area may lie deeper in the widget tree, so its corner goes through screen
    // coordinates to reach the preview's own.
    const QRect area(mapFromGlobal(drawn->mapToGlobal(QPoint(0, 0))), drawn->size());
    return fitBox(area, win->getVideoWidth(), win->getVideoHeight(), win->isStretched());
}

ConfigVideoWin::~ConfigVideoWin()
{
    // The guarded pointer is null when the watched window was destroyed first.
    if (m_pWatchedWindow)
        m_pWatchedWindow->removeEventFilter(this);
}

// Reads the channel at the moment of the call: setChannelId must come before it, and a later
// setChannelId does not switch a running stream by itself.
void ConfigVideoWin::playStream(int streamId)
{
    PlayCtrlParam param;
    param.winId = 0;
    param.channelId = m_nChannelId;
    param.streamId = streamId;
    emit devPlay(param);
}

void ConfigVideoWin::stopVideo()
{
    if (!m_pFactory)
        return;
    PlayCtrlParam param;
    param.winId = WindowId;
    m_pFactory->slot_stopVideo(param);
}

void ConfigVideoWin::setVideoStretch(int winId, bool stretch)
{
    if (m_pFactory)
        m_pFactory->slot_videoStretch(winId, stretch);
}

void ConfigVideoWin::refreshOverlay()
{
    if (m_pFactory)
        m_pFactory->refreshOverlay();
}

void ConfigVideoWin::createDrawOverlay(bool shapes)
{
    if (m_pFactory)
        m_pFactory->createDrawOverlay(shapes);
}

void ConfigVideoWin::clearRegion(bool all)
{
    if (m_pFactory)
        m_pFactory->clearRegion(all);
}

void ConfigVideoWin::setDrawMode(int mode)
{
    if (m_pFactory)
        m_pFactory->setDrawMode(mode);
}

void ConfigVideoWin::setMaxShapeCount(int count)
{
    if (m_pFactory)
        m_pFactory->setMaxShapeCount(count);
}

void ConfigVideoWin::setMaxPointCount(int count)
{
    if (m_pFactory)
        m_pFactory->setMaxPointCount(count);
}

void ConfigVideoWin::setLineDirection(int id, int direction)
{
    if (m_pFactory)
        m_pFactory->setLineDirection(id, direction);
}

void ConfigVideoWin::getSelectedCells(std::vector<int> &cells)
{
    if (m_pFactory && !m_mapWindowRects.isEmpty())
        m_pFactory->getSelectedCells(cells);
}

void ConfigVideoWin::setSelectedCells(std::vector<int> cells)
{
    // The vector is this call's own copy and is not used afterwards, so it can be moved on.
    if (m_pFactory && !m_mapWindowRects.isEmpty())
        m_pFactory->setSelectedCells(std::move(cells));
}

void ConfigVideoWin::getDoubleLines(std::vector<OverlayLinePair> &pairs)
{
    if (m_pFactory)
        m_pFactory->getDoubleLines(pairs);
}

void ConfigVideoWin::getLines(std::vector<OverlayLine> &lines)
{
    if (m_pFactory)
        m_pFactory->getLines(lines);
}

void ConfigVideoWin::getPolygons(std::vector<QPolygonF> &polygons)
{
    if (m_pFactory)
        m_pFactory->getPolygons(polygons);
}

void ConfigVideoWin::setDoubleLines(const std::vector<OverlayLinePair> &pairs)
{
    if (m_pFactory)
        m_pFactory->setDoubleLines(pairs);
}

void ConfigVideoWin::setLines(const std::vector<OverlayLine> &lines)
{
    if (m_pFactory)
        m_pFactory->setLines(lines);
}

void ConfigVideoWin::setPolygons(const std::vector<QPolygonF> &polygons)
{
    if (m_pFactory)
        m_pFactory->setPolygons(polygons);
}

void ConfigVideoWin::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    m_mapWindowRects.insert(WindowId, QRect(QPoint(0, 0), geometry().size()));
    if (!m_mapWindowRects.isEmpty() && m_pFactory) {
        m_pFactory->setSubWinGeometries(m_mapWindowRects);
        m_pFactory->resizePlayers(m_mapWindowRects);
    }
    // Comes after the sub-window has its new geometry, which the overlay has to follow.
    if (m_pFactory)
        m_pFactory->refreshOverlay();
}

void ConfigVideoWin::showEvent(QShowEvent *event)
{
    // Repeated at each show, since the preview may have been put into another window while it was
    // hidden.
    watchTopLevel();
    BaseWidget::showEvent(event);
    // A window shown for the first time learns its place on the screen (its frame) only once
    // the window system has taken it: fit the overlay again then.
    QTimer::singleShot(0, this, &ConfigVideoWin::refreshOverlay);
    m_pBoxWatch->start();
}

void ConfigVideoWin::hideEvent(QHideEvent *event)
{
    m_pBoxWatch->stop();
    BaseWidget::hideEvent(event);
}

// Keeps the filter on one window at a time: it leaves the former window before it joins the new
// one, so moves of a window the preview no longer lies in are ignored.
void ConfigVideoWin::watchTopLevel()
{
    QWidget *top = window();
    if (top == this || top == m_pWatchedWindow)
        return;
    if (m_pWatchedWindow)
        m_pWatchedWindow->removeEventFilter(this);
    m_pWatchedWindow = top;
    top->installEventFilter(this);
}

bool ConfigVideoWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pWatchedWindow &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        refreshOverlay();
    // The move or resize is not consumed here; the base class decides what becomes of the event.
    return BaseWidget::eventFilter(watched, event);
}
