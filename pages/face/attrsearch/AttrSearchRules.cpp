/*
 * Keeps the numeric conventions of the search in one place as static functions without state.
 * Slider positions are plain integers: sliderSpec gives the scale of a row, rangeText turns a span
 * into its label, and applyRanges turns checked spans into query bounds. These three each hold the
 * factors themselves, so a new scale for a row has to be entered in all of them. The remaining
 * functions format the values of a found face, and detailTexts combines them under the value
 * object names that detailRows lists.
 */
#include "pages/face/attrsearch/AttrSearchRules.h"

#include "app/i18n/AppLanguageTr.h"
#include "serverlink/face/DetailImageRect.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <cmath>

namespace {

// Built from the code point, so the sign does not depend on the encoding of the source file.
const QString kDegree = QString(QChar(0x00B0));

QString attrTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Takes tenths of a degree but returns whole-degree units in Celsius: 1004 with unit 1 becomes
// 100.4, then 68.4 / 1.8 = 38.0. With any other unit 380 simply becomes 38.0.
float toCelsiusTenths(int tenths, int unit)
{
    const float value = tenths / 10.0f;
    return unit == 1 ? (value - 32.0f) / 1.8f : value;
}

} // namespace

// The fields are minimum, maximum, default lower, default upper, scale and decimals. The first
// four are slider positions, not shown values; a position times the scale gives what the operator
// reads.
AttrSearchRules::SliderSpec AttrSearchRules::sliderSpec(int row, int unit)
{
    switch (row) {
    case Similarity:
        return {0, 100, 0, 80, 1, 0};
    case Temperature:
        // Both scales span the same temperatures: 95.0 to 107.6 Fahrenheit is 35.0 to 42.0
        // Celsius. The default span is the whole range.
        return unit == 1 ? SliderSpec {950, 1076, 950, 1076, 0.1, 1}
                         : SliderSpec {350, 420, 350, 420, 0.1, 1};
    case MassFraction:
        // Positions 0 to 10 stand for 0.0 to 1.0, so the default span reads 0.0 to 0.7.
        return {0, 10, 0, 7, 0.1, 1};
    case Confidence:
        return {0, 10, 0, 8, 0.1, 1};
    case PixWidth:
    case PixHeight:
    case IPD:
        // One step is 10 pixels: the slider reaches 1920 and starts with the span 100 to 500.
        return {0, 192, 10, 50, 10, 0};
    case DriftAngle:
    case Elevation:
    case RollAngle:
        return {0, 90, 0, 90, 1, 0};
    default:
        // An unknown row gets the member defaults, a slider whose minimum and maximum are both 0.
        return {};
    }
}

// Expects raw slider positions and scales them itself, so a caller must not multiply them first.
// Temperature positions 365 and 380 read "36.5 - 38.0", pixel positions 10 and 50 read "100 -
// 500". An unknown row gives an empty text.
QString AttrSearchRules::rangeText(int row, int lower, int upper, int unit, bool moved)
{
    auto tenth = [](int v) { return QString::number(v * 0.1, 'f', 1); };
    auto px = [](int v) { return QString::number(v * 10); };
    switch (row) {
    case Similarity:
        return attrTr("TK_Similarity(%1 - %2)").arg(lower).arg(upper);
    case Temperature:
        // The span is appended outside the translated text here, while the other keys carry the %1
        // and %2 placeholders themselves. A translation of those keys that drops a placeholder
        // loses the number.
        return attrTr(moved ? "TK_Temperature" : "TK_BodyTemperature") +
                QStringLiteral("(%1 - %2)").arg(tenth(lower), tenth(upper)) +
                (unit == 1 ? QStringLiteral("\u00b0F") : QStringLiteral("\u00b0C"));
    case MassFraction:
        return attrTr("TK_MassFraction(%1 - %2)").arg(tenth(lower), tenth(upper));
    case Confidence:
        return attrTr("TK_Confidence(%1 - %2)").arg(tenth(lower), tenth(upper));
    case PixWidth:
        return attrTr("TK_FaceWidth(%1 - %2)").arg(px(lower), px(upper)) + QStringLiteral("PX");
    case PixHeight:
        return attrTr("TK_FaceHeight(%1 - %2)").arg(px(lower), px(upper)) + QStringLiteral("PX");
    case IPD:
        return attrTr("TK_IPD(%1 - %2)").arg(px(lower), px(upper)) + QStringLiteral("PX");
    case DriftAngle:
        return attrTr("TK_DriftAngle(%1 - %2)").arg(lower).arg(upper) + kDegree;
    case Elevation:
        return attrTr("TK_ElevationAngle(%1 - %2)").arg(lower).arg(upper) + kDegree;
    case RollAngle:
        return attrTr("TK_RollAngle(%1 - %2)").arg(lower).arg(upper) + kDegree;
    default:
        return QString();
    }
}

