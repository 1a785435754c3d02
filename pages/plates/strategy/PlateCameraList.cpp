/*
 * Turns the user's devices into the list of cameras offered for a plate strategy. build filters
 * the devices, fetches their channels through the caller's function and labels each one, using
 * existStrategyText to find the cameras already in use.
 */
#include "pages/plates/strategy/PlateCameraList.h"

#include "serverlink/ZrpClient.h"

namespace plate_camera_list {

// Used for device types and channel types alike, as both share these two numbers.
bool isPlateChannelType(int type)
{
    return type == 16 || type == 18;
}

} // namespace plate_camera_list

QString PlateCameraList::existStrategyText(const std::vector<ParlexArchiveCompareParam> &existing,
                                           const QString &uid, const QString &plateTag)
{
    const std::string key = uid.toStdString();
    // The empty check must precede begin(), which may not be dereferenced on an empty map. Only
    // the first key is compared, so a camera named later in the map does not count.
    for (const ParlexArchiveCompareParam &p : existing)
        if (p.get_strategy().get_strategy_type() == 3 && !p.get_library_map().empty() &&
            p.get_library_map().begin()->first == key)
            return plateTag;
    return QString();
}

QVector<PlateCameraList::Camera> PlateCameraList::build(
        const std::vector<ParlexDevice> &devices, const ChannelsOf &channelsOf,
        const std::vector<ParlexArchiveCompareParam> &existing, const QString &plateTag)
{
    using plate_camera_list::isPlateChannelType;
    QVector<Camera> out;
    for (const ParlexDevice &device : devices) {
        const int type = device.get_device_type_id();
        if (!ZrpClient::isNoConfigDeviceType(type))
            continue;
        // For such a device the first channel is taken whatever its own type, and the loop then
        // stops.
        const bool firstOnly = isPlateChannelType(type);
        for (const ParlexChannel &channel : channelsOf(device.get_id())) {
            const int channelType = channel.get_channel_type_id();
            if (!firstOnly && !isPlateChannelType(channelType))
                continue;
            Camera camera;
            camera.uid = QString::fromStdString(channel.get_channel_uid());
            const QString name = QString::fromStdString(channel.get_channel_name());
            // Types 2 and 5 get this far only through a firstOnly device. A device "Gate" with
            // channel "Cam1" gives "Gate[Cam1]".
            camera.label = (channelType == 2 || channelType == 5)
                    ? QString::fromStdString(device.get_device_name()) + QLatin1Char('[') + name +
                            QLatin1Char(']')
                    : name;
            const QString tag = existStrategyText(existing, camera.uid, plateTag);
            // Taken follows from the tag text, so an empty plateTag would leave every camera
            // selectable.
            camera.taken = !tag.isEmpty();
            camera.label += QStringLiteral("    ") + tag;
            out.append(camera);
            if (firstOnly)
                break;
        }
    }
    return out;
}
