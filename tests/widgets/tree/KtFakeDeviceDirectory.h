#pragma once

#include "widgets/tree/KtDeviceDirectory.h"
#include "widgets/tree/Node.h"

#include <QMap>
#include <QVector>

// Test double of the server link's device cache: a fixed map of device id to state,
// registered for the lifetime of the object.
class KtFakeDeviceDirectory : public KtDeviceDirectory
{
public:
    KtFakeDeviceDirectory() { KtDeviceDirectory::registerDirectory(this); }
    ~KtFakeDeviceDirectory() override { KtDeviceDirectory::registerDirectory(nullptr); }

    bool deviceState(int deviceId, int &state) const override
    {
        if (!states.contains(deviceId))
            return false;
        state = states.value(deviceId);
        return true;
    }

    QMap<int, int> states;
};

// Builders of seeded trees: organizations, single-camera devices (type 1) and their channels.
struct KtTreeSeed
{
    static Node org(const QString &code, const QString &name, int id = 0)
    {
        Node n;
        n.uid = code;
        n.name = name;
        n.id = id;
        n.type = Node::KindOrganization;
        return n;
    }
    static Node device(const QString &code, int deviceId, int type = 1, int count = 1,
                       bool checked = false)
    {
        Node n;
        n.uid = QStringLiteral("%1#%2").arg(code).arg(deviceId);
        n.name = QStringLiteral("dev%1").arg(deviceId);
        n.id = deviceId;
        n.type = type;
        n.count = count;
        n.checked = checked;
        return n;
    }
    static Node channel(const QString &code, int deviceId, int channelId, bool checked = false)
    {
        Node n;
        n.uid = QStringLiteral("%1#%2#%3").arg(code).arg(deviceId).arg(channelId);
        n.name = QStringLiteral("ch%1-%2").arg(deviceId).arg(channelId);
        n.id = channelId;
        n.type = 1;
        n.checked = checked;
        return n;
    }
};
