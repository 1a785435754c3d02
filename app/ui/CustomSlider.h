#pragma once

#include <QSlider>

// Thin progress slider of the alarm clip players: can be switched off as a whole,
// thickens with a dot handle under the mouse (when asked to), and reports the value
// under a click through sliderClicked.
class CustomSlider : public QSlider
{
    Q_OBJECT
public:
    explicit CustomSlider(QWidget *parent = nullptr);

    void setSliderEnable(bool enabled);
    bool isSliderEnable() const { return m_bSliderEnabled; }
    void setHoverStyle(bool on) { m_bHoverStyle = on; }

    static QString hoverStyleSheet();
    static QString plainStyleSheet();

signals:
    void sliderClicked(float value);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_ptLastClick;
    bool m_bSliderEnabled = true;
    bool m_bHoverStyle = false;
};
