#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// The value behind every tree and check-list item: organizations, devices, channels,
// maps, person groups, archives. Items hold it in role Qt::UserRole + 1.
//
// uid: organization code (three characters per level, "001" at the top);
// code "#" device id for a device or group member; code "#" device id "#" channel id
// for a channel.
struct Node
{
    int id = 0;
    QString iconPath;
    QString uid;
    QString name;
    QString toolTip;
    int type = 0; // device or channel type; 0 organization, 1000 map, 1001 group, 1002 member
    bool topLevel = false;
    bool checked = false;
    bool enabled = true;
    const void *record =
            nullptr; // platform record in the client cache; never owned, never read here
    int privilege = 0;
    int count = 1;

    enum Kind { KindOrganization = 0, KindMap = 1000, KindGroup = 1001, KindMember = 1002 };

    static const int DataRole = 0x0100 + 1; // Qt::UserRole + 1

    // Registers "Node" and "QVector<Node>" with the meta-type system (idempotent).
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(Node)
Q_DECLARE_METATYPE(QVector<Node>)