// Writes both bounds of every row, checked or not, so nothing from an earlier use of the request
// remains in these fields.
void AttrSearchRules::applyRanges(ST_MSGQueryCategoricalPropertyFaceReq &req,
                                  const QVector<RangeState> &rows, int unit)
{
    // A list shorter than the ten rows is allowed: a missing row counts as unchecked and sends the
    // unset value.
    auto at = [&rows](int row) { return row < rows.size() ? rows.at(row) : RangeState(); };
    // A float holds -99999 exactly, which the comparison with kUnset in temperatureText relies on
    // after the cast back to int.
    const float unsetF = float(kUnset);
    auto intPair = [&](int row, int &low, int &high, int factor) {
        const RangeState r = at(row);
        low = r.checked ? r.lower * factor : kUnset;
        high = r.checked ? r.upper * factor : kUnset;
    };
    auto floatPair = [&](int row, float &low, float &high, float factor) {
        const RangeState r = at(row);
        low = r.checked ? r.lower * factor : unsetF;
        high = r.checked ? r.upper * factor : unsetF;
    };
    intPair(Similarity, req.similarity_lower, req.similarity_upper, 1);
    floatPair(MassFraction, req.mass_fraction_lower, req.mass_fraction_upper, 0.1f);
    floatPair(Confidence, req.confidence_lower, req.confidence_upper, 0.1f);
    intPair(PixWidth, req.face_width_lower, req.face_width_upper, 10);
    intPair(PixHeight, req.face_height_lower, req.face_height_upper, 10);
    // The same factor of 10 as the two face sizes, but through floatPair because these request
    // fields are floats.
    floatPair(IPD, req.interpupillary_distance_lower, req.interpupillary_distance_upper, 10.0f);
    floatPair(DriftAngle, req.drift_angle_lower, req.drift_angle_upper, 1.0f);
    floatPair(Elevation, req.elevation_angle_lower, req.elevation_angle_upper, 1.0f);
    floatPair(RollAngle, req.roll_angle_lower, req.roll_angle_upper, 1.0f);
    const RangeState t = at(Temperature);
    // The unit has to be the one the slider was set up with: position 1004 means 100.4 degrees
    // under unit 1 and is sent as 38.0.
    req.body_temperature_lower = t.checked ? toCelsiusTenths(t.lower, unit) : unsetF;
    req.body_temperature_upper = t.checked ? toCelsiusTenths(t.upper, unit) : unsetF;
}

// Rounds up after the cap. With 64 a page, 6500 results count as 6000 and give (6000 + 63) / 64 =
// 94 pages, the last one partly filled. An empty result or a page size of zero or less gives 0,
// which also keeps the division from a zero divisor.
int AttrSearchRules::pageCount(int total, int pageSize)
{
    if (pageSize <= 0 || total <= 0)
        return 0;
    const int paged = qMin(total, kMaxPaged);
    return (paged + pageSize - 1) / pageSize;
}

QString AttrSearchRules::oneDecimal(float value)
{
    return QString::number(double(value), 'f', 1);
}

