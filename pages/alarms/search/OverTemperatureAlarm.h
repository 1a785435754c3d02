#pragma once

#include "pages/alarms/search/AlarmPictureResultPage.h"
#include "pages/alarms/search/OverTemperatureSearchCondition.h"

class OverTemperatureProcessDialog;

// The over-temperature alarm results (also the page of function id 18): persons or strangers
// whose measured temperature was too high, with their snapshot and library pictures, the
// temperature and, for processed alarms, who processed them and with which result.
class OverTemperatureAlarm : public AlarmPictureResultPage
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 18;

    explicit OverTemperatureAlarm(QWidget *parent = nullptr);

    using AlarmPictureResultPage::search;
    void search(OverTemperatureSearchCondition condition) override;
    void processSelectedAlarms() override;
    void doConfirm() override;
    // Opened on its own (page 18), the page shows every alarm once it is first shown.
    void doAfterWidgetShow() override;

    const OverTemperatureSearchCondition &condition() const { return m_condition; }
    OverTemperatureProcessDialog *queueDialog() const { return m_pQueueDlg; }

public slots:
    void on_pushButtonSearch_clicked();
    void slotProcessFinished();

protected:
    bool queryPage(int pageNum, int pageSize, std::vector<Alarm> &alarms, ZrpPageInfo &paging,
                   QString &error) override;
    QList<KtTableColumn> organizeHeaders() const override;
    void appendDetailCells(KtTableDataList &row, const Alarm &alarm) const override;
    void openEdit(const Alarm &alarm) override;

private:
    // On its own (page 18) the page asks for every alarm: all states, the root group, strangers
    // and persons alike.
    OverTemperatureSearchCondition m_condition {QString(), -99999, 1, QString(), -99999};
    OverTemperatureProcessDialog *m_pQueueDlg = nullptr;
};
