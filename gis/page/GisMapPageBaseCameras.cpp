// Cameras on the GIS map page: placing channels dropped from the device tree, moving cameras
// and their view sectors, removing them, following device changes, and sending the changes.
#include "gis/page/GisMapPageBase.h"

#include "gis/files/GisPlatformPort.h"
#include "gis/maptools/MapPointText.h"
#include "gis/tree/GisMapTreeView.h"
#include "gis/view/GisMapGraphWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "media/factory/VideoSubWinFactory.h"
#include "media/window/VideoSubWin.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>
#include <QStringList>

namespace {

QString cameraText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Changes only the object it is given. The cached channel and the pending copy are separate
// objects, so a caller that needs both to agree has to call this once for each. Positions and
// sector points are stored as text.
void setPlacement(ParlexChannel &channel, int mapId, const QPointF &pos, const QPoint &first,
                  const QPoint &second)
{
    channel.set_position(positionToString(pos).toStdString());
    channel.set_point1(pointToString(first).toStdString());
    channel.set_point2(pointToString(second).toStdString());
    channel.set_map_id(mapId);
}

} // namespace

// The first record wins. A camera moved from A to B and then to C before a save still has A here,
// so a refusal or dropMapChanges goes back to A and not to B. Call it before the channel is
// altered, since it copies the channel as it is at that moment.
void GisMapPageBase::rememberOriginal(const ParlexChannel &channel)
{
    // What the platform holds, to go back to when it refuses the change.
    if (!m_mapOriginalChannels.contains(channel.get_id()))
        m_mapOriginalChannels.insert(channel.get_id(), channel);
}

void GisMapPageBase::slotAddDev(Node node, QPointF pos)
{
    // A node that is not of an IPC type is accepted only with a count of 1 or less, because one
    // drop places exactly one channel.
    if (!ZrpClient::isIPCDeviceType(node.type) && node.count > 1) {
        qDebug() << "GisMapPageBase::slotAddDev() signal channel device support only!";
        return;
    }
    ParlexChannel *channel = ZrpClient::instance()->getChannelById(node.id);
    if (!channel) {
        qCritical() << "MapWidget::slotAddDev ipc " << node.id << " not found!";
        return;
    }
    const QPoint p = pos.toPoint();
    GisCameraEntry entry;
    entry.channelId = node.id;
    entry.name = node.name;
    entry.position = pos;
    // The view sector of a new camera opens to the right of the drop point, 45 above and 45 below
    // it. A drop at (200, 300) gives the points (300, 345) and (300, 255).
    entry.point1 = QPoint(p.x() + 100, p.y() + 45);
    entry.point2 = QPoint(p.x() + 100, p.y() - 45);
    m_pMapView->addIpcItems({entry});
    // This has to come before setPlacement: the pointer leads into the client's cache, and once
    // the placement is written there the old one is lost.
    rememberOriginal(*channel);
    setPlacement(*channel, m_pMapTree->getOperatorMap(true).get_id(), pos, entry.point1,
                 entry.point2);
    // The tables hold copies, so they are filled after setPlacement and carry the new placement.
    // The first is what the next save sends, the second is the list of cameras on the shown map.
    m_mapChangedChannels.insert(channel->get_id(), *channel);
    m_mapChannels.insert(channel->get_id(), *channel);
}

void GisMapPageBase::slotDevInfoChanged(int channelId, QPointF pos, QPoint point1, QPoint point2)
{
    qDebug() << "GisMapPageBase::slotDevInfoChanged " << channelId << " " << pos << " " << point1
             << " " << point2;
    const int mapId = m_pMapTree->getOperatorMap(true).get_id();
    auto changed = m_mapChangedChannels.find(channelId);
    // A camera that already has a pending change gets its newest placement in that same entry, so
    // a save sends one request however often it was dragged. Its original was remembered with the
    // first change. The cached channel is updated too, as a refused save may have set it back.
    if (changed != m_mapChangedChannels.end()) {
        setPlacement(*changed, mapId, pos, point1, point2);
        if (ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId))
            setPlacement(*channel, mapId, pos, point1, point2);
        return;
    }
    ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId);
    if (!channel) {
        qCritical() << "GisMapPageBase::slotDevInfoChanged " << channelId << " not found!";
        return;
    }
    rememberOriginal(*channel);
    setPlacement(*channel, mapId, pos, point1, point2);
    m_mapChangedChannels.insert(channelId, *channel);
}

// Takes the camera off the view at once, but the platform hears of it only with the next
// saveMapChanges, as a pending change with map id 0. dropMapChanges can therefore still undo the
// removal in the cache.
void GisMapPageBase::removeCamera(int channelId)
{
    m_pMapView->removeIpcItems({channelId});
    ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId);
    if (!channel) {
        qCritical() << "MapWidget::slotDelDevClicked channel: " << channelId << " not found!";
        // With no cached channel there is nothing to reset or to send, so the camera is only taken
        // out of the table of the shown map.
        m_mapChannels.remove(channelId);
        return;
    }
    rememberOriginal(*channel);
    channel->set_map_id(0);
    channel->set_position("0,0");
    channel->set_point1("0,100");
    channel->set_point2("100,0");
    m_mapChangedChannels.insert(channelId, *channel);
    m_mapChannels.remove(channelId);
    // The loop does not stop at the first match, because the same camera can be playing in more
    // than one window.
    for (int winId = 1; winId <= 6; ++winId) {
        if (m_pFactory->getChannelIdByWinId(winId) != channelId)
            continue;
        if (VideoSubWin *win = m_pFactory->getSubWin(winId))
            win->slot_close();
    }
}

void GisMapPageBase::slotDelDevClicked(int channelId)
{
    removeCamera(channelId);
}

