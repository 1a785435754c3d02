#pragma once

#include "widgets/dialog/KtDialog.h"

#include <functional>
#include <QDateTime>

class QDateTimeEdit;
class QLabel;
class QPushButton;

// Picks a start and an end for the map alarm video window's recording: the two ends stay
// within about a month of each other (28 days; one calendar month when moved) and never later
// than one day after now.
class MapAlarmVideoTimeWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit MapAlarmVideoTimeWidget(QWidget *parent = nullptr);

    bool setDateTimes(const QDateTime &start, const QDateTime &end);
    QDateTimeEdit *startEdit() const { return m_pEditStart; }
    QDateTimeEdit *endEdit() const { return m_pEditEnd; }
    /// Tests: what "now" is (the system clock by default).
    void setClock(std::function<QDateTime()> clock) { m_fnNow = std::move(clock); }

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void timeSelected(QDateTime start, QDateTime end);

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void slotAdjustDatetime(QDateTime datetime);

private:
    void applyLocale();

    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QLabel *m_pLabelStart = nullptr;
    QLabel *m_pLabelEnd = nullptr;
    QDateTimeEdit *m_pEditStart = nullptr;
    QDateTimeEdit *m_pEditEnd = nullptr;
    QPushButton *m_pButtonOk = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
    std::function<QDateTime()> m_fnNow;
};
