#pragma once
// Names under which the store keeps the records the special handlers and the rights checks
// read.

#include <QString>

namespace store_kinds {
inline const QString kUser = QStringLiteral("ParlexUser");
inline const QString kRole = QStringLiteral("ParlexRole");
inline const QString kRolePrivileges = QStringLiteral("RolePrivileges");
inline const QString kUserMenuOrder = QStringLiteral("UserMenuOrder");
inline const QString kGroup = QStringLiteral("ParlexGroup");
inline const QString kServer = QStringLiteral("ParlexServer");
inline const QString kDevice = QStringLiteral("ParlexDevice");
inline const QString kChannel = QStringLiteral("ParlexChannel");
inline const QString kLayout = QStringLiteral("ParlexLayout");
inline const QString kLog = QStringLiteral("ParlexLog");
inline const QString kAlarm = QStringLiteral("ParlexAlarmMessage");
// Events the statistics count (layouts in store/StatisticsRecords.h).
inline const QString kSnapshot = QStringLiteral("Snapshot");
inline const QString kTemperatureRecord = QStringLiteral("TemperatureRecord");
inline const QString kDeviceStateChange = QStringLiteral("DeviceStateChange");
inline const QString kOverTemperatureAlarm = QStringLiteral("ParlexQueryOverTemperatureAlarm");
inline const QString kPersonGroup = QStringLiteral("ParlexPersonGroup");
inline const QString kPerson = QStringLiteral("ParlexPerson");
} // namespace store_kinds
