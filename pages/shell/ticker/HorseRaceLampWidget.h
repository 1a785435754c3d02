#pragma once

#include "app/ui/BaseWidget.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QTimer;

// The alarm ticker of the title bar: the latest alarm texts drop in one at a time from
// above, each pushing the previous one out below, a red badge counts the alarms and a
// button opens the real-time alarms. Driven by a 100 ms tick: idle -> scrolling (3
// pixels a tick until the new text is in place) -> holding (ten ticks) -> idle. While the
// ticker is not seen (hidden, its window minimised) no text drops in: they wait, the newest
// kMaxQueue, and follow one another in order once it is seen again.
class HorseRaceLampWidget : public BaseWidget
{
    Q_OBJECT

public:
    enum LampState { Idle = 0, Scrolling, Holding };
    static constexpr int kMaxQueue = 100;

    explicit HorseRaceLampWidget(QWidget *parent = nullptr);

    void retranslateTexts() override;

    LampState state() const { return m_eState; }
    int holdCounter() const { return m_nHoldCounter; }
    bool isStopped() const { return m_bStop; }
    QStringList queue() const { return m_listQueue; }
    QTimer *timer() const { return m_pTimer; }
    QLabel *message1() const { return m_pLabelMessage1; }
    QLabel *message2() const { return m_pLabelMessage2; }
    QLabel *incomingLabel() const { return m_pIncoming; }
    QLabel *badge() const { return m_pLabelNumber; }
    QPushButton *alarmButton() const { return m_pPushButtonAlarm; }
    // Badge text of a count: empty for 0, "99+" above 99.
    static QString badgeText(int messageCount);
    // Whether it is on screen: shown, and its window not minimised.
    bool isSeen() const;

public slots:
    void startLamp();
    void stopLamp();
    void slotRealMessageReceived(const QString &message, int messageCount);
    void slotLampTimeout();
    void on_pushButtonAlarm_clicked();

signals:
    void lampClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyColours();
    void fitBadge();
    QLabel *otherLabel(QLabel *label) const;

    LampState m_eState = Idle;
    int m_nHoldCounter = 2000;
    QTimer *m_pTimer = nullptr;
    QLabel *m_pIncoming = nullptr;
    QStringList m_listQueue;
    bool m_bStop = false;

    QLabel *m_pLabelMessage1 = nullptr;
    QLabel *m_pLabelMessage2 = nullptr;
    QPushButton *m_pPushButtonAlarm = nullptr;
    QLabel *m_pLabelNumber = nullptr;
};
