#include "pages/shell/tabs/FunctionPageFactory.h"

#include "app/core/PageCreators.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/shell/cards/CardWidget.h"
#include "pages/shell/tabs/PlaceholderPage.h"

#include <QMap>

namespace {
const QMap<int, QString> &titleTable()
{
    static const QMap<int, QString> table = {
            {1, QStringLiteral("TK_Preview")},
            {2, QStringLiteral("TK_PlayBack")},
            {3, QStringLiteral("TK_DevManager")},
            {4, QStringLiteral("TK_Layout")},
            {5, QStringLiteral("TK_ServerManage")},
            {6, QStringLiteral("TK_LogManege")},
            {7, QStringLiteral("TK_ElectronicMap")},
            {8, QStringLiteral("TK_RealtimeAlarm")},
            {9, QStringLiteral("TK_Organization")},
            {10, QStringLiteral("TK_UserManager")},
            {11, QStringLiteral("TK_AlarmSearch")},
            {12, QStringLiteral("TK_DataStatistic")},
            {14, QStringLiteral("TK_FaceRecognition")},
            {16, QStringLiteral("TK_DeviceConfig")},
            {17, QStringLiteral("TK_ServerManage")},
            {18, QStringLiteral("TK_OverTemperature")},
            {19, QStringLiteral("TK_CompareSearch")},
            {23, QStringLiteral("TK_AIRecognition")},
            {24, QStringLiteral("TK_HealthArchive")},
            {25, QStringLiteral("TK_LicensePlateRecognition")},
            {26, QStringLiteral("TK_WitnessEntranceGuard")},
            {27, QStringLiteral("TK_PersonFaceSearch")},
            {28, QStringLiteral("TK_LicensePlateSearch")},
            {29, QStringLiteral("TK_PersonAndCarSearch")},
            {30, QStringLiteral("TK_PersonFaceLibManage")},
            {31, QStringLiteral("TK_LicensePlateLibManage")},
            {32, QStringLiteral("TK_PersonalFaceStrategyConfig")},
            {33, QStringLiteral("TK_LicensePlateStrategyConfig")},
            {34, QStringLiteral("TK_PersonalAndLicensePlateDataStatistic")},
            {35, QStringLiteral("TK_OverTemperatureDataStatistic")},
            {36, QStringLiteral("TK_ThermalCaptureStrategy")},
            {37, QStringLiteral("TK_ThermalCaptureSearch")},
            {38, QStringLiteral("TK_ThermalHistoricalSearch")},
            {39, QStringLiteral("TK_AttendancePreview")},
            {40, QStringLiteral("TK_AttendanceDataStatistic")},
            {41, QStringLiteral("TK_AttendanceConfig")},
            {42, QStringLiteral("TK_TemperatureConfig")},
            {43, QStringLiteral("TK_AlarmMail")},
            {44, QStringLiteral("TK_PersonFaceFielded")},
            {45, QStringLiteral("TK_IntegratedMonitoring")},
            {46, QStringLiteral("TK_RealtimeTempScreening")},
    };
    return table;
}
} // namespace

void FunctionPageFactory::registerCreator(int functionId, Creator creator)
{
    if (functionId == 0 || hasPage(functionId))
        PageCreators::registerCreator(functionId, std::move(creator));
}

void FunctionPageFactory::unregisterCreator(int functionId)
{
    PageCreators::unregisterCreator(functionId);
}

bool FunctionPageFactory::hasCreator(int functionId)
{
    return functionId != 0 && PageCreators::hasCreator(functionId);
}

void FunctionPageFactory::registerHomeCreator(Creator creator)
{
    PageCreators::registerCreator(0, std::move(creator));
}

bool FunctionPageFactory::hasPage(int functionId)
{
    return titleTable().contains(functionId);
}

QString FunctionPageFactory::titleKey(int functionId)
{
    return titleTable().value(functionId, QStringLiteral("TK_NewPage"));
}

QString FunctionPageFactory::functionPageTitle(int functionId, int previewId)
{
    if (functionId == 1)
        return AppLanguageTr::text(QStringLiteral("TK_Preview")) +
                AppLanguageTr::text(QStringLiteral("-")) + QString::number(previewId);
    return AppLanguageTr::text(titleKey(functionId));
}

bool FunctionPageFactory::usesSpinner(int functionId)
{
    return functionId == 7 || functionId == 30 || functionId == 41 || functionId == 45 ||
            functionId == 46;
}

BaseWidget *FunctionPageFactory::create(int functionId, int previewId,
                                        const PreviewConfigParam &record, const ParamMap &params)
{
    BaseWidget *page = nullptr;
    if (!hasPage(functionId)) {
        const Creator home = PageCreators::creator(0);
        page = home ? home(0, previewId, record, params) : new CardWidget();
        if (page)
            page->setFunctionId(0);
        return page;
    }
    const Creator creator = PageCreators::creator(functionId);
    page = creator ? creator(functionId, previewId, record, params)
                   : new PlaceholderPage(functionId, previewId);
    if (page)
        page->setFunctionId(functionId);
    return page;
}

void FunctionPageFactory::reset()
{
    PageCreators::reset();
}
