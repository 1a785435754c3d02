#pragma once

#include "platform/parlex/generated/ParlexThermal.h"
#include "widgets/table/KtTableData.h"

#include <vector>
#include <QString>
#include <QStringList>

class ParlexPersonGroup;

// Texts the health screens show for an archive: translated keys, gender, the examination's
// numbers, the class of a person group and the temperature.
class HealthArchiveText
{
public:
    static QString tr(const char *key);
    // A field caption: the key's translation followed by the translated "TK_SpaceColon".
    static QString caption(const char *key);
    // "TK_Male" for 1, "TK_female" for 2, otherwise "TK_Unknown", translated.
    static QString genderText(int gender);
    // Shortest general form with at most 6 significant digits (170, 172.5).
    static QString measureText(double value);
    // Left and right eyesight with one decimal each, joined by "/".
    static QString sightText(float left, float right);
    // The class text of a group over the cached person groups.
    static QString classText(int groupId);
    static QString classText(int groupId, const std::vector<ParlexPersonGroup> &groups);
    // Height "cm", weight "kg", eyesight, important and family illnesses of an examination;
    // of an archive its first examination's, five empty texts without one.
    static QStringList examTexts(const ParlexBodyExamInfo &exam);
    static QStringList examTexts(const ParlexHealthArchiveInfo &archive);
    // A table cell with only its text.
    static KtTableData textCell(const QString &text);
    // The first (current) examination, or false when the archive has none.
    static bool firstExam(const ParlexHealthArchiveInfo &archive, ParlexBodyExamInfo &exam);
    // The first characters (at most n) of a platform text.
    static QString head(const std::string &text, int n);
    // True when a temperature means "no measurement" (within 1e-5 of 0).
    static bool noTemperature(double celsius);
    // The temperature with one decimal and its unit sign in the configured unit.
    static QString temperatureText(float celsius);
    // The configured display unit: 1 Fahrenheit, 0 Celsius.
    static int displayUnit();

    static constexpr const char *kNoDataPicture = ":/images/default/ai/image_nodate.png";
    static constexpr const char *kFailedPicture = ":/images/default/ai/image_unload_face.png";
};
