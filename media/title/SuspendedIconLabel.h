#pragma once

#include <QLabel>

class QTimer;

// A small blinking label floated over a recording video window (top right corner). A frameless
// top-level tool window; the style sheet picks its picture by the property "stated".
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

private:
    QTimer *m_pTimer = nullptr;
    bool m_bPhase = true;
};
