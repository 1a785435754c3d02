#pragma once
// The devices, channels and channel-privilege kinds of the store as ready JSON text, kept
// between requests and read again only when the store changes one of them. A channel-list
// page is then written by joining the texts of the granted devices and channels: a page may
// hold thousands of channels, each with its kinds.

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <map>
#include <vector>

class ServerStore;

class ChannelListText
{
public:
    /// What a grant covers: every channel with every kind, or the kinds of each channel.
    struct Grant
    {
        bool allChannels = false;
        const QHash<int, QSet<int>> *kinds = nullptr; ///< channel id -> kind ids
    };

    /// Reads the store again where it changed since the last call.
    void refresh(ServerStore &store);

    /// Indexes (in device id order) of the devices with at least one channel the grant holds.
    std::vector<int> grantedDevices(const Grant &grant) const;

    /// The privilege set ("devices", "channels", "channel_privileges") of the devices
    /// `granted[first..end)`, each device with the channels the grant holds and each channel
    /// with its kinds in id order. Device passwords are never written.
    QByteArray pageText(const Grant &grant, const std::vector<int> &granted, qint64 first,
                        qint64 end) const;

private:
    struct Channel
    {
        int id = 0;
        QByteArray text;
    };
    struct Device
    {
        int id = 0;
        QByteArray text;
        std::vector<Channel> channels; // id order
    };

    const QSet<int> *kindsOf(const Grant &grant, int channelId) const;
    void appendKinds(QByteArray &out, const Grant &grant, int channelId) const;

    quint64 m_deviceRevision = ~quint64(0);
    quint64 m_channelRevision = ~quint64(0);
    quint64 m_kindRevision = ~quint64(0);
    std::vector<Device> m_devices; // id order
    std::map<int, QByteArray> m_kinds; // kind id -> text
    QByteArray m_everyKind; // the list of every kind, for grants of every channel
};
