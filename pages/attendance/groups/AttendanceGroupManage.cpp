/*
 * Shows the attendance groups beside a paged table of the current group's members, and adds,
 * renames and deletes groups. Choosing a group or turning a page first loads one page through
 * getAttendancePersonInfo, which records its page figures in m_shownPage, and then calls
 * refreshPager to show them. Requests can run the event loop while they wait, so loads are
 * numbered in m_nLoad to notice a later one, and rename and delete find their list item again by
 * group id. The name, question and member dialogs report back through signals.
 */
#include "pages/attendance/groups/AttendanceGroupManage.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "pages/attendance/groups/AttendanceGroupSetWidget.h"
#include "pages/attendance/groups/AttendanceListManageWidget.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/helpers/HeldItem.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableView.h"
#include "widgets/table/KtTableWidgetItem.h"

#include <map>
#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Holds the function that names a face library, shared by all instances of the page. It starts as
// attendanceLibraryName, and the returned reference lets setLibraryNamer replace it.
AttendanceGroupManage::LibraryNamer &groupManageLibraryNamer()
{
    static AttendanceGroupManage::LibraryNamer namer = attendanceLibraryName;
    return namer;
}

// Used both to create the header and to relabel it, so the order must match the cells memberRow
// builds. The shares add up to 1.0.
QList<KtTableColumn> memberColumns()
{
    return {KtTableColumn(attendanceTr("TK_Id"), 0.1, KtTableWidgetItem::SortInteger),
            KtTableColumn(attendanceTr("TK_Name"), 0.2, KtTableWidgetItem::SortText),
            KtTableColumn(attendanceTr("TK_Gender"), 0.2, KtTableWidgetItem::SortText),
            KtTableColumn(attendanceTr("TK_IDcard"), 0.2, KtTableWidgetItem::SortText),
            KtTableColumn(attendanceTr("TK_FaceLib"), 0.3, KtTableWidgetItem::SortText)};
}

} // namespace

AttendanceGroupManage::AttendanceGroupManage(QWidget *parent)
    : BaseWidget(parent)
{
    // The widgets must exist before initForm styles and connects them.
    buildForm();
    initForm();
}

AttendanceGroupManage::~AttendanceGroupManage() = default;

void AttendanceGroupManage::setLibraryNamer(LibraryNamer namer)
{
    // An empty namer is accepted: memberRow then leaves the library column blank.
    groupManageLibraryNamer() = std::move(namer);
}

void AttendanceGroupManage::buildForm()
{
    setObjectName(QStringLiteral("AttendanceGroupManage"));
    setWindowTitle(QStringLiteral("Form"));
    auto *main = new QHBoxLayout(this);
    const AttendanceGroupColumn column = buildAttendanceGroupColumn(
            this, "addGroupButton", ":/images/default/devmanage/add_16.png");
    groupName = column.title;
    addGroupButton = column.button;
    listWidget = column.list;
    main->addWidget(column.panel);

    auto *right = new QVBoxLayout();
    auto *title = new QHBoxLayout();
    attendanceNameLabel = new QLabel(this);
    attendanceNameLabel->setObjectName(QStringLiteral("attendanceNameLabel"));
    deleteGroupButton = attendanceIconButton(this, "deleteGroupButton",
                                             ":/images/default/devmanage/delete_16.png");
    editLibButton =
            attendanceIconButton(this, "editLibButton", ":/images/default/devmanage/edit_16.png");
    title->addWidget(attendanceNameLabel);
    title->addStretch(1);
    title->addWidget(deleteGroupButton);
    title->addWidget(editLibButton);
    right->addLayout(title);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    right->addWidget(line);
    auto *tools = new QHBoxLayout();
    listManageButton = attendanceIconButton(this, "listManageButton",
                                            ":/images/default/attendance/attendance_list_16.png");
    tools->addWidget(listManageButton);
    tools->addStretch(1);
    right->addLayout(tools);
    tableView = new KtTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    right->addWidget(tableView, 1);
    pageToolView = new KtPageToolView(this);
    pageToolView->setObjectName(QStringLiteral("pageToolView"));
    right->addWidget(pageToolView);
    // Needs the table and the pager, so it is made after both. Each load of members runs through
    // it.
    m_pListWait = new PagedListWait(tableView, pageToolView);
    main->addLayout(right, 1);

    connect(addGroupButton, &QPushButton::clicked, this,
            &AttendanceGroupManage::on_addGroupButton_clicked);
    connect(listManageButton, &QPushButton::clicked, this,
            &AttendanceGroupManage::on_listManageButton_clicked);
    connect(deleteGroupButton, &QPushButton::clicked, this,
            &AttendanceGroupManage::on_deleteGroupButton_clicked);
    connect(editLibButton, &QPushButton::clicked, this,
            &AttendanceGroupManage::on_editLibButton_clicked);
}

