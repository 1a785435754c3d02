#include "media/facecards/CompareCardText.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/CircleWidget.h"

#include <QColor>
#include <QDateTime>

int CompareCardText::ringValue(const SnapComparesMessage &result)
{
    if (result.source.get_recognition_flag() != 1)
        return -100;
    if (result.isStranger())
        return 0;
    return CircleWidget::percentOfFraction(double(result.person.get_score()));
}

int CompareCardText::ageOn(const QString &birthday, const QDate &today)
{
    QDateTime born = QDateTime::fromString(birthday, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QDate date = born.date();
    if (!date.isValid())
        date = QDate::fromString(birthday.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid() || !today.isValid())
        return -1;
    int age = today.year() - date.year();
    if (today.month() < date.month() || (today.month() == date.month() && today.day() < date.day()))
        --age;
    return age;
}

QString CompareCardText::genderText(int gender)
{
    if (gender == 1)
        return AppLanguageTr::text(QStringLiteral("TK_Male"));
    if (gender == 2)
        return AppLanguageTr::text(QStringLiteral("TK_female"));
    return QString();
}

QString CompareCardText::strangerLine(int gender, float age)
{
    QString line = genderText(gender);
    if (age > 0.0f && age <= 100.0f)
        line += QLatin1Char('/') + QString::number(double(age), 'g', 6);
    return line;
}

QString CompareCardText::personLine(const ParlexArchive &archive, const QDate &today)
{
    QString line = QString::fromStdString(archive.get_name());
    const QString gender = genderText(archive.get_gender());
    if (!gender.isEmpty())
        line += QLatin1Char('/') + gender;
    const int age = ageOn(QString::fromStdString(archive.get_birthday()), today);
    if (age >= 1 && age <= 100)
        line += QLatin1Char('/') + QString::number(age);
    return line;
}

QString CompareCardText::personGroupText(int groupId)
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    const ParlexPersonGroup group = ai->getPersonGroupById(groupId);
    const ParlexPersonGroup parent = ai->getPersonGroupById(group.get_parent_id());
    // Group names are keys of the built-in groups or texts typed by operators (UTF-8), which
    // are never translated.
    const QString g = AppTranslationHelper::recordText(group.get_group_name());
    const QString p = AppTranslationHelper::recordText(parent.get_group_name());
    return g == p ? g : p + QLatin1Char('/') + g;
}

QString CompareCardText::temperatureText(const ParlexSnapTargetSource &source, bool withUnit)
{
    if (source.get_temperature_present() != 1)
        return QString();
    return ZRPClientAIManager::temperatureToText(float(source.get_temperature()), withUnit);
}

bool CompareCardText::isNegative(const QString &temperature)
{
    bool ok = false;
    const double value = temperature.toDouble(&ok);
    return ok && value < 0;
}

QString CompareCardText::colorText(const QString &text, const QColor &color)
{
    return QStringLiteral("<font color=\"%1\">%2</font>").arg(color.name(), text.toHtmlEscaped());
}
