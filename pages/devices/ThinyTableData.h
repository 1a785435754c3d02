#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One cell of the device status list; stored in the cell's item (role Qt::UserRole + 1) when
// it names a device or channel.
struct ThinyTableData
{
    QString iconPath;
    QString text;
    QString dataId; // decimal id of the row's device or channel
    QString picturePath;
    QString richText;
    bool childRow = false; // a channel row (hidden when inserted)
    bool expandable = false; // a device row with channel rows below it
};

using ThinyTableRow = QList<ThinyTableData>;

Q_DECLARE_METATYPE(ThinyTableData)
