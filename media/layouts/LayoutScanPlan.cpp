/*
 * Groups the entries of a layout by window and tells which windows have channels to rotate.
 */
#include "media/layouts/LayoutScanPlan.h"

void LayoutScanPlan::clear()
{
    m_nDwell = 0;
    m_mapChannels.clear();
}

void LayoutScanPlan::fill(const int &dwellSeconds, const QVector<LayoutinfoStruct> &windows)
{
    m_nDwell = dwellSeconds;
    m_mapChannels.clear();
    // Entries (window 1, channel 5), (2, 7), (1, 6) and (0, 9) give 1: [5, 6] and 2: [7].
    // firstChannels() then returns (5, 1), (7, 2), and tourWindows() finds window 1.
    for (const LayoutinfoStruct &w : windows)
        if (w.windowIndex > 0 && w.channelId > 0)
            m_mapChannels[w.windowIndex].append(w.channelId);
}

QVector<QPair<int, int>> LayoutScanPlan::firstChannels() const
{
    QVector<QPair<int, int>> out;
    for (auto it = m_mapChannels.constBegin(); it != m_mapChannels.constEnd(); ++it)
        if (!it.value().isEmpty())
            out.append(qMakePair(it.value().first(), it.key()));
    return out;
}

bool LayoutScanPlan::tourWindows(QVector<int> &out) const
{
    bool any = false;
    for (auto it = m_mapChannels.constBegin(); it != m_mapChannels.constEnd(); ++it)
        if (it.value().size() > 1) {
            // Appends without clearing, so earlier contents of out remain and do not affect the
            // result.
            out.append(it.key());
            any = true;
        }
    return any;
}

void LayoutScanPlan::setWindowChannels(int windowId, const QVector<int> &channels)
{
    m_mapChannels.remove(windowId);
    if (!channels.isEmpty())
        m_mapChannels.insert(windowId, channels);
}
