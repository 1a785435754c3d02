#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/controls/CircleData.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>

// Ring indicator: a disc with an arc from 12 o'clock clockwise over value percent, a
// large text in the middle and a small text at the bottom.
// Mode 1 (comparison): value -100 "not recognised" (grey), 0 or below "stranger"
// (orange), else the similarity in blue. Mode 2 (gauge): a load percentage, orange-red
// above 60. Other modes draw only the disc and the bottom text.
class CircleWidget : public BaseWidget
{
    Q_OBJECT
public:
    enum Mode { ModeComparison = 1, ModeGauge = 2 };

    explicit CircleWidget(QWidget *parent = nullptr);

    void setData(CircleData data);
    void setMode(int mode) { m_nMode = mode; }
    int mode() const { return m_nMode; }
    int value() const { return m_nValue; }
    QString bottomText() const { return m_strBottomText; }
    QColor valueColor() const { return m_valueColor; }

    // Geometry and texts of one paint, for the painting code and tests.
    struct Face
    {
        int diameter = 0;
        int spanDegrees = 0;
        QString text;
        // The inner disc (widget coordinates) and the large text's font and ink box in it.
        QRect inner;
        QFont font;
        QRectF textBox;
        // A state word set on one line (its box is its ink), not wrapped.
        bool oneLine = false;
    };
    Face face() const;
    // The colour the large text is drawn in: the value colour, or the bottom text's colour
    // (else white or black) where the value colour would not stand out from the inner disc.
    QColor figureColor() const;
    // Contrast of two colours by their relative luminance, 1 (none) to 21.
    static double contrast(const QColor &a, const QColor &b);
    // The whole percent a ring shows for a stored fraction (0.82 for 82 %): the fraction as
    // the lists show it (rounded to four decimals, so 0.8199999 stored in single precision
    // is 0.82), its percent cut toward zero (0.995 is 99).
    static int percentOfFraction(double fraction);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The large text is the value in percent (else a state word or nothing).
    bool isPercentage() const
    {
        return (m_nMode == ModeComparison && m_nValue >= 1) || m_nMode == ModeGauge;
    }

    int m_nValue = 0;
    QString m_strBottomText;
    QColor m_bottomColor = Qt::gray;
    QColor m_discColor = Qt::darkBlue;
    QColor m_innerColor = Qt::gray;
    QColor m_spareColor = Qt::transparent;
    QColor m_valueColor = Qt::darkBlue;
    int m_nMode = ModeComparison;
};
