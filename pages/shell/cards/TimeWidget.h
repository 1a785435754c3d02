#pragma once

#include <QWidget>

class QLabel;
class QTimer;
class CustomSystemWidget;
class CustomUserWidget;

// The clock in the corner of the tab bar: the user button, the system-load gauge and the
// current date and time, refreshed every second.
class TimeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TimeWidget(QWidget *parent = nullptr);
    ~TimeWidget() override;

    QLabel *timeLabel() const { return m_pTimeLabel; }
    CustomUserWidget *userWidget() const { return m_pUserWidget; }
    CustomSystemWidget *systemWidget() const { return m_pSystemWidget; }
    // Fixed size of the time label for a font: the width of a full date-time text, at least
    // 120 x 18.
    static QSize timeLabelSize(const QFont &font);

public slots:
    void slot_updateSystemTime();

signals:
    void signalEnterUserWidget();
    void signalLeaveUserWidget();
    void signalEnterSystemWidget();
    void signalLeaveSystemWidget();

private:
    QLabel *m_pTimeLabel = nullptr;
    QTimer *m_pTimer = nullptr;
    CustomSystemWidget *m_pSystemWidget = nullptr;
    CustomUserWidget *m_pUserWidget = nullptr;
};
