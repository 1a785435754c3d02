#pragma once

#include "app/ui/BaseWidget.h"

#include <QDateTime>
#include <QPoint>

#include <functional>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QTimeEdit;

// Frameless, window-modal popup for a time segment: start date and time, end date
// and time on two calendars side by side. Confirm emits signalDataTimeChanged(start,
// stop) and closes, or refuses a segment whose start is not before its stop with the
// "TK_InvalidTime" tip. Show modes: 0 everything; 1 or 2 no time edits; 3 a single
// day (no end calendar, no time edits; the stop is the start day at the current
// hour:59:59). Dates after the day the popup was built cannot be chosen.
class KtCalendarWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit KtCalendarWidget(QWidget *parent = nullptr);
    ~KtCalendarWidget() override;

    void setShowMode(int mode);
    int showMode() const { return m_nShowMode; }
    void setDateTime(const QDateTime &start, const QDateTime &stop);
    // Source of "now" for show mode 3 (tests); the system clock by default.
    void setClock(std::function<QDateTime()> clock) { m_fnNow = std::move(clock); }

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;

signals:
    void signalDataTimeChanged(QDateTime startTime, QDateTime stopTime);

private slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonConfirm_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildForm();
    void applyShowMode();
    void applyLocale();

    int m_nShowMode = 0;
    QPoint m_dragOffset;
    std::function<QDateTime()> m_fnNow;

    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QCalendarWidget *m_pCalendarStart = nullptr;
    QCalendarWidget *m_pCalendarStop = nullptr;
    QTimeEdit *m_pTimeEditStart = nullptr;
    QTimeEdit *m_pTimeEditStop = nullptr;
    QPushButton *m_pButtonConfirm = nullptr;
};
