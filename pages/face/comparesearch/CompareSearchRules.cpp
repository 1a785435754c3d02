#include "pages/face/comparesearch/CompareSearchRules.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/ui/InputValidator.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/CircleWidget.h"

const QString CompareSearchRules::kNoDataFace =
        QStringLiteral(":/images/default/ai/image_nodate_face.png");
const QString CompareSearchRules::kUnloadedFace =
        QStringLiteral(":/images/default/ai/image_unload_face.png");

namespace {

QString compareTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QString compareTemp(float celsius, bool withUnit, int unit)
{
    return ZRPClientAIManager::temperatureToText(celsius, withUnit, unit);
}

QString genderText(int gender)
{
    return compareTr(gender == 1 ? "TK_Male" : gender == 2 ? "TK_female" : "TK_Unknown");
}

} // namespace

ParlexGetSnapCompareResultRequestMessage CompareSearchRules::buildRequest(const Conditions &c)
{
    ParlexGetSnapCompareResultRequestMessage req;
    req.user_id = c.userId;
    const QStringList times = c.timeText.split(QLatin1Char('~'));
    if (times.size() == 2) {
        req.setStartTime(times.at(0).trimmed().toStdString());
        req.setEndTime(times.at(1).trimmed().toStdString());
    }
    req.search_type = c.searchType;
    if (c.searchType == 1)
        req.person_group_id = c.groupId > 0 ? c.groupId : 1;
    else
        req.setDevUidList(c.channelUids);
    if (c.personTypeIndex != 0)
        req.person_type = c.personType;
    req.temperature_state = c.temperatureState;
    if (!c.idText.isEmpty())
        req.setCertificateNo(c.idText.toStdString());
    req.page_number = qMax(1, c.pageNumber);
    req.page_size = qMax(10, c.pageSize);
    return req;
}

bool CompareSearchRules::checkId(const QString &text, QString &error)
{
    if (text.isEmpty())
        return true;
    return checkNormalString(text, error) && checkStringLength(text, error, 0, 20);
}

QString CompareSearchRules::libraryText(int groupId, const std::vector<ParlexPersonGroup> &groups)
{
    QString name = compareTr("TK_Unknown");
    QString parentName;
    for (const ParlexPersonGroup &g : groups) {
        if (g.get_id() != groupId)
            continue;
        if (groupId == 1) {
            name = AppTranslationHelper::recordText(g.get_group_name());
            break;
        }
        // Library names may be keys of the built-in libraries; a plain name stays as it is.
        name = AppTranslationHelper::recordText(g.get_group_name());
        parentName = compareTr("TK_Unknown");
        for (const ParlexPersonGroup &p : groups)
            if (p.get_id() == g.get_parent_id())
                parentName = AppTranslationHelper::recordText(p.get_group_name());
        break;
    }
    return parentName.isEmpty() ? name : parentName + QLatin1Char('/') + name;
}

CompareUnitInfo CompareSearchRules::cardInfo(const SnapCompareRecord &r,
                                             const std::vector<ParlexPersonGroup> &groups,
                                             const QString &channelName, const QString &fullName,
                                             int unit)
{
    CompareUnitInfo info;
    const QString personPic = QString::fromStdString(r.get_person_picture_url());
    const bool unregistered = personPic == kNoDataFace || r.get_person_id() < 0;
    info.nSimilarity =
            unregistered ? 0 : CircleWidget::percentOfFraction(double(r.get_similarity()));
    info.nTemperatureState = r.get_temperature_state();
    const QString time = QString::fromStdString(r.get_snapshot_time());
    info.strTime = time.left(10) + QLatin1Char('\n') + time.right(8);
    info.strPersonPic = unregistered ? kNoDataFace : personPic;
    if (!unregistered)
        info.strName = QString::fromStdString(r.get_person_name()) + QLatin1Char(' ') +
                genderText(r.get_gender());
    info.strLibrary = unregistered ? compareTr("TK_unregistered")
                                   : libraryText(r.get_person_group_id(), groups);
    info.strLibraryFullName = unregistered ? QString() : fullName;
    info.strSnapPic = QString::fromStdString(r.get_small_picture_url());
    info.strChannelName = channelName;
    info.strTemperature = r.get_temperature() < 0
            ? QStringLiteral("...")
            : compareTemp(float(r.get_temperature()), true, unit);
    return info;
}

