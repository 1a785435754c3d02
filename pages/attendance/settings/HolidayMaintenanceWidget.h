#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/attendance/settings/AttendanceSettingsConfirm.h"
#include "platform/parlex/generated/ParlexAttendance.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <vector>

class AddHolidaysWidget;
class KtMessageDialog;
class KtTableView;
class PagedListWait;
class QFrame;
class QLabel;
class QPushButton;

class SubmitWait;

// The holiday list of the attendance settings: one row per holiday with its running number,
// name, number of days (both ends included) and dates, and an edit and a delete button; the
// add button above opens the holiday dialog.
class HolidayMaintenanceWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HolidayMaintenanceWidget(QWidget *parent = nullptr);
    ~HolidayMaintenanceWidget() override;

    void setConfirmation(AttendanceSettingsConfirm::Confirmation c)
    {
        m_confirmation = std::move(c);
    }
    /// Days from the start to the end, both included ("yyyy-MM-dd HH:mm:ss"); 0 when unreadable.
    static int dayCount(const std::string &start, const std::string &end);
    /// The rows of the holidays: running numbers from 1, the holiday id as the row's data id.
    static QList<KtTableDataList> holidayRows(const std::vector<ParlexAttendanceHoliday> &list);

    void loadHolidays();
    KtTableView *table() const { return tableView; }
    PagedListWait *listWait() const { return m_pListWait; }
    AddHolidaysWidget *dialog() const { return m_pAddHolidaysWidget; }
    const std::vector<ParlexAttendanceHoliday> &holidays() const { return m_holidays; }

public slots:
    void on_addPushButton_clicked();
    void slot_operatorButtonClicked(KtOperatorType type, QString dataId);
    void slot_updateHolidaysInfo();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

private:
    void ensureDialog();
    QList<KtTableColumn> columns() const;

    QLabel *labelTitle = nullptr;
    QPushButton *addPushButton = nullptr;
    QFrame *line = nullptr;
    KtTableView *tableView = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the rows waiting for the holidays

    KtMessageDialog *m_pMessageDialog = nullptr;
    AddHolidaysWidget *m_pAddHolidaysWidget = nullptr;
    std::vector<ParlexAttendanceHoliday> m_holidays;
    AttendanceSettingsConfirm::Confirmation m_confirmation;
    SubmitWait *m_pDeleteWait =
            nullptr; // A delete on its way: a spinner after a moment, no second one meanwhile.
};