void AttendanceGroupManage::initForm()
{
    // Without this policy the list would not emit customContextMenuRequested, and the group menu
    // would never open.
    listWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pMenu = new QMenu(this);
    // The actions start without text; retranslateTexts fills it in. slot_handleAction tells them
    // apart by pointer, so their order in the menu can change freely.
    m_pAddAction = m_pMenu->addAction(QString());
    m_pRenameAction = m_pMenu->addAction(QString());
    m_pDeleteAction = m_pMenu->addAction(QString());
    m_pNameDialog = new AttendanceGroupSetWidget(this);
    m_pNameDialog->hide();
    m_pMessageDialog = new KtMessageDialog(this);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(listWidget, BaseHelper::StyleListWidgetGroup);
    BaseHelper::setWidgetStyle(attendanceNameLabel, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(groupName, BaseHelper::StyleToolBoxTitle);
    // An icon alone: on the plain background its "+" shows (on the filled one it vanished).
    BaseHelper::setWidgetStyle(addGroupButton, BaseHelper::StyleTextButton);
    addGroupButton->setFixedSize(30, 30);
    connect(listWidget, &QListWidget::customContextMenuRequested, this,
            &AttendanceGroupManage::slot_listWidgetMenu);
    // This signal comes with every click, also on the group that is already current, so clicking
    // it again reloads its members. A change of the current item made by code does not raise it.
    connect(listWidget, &QListWidget::clicked, this,
            &AttendanceGroupManage::slot_clickedlistWidget);
    connect(m_pMenu, &QMenu::triggered, this, &AttendanceGroupManage::slot_handleAction);
    m_pDeleteWait = new SubmitWait(this, {deleteGroupButton, editLibButton, addGroupButton});
    connect(m_pNameDialog, &AttendanceGroupSetWidget::sendSetAttendanceGroup, this,
            &AttendanceGroupManage::slot_setAttendanceGroup);
    // The header is set up before retranslateTexts relabels its columns.
    tableView->setTableHeader(memberColumns(), false, KtOperatorNone, true);
    // Runs last because it touches the menu actions, the table and the pager set up before it.
    retranslateTexts();
}

void AttendanceGroupManage::retranslateTexts()
{
    m_pAddAction->setText(attendanceTr("TK_AddAttendanceGroup"));
    addGroupButton->setToolTip(attendanceTr("TK_AddAttendanceGroup"));
    m_pRenameAction->setText(attendanceTr("TK_EditAttendanceGroup"));
    m_pDeleteAction->setText(attendanceTr("TK_DeleteAttendanceGroup"));
    deleteGroupButton->setText(attendanceTr("TK_DeleteAttendanceGroup"));
    editLibButton->setText(attendanceTr("TK_EditAttendanceGroup"));
    listManageButton->setText(attendanceTr("TK_PersonListManage"));
    groupName->setText(attendanceTr("TK_AttendanceGroup"));
    tableView->updateHeaderLabels(memberColumns());
    pageToolView->updateTexts();
}

void AttendanceGroupManage::doAfterWidgetShow()
{
    // Refilling the list makes the first group current, whichever one was current before.
    slot_updateAttendanceGroupList();
}

int AttendanceGroupManage::currentGroupId() const
{
    const QListWidgetItem *item = listWidget->currentItem();
    // Without a current item the result is -99999. getAttendancePersonInfo checks for an item
    // first, so it never sends that value.
    return item ? item->data(kGroupRole).toInt() : -99999;
}

void AttendanceGroupManage::slot_updateAttendanceGroupList()
{
    fillAttendanceGroupList(listWidget, kGroupRole);
    if (listWidget->count() > 0) {
        listWidget->setCurrentRow(0);
        // Setting the row from code is no click, so the members have to be loaded explicitly.
        showCurrentGroup();
    }
}

void AttendanceGroupManage::slot_clickedlistWidget(const QModelIndex &)
{
    showCurrentGroup();
}

void AttendanceGroupManage::showCurrentGroup()
{
    // The heading changes before the load, so it already names the new group while its members are
    // awaited.
    if (listWidget->currentItem())
        attendanceNameLabel->setText(listWidget->currentItem()->text());
    getAttendancePersonInfo(1, kFirstPageSize);
    // Must follow the load, which is what updates m_shownPage.
    refreshPager();
}

KtTableDataList AttendanceGroupManage::memberRow(const ST_MSGAttendanceArchive &m, int ordinal)
{
    KtTableDataList row;
    KtTableData id;
    // The visible number is the row's position in the whole group, while the archive id travels
    // unseen as the cell's data id.
    id.m_strText = QString::number(ordinal);
    id.m_strDataId = QString::number(m.archive_id);
    KtTableData name;
    name.m_strText = QString::fromStdString(m.name);
    KtTableData gender;
    gender.m_strText = attendanceTr(m.gender == 1 ? "TK_Male" : "TK_female");
    KtTableData card;
    card.m_strText = QString::fromStdString(m.id_card_number);
    KtTableData library;
    library.m_strText =
            groupManageLibraryNamer() ? groupManageLibraryNamer()(m.face_library_id) : QString();
    row << id << name << gender << card << library;
    return row;
}

QPair<int, int> AttendanceGroupManage::clampPage(int page, int size)
{
    // Page 0 of 50 rows becomes page 1 of kFirstPageSize rows; page 3 of 5 rows stays page 3 but
    // gets kFirstPageSize rows.
    return clampAttendancePage(page, size, kFirstPageSize);
}

void AttendanceGroupManage::getAttendancePersonInfo(int p_nPageNum, int p_nPageSize)
{
    // Without a current group nothing is requested, and the rows and m_shownPage stay as they are.
    if (!listWidget->currentItem())
        return;
    // Taken before the wait. Any load started meanwhile raises m_nLoad, and by that this one
    // learns it is out of date.
    const int load = ++m_nLoad;
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexGetAttendanceArchiveRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.page_number = p_nPageNum;
    request.page_size = p_nPageSize;
    // The group is fixed here, so choosing another one during the wait does not alter this
    // request.
    request.group_id = currentGroupId();
    ParlexGetAttendanceArchiveResponseMessage response;
    QList<KtTableDataList> rows;
    // The rows and total of the group or page shown before are veiled while this page is
    // awaited; a load asked for meanwhile takes over; a failure leaves no rows and is said over
    // them, with Retry.
    const auto failure = [manager] {
        // The error text is read when the function is called, not when it is created, so it
        // belongs to the request that has just failed.
        return AppLanguageTr::withReason(attendanceTr("TK_GetAttendancePersonInfoFailed"),
                                         manager->getErrorString());
    };
    const WaitingState::Outcome outcome = m_pListWait->run(
            [&] { return manager->getAttendanceArchive(request, response); }, failure,
            [this, p_nPageNum, p_nPageSize] { slot_goToPage(p_nPageNum, p_nPageSize); });
    // Nothing has been written yet at this point, so the table and m_shownPage are left to the
    // later load.
    if (outcome == WaitingState::Dropped || load != m_nLoad)
        return; // a later load took over while this one waited
    if (outcome == WaitingState::Failed) {
        tableView->clearTable();
        // Page figures without pages replace the old ones, so the refreshPager call that follows
        // does not show those of the previous group.
        m_shownPage = attendanceNoPage(p_nPageSize);
        setTips(failure(), 2);
        return;
    }
    // Page 3 of 20 rows starts at number 20 * 2 + 1 = 41. Building the rows runs the event loop
    // too, so a later load can take over here as well, and the finished part is then dropped.
    if (!buildAttendancePageRows(response.member_entries, p_nPageSize * (p_nPageNum - 1) + 1,
                                 m_nLoad, load, &AttendanceGroupManage::memberRow, rows))
        return;
    // The table is touched only after the last check for a later load. The rows and m_shownPage
    // then change together, so the pager describes what the table holds.
    tableView->clearTable();
    tableView->setTableData(rows);
    m_shownPage = ZrpPageInfo::of(response);
}

void AttendanceGroupManage::refreshPager()
{
    // Dropping the connection first keeps a signal sent while the figures are set from starting
    // another load, and keeps repeated calls from stacking up connections. It removes every
    // connection from the pager to this page, so another one made elsewhere would have to be
    // restored here.
    pageToolView->disconnect(this);
    showAttendancePageInfo(pageToolView, m_shownPage);
    connect(pageToolView, &KtPageToolView::signalGoToPage, this,
            &AttendanceGroupManage::slot_goToPage);
}

void AttendanceGroupManage::slot_goToPage(int p_nPageNum, int p_nPageSize)
{
    // Requests from the pager and from Retry both come through here, so both are brought into
    // range and both end with a refreshed pager.
    const QPair<int, int> page = clampPage(p_nPageNum, p_nPageSize);
    getAttendancePersonInfo(page.first, page.second);
    refreshPager();
}

void AttendanceGroupManage::slot_updateAttendancePerson()
{
    // A change of members can alter the number of pages, so the view returns to the first one.
    getAttendancePersonInfo(1, kFirstPageSize);
    refreshPager();
}

void AttendanceGroupManage::on_addGroupButton_clicked()
{
    m_pNameDialog->openDialog(AttendanceGroupSetWidget::Add);
}

void AttendanceGroupManage::on_editLibButton_clicked()
{
    // The context menu calls this method too, so the check for a current group covers both ways
    // in.
    if (listWidget->count() == 0 || !listWidget->currentItem())
        return;
    m_pNameDialog->setGroupName(listWidget->currentItem()->text());
    m_pNameDialog->openDialog(AttendanceGroupSetWidget::Rename);
}

void AttendanceGroupManage::on_deleteGroupButton_clicked()
{
    if (listWidget->count() == 0 || !listWidget->currentItem())
        return;
    // Removes the connection of an earlier question. Otherwise one confirmation would run the
    // delete once for every time the question had been asked.
    m_pMessageDialog->disconnect(this);
    connect(m_pMessageDialog, &KtMessageDialog::signalConfirmed, this,
            &AttendanceGroupManage::slot_confirmToDeleteAttendanceGroup);
    m_pMessageDialog->showMessage(attendanceTr("TK_AttendanceGroup"),
                                  attendanceTr("TK_AttendanceGroupDeleteConfim"),
                                  KtMessageDialog::Question);
}

void AttendanceGroupManage::slot_listWidgetMenu(const QPoint &pos)
{
    // The menu opens only over a group, not over the empty part of the list. Rename and delete
    // then act on the list's current item, not on this position.
    if (listWidget->itemAt(pos))
        m_pMenu->popup(QCursor::pos());
}

void AttendanceGroupManage::slot_handleAction(QAction *action)
{
    if (action == m_pAddAction)
        m_pNameDialog->openDialog(AttendanceGroupSetWidget::Add);
    else if (action == m_pRenameAction)
        on_editLibButton_clicked();
    else if (action == m_pDeleteAction)
        on_deleteGroupButton_clicked();
}

void AttendanceGroupManage::slot_setAttendanceGroup(int mode, QString name)
{
    // Any mode other than Add is handled as a rename. Both methods show their own message and
    // return whether the server accepted the change.
    const bool done = mode == AttendanceGroupSetWidget::Add ? addGroup(name) : renameGroup(name);
    // The dialog waited for this end: it closes once the change is made.
    if (m_pNameDialog)
        m_pNameDialog->changeEnded(done);
}

bool AttendanceGroupManage::addGroup(const QString &name)
{
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexAddAttendanceGroupRequestMessage request;
    request.setName(name.toStdString());
    ParlexAddAttendanceGroupResponseMessage response;
    // The list changes only after the server has accepted the group, so a refusal leaves nothing
    // to undo.
    if (!manager->addAttendanceGroup(request, response)) {
        setTips(AppLanguageTr::withReason(attendanceTr("TK_AddFailed"), manager->getErrorString()),
                2);
        return false;
    }
    auto *item = new QListWidgetItem(name);
    // The id comes from the answer. Loading members, renaming and deleting all read it from this
    // role, so an item without it could not be addressed.
    item->setData(kGroupRole, response.id);
    // The new group goes to the end without refilling the list, which leaves the current group and
    // its members in view.
    listWidget->addItem(item);
    setTips(attendanceTr("TK_AddSuccess"), 1);
    return true;
}

bool AttendanceGroupManage::renameGroup(const QString &name)
{
    // The group is looked up when the name arrives, not when the dialog opened, so there may be no
    // current item any more.
    QListWidgetItem *item = listWidget->currentItem();
    if (!item) {
        setTips(attendanceTr("TK_ModifyFailed"), 2);
        return false;
    }
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexAttendanceGroup group;
    // Copied before the request, because the item pointer may no longer be valid afterwards.
    const int id = item->data(kGroupRole).toInt();
    // The default group keeps its key while it is given its translated name.
    const char *key = ZRPClientAttendanceManager::kDefaultGroupKey;
    // Both conditions are needed: another group given that same name, or the default group given a
    // different one, is sent exactly as typed.
    if (manager->isDefaultGroup(id) && name == ZRPClientAttendanceManager::groupDisplayName(key))
        group.set_attendance_group_name(key);
    else
        group.set_attendance_group_name(name.toStdString());
    group.set_id(id);
    ParlexSetAttendanceGroupRequestMessage request;
    request.setAttendanceGroup(group);
    ParlexSetAttendanceGroupResponseMessage response;
    if (!manager->setAttendanceGroup(request, response)) {
        setTips(AppLanguageTr::withReason(attendanceTr("TK_ModifyFailed"),
                                          manager->getErrorString()),
                2);
        return false;
    }
    // The request ran the event loop: the group's item is found again by its id.
    if (QListWidgetItem *renamed = HeldItem::findInList(listWidget, kGroupRole, id))
        renamed->setText(name);
    attendanceNameLabel->setText(name);
    setTips(attendanceTr("TK_ModifySuccess"), 1);
    return true;
}

void AttendanceGroupManage::slot_confirmToDeleteAttendanceGroup()
{
    // Reached only through the confirmed question, so deleteGroup itself does not ask again.
    deleteGroup();
}

void AttendanceGroupManage::deleteGroup()
{
    // The scope lasts until the method returns, so it ends on every path, including the failures
    // below. When it could not start, nothing is sent.
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    // The question did not block, so the current group is read only now, after the confirmation.
    QListWidgetItem *item = listWidget->currentItem();
    if (!item) {
        setTips(attendanceTr("TK_DeleteFailed"), 2);
        return;
    }
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    const int id = item->data(kGroupRole).toInt();
    ParlexDelAttendanceGroupRequestMessage request;
    // The request takes a list of ids; this page deletes one group at a time.
    request.setListID({id});
    ParlexDelAttendanceGroupResponseMessage response;
    if (!manager->delAttendanceGroup(request, response)) {
        setTips(AppLanguageTr::withReason(attendanceTr("TK_DeleteFailed"),
                                          manager->getErrorString()),
                2);
        return;
    }
    // The request ran the event loop: the group's item is found again by its id.
    if (QListWidgetItem *deleted = HeldItem::findInList(listWidget, kGroupRole, id))
        delete listWidget->takeItem(listWidget->row(deleted));
    setTips(attendanceTr("TK_DeleteSuccess"), 1);
    // The deleted group's rows go at once instead of staying in view until another group has
    // loaded.
    tableView->clearTable();
    // When the current item is removed, the list makes a neighbour current by itself. That is no
    // click, so its members have to be loaded from here.
    if (listWidget->currentItem()) {
        showCurrentGroup();
    } else { // no group left: no rows, no page
        // No load runs in this case, so the empty page has to be set by hand. The pager keeps its
        // page size.
        m_shownPage = attendanceNoPage(pageToolView->getPageSize());
        refreshPager();
    }
}

void AttendanceGroupManage::on_listManageButton_clicked()
{
    QListWidgetItem *item = listWidget->currentItem();
    if (!item) {
        setTips(attendanceTr("TK_WithoutSelectAttendanceGroup"), 2);
        return;
    }
    // The dialog is created on first use and kept. Connecting inside this branch makes one change
    // of members cause one reload, however often the dialog is opened.
    if (!m_pMemberDialog) {
        m_pMemberDialog = new AttendanceListManageWidget(this);
        connect(m_pMemberDialog, &AttendanceListManageWidget::sendAttendancePersonChange, this,
                &AttendanceGroupManage::slot_updateAttendancePerson);
    }
    // One dialog serves all groups, so it is told the current name and id at every opening, before
    // it shows.
    m_pMemberDialog->setGroupInfo(item->text(), item->data(kGroupRole).toInt());
    m_pMemberDialog->showInCenter();
}
