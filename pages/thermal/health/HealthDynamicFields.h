#pragma once

#include "pages/thermal/health/HealthDynamicInfo.h"

class QGridLayout;
class QLabel;
class QWidget;

// The picture and the labels of one over-temperature event, shared by the dynamics card and
// its detail dialog. The labels belong to the widget they are built on.
class HealthDynamicFields
{
public:
    // The picture label and the seven labels, the pairs in the grid: two pairs on the first
    // row, or one pair a row.
    void build(QWidget *parent, QGridLayout *grid, bool onePairARow);
    void retranslateTexts();
    void fill(const HealthDynamicInfo &info, const QString &temperatureText);

    // The picture of an event scaled into 100 x 200, the no-data picture when it does not load.
    static QPixmap eventPicture(const QString &path);

    QLabel *img = nullptr;
    QLabel *temp = nullptr;
    QLabel *tempValue = nullptr;
    QLabel *reason = nullptr;
    QLabel *reasonValue = nullptr;
    QLabel *process = nullptr;
    QLabel *processValue = nullptr;
    QLabel *timeValue = nullptr;
};
