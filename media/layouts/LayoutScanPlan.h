#pragma once

#include "widgets/layout/KtLayoutInfo.h"

#include <QMap>
#include <QPair>
#include <QVector>

// The tour plan a grid keeps for the layout it shows: the dwell and, per window id, the
// channels that window shows in layout order.
class LayoutScanPlan
{
public:
    LayoutScanPlan() = default;

    void clear();
    /// Dwell in seconds; each entry's channel joins the list of its window, in order. Entries
    /// without a window or a channel are skipped.
    void fill(const int &dwellSeconds, const QVector<LayoutinfoStruct> &windows);
    /// (first channel, window id) of every window with a channel, by ascending window id.
    QVector<QPair<int, int>> firstChannels() const;
    /// Appends the windows with more than one channel, ascending; true when any.
    bool tourWindows(QVector<int> &out) const;
    /// Replaces the window's channels; an empty list drops the window.
    void setWindowChannels(int windowId, const QVector<int> &channels);

    int dwell() const { return m_nDwell; }
    const QMap<int, QVector<int>> &channelsByWindow() const { return m_mapChannels; }

private:
    int m_nDwell = 0;
    QMap<int, QVector<int>> m_mapChannels;
};
