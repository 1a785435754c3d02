#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexAttendance.h"
#include "serverlink/CuZRPClientManager.h"
#include "widgets/table/KtTableData.h"

#include <functional>

class AttendanceGroupSetWidget;
class AttendanceListManageWidget;
class KtMessageDialog;
class KtPageToolView;
class KtTableView;
class PagedListWait;
class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QModelIndex;
class QPushButton;

class SubmitWait;

// The attendance-group tab: the groups in a list (add, rename, delete, also from a context
// menu) and the members of the current group in a paged table; the member selection dialog
// chooses who belongs to the group.
class AttendanceGroupManage : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kGroupRole = Qt::UserRole + 1;
    static constexpr int kFirstPageSize = 50;
    /// The full path name of a face library (by default the face request manager's).
    using LibraryNamer = std::function<QString(int libraryId)>;

    explicit AttendanceGroupManage(QWidget *parent = nullptr);
    ~AttendanceGroupManage() override;

    static void setLibraryNamer(LibraryNamer namer);
    /// The row of a member: ordinal, name, gender, identity card, face library.
    static KtTableDataList memberRow(const ST_MSGAttendanceArchive &member, int ordinal);
    /// The page and size a pager request loads: page 1 with 50 rows below page 1, and 50 rows
    /// for a size below 10.
    static QPair<int, int> clampPage(int page, int size);

    QListWidget *list() const { return listWidget; }
    KtTableView *table() const { return tableView; }
    KtPageToolView *pager() const { return pageToolView; }
    PagedListWait *listWait() const { return m_pListWait; }
    AttendanceGroupSetWidget *nameDialog() const { return m_pNameDialog; }
    AttendanceListManageWidget *memberDialog() const { return m_pMemberDialog; }
    KtMessageDialog *confirmDialog() const { return m_pMessageDialog; }

public slots:
    void on_addGroupButton_clicked();
    void on_listManageButton_clicked();
    void on_deleteGroupButton_clicked();
    void on_editLibButton_clicked();
    void slot_listWidgetMenu(const QPoint &pos);
    void slot_handleAction(QAction *action);
    void slot_setAttendanceGroup(int mode, QString name);
    void slot_confirmToDeleteAttendanceGroup();
    void slot_goToPage(int p_nPageNum, int p_nPageSize);
    void slot_clickedlistWidget(const QModelIndex &index);
    void slot_updateAttendancePerson();
    void slot_updateAttendanceGroupList();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

private:
    void buildForm();
    void getAttendancePersonInfo(int p_nPageNum, int p_nPageSize);
    void refreshPager();
    void showCurrentGroup();
    bool addGroup(const QString &name);
    bool renameGroup(const QString &name);
    void deleteGroup();
    int currentGroupId() const;

    QLabel *groupName = nullptr;
    QPushButton *addGroupButton = nullptr;
    QListWidget *listWidget = nullptr;
    QLabel *attendanceNameLabel = nullptr;
    QPushButton *deleteGroupButton = nullptr;
    QPushButton *editLibButton = nullptr;
    QFrame *line = nullptr;
    QPushButton *listManageButton = nullptr;
    KtTableView *tableView = nullptr;
    KtPageToolView *pageToolView = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the members waiting for their page

    QMenu *m_pMenu = nullptr;
    QAction *m_pAddAction = nullptr;
    QAction *m_pRenameAction = nullptr;
    QAction *m_pDeleteAction = nullptr;
    KtMessageDialog *m_pMessageDialog = nullptr;
    AttendanceGroupSetWidget *m_pNameDialog = nullptr;
    AttendanceListManageWidget *m_pMemberDialog = nullptr;
    int m_nLoad = 0;
    ZrpPageInfo m_shownPage; ///< the page of the rows the table shows
    SubmitWait *m_pDeleteWait =
            nullptr; // A delete on its way: a spinner after a moment, no second one meanwhile.
};