QString AttrSearchRules::similarityText(int similarity)
{
    return QString::number(similarity) + QLatin1Char('%');
}

QString AttrSearchRules::temperatureText(float celsius)
{
    // The unset value is tested before any conversion, since a converted -99999 would no longer be
    // recognised and would be shown as a temperature.
    if (int(celsius) == kUnset)
        return QStringLiteral("--");
    return ZRPClientAIManager::temperatureToText(celsius, true);
}

// For callers that know the unit; the overload above leaves its choice to ZRPClientAIManager.
QString AttrSearchRules::temperatureText(float celsius, int unit)
{
    if (int(celsius) == kUnset)
        return QStringLiteral("--");
    return ZRPClientAIManager::temperatureToText(celsius, true, unit);
}

QString AttrSearchRules::faceSizeText(int width, int height)
{
    return QStringLiteral("%1x%2PX").arg(width).arg(height);
}

QString AttrSearchRules::pixelText(float value)
{
    return oneDecimal(value) + QStringLiteral("PX");
}

QString AttrSearchRules::angleText(float value)
{
    return oneDecimal(value) + kDegree;
}

// Built on the first call and shared afterwards, so the returned reference stays valid. The order
// is that of the rows on screen. detailTexts has no entry for labelPersonIdValue, so a lookup by
// that name finds nothing.
const QVector<AttrSearchRules::DetailRow> &AttrSearchRules::detailRows()
{
    static const QVector<DetailRow> rows {
            {"labelSnapTime", "TK_SnapTime", "labelSnapTimeContext"},
            {"labelDevice", "TK_Device", "labelDeviceIP"},
            {"labelPersonId", "TK_IDcard", "labelPersonIdValue"},
            {"labelSimilarity", "TK_Similarity", "labelSimilarityValue"},
            {"labelTemperature", "TK_BodyTemperature", "labelTemperatureValue"},
            {"labelMassFraction", "TK_MassFraction", "labelMassFractionValue"},
            {"labelConfidence", "TK_ConfidenceCoefficient", "labelConfidenceValue"},
            {"labelPixmapSize", "TK_FaceSize", "labelSizeValue"},
            {"labelIPD", "TK_IPD", "labelIPDValue"},
            {"labelDriftAngle", "TK_DriftAngle", "labelDriftAngleValue"},
            {"labelElevation", "TK_ElevationAngle", "labelElevationValue"},
            {"labelRollAngle", "TK_RollAngle", "labelRollAngleValue"}};
    return rows;
}

// Each key must be spelled exactly like a value name in detailRows; the two are matched as
// strings, and a misspelt one shows up as a missing text, not as a build error.
QMap<QString, QString> AttrSearchRules::detailTexts(
        const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &r, const QString &channelName)
{
    return {{QStringLiteral("labelSnapTimeContext"), QString::fromStdString(r.str_snap_time)},
            {QStringLiteral("labelDeviceIP"), channelName},
            {QStringLiteral("labelSimilarityValue"), similarityText(r.n_similarity)},
            {QStringLiteral("labelTemperatureValue"), temperatureText(r.f_temperature)},
            {QStringLiteral("labelMassFractionValue"), oneDecimal(r.f_mass_fraction)},
            {QStringLiteral("labelConfidenceValue"), oneDecimal(r.f_confidence)},
            {QStringLiteral("labelSizeValue"), faceSizeText(r.n_face_width, r.n_face_height)},
            {QStringLiteral("labelIPDValue"), pixelText(r.f_ipd)},
            {QStringLiteral("labelDriftAngleValue"), angleText(r.f_drift_angle)},
            {QStringLiteral("labelElevationValue"), angleText(r.f_elevation_angle)},
            {QStringLiteral("labelRollAngleValue"), angleText(r.f_roll_angle)}};
}

bool AttrSearchRules::parseRect(const QString &text, QRect &out)
{
    return DetailImageRect::parse(text, out);
}