void GisMapPageBase::slot_signalDeviceInfoChanged()
{
    // The ids are collected first because removeCamera erases from m_mapChannels, which would
    // invalidate the iterator of a loop still running over it.
    QList<int> gone;
    for (auto it = m_mapChannels.cbegin(); it != m_mapChannels.cend(); ++it) {
        const ParlexChannel *channel = ZrpClient::instance()->getChannelById(it.key());
        if (!channel || channel->get_channel_uid().empty())
            gone << it.key();
    }
    for (int id : qAsConst(gone))
        removeCamera(id);
    m_pMapView->refreshIpcVisibility();
}

// Returns true when nothing is pending or the platform took everything. A refusal does not stop
// the run: accepted entries leave their table and refused ones stay, so the next save sends just
// those.
bool GisMapPageBase::saveMapChanges()
{
    if (m_mapMovedSubMaps.isEmpty() && m_mapChangedChannels.isEmpty())
        return true;
    // Asked again while the changes are on their way (another map chosen meanwhile): they
    // are sent once, by the save under way.
    if (m_bSavingMapChanges)
        return false;
    m_bSavingMapChanges = true;
    // The page shows that it waits; what sends changes takes nothing meanwhile.
    const SubmitWait::Scope waiting(m_pChangeWait);
    // Clears the flag on each way out of the function. It is declared after the waiting scope and
    // so is destroyed before it: the flag is already down when the page stops waiting.
    struct SavingEnd
    {
        bool &saving;
        ~SavingEnd() { saving = false; }
    } savingEnd {m_bSavingMapChanges};
    GisPlatformPort *port = GisPlatformPort::instance();
    QStringList failures;
    const bool movedMaps = !m_mapMovedSubMaps.isEmpty();
    // keys() returns a separate list, so entries can be removed from the table inside the loop.
    const QList<int> mapIds = m_mapMovedSubMaps.keys();
    for (int id : mapIds) {
        ParlexLocalMap map = m_mapMovedSubMaps.value(id);
        ParlexLocalMap stored;
        // The rest of the record as the platform holds it; only the position moved.
        if (port->getMapById(id, stored)) {
            stored.set_local_map_postion_x(map.get_local_map_postion_x());
            stored.set_local_map_position_y(map.get_local_map_position_y());
            map = stored;
        }
        if (port->updateMap(map))
            m_mapMovedSubMaps.remove(id);
        else
            failures << QString::fromStdString(map.get_local_map_name()) + QLatin1Char(' ') +
                            port->errorText();
    }
    const QList<int> channelIds = m_mapChangedChannels.keys(); // ascending
    for (int id : channelIds) {
        // A copy, not a reference: the entry is removed from the table on success while its values
        // are still needed for the cache below.
        const ParlexChannel channel = m_mapChangedChannels.value(id);
        ParlexModifyChannelRequestMessage request;
        request.channel_id = id;
        request.map_id = channel.get_map_id();
        request.setName(channel.get_channel_name());
        request.setPoint1(channel.get_point1());
        request.setPoint2(channel.get_point2());
        request.setPosition(channel.get_position());
        request.setSite(channel.get_site());
        if (port->updateChannel(request)) {
            m_mapChangedChannels.remove(id);
            m_mapOriginalChannels.remove(id);
            // The cache may hold the original placement after an earlier refusal, so the accepted
            // one is written to it again.
            if (ParlexChannel *cached = ZrpClient::instance()->getChannelById(id)) {
                cached->set_map_id(channel.get_map_id());
                cached->set_position(channel.get_position());
                cached->set_point1(channel.get_point1());
                cached->set_point2(channel.get_point2());
            }
            continue;
        }
        failures << QString::fromStdString(channel.get_channel_name()) + QLatin1Char(' ') +
                        port->errorText();
        // The client's cache shows what the platform holds; the change stays pending and is
        // sent again with the next save.
        if (ParlexChannel *cached = ZrpClient::instance()->getChannelById(id)) {
            // Without a remembered original the cached channel serves as its own default, and the
            // assignments below change nothing.
            const ParlexChannel original = m_mapOriginalChannels.value(id, *cached);
            cached->set_map_id(original.get_map_id());
            cached->set_position(original.get_position());
            cached->set_point1(original.get_point1());
            cached->set_point2(original.get_point2());
        }
    }
    // Decided from the flag taken before the loop, since accepted moves have emptied the table by
    // now.
    if (movedMaps)
        refreshParentMapCombo();
    if (!failures.isEmpty()) {
        toast(cameraText("TK_SaveFailed") + QLatin1Char(' ') + failures.join(QStringLiteral("; ")),
              3);
        return false;
    }
    return true;
}

void GisMapPageBase::dropMapChanges()
{
    if (m_mapMovedSubMaps.isEmpty() && m_mapChangedChannels.isEmpty())
        return;
    qInfo() << "GisMapPageBase: changes not saved are dropped:" << m_mapMovedSubMaps.size()
            << "maps," << m_mapChangedChannels.size() << "cameras";
    // Originals exist just for cameras whose change the platform has not taken, as a successful
    // save removes them. Cameras already saved therefore keep their new placement.
    for (auto it = m_mapOriginalChannels.cbegin(); it != m_mapOriginalChannels.cend(); ++it) {
        if (ParlexChannel *cached = ZrpClient::instance()->getChannelById(it.key())) {
            cached->set_map_id(it->get_map_id());
            cached->set_position(it->get_position());
            cached->set_point1(it->get_point1());
            cached->set_point2(it->get_point2());
        }
    }
    m_mapOriginalChannels.clear();
    m_mapChangedChannels.clear();
    m_mapMovedSubMaps.clear();
}
