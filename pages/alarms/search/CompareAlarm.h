#pragma once

#include "pages/alarms/search/AlarmPictureResultPage.h"
#include "pages/alarms/search/GroupAlarmSearchCondition.h"

class OverTemperatureProcessDialog;
class QTimer;

// The face-comparison alarm results: as the over-temperature results, without a temperature
// column, with the alarm rank as processing result; the search button comes back at the
// latest 5 seconds after a page's pictures start to be fetched.
class CompareAlarm : public AlarmPictureResultPage
{
    Q_OBJECT
public:
    static constexpr int kEnableMs = 5000;

    explicit CompareAlarm(QWidget *parent = nullptr);

    using AlarmPictureResultPage::search;
    void search(GroupAlarmSearchCondition condition) override;
    void processSelectedAlarms() override;

    const GroupAlarmSearchCondition &condition() const { return m_condition; }
    OverTemperatureProcessDialog *queueDialog() const { return m_pQueueDlg; }
    QTimer *enableTimer() const { return m_pEnableTimer; }
    bool enablePending() const { return m_bEnablePending; }

public slots:
    void slotEnableSearchBtn();

protected:
    bool queryPage(int pageNum, int pageSize, std::vector<Alarm> &alarms, ZrpPageInfo &paging,
                   QString &error) override;
    QList<KtTableColumn> organizeHeaders() const override;
    void appendDetailCells(KtTableDataList &row, const Alarm &alarm) const override;
    void openEdit(const Alarm &alarm) override;
    bool picturesUsable(const AlarmPictureRecord &record) const override;
    void transfersStarted() override;
    void transfersEnded() override;

private:
    GroupAlarmSearchCondition m_condition {QString(), -99999, 1, QString(), {}};
    QTimer *m_pEnableTimer = nullptr;
    bool m_bEnablePending = false;
    OverTemperatureProcessDialog *m_pQueueDlg = nullptr;
};
