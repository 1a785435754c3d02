#pragma once

#include <QLabel>
#include <QPointer>
#include <QSlider>

#include <memory>

class QxtSpanSliderPrivate;

// Slider with two handles selecting a span [lowerValue, upperValue] within its range.
// Dragging a handle past the other swaps their roles. Optional extras on the parent
// widget: a value tip above the handle under the mouse (setValueTipEnabled) and the
// range's minimum and maximum as labels under the slider (showRangeLabels); values are
// shown multiplied by the scale (setScale: 0.01, 0.1, 1 or 10) with the set decimals.
class QxtSpanSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(int lowerValue READ lowerValue WRITE setLowerValue)
    Q_PROPERTY(int upperValue READ upperValue WRITE setUpperValue)
public:
    explicit QxtSpanSlider(QWidget *parent = nullptr);
    explicit QxtSpanSlider(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~QxtSpanSlider() override;

    int lowerValue() const;
    int upperValue() const;

    void setScale(double factor, int decimals);
    double scale() const { return m_dScale; }
    int decimals() const { return m_nDecimals; }
    void setValueTipEnabled(bool on);
    // The labels' left edge is `left` right of the slider's, the maximum's right edge at x
    // `right` of the parent, both `dy` below the slider's top; they follow the slider's moves.
    void showRangeLabels(bool show, int left, int right, int dy);
    QLabel *valueTip() const { return m_pValueTip; }
    QLabel *minimumLabel() const { return m_pMinLabel; }
    QLabel *maximumLabel() const { return m_pMaxLabel; }

public slots:
    void setLowerValue(int lower);
    void setUpperValue(int upper);
    void setSpan(int lower, int upper);

signals:
    void spanChanged(int lower, int upper);
    void lowerValueChanged(int lower);
    void upperValueChanged(int upper);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class QxtSpanSliderPrivate;
    void init();
    QLabel *makeLabel();
    QString scaledText(int value, int decimals) const;
    void placeRangeLabels();

    std::unique_ptr<QxtSpanSliderPrivate> m_pPrivate;
    QPointer<QLabel> m_pValueTip;
    QPointer<QLabel> m_pMinLabel;
    QPointer<QLabel> m_pMaxLabel;
    int m_nLabelLeft = 0;
    int m_nLabelRight = 0;
    int m_nLabelDy = 0;
    bool m_bPressed = false;
    bool m_bTipEnabled = false;
    double m_dScale = 1.0;
    int m_nDecimals = 0;
};
