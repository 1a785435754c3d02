#pragma once

#include "platform/parlex/generated/ParlexFace.h"

#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

// Rules of the attribute search: the ten property ranges with their slider scales, the query
// conditions they give, the texts of a result's values (shared by the detail panel, the browser
// and the workbook), the pager's 6000 cap and the face rectangles of detail images.
class AttrSearchRules
{
public:
    // The range rows, in the order they stand in the panel.
    enum Row {
        Similarity = 0,
        Temperature,
        MassFraction,
        Confidence,
        PixWidth,
        PixHeight,
        IPD,
        DriftAngle,
        Elevation,
        RollAngle,
        RowCount
    };
    // One slider: its range, default span and the scale of its shown value.
    struct SliderSpec
    {
        int minimum = 0;
        int maximum = 0;
        int lower = 0;
        int upper = 0;
        double scale = 1;
        int decimals = 0;
    };
    // What one row holds when a query is built.
    struct RangeState
    {
        bool checked = false;
        int lower = 0;
        int upper = 0;
    };

    static constexpr int kUnset = -99999;
    static constexpr int kMaxPaged = 6000;

    // The slider of a row; the temperature's by the unit (1 Fahrenheit, else Celsius).
    static SliderSpec sliderSpec(int row, int unit);
    // The row's text with the two values of its span (the temperature with "TK_Temperature"
    // once its slider moved, else "TK_BodyTemperature").
    static QString rangeText(int row, int lower, int upper, int unit, bool moved);
    // Puts the ten ranges into the conditions; an unchecked row sends -99999 on both bounds,
    // the temperature always in degrees Celsius.
    static void applyRanges(ST_MSGQueryCategoricalPropertyFaceReq &req,
                            const QVector<RangeState> &rows, int unit);

    // Pages the pager offers for a total: at most 6000 results are paged through.
    static int pageCount(int total, int pageSize);

    // Value texts of a result: one decimal (35.27 gives 35.3).
    static QString oneDecimal(float value);
    static QString similarityText(int similarity);
    // "--" when the temperature was not measured, else the configured unit's text.
    static QString temperatureText(float celsius);
    static QString temperatureText(float celsius, int unit);
    static QString faceSizeText(int width, int height);
    static QString pixelText(float value);
    static QString angleText(float value);

    // The rows of a result's values in the detail panel and the browser: caption object, its
    // key, value object.
    struct DetailRow
    {
        const char *caption;
        const char *key;
        const char *value;
    };
    static const QVector<DetailRow> &detailRows();
    // The value texts of a result by value object name (the channel shown by `channelName`).
    static QMap<QString, QString> detailTexts(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &r,
                                              const QString &channelName);

    // The face rectangle of a detail image's text "x-y-w-h" (four decimal integers).
    static bool parseRect(const QString &text, QRect &out);
};
