#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexAttendance.h"
#include "serverlink/CuZRPClientManager.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableData.h"

#include <functional>
#include <vector>

class ClassesSettWidget;
class DailySchedulingWidget;
class KtPageToolView;
class KtTableView;
class PagedListWait;
class PersonScheduleWidget;
class QLabel;
class QListWidget;
class QModelIndex;
class QPushButton;

// The scheduling tab: the attendance groups on the left, the current group's members with
// their shift and today's schedule in a paged table on the right, and the shift settings,
// group day-scheduling and person schedule dialogs.
//
// Building the rows lets the event loop run every five rows; a load started meanwhile makes
// the running one stop without touching the table, so rows of two loads never mix.
class AttendanceScheduleManage : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kGroupRole = Qt::UserRole + 1;
    static constexpr int kDefaultPageSize = 50;
    /// The full path name of a face library (by default the face request manager's).
    using LibraryNamer = std::function<QString(int libraryId)>;

    explicit AttendanceScheduleManage(QWidget *parent = nullptr);
    ~AttendanceScheduleManage() override;

    static void setLibraryNamer(LibraryNamer namer);
    /// A member's row: number, name, group, library, shift, today's schedule, button.
    static KtTableDataList memberRow(const ST_MSGAttendanceArchiveDetail &member, int number,
                                     const QString &groupText, const QString &library);
    /// "hh:mm~hh:mm", with "(" temporary ")" when a temporary schedule is in effect; "------"
    /// when either time is missing.
    static QString scheduleText(const ST_MSGAttendanceArchiveDetail &member);
    static QPair<int, int> clampPage(int page, int size);

    QListWidget *groupList() const { return listWidget; }
    KtTableView *table() const { return tableView; }
    KtPageToolView *pager() const { return pageToolView; }
    PagedListWait *listWait() const { return m_pListWait; }
    int selectedMember() const { return m_nSelectedMember; }
    const std::vector<ST_MSGAttendanceArchiveDetail> &members() const { return m_members; }
    PersonScheduleWidget *personDialog() const { return m_pPersonDialog; }
    DailySchedulingWidget *daysDialog() const { return m_pDaysDialog; }
    ClassesSettWidget *shiftsDialog() const { return m_pShiftsDialog; }
    /// Loads a page of the current group's members; false when another load took over.
    bool loadMembers(int page, int size);

public slots:
    void on_orderSetButton_clicked();
    void on_groupDaysOrderButton_clicked();
    void on_addTempOrderButton_clicked();
    void slot_operatorButtonClicked(KtOperatorType type, QString dataId);
    void slot_clickedlistWidget(const QModelIndex &index);
    void slot_updateAttendanceArchiveDetail();
    void slot_treeViewItemClicked(QString dataId);
    void slot_updateAttendanceGroupList();
    void slot_updateAttendanceGroup();
    void slot_goToPage(int page, int size);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void refreshPager();
    PersonScheduleWidget *ensurePersonDialog();
    const ST_MSGAttendanceArchiveDetail *memberById(int archiveId) const;

    QLabel *groupName = nullptr;
    QListWidget *listWidget = nullptr;
    QLabel *attendanceNameLabel = nullptr;
    QPushButton *orderSetButton = nullptr;
    QPushButton *groupDaysOrderButton = nullptr;
    QPushButton *addTempOrderButton = nullptr;
    KtTableView *tableView = nullptr;
    KtPageToolView *pageToolView = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the members waiting for their page

    ClassesSettWidget *m_pShiftsDialog = nullptr;
    DailySchedulingWidget *m_pDaysDialog = nullptr;
    PersonScheduleWidget *m_pPersonDialog = nullptr;
    std::vector<ST_MSGAttendanceArchiveDetail> m_members;
    int m_nSelectedMember = -99999;
    bool m_bGroupsStale = false;
    int m_nLoad = 0;
    ZrpPageInfo m_shownPage; ///< the page of the rows the table shows
};
