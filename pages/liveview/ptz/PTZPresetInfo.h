#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One preset of a PTZ channel as the client keeps it: the platform's flag (kept, never sent;
// a preset made in the preset editor carries 1), its number and its display name.
class PTZPresetInfo
{
public:
    PTZPresetInfo() = default;
    PTZPresetInfo(int flag, int number, const QString &name);

    int flag = 0;
    int number = 0;
    QString name;

    bool operator==(const PTZPresetInfo &o) const;

    // Registers the list type under the name "presetList" (once).
    static void registerMetaTypes();
};

// The form in which preset lists travel between the panel and the editors inside a QVariant.
using presetList = QVector<PTZPresetInfo>;

Q_DECLARE_METATYPE(PTZPresetInfo)
Q_DECLARE_METATYPE(presetList)
