#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// On/off switch: a rounded track with a round thumb that slides right when on. Until it is
// given a state (setToggle), or after clearValue(), it has none: a waiting switch draws its
// track without a thumb, neither on nor off, and takes no click.
class KtSwitchControl : public QWidget
{
    Q_OBJECT
public:
    explicit KtSwitchControl(QWidget *parent = nullptr);

    void setToggle(bool checked);
    bool isToggled() const { return m_bChecked; }
    // The state is not known (yet): no thumb, no click.
    void clearValue();
    bool hasValue() const { return m_bHasValue; }
    double thumbX() const { return m_dThumbX; }
    bool isAnimating() const { return m_objTimer.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void toggled(bool checked);

private slots:
    void onTimeout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double thumbMax() const;
    double thumbMin() const;

    bool m_bChecked = false;
    bool m_bHasValue = true;
    QColor m_objOffColor;
    QColor m_objOnColor;
    QColor m_objDisabledColor;
    double m_dThumbX = 0.0;
    qint16 m_nHeight = 16;
    qint16 m_nMargin = 3;
    QTimer m_objTimer;
};
