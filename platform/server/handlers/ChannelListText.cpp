#include "platform/server/handlers/ChannelListText.h"

#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

#include <algorithm>

namespace channel_list_text {

const QString kKindClass = QStringLiteral("ParlexChannelPrivilege");

// A stored record read as its class (unknown keys dropped, missing ones at their defaults)
// and written back as wire text.
template<class T>
QByteArray recordText(const T &record)
{
    return parlexObjectText(&record, &parlexWriteRecordFn<T>, false);
}

void appendKey(QByteArray &out, int id)
{
    out.append('"');
    out.append(QByteArray::number(id));
    out.append("\":", 2);
}

} // namespace channel_list_text

void ChannelListText::refresh(ServerStore &store)
{
    using namespace store_kinds;
    using namespace channel_list_text;
    const quint64 devices = store.revision(kDevice);
    const quint64 channels = store.revision(kChannel);
    const quint64 kinds = store.revision(kKindClass);
    if (devices == m_deviceRevision && channels == m_channelRevision && kinds == m_kindRevision)
        return;
    if (kinds != m_kindRevision) {
        m_kinds.clear();
        for (const QJsonObject &k : store.all(kKindClass)) {
            const auto kind = RecordJson::parsed<ParlexChannelPrivilege>(k);
            m_kinds[k.value(QStringLiteral("id")).toInt()] = recordText(kind);
        }
        m_everyKind = "[";
        for (const auto &k : m_kinds) {
            if (m_everyKind.size() > 1)
                m_everyKind.append(',');
            m_everyKind.append(k.second);
        }
        m_everyKind.append(']');
    }
    if (devices != m_deviceRevision || channels != m_channelRevision) {
        m_devices.clear();
        std::map<int, size_t> at; // device id -> index
        for (const QJsonObject &d : store.all(kDevice)) {
            ParlexDevice device = RecordJson::parsed<ParlexDevice>(d);
            device.set_device_authpassword(std::string());
            const int id = d.value(QStringLiteral("id")).toInt();
            at[id] = m_devices.size();
            m_devices.push_back({id, recordText(device), {}});
        }
        for (const QJsonObject &c : store.all(kChannel)) {
            const auto it = at.find(c.value(QStringLiteral("device_id")).toInt());
            if (it == at.end())
                continue; // a channel of no device is listed nowhere
            m_devices[it->second].channels.push_back(
                    {c.value(QStringLiteral("id")).toInt(),
                     recordText(RecordJson::parsed<ParlexChannel>(c))});
        }
    }
    m_deviceRevision = devices;
    m_channelRevision = channels;
    m_kindRevision = kinds;
}

const QSet<int> *ChannelListText::kindsOf(const Grant &grant, int channelId) const
{
    if (grant.allChannels || !grant.kinds)
        return nullptr;
    const auto it = grant.kinds->constFind(channelId);
    return it == grant.kinds->constEnd() || it->isEmpty() ? nullptr : &*it;
}

std::vector<int> ChannelListText::grantedDevices(const Grant &grant) const
{
    std::vector<int> out;
    for (size_t i = 0; i < m_devices.size(); ++i) {
        const Device &d = m_devices[i];
        const bool any = !d.channels.empty() &&
                (grant.allChannels ||
                 std::any_of(d.channels.begin(), d.channels.end(),
                             [&](const Channel &c) { return kindsOf(grant, c.id); }));
        if (any)
            out.push_back(int(i));
    }
    return out;
}

void ChannelListText::appendKinds(QByteArray &out, const Grant &grant, int channelId) const
{
    if (grant.allChannels) {
        out.append(m_everyKind);
        return;
    }
    QList<int> ids = kindsOf(grant, channelId)->values();
    std::sort(ids.begin(), ids.end());
    out.append('[');
    bool first = true;
    for (int k : ids) {
        const auto it = m_kinds.find(k);
        if (it == m_kinds.end())
            continue; // a kind the platform no longer defines
        if (!first)
            out.append(',');
        first = false;
        out.append(it->second);
    }
    out.append(']');
}

QByteArray ChannelListText::pageText(const Grant &grant, const std::vector<int> &granted,
                                     qint64 first, qint64 end) const
{
    first = qMax<qint64>(0, first);
    end = qMin<qint64>(end, qint64(granted.size()));
    // The page's channels (each with its device's index) in id order for the kinds map.
    std::vector<std::pair<int, const Channel *>> channels;
    qint64 size = 64;
    for (qint64 i = first; i < end; ++i) {
        const Device &d = m_devices[size_t(granted[size_t(i)])];
        size += d.text.size() + 16;
        for (const Channel &c : d.channels) {
            if (grant.allChannels || kindsOf(grant, c.id)) {
                channels.emplace_back(c.id, &c);
                size += c.text.size() + 32 + (grant.allChannels ? m_everyKind.size() : 256);
            }
        }
    }
    QByteArray out;
    out.reserve(int(qMin<qint64>(size, 1 << 30)));
    out.append("{\"devices\":[");
    for (qint64 i = first; i < end; ++i) {
        if (i > first)
            out.append(',');
        out.append(m_devices[size_t(granted[size_t(i)])].text);
    }
    out.append("],\"channels\":{");
    size_t next = 0;
    for (qint64 i = first; i < end; ++i) {
        const Device &d = m_devices[size_t(granted[size_t(i)])];
        if (i > first)
            out.append(',');
        channel_list_text::appendKey(out, d.id);
        out.append('[');
        bool firstChannel = true;
        for (const Channel &c : d.channels) {
            if (next < channels.size() && channels[next].second == &c) {
                ++next;
                if (!firstChannel)
                    out.append(',');
                firstChannel = false;
                out.append(c.text);
            }
        }
        out.append(']');
    }
    out.append("},\"channel_privileges\":{");
    std::sort(channels.begin(), channels.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t i = 0; i < channels.size(); ++i) {
        if (i > 0)
            out.append(',');
        channel_list_text::appendKey(out, channels[i].first);
        appendKinds(out, grant, channels[i].first);
    }
    out.append("}}");
    return out;
}
