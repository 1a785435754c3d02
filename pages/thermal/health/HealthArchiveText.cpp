#include "pages/thermal/health/HealthArchiveText.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/thermal/ZRPClientHealthRecords.h"

#include <cmath>

QString HealthArchiveText::tr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QString HealthArchiveText::caption(const char *key)
{
    return tr(key) + tr("TK_SpaceColon");
}

QString HealthArchiveText::genderText(int gender)
{
    if (gender == 1)
        return tr("TK_Male");
    if (gender == 2)
        return tr("TK_female");
    return tr("TK_Unknown");
}

QString HealthArchiveText::measureText(double value)
{
    return QString::number(value, 'g', 6);
}

QString HealthArchiveText::sightText(float left, float right)
{
    return QString::number(double(left), 'f', 1) + QLatin1Char('/') +
            QString::number(double(right), 'f', 1);
}

QString HealthArchiveText::classText(int groupId)
{
    return classText(groupId, ZRPClientAIManager::instance()->getPersonGroupList());
}

QString HealthArchiveText::classText(int groupId, const std::vector<ParlexPersonGroup> &groups)
{
    QString group;
    QString parent;
    return ZRPClientHealthRecords::getClassName(groupId, groups, group, parent);
}

QStringList HealthArchiveText::examTexts(const ParlexBodyExamInfo &exam)
{
    return {measureText(double(exam.get_height())) + QStringLiteral("cm"),
            measureText(double(exam.get_weight())) + QStringLiteral("kg"),
            sightText(exam.get_left_eyesight(), exam.get_right_eyesight()),
            QString::fromStdString(exam.get_important_illnesses()),
            QString::fromStdString(exam.get_family_illnesses())};
}

QStringList HealthArchiveText::examTexts(const ParlexHealthArchiveInfo &archive)
{
    ParlexBodyExamInfo exam;
    if (firstExam(archive, exam))
        return examTexts(exam);
    return {QString(), QString(), QString(), QString(), QString()};
}

KtTableData HealthArchiveText::textCell(const QString &text)
{
    KtTableData d;
    d.m_strText = text;
    d.m_nOperatorType = KtOperatorNone;
    return d;
}

bool HealthArchiveText::firstExam(const ParlexHealthArchiveInfo &archive, ParlexBodyExamInfo &exam)
{
    if (archive.get_body_examinations().empty())
        return false;
    exam = archive.get_body_examinations().front();
    return true;
}

QString HealthArchiveText::head(const std::string &text, int n)
{
    return QString::fromStdString(text).left(n);
}

bool HealthArchiveText::noTemperature(double celsius)
{
    return std::fabs(celsius) < 0.00001;
}

QString HealthArchiveText::temperatureText(float celsius)
{
    return ZRPClientAIManager::temperatureToText(celsius, true);
}

int HealthArchiveText::displayUnit()
{
    return AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1 ? 1 : 0;
}
