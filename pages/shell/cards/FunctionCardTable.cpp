#include "pages/shell/cards/FunctionCardTable.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"

#include <QFile>
#include <QHash>

namespace {
struct CardRow
{
    int group;
    const char *icon;
};

const QHash<int, CardRow> &cardTable()
{
    static const QHash<int, CardRow> table = {
            {1, {0, "card_Basic_liveVideo"}},
            {2, {0, "card_Basic_playback"}},
            {3, {1, "card_Configuration_deviceManage"}},
            {4, {0, "card_Basic_layout"}},
            {5, {1, "card_liveVideo"}},
            {6, {1, "card_Configuration_log"}},
            {7, {0, "card_Basic_map"}},
            {8, {0, "card_Basic_alarm"}},
            {9, {1, "card_Configuration_organization"}},
            {10, {1, "card_Configuration_user"}},
            {11, {0, "card_Basic_alarmSeach"}},
            {12, {0, "card_Basic_statis"}},
            {14, {2, "card_face_live"}},
            {16, {1, "card_Configuration_deviceSet"}},
            {17, {1, "card_Configuration_server"}},
            {18, {6, "card_temperature_alarm_tem"}},
            {19, {6, "card_temperature_search"}},
            {23, {4, "card_mulit_live"}},
            {24, {6, "card_temperature_healthArchive"}},
            {25, {3, "card_car_live"}},
            {26, {2, "card_face_entranceGuard"}},
            {27, {2, "card_face_search"}},
            {28, {3, "card_car_search"}},
            {29, {4, "card_mulit_search"}},
            {30, {2, "card_face_datebase"}},
            {31, {3, "card_car_datebase"}},
            {32, {2, "card_face_set"}},
            {33, {3, "card_car_set"}},
            {34, {4, "card_mulit_statis"}},
            {35, {6, "card_temperature_statis"}},
            {36, {7, "card_thermalTem2_set"}},
            {37, {7, "card_thermalTem2_search"}},
            {38, {7, "card_thermalTem2_historyTem"}},
            {39, {5, "card_checking_live"}},
            {40, {5, "card_checking_search"}},
            {41, {5, "card_checking_set"}},
            {42, {6, "card_temperature_set"}},
            {43, {1, "card_Configuratione_mail"}},
            {44, {2, "card_face_sort"}},
            {45, {0, "card_monitor"}},
            {46, {6, "card_temperature_live"}},
    };
    return table;
}

const char *const kGroupKeys[FunctionCardTable::kGroupCount] = {"TK_BasicFunction",
                                                                "TK_ConfigurationMaintenance",
                                                                "TK_FaceRecognition",
                                                                "TK_LicensePlateRecognition",
                                                                "TK_Multi-targetRecognition",
                                                                "TK_Attendance",
                                                                "TK_BodyTemperatureMonitoring",
                                                                "TK_ThermalImaging"};

const int kTemperatureGroup = 6;
const int kTemperatureLiveId = 46;
} // namespace

int FunctionCardTable::groupOf(int functionId)
{
    const auto it = cardTable().constFind(functionId);
    return it == cardTable().constEnd() ? kUnknownGroup : it->group;
}

QString FunctionCardTable::iconPathOf(int functionId)
{
    const auto it = cardTable().constFind(functionId);
    const char *name = it == cardTable().constEnd() ? "card_Basic_liveVideo" : it->icon;
    return QStringLiteral("image/functioncars/%1.png").arg(QLatin1String(name));
}

QString FunctionCardTable::groupTitleKey(int group)
{
    if (group < 0 || group >= kGroupCount)
        return QString();
    return QLatin1String(kGroupKeys[group]);
}

QStringList FunctionCardTable::groupTitles()
{
    QStringList titles;
    for (int group = 0; group < kGroupCount; ++group)
        titles.append(AppLanguageTr::text(groupTitleKey(group)));
    return titles;
}

QPixmap FunctionCardTable::loadPicture(const QString &relativePath)
{
    static QHash<QString, QPixmap> cache;
    const auto it = cache.constFind(relativePath);
    if (it != cache.constEnd())
        return *it;
    QPixmap pixmap;
    for (const QString &path : {AppTranslationHelper::appFilePath(relativePath), relativePath}) {
        if (!QFile::exists(path))
            continue;
        if (pixmap.load(path))
            break;
        // Some files carry a misleading suffix: let the reader guess from the bytes.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && pixmap.loadFromData(file.readAll()))
            break;
    }
    cache.insert(relativePath, pixmap);
    return pixmap;
}

FunctionCardInfo FunctionCardTable::infoOf(const ParlexMenuPrivilege &privilege)
{
    FunctionCardInfo info;
    info.cardId = privilege.get_id();
    info.picture = loadPicture(iconPathOf(info.cardId));
    info.titleKey = QString::fromStdString(privilege.get_menu_privilege_name());
    info.remarkKey = QString::fromStdString(privilege.get_menu_privilege_note());
    return info;
}

FunctionCardInfo FunctionCardTable::addCardInfo()
{
    FunctionCardInfo info;
    info.cardId = kAddCardId;
    info.picture = loadPicture(QStringLiteral("image/functioncars/card_add.png"));
    info.titleKey = QStringLiteral("TK_CardMmanagement");
    info.remarkKey = QStringLiteral("TK_Add_DeleteFunctionCard");
    return info;
}

QMap<int, QVector<FunctionCardInfo>> FunctionCardTable::groupPrivileges(
        const std::vector<ParlexMenuPrivilege> &privileges)
{
    QMap<int, QVector<FunctionCardInfo>> groups;
    for (const ParlexMenuPrivilege &privilege : privileges) {
        const int group = groupOf(privilege.get_id());
        if (group == kUnknownGroup || privilege.get_menu_privilege_type() == 3)
            continue;
        groups[group].append(infoOf(privilege));
    }
    auto it = groups.find(kTemperatureGroup);
    if (it != groups.end()) {
        QVector<FunctionCardInfo> &cards = *it;
        for (int i = 1; i < cards.size(); ++i) {
            if (cards.at(i).cardId == kTemperatureLiveId) {
                const FunctionCardInfo first = cards.takeAt(i);
                cards.prepend(first);
                break;
            }
        }
    }
    return groups;
}

QMap<int, FunctionCardInfo> FunctionCardTable::commonOrder(
        const std::vector<ParlexMenuPrivilege> &privileges)
{
    QMap<int, FunctionCardInfo> order;
    for (const ParlexMenuPrivilege &privilege : privileges)
        if (privilege.get_menu_privilege_type() == 1)
            order.insert(privilege.get_menu_privilege_order(), infoOf(privilege));
    return order;
}
