#include "pages/devices/DeviceAddRule.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/ui/InputValidator.h"
#include "pages/devices/DevAddDialog.h"
#include "pages/devices/DevicesTr.h"

QString DeviceAddRule::fieldReason(Field field, const QString &text, int typeCode,
                                   bool passwordKept)
{
    const bool multiSensor = typeCode == kMultiSensorType;
    QString reason;
    switch (field) {
    case Name:
        if (text.isEmpty())
            return devicesTr("TK_DevNameEmpty");
        if (!checkDeviceName(text, reason) || !checkStringLength(text, reason, 1, 32))
            return reason;
        return QString();
    case Address:
        if (text.isEmpty())
            return devicesTr("TK_DevIpEmpty");
        return DevAddDialog::isValidAddress(text) ? QString() : devicesTr("TK_InvalidIpAddress");
    case DeviceId:
        if (text.isEmpty())
            return devicesTr("TK_P2PDevIdEmpty");
        return checkStringLength(text, reason, 1, 20) ? QString() : reason;
    case Port:
        if (text.isEmpty())
            return devicesTr("TK_DevPortEmpty");
        return isValidPort(text) ? QString() : devicesTr("TK_DevPortInvalidate");
    case User:
        if (text.isEmpty())
            return devicesTr("TK_DevUsernameEmpty");
        return checkStringLength(text, reason, 1, multiSensor ? 16 : 23) ? QString() : reason;
    case Password:
        if (text.isEmpty())
            return passwordKept ? QString() : devicesTr("TK_PasswordEmpty");
        if (!checkStringLength(text, reason, multiSensor ? 0 : 1, multiSensor ? 16 : 20) ||
            !checkDevicePassword(text, reason))
            return reason;
        return QString();
    }
    return QString();
}

QString DeviceAddRule::deviceReason(const ParlexDevice &device, bool passwordKept)
{
    const int type = device.get_device_type_id();
    const bool deviceId = device.get_access_protocol() == kDeviceIdProtocol;
    const struct
    {
        Field field;
        QString text;
    } fields[] = {
            {Name, QString::fromStdString(device.get_device_name())},
            {Port, QString::number(device.get_device_port())},
            {deviceId ? DeviceId : Address, QString::fromStdString(device.get_device_ip())},
            {User, QString::fromStdString(device.get_device_authname())},
            {Password, QString::fromStdString(device.get_device_authpassword())},
    };
    for (const auto &f : fields) {
        const QString reason = fieldReason(f.field, f.text, type, passwordKept);
        if (!reason.isEmpty())
            return reason;
    }
    return QString();
}

QString DeviceAddRule::duplicateReason(const ParlexDevice &device,
                                       const std::vector<ParlexDevice> &known, int ownId)
{
    const QString name = QString::fromStdString(device.get_device_name()).trimmed();
    for (const ParlexDevice &other : known) {
        if (ownId > 0 && other.get_id() == ownId)
            continue;
        if (!name.isEmpty() &&
            QString::fromStdString(other.get_device_name())
                            .trimmed()
                            .compare(name, Qt::CaseInsensitive) == 0)
            return devicesTr("TK_DevNameExists");
        if (other.get_device_ip() == device.get_device_ip() &&
            other.get_device_port() == device.get_device_port())
            return devicesTr("TK_DeviceCmUidIpPortExsit");
    }
    return QString();
}

QString DeviceAddRule::reason(const ParlexDevice &device, const std::vector<ParlexDevice> &known,
                              bool passwordKept, int ownId)
{
    const QString fields = deviceReason(device, passwordKept);
    return fields.isEmpty() ? duplicateReason(device, known, ownId) : fields;
}
