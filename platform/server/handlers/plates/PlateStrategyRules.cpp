#include "platform/server/handlers/plates/PlateStrategyRules.h"

#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/FaceCompareHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/UserRoleHandlers.h"
#include "platform/server/handlers/devparam/DeviceBaseFamily.h"
#include "platform/server/handlers/devparam/DeviceParamService.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpTypes.h"

namespace plate_strategy_rules {

const QString kPlateLibraryKind = QStringLiteral("ParlexArchiveGroup");
const QString kPlateMailKind = QStringLiteral("ST_MSGMailStrategy");
constexpr int kPlateLibraryType = 2;

bool isFlag(int value)
{
    return value == 0 || value == 1;
}

// A plate library the user may see (a mask of 1 to 15).
bool plateLibraryShown(PlatformServer &server, int userId, int libraryId)
{
    QJsonObject library;
    if (libraryId <= 0 || !server.store().get(kPlateLibraryKind, libraryId, library))
        return false;
    if (library.value(QStringLiteral("archive_group_type")).toInt() != kPlateLibraryType)
        return false;
    const int mask = UserRoleHandlers::libraryMask(server, userId, libraryId);
    return mask >= 1 && mask <= 15;
}

// True when another stored plate strategy for plates in no library names the camera.
bool unregisteredStrategyExists(PlatformServer &server, const std::string &channelUid, int ownId)
{
    for (const QJsonObject &r : server.store().all(FaceCompareHandlers::kind())) {
        ParlexArchiveCompareParam p;
        if (!RecordJson::read(r, p))
            continue;
        const ParlexAiCompareStrategy &s = p.get_strategy();
        if (s.get_id() == ownId || s.get_strategy_type() != FaceCompareHandlers::PlateStrategy ||
            s.get_recognition_type() != 2)
            continue;
        if (p.get_library_map().count(channelUid))
            return true;
    }
    return false;
}

} // namespace plate_strategy_rules

int PlateStrategyRules::alarmOutputsOfChannel(PlatformServer &server, const QString &channelUid)
{
    DeviceParamService &service = DeviceParamService::of(server);
    DeviceParamTarget channel;
    int code = 0;
    if (!service.targetOfChannelUid(channelUid, channel, &code))
        return 0;
    DeviceParamTarget device;
    if (!service.targetOfDevice(channel.device, device))
        return 0;
    return qMax(0,
                DeviceBaseFamily::baseOf(service, device)
                        .value(QStringLiteral("alarm_output_count"))
                        .toInt());
}

int PlateStrategyRules::check(PlatformServer &server, const CallerScope &scope,
                              const ParlexArchiveCompareParam &param, int ownId)
{
    using namespace plate_strategy_rules;
    const ParlexAiCompareStrategy &s = param.get_strategy();
    if (s.get_strategy_type() != FaceCompareHandlers::PlateStrategy)
        return ZRP_OK;
    for (int flag :
         {s.get_show_compare_info(), s.get_show_stranger_info(), s.get_trigger_compare_alarm(),
          s.get_trigger_expired_alarm(), s.get_trigger_stranger_alarm(), s.get_trigger_mail_alarm(),
          s.get_trigger_io_alarm()})
        if (flag != -99999 && !isFlag(flag))
            return ZRP_ERR_INVALID_PARAM;
    if (s.get_mail_id() > 0 && !scope.isAdministrator()) {
        QJsonObject mail;
        if (!server.store().get(kPlateMailKind, s.get_mail_id(), mail) ||
            mail.value(QStringLiteral("user_id")).toInt() != scope.userId())
            return ZRP_ERR_NO_PRIVILEGE;
    }
    // An empty defence time is a strategy that is never in force, as for face strategies; the
    // sections themselves are checked for every strategy (FaceCompareHandlers::validate).
    for (const auto &entry : param.get_library_map()) {
        const QString uid = QString::fromStdString(entry.first);
        if (!scope.coversUid(uid))
            return ZRP_ERR_NO_PRIVILEGE;
        for (int library : entry.second)
            if (!plateLibraryShown(server, scope.userId(), library))
                return ZRP_ERR_NO_DATA;
        if (s.get_recognition_type() == 2 && unregisteredStrategyExists(server, entry.first, ownId))
            return ZRP_ERR_INVALID_PARAM;
        const int outputs = alarmOutputsOfChannel(server, uid);
        for (const IoOutputParam &out : param.get_io_output_list())
            if (out.get_port() > outputs)
                return ZRP_ERR_INVALID_PARAM;
        const int mask = s.get_io_port();
        if (mask != -99999 && (mask < 0 || (outputs < 31 && (mask >> outputs) != 0)))
            return ZRP_ERR_INVALID_PARAM;
    }
    return ZRP_OK;
}
