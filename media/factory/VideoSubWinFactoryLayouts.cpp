/*
 * Turns a split mode into numbered window rectangles, swaps two windows after a drag, and applies,
 * saves or fills the set of channels on show. Window numbers start at 1, and calcLayoutRects has
 * to run before a swap, which looks up the drop point in the rectangles it stored. The methods
 * share m_vecUsedPairs, a list of (channel, window) pairs: a swap rewrites two entries, applying a
 * layout replaces the list, and saving reads it. Applying a layout first stops the pairs that do
 * not carry over, then hands the remaining windows to start() as one batch.
 */
#include "media/factory/VideoSubWinFactory.h"

#include "media/grid/MediaGridHooks.h"
#include "media/window/VideoSubWin.h"

#include "app/core/AppContext.h"
#include "widgets/layout/KtLayoutInfo.h"

#include <QSet>

// ---- layouts, window exchange and tours ----

QMap<int, QRect> &VideoSubWinFactory::calcLayoutRects(const int &mode, const QRect &area,
                                                      QMap<int, QRect> &rects)
{
    // The signal goes out on a change of mode only; a new area with the same mode recalculates the
    // rectangles silently.
    if (mode != m_nSplitMode) {
        m_nSplitMode = mode;
        emit layoutMode(mode);
    }
    rects.clear();
    QVector<QRect> list;
    AppContext::getSplitRects(mode, area, list);
    // List index 0 becomes window 1, which leaves 0 free to mean "no window hit" in
    // slot_exchangeEndPos.
    for (int i = 0; i < list.size(); ++i)
        rects.insert(i + 1, list.at(i));
    m_mapLayoutRects = rects;
    return rects;
}

void VideoSubWinFactory::slot_exchangeStartId(int winId)
{
    m_nExchangeStartId = winId;
    if (VideoSubWin *win = getSubWin(winId))
        win->setLayoutRects(m_mapLayoutRects);
}

void VideoSubWinFactory::slot_exchangeEndPos(QPoint pos)
{
    if (m_mapLayoutRects.size() <= 1)
        return;
    int target = 0;
    for (auto it = m_mapLayoutRects.constBegin(); it != m_mapLayoutRects.constEnd(); ++it) {
        if (it.value().contains(pos)) {
            target = it.key();
            break;
        }
    }
    if (target == 0)
        return;
    // Stored before the checks below, so a drop on the start window itself still updates it.
    m_nExchangeTargetId = target;
    const int startId = m_nExchangeStartId;
    if (startId <= 0 || target == startId)
        return;
    VideoSubWin *startWin = getSubWin(startId);
    VideoSubWin *targetWin = getSubWin(target);
    if (!startWin || !targetWin)
        return;
    // A window's own id, its rectangle and its key in m_mapSubWins have to change together.
    // Dragging window 2 onto 5 gives the first object id 5 and rectangle 5, and the second id 2
    // and rectangle 2. Both pointers were fetched beforehand, so overwriting the map entries loses
    // neither.
    startWin->setWinId(target);
    startWin->placeAndShow(m_mapLayoutRects.value(target));
    targetWin->setWinId(startId);
    targetWin->placeAndShow(m_mapLayoutRects.value(startId));
    m_mapSubWins.insert(target, startWin);
    m_mapSubWins.insert(startId, targetWin);

    const int startChannel = startWin->getChannelId();
    const int targetChannel = targetWin->getChannelId();
    const QPair<int, int> oldTarget(targetChannel, target);
    const QPair<int, int> oldStart(startChannel, startId);
    int removed = 0;
    // The index moves on only when nothing was removed, because removeAt shifts the next pair into
    // position i.
    for (int i = 0; i < m_vecUsedPairs.size();) {
        const QPair<int, int> &pair = m_vecUsedPairs.at(i);
        if (pair == oldTarget || pair == oldStart) {
            m_vecUsedPairs.removeAt(i);
            ++removed;
            continue;
        }
        if (removed >= 2)
            break;
        ++i;
    }
    // Channels travel with their windows: (7, 2) and (9, 5) become (7, 5) and (9, 2). A window
    // without a channel gets no pair.
    if (startChannel > 0)
        m_vecUsedPairs.append(qMakePair(startChannel, target));
    if (targetChannel > 0)
        m_vecUsedPairs.append(qMakePair(targetChannel, startId));
}

