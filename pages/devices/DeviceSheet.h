#pragma once

#include "platform/parlex/generated/ParlexDevices.h"

#include <functional>
#include <vector>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The device spreadsheet of import, export and template: eight columns (name, type code,
// address, port, user, password, protocol code, organization path), a header row, and the
// import result sheet with a ninth column. Passwords never go into a sheet written here.
class DeviceSheet
{
public:
    static constexpr int kColumnCount = 8;

    // programFolder when a file can be made there, else fallback.
    static QString outputFolderFor(const QString &programFolder, const QString &fallback);

    // Header of the template and of the export, legends from the cached type tables.
    static QVariantList headerRow();
    // Header of the import result sheet (fixed legend keys).
    static QVariantList resultHeaderRow();
    // One exported device; the password column stays empty.
    static QVariantList deviceRow(const ParlexDevice &device, const QString &orgaPath);

    // Checks one data row and, when it passes, appends its device to devices; else sets
    // error to "line size error", "device type error", "ip error" or "port error".
    // rootOrgaId is where a device goes without (or with an unresolvable) path; resolveOrga,
    // when set, turns a path into an organization id (creating missing levels).
    static bool processLine(const QStringList &cells, std::vector<ParlexDevice> &devices,
                            const QString &uid, QString &error, int rootOrgaId,
                            const std::function<bool(const QString &, int *)> &resolveOrga,
                            int firstIauId);

    // The uid of the n-th data row of an import started at the given time (seconds).
    static QString importUid(qint64 importSeconds, int ordinal);
};
