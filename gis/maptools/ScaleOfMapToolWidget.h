#pragma once

#include "app/ui/BaseWidget.h"

#include <QString>

class QLabel;

// The scale bar of a tile map: a distance text above a bar whose width follows the zoom level.
class ScaleOfMapToolWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ScaleOfMapToolWidget(QWidget *parent = nullptr);

    void setZoomLevel(int level);
    /// The latitude the bar measures at (tiles stretch away from the equator): the bar's width
    /// then shows the text's distance there.
    void setLatitude(double latitude);
    /// The bar width of a distance at a zoom level and latitude (256-pixel tiles).
    static int barWidthAt(double metres, int level, double latitude);
    /// The text and the bar width of a zoom level (an unknown level: no text, 92 pixels).
    static void getScaleInfo(int level, QString &text, int &barWidth);
    QString scaleText() const;
    int barWidth() const;

    void initForm() override;
    void retranslateTexts() override { }

private:
    QLabel *m_pLabelScale = nullptr;
    QLabel *m_pLabelIcon = nullptr;
    int m_nLevel = 4;
    double m_dLatitude = 0;
    bool m_bLatitudeKnown = false;
};
