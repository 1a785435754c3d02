#include "serverlink/ZRPErrorCodeTranslator.h"

#include "app/i18n/AppLanguageTr.h"

#include <unordered_map>

namespace {

struct Entry
{
    const char *key;
    bool withCode;
};

const std::unordered_map<int, Entry> &codeTable()
{
    static const std::unordered_map<int, Entry> table {
            {4, {"TK_SOCKET_CLOSE", true}},
            {-13, {"TK_DEVICE_NOT_SUPPORT", true}},
            {-3000, {"TK_UserNameEmpty", true}},
            {-3001, {"TK_UsetNameExsit", true}},
            {-3002, {"TK_IdEmpty", true}},
            {-3003, {"TK_UserNameEmpty", true}},
            {-3004, {"TK_UsetNameExsit", true}},
            {-3005, {"TK_IdEmpty", true}},
            {-3006, {"TK_IdEmpty", true}},
            {-3020, {"TK_RoleEmptyLE_EMPTY", true}},
            {-3021, {"TK_RoleExsit", true}},
            {-3022, {"TK_AddRoleFailure", true}},
            {-3023, {"TK_RoleEmpty", true}},
            {-3024, {"TK_RoleExsit", true}},
            {-3025, {"TK_UpdateRoleFailed", true}},
            {-3026, {"TK_GetRoleInfoFailed", true}},
            {-3040, {"TK_GroupEmpty", true}},
            {-3041, {"TK_GroupExsit", true}},
            {-3042, {"TK_ParentGroupEmpty", true}},
            {-3043, {"TK_GroupEmpty", true}},
            {-3044, {"TK_GroupExsit", true}},
            {-3045, {"TK_ParentGroupEmpty", true}},
            {-3046, {"TK_TooMuchSubOrg", true}},
            {-3047, {"TK_NoFreeOrgaCode", true}},
            {-3048, {"TK_RootOrgaKept", true}},
            {-3049, {"TK_SubOrgaExist", true}},
            {-3050, {"TK_UserExist", true}},
            {-3051, {"TK_RoleExist", true}},
            {-3052, {"TK_DeviceExist", true}},
            {-3060, {"TK_ChannelPrivilegeEmpty", true}},
            {-3061, {"TK_MenuPrivilegeExsit", true}},
            {-3062, {"TK_ChannelPrivilegeEmpty", true}},
            {-3063, {"TK_MenuPrivilegeExsit", true}},
            {-3080, {"TK_ChannelPrivilegeEmpty", true}},
            {-3081, {"TK_ChannelPrivilegeExsit", true}},
            {-3082, {"TK_ChannelPrivilegeEmpty", true}},
            {-3083, {"TK_ChannelPrivilegeExsit", true}},
            {-3100, {"TK_DeviceNameEmpty", true}},
            {-3101, {"TK_DeviceUidExsit", true}},
            {-3102, {"TK_AddDeviceFailure", true}},
            {-3103, {"TK_DeviceNameEmpty", true}},
            {-3104, {"TK_DeviceUidExsit", true}},
            {-3105, {"TK_UpdateDeviceFailed", true}},
            {-3106, {"TK_DeviceUidEmpty", true}},
            {-3107, {"TK_DeviceNameExist", true}},
            {-3113, {"TK_UidDeviceExsit", true}},
            {-3114, {"TK_DeviceCmUidIpPortExsit", true}},
            {-3120, {"TK_DeviceTypeEmpty", true}},
            {-3121, {"TK_DeviceTypeExsit", true}},
            {-3122, {"TK_DeviceTypeNameEmpty", true}},
            {-3123, {"TK_DeviceTypeExsit", true}},
            {-3140, {"TK_ChannelNameEmpty", true}},
            {-3141, {"TK_ChannelUidExsit", true}},
            {-3142, {"TK_AddChannelFailure", true}},
            {-3143, {"TK_ChannelNameEmpty", true}},
            {-3144, {"TK_NoSupportedVideoPlay", true}},
            {-3145, {"TK_AddChannelFailure", true}},
            {-3146, {"TK_ChannelNameExist", true}},
            {-3160, {"TK_AlarmTypeEmpty", true}},
            {-3161, {"TK_AlarmTypeExsit", true}},
            {-3162, {"TK_AlarmTypeEmpty", true}},
            {-3163, {"TK_AlarmTypeExsit", true}},
            {-3180, {"TK_AlarmRankEmpty", true}},
            {-3181, {"TK_AlarmRankExsit", true}},
            {-3182, {"TK_AlarmRankEmpty", true}},
            {-3183, {"TK_AlarmRankExsit", true}},
            {-3200, {"TK_TimeFormatError", true}},
            {-3201, {"TK_TimeFormatError", true}},
            {-3220, {"TK_UserLogEmpty", true}},
            {-3230, {"TK_LayoutNameExists", true}},
            {-3240, {"TK_DeviceUidEmpty", true}},
            {-3241, {"TK_DeviceNotOnline", true}},
            {-3284, {"TK_TYPE_EMPTY", true}},
            {-3285, {"TK_NUMBER_EXSIT", true}},
            {-3981, {"TK_AttendanceRecordInUse", true}},
            {-3982, {"TK_AttendancePersonInOtherGroup", true}},
            {-3983, {"TK_AttendanceDefaultRecordKept", true}},
            {-3290, {"TK_GroupBusy", true}},
            {-3291, {"TK_PersonBusy", true}},
            {-3292, {"TK_TypeUsing", true}},
            {-3294, {"TK_LibraryNameTaken", true}},
            {-4004, {"TK_ConnectServiceFailed", true}},
            {-4020, {"TK_ServerIdentityChanged", true}},
            {-4005, {"TK_ConnectDeviceTimeout", true}},
            {-4007, {"TK_NetworkAnomalies", true}},
            {-4008, {"TK_SockerSendTimeout", true}},
            {-4009, {"TK_NetworkAnomalies", true}},
            {-4010, {"TK_ServiceConnectTimeout", true}},
            {-4011, {"TK_ConnectionBroken", true}},
            {-5003, {"TK_SeekFailed", false}},
            {-5004, {"TK_OPEN_FILE_FAILED", true}},
            {-5005, {"TK_SEEK_ERROR", true}},
            {-5020, {"TK_ReadFinished", true}},
            {-5021, {"TK_NoRecordData", true}},
            {-5022, {"TK_NoRecordData", false}},
            {-5023, {"TK_NoRecordData", true}},
            {-6004, {"TK_ConnectionFailed", true}},
            {-6005, {"TK_UserNameError", true}},
            {-6006, {"TK_WrongPwd", true}},
            {-6007, {"TK_HaveBeenAdded", true}},
            {-6022, {"TK_PersongroupNoPrivilege", true}},
            {-6023, {"TK_OnvifAccessAbility", true}},
            {-6047, {"TK_PrivilegeScarce", true}},
            {-6048, {"TK_ParseMsgFailed", true}},
            {-6100, {"TK_UserAuthFailed", true}},
            {-6161, {"TK_ServerOffline", true}},
            {-6163, {"TK_GetServerParameFailure", true}},
            {-6206, {"TK_DataBaseBackuping", true}},
            {-6216, {"TK_TimeConflictIsNotCompatible", true}},
            {-6225, {"TK_DatabaseEecovering", true}},
            {-7001, {"TK_UserNameError", true}},
            {-7002, {"TK_WrongPwd", true}},
            {-7003, {"TK_VerificationCodeError", true}},
            {-7004, {"TK_MaxConnection", true}},
            {-7005, {"TK_MaxUser", true}},
            {-7006, {"TK_USER_LOCKED", true}},
            {-7007, {"TK_DeviceAbilityScarce", true}},
            {-7008, {"TK_PrivilegeScarce", true}},
            {-7009, {"TK_InvalidParam", true}},
            {-7010, {"TK_WeakPassword", true}},
            {-7011, {"TK_NoData", true}},
            {-7013, {"TK_NO_SET_ROOT_DIR", true}},
            {-7014, {"TK_CHANNEL_EMPTY", true}},
            {-7017, {"TK_ParseMsgFailed", true}},
            {-7018, {"TK_RequestDataFailed", false}},
            {-7021, {"TK_ConnectionBroken", false}},
            {-7999, {"TK_UnknownError", true}},
            {-8002, {"TK_NOFACE_ERROR", true}},
            {-8004, {"TK_QUALITY_ERROR", true}},
            {-8005, {"TK_ParamError", true}},
            {-8006, {"TK_FileError", true}},
            {-8007, {"TK_ALGORITHM_INIT_ERROR", true}},
            {-8008, {"TK_ANALYSIS_ERROR", true}},
            {-8250, {"TK_Searching", true}},
            {-10002, {"TK_ScarceDecodeAbility", true}},
            {-10003, {"TK_OpenStreamFailure", true}},
            {-10004, {"TK_NoSelectedChannel", true}},
            {-10005, {"TK_DOWNLOAD_LESS_5SEC", true}},
            {-10006, {"TK_NO_SUPPORT_FORMAT", true}},
            {-10007, {"TK_Headset", true}},
            {-10008, {"TK_OpenTalkFailed", true}},
            {-10009, {"TK_CloseTalkFailed", true}},
            {-10101, {"TK_AVPLAYER_NETWORKERROR", true}},
            {-10102, {"TK_AVPLAYER_OPENTIMEOUT", true}},
            {-10103, {"TK_AVPLAYER_OPENERROR", true}},
            {-10104, {"TK_AVPLAYER_PARSESTREAMTIMEDOUT", true}},
            {-10105, {"TK_AVPLAYER_PARSESTREAMERROR", true}},
            {-10106, {"TK_AVPLAYER_STREAMNOTFOUND", true}},
            {-10108, {"TK_AVPLAYER_READERROR", true}},
            {-10109, {"TK_AVPLAYER_SEEKERROR", true}},
            {-10110, {"TK_AVPLAYER_RESOURCEERROR", true}},
            {-10111, {"TK_AVPLAYER_OPENCODECERROR", true}},
            {-10112, {"TK_AVPLAYER_CLOSECODECERROR", true}},
            {-10113, {"TK_AVPLAYER_AUDIOCODECNOTFOUND", true}},
            {-10114, {"TK_AVPLAYER_VIDEOCODECNOTFOUND", true}},
            {-10115, {"TK_AVPLAYER_SUBTITLECODECNOTFOUND", true}},
            {-10116, {"TK_AVPLAYER_CODECERROR", true}},
            {-10117, {"TK_FormatError", true}},
            {-10118, {"TK_AVPLAYER_ACCESSDENIED", true}},
            {-10119, {"TK_AVPLAYER_FFMPEGERROR", true}},
            {-10120, {"TK_AVPLAYER_UNKNOWERROR", true}},
            {-10121, {"TK_AVPLAYER_SUPPORT_OPENGL_Low", true}},
            {-10151, {"TK_DeviceNull", false}},
    };
    return table;
}

} // namespace

ZRPErrorCodeTranslator *ZRPErrorCodeTranslator::instance()
{
    static ZRPErrorCodeTranslator *translator = new ZRPErrorCodeTranslator();
    return translator;
}

const char *ZRPErrorCodeTranslator::keyOf(int code, bool *withCode)
{
    const auto it = codeTable().find(code);
    if (withCode)
        *withCode = it == codeTable().end() || it->second.withCode;
    return it == codeTable().end() ? "TK_SystemError" : it->second.key;
}

QString ZRPErrorCodeTranslator::translate(int code) const
{
    bool withCode = true;
    const QString text = AppLanguageTr::text(QLatin1String(keyOf(code, &withCode)));
    if (!withCode)
        return text;
    return text + QLatin1Char('(') + QString::number(code) + QLatin1Char(')');
}

#include "moc_ZRPErrorCodeTranslator.cpp"
