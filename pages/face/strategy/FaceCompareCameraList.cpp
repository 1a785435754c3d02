#include "pages/face/strategy/FaceCompareCameraList.h"

#include <QSet>

namespace {

bool firstChannelOnly(int type)
{
    return type == 14 || type == 15 || type == 18;
}

bool faceChannelType(int type)
{
    return type == 14 || type == 15 || type == 18;
}

} // namespace

bool FaceCompareCameraList::takesFaceStrategies(int type)
{
    return type == 2 || type == 5 || type == 14 || type == 15 || type == 16 || type == 18 ||
            type == 21;
}

QVector<FaceCompareCameraList::Camera> FaceCompareCameraList::build(
        const std::vector<ParlexDevice> &devices, const ChannelsOf &channelsOf,
        const std::vector<ParlexArchiveCompareParam> &existing, const QString &faceTag)
{
    QSet<QString> taken;
    for (const ParlexArchiveCompareParam &p : existing) {
        if (p.get_strategy().get_strategy_type() != 1)
            continue;
        for (const auto &entry : p.get_library_map())
            taken.insert(QString::fromStdString(entry.first));
    }
    QVector<Camera> out;
    for (const ParlexDevice &device : devices) {
        const int type = device.get_device_type_id();
        if (!takesFaceStrategies(type))
            continue;
        const std::vector<ParlexChannel> channels = channelsOf(device.get_id());
        for (const ParlexChannel &channel : channels) {
            if (!firstChannelOnly(type) && !faceChannelType(channel.get_channel_type_id()))
                continue;
            Camera camera;
            camera.uid = QString::fromStdString(channel.get_channel_uid());
            const int channelType = channel.get_channel_type_id();
            camera.label = (channelType == 2 || channelType == 5)
                    ? QString::fromStdString(device.get_device_name()) + QLatin1Char('[') +
                            QString::fromStdString(channel.get_channel_name()) + QLatin1Char(']')
                    : QString::fromStdString(channel.get_channel_name());
            camera.taken = taken.contains(camera.uid);
            camera.label += QStringLiteral("    ") + (camera.taken ? faceTag : QString());
            out.append(camera);
            if (firstChannelOnly(type))
                break;
        }
    }
    return out;
}