void VideoSubWinFactory::slot_sendSelectedLayout(QVector<QPair<int, int>> layout, bool clearScan)
{
    // A window that keeps its channel in the new layout keeps playing: it is not stopped.
    QSet<QPair<int, int>> kept;
    for (const QPair<int, int> &pair : qAsConst(layout)) {
        VideoSubWin *win = getSubWin(pair.second);
        if (win && !win->isMarked() && win->getChannelId() == pair.first &&
            m_vecUsedPairs.contains(pair))
            kept.insert(pair);
    }
    // Iterates over a copy, so the loop does not depend on the member staying unchanged during
    // stopVideo.
    const QVector<QPair<int, int>> used = m_vecUsedPairs;
    for (const QPair<int, int> &pair : used) {
        if (kept.contains(pair))
            continue;
        PlayCtrlParam param;
        param.winId = pair.second;
        param.flags[1] = clearScan;
        param.kind = 0;
        stopVideo(param);
    }
    playLayout(layout, clearScan);
    // start() may have appended pairs of its own; this leaves exactly the requested layout, in its
    // order, with the kept windows included.
    m_vecUsedPairs = layout;
}

void VideoSubWinFactory::playLayout(const QVector<QPair<int, int>> &layout, const bool &tour)
{
    PlayCtrlParam param;
    for (const QPair<int, int> &pair : layout) {
        const auto it = m_mapSubWins.constFind(pair.second);
        if (it == m_mapSubWins.constEnd())
            continue;
        VideoSubWin *win = it.value();
        if (!win)
            return;
        // An unmarked window is passed over in states 0, 4 and 9, or when it already has the
        // wanted channel; a marked window is started regardless.
        if (!win->isMarked()) {
            const int state = win->getPlayState();
            if (state == 0 || state == 4 || state == 9 || win->getChannelId() == pair.first)
                continue;
        }
        param.windowChannels.insert(pair.second, pair.first);
    }
    if (param.windowChannels.isEmpty())
        return;
    param.flags[1] = tour;
    start(param);
}

void VideoSubWinFactory::slot_saveCurrentLayout(int layoutMode, QString layoutName)
{
    // Emitted before the empty check, so the scan is told to stop even when nothing gets saved.
    emit stopScanThread(-1, 0);
    KtLayoutInfo layout;
    layout.setName(layoutName.toUtf8());
    layout.setDivisionModel(layoutMode);
    layout.setPollingTime(0);
    if (m_vecUsedPairs.isEmpty()) {
        emit saveLayoutResult(ErrNoUsedPair);
        return;
    }
    QVector<LayoutinfoStruct> windows;
    for (const QPair<int, int> &pair : qAsConst(m_vecUsedPairs)) {
        LayoutinfoStruct entry;
        entry.channelId = pair.first;
        entry.windowIndex = pair.second;
        windows.append(entry);
    }
    layout.setWindows(windows);
    emit saveLayoutResult(MediaGridHooks::addLayout(layout));
}

void VideoSubWinFactory::slot_addUsedChannel(QVector<int> channels)
{
    // Each channel takes the in-use-free window with the lowest number, since QMap iterates by
    // key. Marking it at once sends the next channel further: with 1 and 3 in use, channels 7 and
    // 8 land in 2 and 4. Channels beyond the free windows are dropped.
    for (int channelId : qAsConst(channels)) {
        for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins)) {
            if (win && !win->isInUse()) {
                win->setInUse(true);
                win->setChannelId(channelId);
                break;
            }
        }
    }
}
