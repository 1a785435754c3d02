#include "pages/devices/DeviceSheet.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/devices/DevicesTr.h"
#include "serverlink/ZrpClient.h"
#include "widgets/sheet/SheetFolder.h"

#include <functional>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString DeviceSheet::outputFolderFor(const QString &programFolder, const QString &fallback)
{
    return SheetFolder::outputFolderFor(programFolder, fallback);
}

QVariantList DeviceSheet::headerRow()
{
    QStringList types;
    for (const Node &node : ZrpClient::instance()->getDeviceTypeList()) {
        const auto *type = static_cast<const ParlexDeviceType *>(node.record);
        if (type)
            types << QStringLiteral("%1:%2")
                             .arg(type->get_id())
                             .arg(AppTranslationHelper::recordText(node.name));
    }
    QStringList protocols;
    for (const Node &node : ZrpClient::instance()->getDeviceProviderList()) {
        const auto *provider = static_cast<const ParlexDeviceProvider *>(node.record);
        if (provider)
            protocols << QStringLiteral("%1:%2")
                                 .arg(provider->get_access_protocol())
                                 .arg(AppTranslationHelper::recordText(node.name));
    }
    return {devicesTr("TK_DevName"),
            devicesTr("TK_DevType") + QStringLiteral("(%1)").arg(types.join(QLatin1Char(' '))),
            devicesTr("TK_Ip"),
            devicesTr("TK_Port"),
            devicesTr("TK_UserName"),
            devicesTr("TK_Password"),
            devicesTr("TK_Protocol") + QStringLiteral("(%1)").arg(protocols.join(QLatin1Char(' '))),
            devicesTr("TK_SubordinateGroup")};
}

QVariantList DeviceSheet::resultHeaderRow()
{
    return {devicesTr("TK_DevName"),
            devicesTr("TK_DevType(1:IPC 2:DVR 3:DVS 4:TK_Qiuji 5:NVR 6:Onvif 7:JieMaQi 8:TK_Yuyan "
                      "10:NVR2 13:Thermal 14:TK_Temp 15:TK_FaceSnap)"),
            devicesTr("TK_Ip"),
            devicesTr("TK_Port"),
            devicesTr("TK_UserName"),
            devicesTr("TK_Password"),
            devicesTr("TK_Protocol(0:TK_Varnok)"),
            devicesTr("TK_SubordinateGroup"),
            devicesTr("TK_AddRs")};
}

QVariantList DeviceSheet::deviceRow(const ParlexDevice &device, const QString &orgaPath)
{
    return {QString::fromStdString(device.get_device_name()),
            QString::number(device.get_device_type_id()),
            QString::fromStdString(device.get_device_ip()),
            QString::number(device.get_device_port()),
            QString::fromStdString(device.get_device_authname()),
            QString(), // device passwords are never written to a sheet
            QString::number(device.get_access_protocol()),
            orgaPath};
}

QString DeviceSheet::importUid(qint64 importSeconds, int ordinal)
{
    return QStringLiteral("%1_%2").arg(importSeconds).arg(ordinal);
}

bool DeviceSheet::processLine(const QStringList &cells, std::vector<ParlexDevice> &devices,
                              const QString &uid, QString &error, int rootOrgaId,
                              const std::function<bool(const QString &, int *)> &resolveOrga,
                              int firstIauId)
{
    error.clear();
    if (cells.size() < kColumnCount) {
        error = QStringLiteral("line size error");
        qWarning() << "DevManageWidget::processLine() format error,linesize " << cells.size();
        return false;
    }
    const QString name = cells.at(0).trimmed();
    bool numeric = false;
    const int type = cells.at(1).trimmed().toInt(&numeric);
    if (!numeric || type < 0 || type > 1000) {
        error = QStringLiteral("device type error");
        qWarning() << "DevManageWidget::processLine() type format error,type " << cells.at(1);
        return false;
    }
    const QString ip = cells.at(2).trimmed();
    if (!isValidIpAddress(ip)) {
        error = QStringLiteral("ip error");
        qWarning() << "DevManageWidget::processLine() ip format error,ip " << cells.at(2);
        return false;
    }
    const QString port = cells.at(3).trimmed();
    if (!isValidPort(port)) {
        error = QStringLiteral("port error");
        qWarning() << "DevManageWidget::processLine() port format error,port " << cells.at(3);
        return false;
    }
    const QString user = cells.at(4).trimmed();
    const QString password = cells.at(5).trimmed();
    const int protocol = cells.at(6).trimmed().toInt();
    int group = rootOrgaId;
    const QString path = cells.at(7).trimmed();
    if (!path.isEmpty() && resolveOrga) {
        int resolved = group;
        if (resolveOrga(path, &resolved))
            group = resolved;
        else
            qWarning() << "DevManageWidget::processLine() paraseOrgPathStr error,orgaPath:" << path;
    }
    ParlexDevice device;
    device.set_device_name(name.toStdString());
    device.set_device_type_id(type);
    device.set_device_ip(ip.toStdString());
    device.set_device_port(port.toInt());
    device.set_device_authname(user.toStdString());
    device.set_device_authpassword(password.toStdString());
    device.set_access_protocol(protocol);
    device.set_group_id(group);
    device.set_iau_id((type == 14 || type == 15) ? firstIauId : 0);
    device.set_mdu_id(0);
    device.set_nru_id(0);
    device.set_load_balance(0);
    device.set_device_uid(uid.toStdString());
    device.set_input_number(0);
    device.set_device_state(3);
    qDebug() << "processLine qsrand uid " << uid;
    devices.push_back(device);
    return true;
}