QVariantList CompareSearchRules::titleRow(int picChoice)
{
    QVariantList row;
    for (const char *key :
         {"TK_Name", "TK_Gender", "TK_FaceLib", "TK_Organization", "TK_ChannelName", "TK_AlarmTemp",
          "TK_RealTemperature", "TK_TheTemperatureRange", "TK_NormalTemperatureRange",
          "TK_SnapTime", "TK_Similarity", "TK_TemperatureStatus"})
        row << compareTr(key);
    if (picChoice != 0)
        row << compareTr("TK_picPath");
    return row;
}

QString CompareSearchRules::alarmTemperature(const QString &normalRange, int unit)
{
    const QStringList parts = normalRange.split(QLatin1Char('-'));
    if (parts.size() != 2 || !parts.at(1).contains(QLatin1Char('.')))
        return QString();
    QString digits = parts.at(1).trimmed();
    digits.remove(QLatin1Char('.'));
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok)
        return QString();
    QString text = QString::number(value + 1);
    if (text.size() < 3)
        return QString();
    text.insert(2, QLatin1Char('.'));
    const float celsius = text.toFloat(&ok);
    return ok ? compareTemp(celsius, true, unit) : QString();
}

QString CompareSearchRules::temperatureBand(double celsius, int unit)
{
    // The bands meet: a temperature between two printed limits belongs to the upper band.
    const float t = float(celsius);
    if (t <= 37.4f)
        return QStringLiteral("<=") + compareTemp(37.4f, true, unit);
    if (t <= 38.0f)
        return compareTemp(37.5f, false, unit) + QLatin1Char('-') + compareTemp(38.0f, true, unit);
    if (t <= 39.0f)
        return compareTemp(38.1f, false, unit) + QLatin1Char('-') + compareTemp(39.0f, true, unit);
    return QStringLiteral(">=") + compareTemp(39.1f, true, unit);
}

QString CompareSearchRules::normalRangeText(const QString &normalRange, int unit)
{
    const QStringList parts = normalRange.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return QString();
    return compareTemp(parts.at(0).toFloat(), false, unit) + QLatin1Char('-') +
            compareTemp(parts.at(1).toFloat(), true, unit);
}

QString CompareSearchRules::similarityCell(float similarity)
{
    return QString::number(double(similarity * 100), 'g', 6);
}

QString CompareSearchRules::stateText(int state)
{
    switch (state) {
    case 1:
        return compareTr("TK_OverTemperature");
    case 2:
        return compareTr("TK_LowTempSpeech");
    case 3:
        return compareTr("TK_AbnormalTemperature");
    default:
        return compareTr("TK_NormalTemperature");
    }
}

QVariantList CompareSearchRules::recordRow(const SnapCompareRecord &r, int picChoice,
                                           const QString &library, const QString &channelName,
                                           int unit)
{
    const QString range = QString::fromStdString(r.get_normal_temperature_range());
    QVariantList row {QString::fromStdString(r.get_person_name()),
                      genderText(r.get_gender()),
                      r.get_person_group_id() < 0 ? compareTr("TK_unregistered") : library,
                      AppTranslationHelper::recordText(r.get_organization_name()),
                      channelName,
                      alarmTemperature(range, unit),
                      compareTemp(float(r.get_temperature()), true, unit),
                      temperatureBand(r.get_temperature(), unit),
                      normalRangeText(range, unit),
                      QString::fromStdString(r.get_snapshot_time()),
                      similarityCell(r.get_similarity()),
                      stateText(r.get_temperature_state())};
    if (picChoice == 1)
        row << QString::fromStdString(r.get_small_picture_url());
    else if (picChoice == 2)
        row << QString::fromStdString(r.get_big_picture_url());
    return row;
}
