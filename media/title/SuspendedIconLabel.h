#pragma once

#include <QLabel>

class QTimer;

// A small blinking label floated over a recording video window (top right corner). A frameless
// top-level tool window (the video is drawn into a native window that would hide a child); it
// paints a round mark itself, bright and dark by turns, the property "stated" telling which.
class SuspendedIconLabel : public QLabel
{
    Q_OBJECT
public:
    explicit SuspendedIconLabel(QWidget *parent = nullptr);
    ~SuspendedIconLabel() override;

    void startBlink(const int &interval);
    void stopBlink();
    bool isBlinking() const;
    QTimer *blinkTimer() const { return m_pTimer; }

public slots:
    void slot_startAnimation();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_pTimer = nullptr;
    bool m_bPhase = true;
};
