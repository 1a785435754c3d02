/*
 * Builds the dialog that adds or modifies one push rule: a user, an association type, the linked
 * groups or persons, and six event check boxes. Construction reads groups, members and users into
 * the combo boxes. To modify, the caller hands over the rule with setPushRule and then calls
 * setModifyMode(true); setModifyMode(false) starts a blank rule. Both modes work on m_rule, and
 * m_nEditingId decides at OK whether an add or a set request is sent. OK copies the widgets into
 * m_rule, checks it, sends it, and after success emits updatePushRules and closes the dialog.
 */
#include "pages/attendance/pushrules/NewAddPushRulesWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/WaitingState.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "widgets/combo/KtCheckboxComboBox.h"

#include <algorithm>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Marks an id that does not exist yet. In m_nEditingId it means "add, not modify"; in user_id it
// is negative, so the user_id <= 0 check at OK refuses a rule for which no user was chosen.
constexpr int kUnset = -99999;

// Default user source: one page per call. The page count is written only after a successful read,
// because it comes from the page info of that read; on failure just the error text is filled in.
// Both out pointers may be null.
bool platformUsers(int page, int size, std::vector<ParlexUser> &users, int *pageCount,
                   QString *error)
{
    CuZRPClientUserManager *m = CuZRPClientUserManager::instance();
    if (!m->getUsers(page, size, users)) {
        if (error)
            *error = m->getErrorString();
        return false;
    }
    if (pageCount)
        *pageCount = m->getPageInfo().pageCount;
    return true;
}

// One source shared by all dialogs, held in a function-local static so that it exists from its
// first use.
NewAddPushRulesWidget::UserSource &userSource()
{
    static NewAddPushRulesWidget::UserSource source = &platformUsers;
    return source;
}

// A stored event flag is 2 for ticked and 1 for not ticked. setModifyMode reads the flags back by
// the same rule, so both places have to change together.
int flag(const QCheckBox *box)
{
    return box->isChecked() ? 2 : 1;
}

} // namespace

NewAddPushRulesWidget::NewAddPushRulesWidget(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
{
    // No rule is loaded yet. The widgets must exist before initForm runs, since it fills them, so
    // buildForm comes first.
    m_rule.id = kUnset;
    m_rule.third_field_unnamed = kUnset;
    m_rule.push_status = kUnset;
    buildForm();
    initForm();
}

NewAddPushRulesWidget::~NewAddPushRulesWidget() = default;

// Takes effect at the next user read. The constructor already reads the users, so a replacement
// meant for a new dialog has to be set before that dialog is created. An empty source puts
// platformUsers back.
void NewAddPushRulesWidget::setUserSource(UserSource source)
{
    userSource() = source ? std::move(source) : UserSource(&platformUsers);
}

void NewAddPushRulesWidget::buildForm()
{
    setObjectName(QStringLiteral("NewAddPushRulesWidget"));
    resize(455, 380);
    auto *main = new QVBoxLayout(this);
    main->setSpacing(9);
    main->setContentsMargins(9, 9, 9, 9);
    auto *title = new QHBoxLayout();
    title->setSpacing(1);
    title->setContentsMargins(0, 5, 0, 1);
    logoLabel = new QLabel(this);
    logoLabel->setObjectName(QStringLiteral("logoLabel"));
    logoLabel->setMinimumSize(30, 30);
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setMaximumHeight(40);
    pushButtonClose = attendanceCloseButton(this);
    addAttendanceTitleRow(main, title, logoLabel, titleLabel, pushButtonClose);
    auto *grid = new QGridLayout();
    grid->setContentsMargins(28, 0, 28, 0);
    grid->setVerticalSpacing(20);
    labelUser = attendanceLabel(this, "labelUser");
    comboBoxUser = new QComboBox(this);
    comboBoxUser->setObjectName(QStringLiteral("comboBoxUser"));
    comboBoxUser->setEditable(true);
    labelAssociationTypes = attendanceLabel(this, "labelAssociationTypes");
    comboBoxAssociationTypes = new QComboBox(this);
    comboBoxAssociationTypes->setObjectName(QStringLiteral("comboBoxAssociationTypes"));
    labelLinkedList = attendanceLabel(this, "labelLinkedList");
    comboBoxLinkedList = new KtCheckboxComboBox(this);
    comboBoxLinkedList->setObjectName(QStringLiteral("comboBoxLinkedList"));
    labelAppPush = attendanceLabel(this, "labelAppPush");
    grid->addWidget(labelUser, 0, 0);
    grid->addWidget(comboBoxUser, 0, 1);
    grid->addWidget(labelAssociationTypes, 1, 0);
    grid->addWidget(comboBoxAssociationTypes, 1, 1);
    grid->addWidget(labelLinkedList, 2, 0);
    grid->addWidget(comboBoxLinkedList, 2, 1);
    // Aligned to the top because the cell beside it holds two lines of check boxes; centred, the
    // label would sit between them.
    grid->addWidget(labelAppPush, 3, 0, Qt::AlignTop);
    const auto box = [this](const char *name) {
        auto *b = new QCheckBox(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    checkBoxNormalCheckIn = box("checkBoxNormalCheckIn");
    checkBoxNormalCheckOut = box("checkBoxNormalCheckOut");
    checkBoxLate = box("checkBoxLate");
    checkBoxLeaveEarly = box("checkBoxLeaveEarly");
    checkBoxWithoutCheckIn = box("checkBoxWithoutCheckIn");
    checkBoxWithoutCheckOut = box("checkBoxWithoutCheckOut");
    auto *events = new QVBoxLayout();
    auto *row1 = new QHBoxLayout();
    row1->setSpacing(10);
    row1->addWidget(checkBoxNormalCheckIn);
    row1->addWidget(checkBoxNormalCheckOut);
    row1->addStretch(1);
    auto *row2 = new QHBoxLayout();
    row2->setSpacing(10);
    for (QCheckBox *b :
         {checkBoxLate, checkBoxLeaveEarly, checkBoxWithoutCheckIn, checkBoxWithoutCheckOut})
        row2->addWidget(b);
    row2->addStretch(1);
    events->addLayout(row1);
    events->addLayout(row2);
    grid->addLayout(events, 3, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    for (int r = 0; r < 4; ++r)
        grid->setRowStretch(r, r == 3 ? 3 : 2);
    main->addLayout(grid, 1);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    main->addWidget(line);
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(10, 0, 10, 0);
    buttons->addStretch(1);
    surePushButton = attendanceDialogButton(this, "surePushButton");
    cancelPushButton = attendanceDialogButton(this, "cancelPushButton");
    buttons->addWidget(surePushButton);
    buttons->addWidget(cancelPushButton);
    main->addLayout(buttons);
    connect(pushButtonClose, &QPushButton::clicked, this,
            &NewAddPushRulesWidget::on_pushButtonClose_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this,
            &NewAddPushRulesWidget::on_cancelPushButton_clicked);
    connect(surePushButton, &QPushButton::clicked, this,
            &NewAddPushRulesWidget::on_surePushButton_clicked);
    // Connected while the combo box is still empty. retranslateTexts therefore blocks its signals
    // when it fills the entries.
    connect(comboBoxAssociationTypes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NewAddPushRulesWidget::on_comboBoxAssociationTypes_currentIndexChanged);
}

void NewAddPushRulesWidget::initForm()
{
    // Has to exist before OK can be pressed, as the handler asks it first whether a save is under
    // way.
    m_pSaveWait = new WaitingState(this);
    // Read before retranslateTexts, which fills the linked list from m_groups; in the other order
    // the list would start empty.
    updateAttendanceData();
    updateUserList();
    retranslateTexts();
    ZRPClientAttendanceManager *m = ZRPClientAttendanceManager::instance();
    // The managers are singletons that can outlive the dialog. With this as the receiver, Qt drops
    // the connections when the dialog is destroyed.
    connect(m, &ZRPClientAttendanceManager::updateAttendanceGroup, this,
            &NewAddPushRulesWidget::slotUpdateAttendanceGroup);
    connect(m, &ZRPClientAttendanceManager::updateAttendancePerson, this,
            &NewAddPushRulesWidget::slotUpdateAttendancePerson);
    connect(CuZRPClientUserManager::instance(), &CuZRPClientUserManager::sig_updateUserList, this,
            &NewAddPushRulesWidget::slotUpdateUserList);
}

// Sets the texts, but also resets part of the form: the title is emptied, the association type
// goes back to groups and the linked list is filled anew. A caller has to set the title and select
// the rule's entries afterwards, as setModifyMode does.
void NewAddPushRulesWidget::retranslateTexts()
{
    titleLabel->clear();
    labelUser->setText(attendanceTr("TK_User"));
    labelAssociationTypes->setText(attendanceTr("TK_AssociationTypes"));
    // clear, addItem and setCurrentIndex can each emit currentIndexChanged, and each would refill
    // the linked list from a half-built combo box. Signals stay blocked until both entries are in,
    // then the handler is called once by hand.
    comboBoxAssociationTypes->blockSignals(true);
    comboBoxAssociationTypes->clear();
    // The item data, not the position, is the association type stored in the rule: groups are
    // index 0 with data 1, persons index 1 with data 2.
    comboBoxAssociationTypes->addItem(attendanceTr("TK_AttendanceGroup"), 1);
    comboBoxAssociationTypes->addItem(attendanceTr("TK_AttendancePernson"), 2);
    comboBoxAssociationTypes->setCurrentIndex(0);
    comboBoxAssociationTypes->blockSignals(false);
    on_comboBoxAssociationTypes_currentIndexChanged(0);
    labelAppPush->setText(attendanceTr("TK_AppPush"));
    checkBoxLate->setText(attendanceTr("TK_Late"));
    checkBoxLeaveEarly->setText(attendanceTr("TK_LeaveEarly"));
    checkBoxNormalCheckIn->setText(attendanceTr("TK_NormalCheckIn"));
    checkBoxNormalCheckOut->setText(attendanceTr("TK_NormalCheckOut"));
    checkBoxWithoutCheckIn->setText(attendanceTr("TK_WithoutCheckIn"));
    checkBoxWithoutCheckOut->setText(attendanceTr("TK_WithoutCheckOut"));
    surePushButton->setText(attendanceTr("TK_OK"));
    cancelPushButton->setText(attendanceTr("TK_Cancel"));
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(surePushButton, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(cancelPushButton, BaseHelper::StyleDefaultButton);
    for (QWidget *w :
         {static_cast<QWidget *>(comboBoxUser), static_cast<QWidget *>(comboBoxAssociationTypes),
          static_cast<QWidget *>(comboBoxLinkedList)})
        BaseHelper::setWidgetStyle(w, BaseHelper::StyleBackground2);
}

// Turns name and id pairs into the labels shown, sorted. Given (Anna, 7), (Anna, 12) and (Bob, 3),
// the labels are "Anna (7)", "Anna (12)" and plain "Bob". The ids pass through unchanged, so
// callers can still use them as item data.
QList<QPair<QString, int>> NewAddPushRulesWidget::displayOrder(
        const QList<QPair<QString, int>> &entries)
{
    // Names are counted in a pass of their own: the first namesake must get its id too, and at
    // that point the second has not been seen yet.
    QHash<QString, int> uses;
    for (const auto &e : entries)
        ++uses[e.first];
    QList<QPair<QString, int>> out;
    for (const auto &e : entries) {
        // Namesakes are told apart by their id, so none hides another.
        const QString text = uses.value(e.first) > 1
                ? QStringLiteral("%1 (%2)").arg(e.first).arg(e.second)
                : e.first;
        out.append({text, e.second});
    }
    // Compares by the rules of the Chinese locale instead of by character code.
    QCollator collator(QLocale(QLocale::Chinese));
    std::stable_sort(out.begin(), out.end(), [&collator](const auto &a, const auto &b) {
        const int c = collator.compare(a.first, b.first);
        // Texts the collator holds equal are ordered by id, so the order does not depend on how
        // the entries arrived.
        return c != 0 ? c < 0 : a.second < b.second;
    });
    return out;
}

// Reads the groups and the members of each group into m_groups and m_persons. A failure does not
// stop the read: what could be read is kept, m_strDataError holds the first error, and the return
// value is false. The lists may then be short, which is why OK refuses to save in that state.
bool NewAddPushRulesWidget::updateAttendanceData()
{
    ZRPClientAttendanceManager *m = ZRPClientAttendanceManager::instance();
    m_strDataError = QString();
    if (!m->initAttendanceGroup())
        m_strDataError = m->getErrorString();
    QList<QPair<QString, int>> groups;
    QList<QPair<QString, int>> persons;
    for (const ParlexAttendanceGroup &g : m->getAllAttendanceGroup()) {
        groups.append({QString::fromStdString(g.get_attendance_group_name()), g.get_id()});
        std::vector<ST_MSGAttendanceArchive> members;
        // The isNull test keeps the first error; later failures do not overwrite it.
        if (!m->getAllAttendanceArchive(g.get_id(), members) && m_strDataError.isNull())
            m_strDataError = m->getErrorString();
        for (const ST_MSGAttendanceArchive &a : members)
            persons.append({QString::fromStdString(a.name), a.archive_id});
    }
    m_groups = displayOrder(groups);
    m_persons = displayOrder(persons);
    return m_strDataError.isNull();
}

// Reads all pages of users and fills the combo box only when every page succeeded. After a failure
// on any page the combo box and m_users stay empty, and a tip gives the reason.
void NewAddPushRulesWidget::updateUserList()
{
    comboBoxUser->clear();
    m_users.clear();
    std::vector<ParlexUser> users;
    int pages = 1;
    QString error;
    bool ok = true;
    for (int page = 1; ok && page <= pages; ++page) {
        std::vector<ParlexUser> batch;
        // Starts from the present value, so a source that leaves the count untouched does not
        // alter the loop. Only the count from page 1 is used: if it says 3, pages 2 and 3 follow;
        // if it says 0, the loop ends after page 1.
        int count = pages;
        ok = userSource() && userSource()(page, kUserPageSize, batch, &count, &error);
        if (page == 1)
            pages = count;
        users.insert(users.end(), batch.begin(), batch.end());
    }
    if (!ok) {
        setTips(AppLanguageTr::withReason(attendanceTr("TK_GetUserFailed"), error), 2);
        return;
    }
    m_users = users;
    QList<QPair<QString, int>> names;
    // The name goes through ZRP_TransDecrypt before displayOrder, so namesakes are found and
    // sorted by the text that is shown.
    for (const ParlexUser &u : users)
        names.append({QString::fromStdString(ZRP_TransDecrypt(u.get_user_name())), u.get_id()});
    for (const auto &entry : displayOrder(names))
        comboBoxUser->addItem(entry.first, entry.second);
    // Qt makes the first item added to an empty combo box the current one. Setting -1 takes that
    // back, so no user is chosen unless someone picks one.
    comboBoxUser->setCurrentIndex(-1);
}

// Offers the groups when the selected association type has data 1, otherwise the persons. It works
// from the lists read earlier and asks the platform for nothing.
void NewAddPushRulesWidget::fillLinkedList()
{
    const bool groups = comboBoxAssociationTypes->currentData().toInt() == 1;
    QVector<Node> nodes;
    for (const auto &entry : groups ? m_groups : m_persons) {
        Node n;
        n.id = entry.second;
        n.name = entry.first;
        n.count = 1;
        nodes.append(n);
    }
    comboBoxLinkedList->setItems(nodes);
}

// The index argument is ignored; text and data are taken from the combo box itself, which lets
// retranslateTexts call this directly.
void NewAddPushRulesWidget::on_comboBoxAssociationTypes_currentIndexChanged(int)
{
    labelLinkedList->setText(comboBoxAssociationTypes->currentText());
    fillLinkedList();
}

// Maps field numbers 6 to 11 to their check boxes, and gives null for any other number.
// setModifyMode uses the result without a null check, so its loop must stay within this range.
QCheckBox *NewAddPushRulesWidget::eventBox(int field) const
{
    switch (field) {
    case 6:
        return checkBoxLate;
    case 7:
        return checkBoxLeaveEarly;
    case 8:
        return checkBoxWithoutCheckIn;
    case 9:
        return checkBoxWithoutCheckOut;
    case 10:
        return checkBoxNormalCheckIn;
    case 11:
        return checkBoxNormalCheckOut;
    default:
        return nullptr;
    }
}

// Call before setModifyMode(true), which shows m_rule. The whole rule is copied, so fields the
// dialog does not show go back unchanged with the set request.
void NewAddPushRulesWidget::setPushRule(const ST_MSGAttendanceAppPushRules &rule)
{
    m_nEditingId = rule.id;
    m_rule = rule;
}

// Prepares the form for an add or a modify and shows it. A failed read of the groups and persons
// gives a tip, yet the dialog still opens.
void NewAddPushRulesWidget::setModifyMode(bool modify)
{
    // A list left short by a failed read is read again before it is shown.
    if (!attendanceDataRead() && !updateAttendanceData())
        setTips(AppLanguageTr::withReason(attendanceTr("TK_PushRuleMembersNotRead"),
                                          m_strDataError),
                2);
    // Comes before everything below: it empties the title, returns the association type to groups
    // and refills the linked list from the data just read.
    retranslateTexts();
    if (!modify) {
        // From here on OK sends an add request.
        m_nEditingId = kUnset;
        // A new rule: nothing of the rule edited before (its id and stored fields included).
        m_rule = ST_MSGAttendanceAppPushRules();
        m_rule.association_type = 0;
        // Starting values only. OK overwrites all six from the check boxes, so a box ticked below
        // is saved as 2 although the flag is 1 here.
        m_rule.push_late = m_rule.push_leave_early = m_rule.push_without_check_in =
                m_rule.push_without_check_out = m_rule.push_normal_check_in =
                        m_rule.push_normal_check_out = 1;
        m_rule.user_id = kUnset;
        m_rule.linked_ids.clear();
        m_rule.push_status = 2;
        titleLabel->setText(attendanceTr("TK_AddAppPushRules"));
        logoLabel->setStyleSheet(
                QStringLiteral("QLabel{image: url(:/images/default/devmanage/add_16.png);}"));
        for (QCheckBox *b :
             {checkBoxLate, checkBoxLeaveEarly, checkBoxWithoutCheckIn, checkBoxWithoutCheckOut})
            b->setChecked(true);
        // The normal clock-ins are not pushed by a new rule, whatever the rule edited before.
        for (QCheckBox *b : {checkBoxNormalCheckIn, checkBoxNormalCheckOut})
            b->setChecked(false);
        fillLinkedList();
        comboBoxUser->setCurrentIndex(-1);
        showInCenter();
        return;
    }
    titleLabel->setText(attendanceTr("TK_MotifyAppPushRules"));
    logoLabel->setStyleSheet(
            QStringLiteral("QLabel{image: url(:/images/default/devmanage/edit_16.png);}"));
    // The order has to match the cases of eventBox, because the index is the field number minus 6.
    // Field 8, for instance, takes flags[2], push_without_check_in, and eventBox(8) is
    // checkBoxWithoutCheckIn.
    const int flags[] = {m_rule.push_late,
                         m_rule.push_leave_early,
                         m_rule.push_without_check_in,
                         m_rule.push_without_check_out,
                         m_rule.push_normal_check_in,
                         m_rule.push_normal_check_out};
    for (int field = 6; field <= 11; ++field)
        eventBox(field)->setChecked(flags[field - 6] != 1);
    for (int i = 0; i < comboBoxUser->count(); ++i)
        if (comboBoxUser->itemData(i).toInt() == m_rule.user_id)
            comboBoxUser->setCurrentIndex(i);
    comboBoxAssociationTypes->setCurrentIndex(m_rule.association_type == 1 ? 0 : 1);
    // Needed although the line above can fill the list through its signal: for a group rule the
    // index is already 0 after retranslateTexts, so no signal is emitted.
    fillLinkedList();
    QVector<Node> checked;
    for (int id : m_rule.linked_ids) {
        Node n;
        n.id = id;
        checked.append(n);
    }
    // Set after the list has been filled, so that the entries to tick are present.
    comboBoxLinkedList->setCheckedNodes(checked);
    showInCenter();
}

// Copies the form into m_rule, then checks it in the order user, complete member data, at least
// one linked entry. A failed check or a failed save shows a tip and leaves the dialog open with
// its contents, so that OK can be pressed again.
void NewAddPushRulesWidget::on_surePushButton_clicked()
{
    if (m_pSaveWait->isWaiting())
        return; // Return pressed again while the rule is being saved
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    // With nothing selected, m_rule keeps the user it had: the stored one in a modify, kUnset in
    // an add, which the check below refuses.
    if (comboBoxUser->currentIndex() >= 0 && comboBoxUser->currentData().isValid())
        m_rule.user_id = comboBoxUser->currentData().toInt();
    m_rule.association_type = comboBoxAssociationTypes->currentData().toInt();
    // A modify keeps the state the rule was stored with; only an add puts it in use.
    if (m_nEditingId == kUnset)
        m_rule.push_status = 2;
    m_rule.push_late = flag(checkBoxLate);
    m_rule.push_leave_early = flag(checkBoxLeaveEarly);
    m_rule.push_without_check_in = flag(checkBoxWithoutCheckIn);
    m_rule.push_without_check_out = flag(checkBoxWithoutCheckOut);
    m_rule.push_normal_check_in = flag(checkBoxNormalCheckIn);
    m_rule.push_normal_check_out = flag(checkBoxNormalCheckOut);
    QVector<Node> checked;
    comboBoxLinkedList->getCheckedNodes(checked);
    // Emptied first, otherwise a second OK after a refused one would add the same ids again.
    m_rule.linked_ids.clear();
    for (const Node &n : qAsConst(checked))
        m_rule.linked_ids.push_back(n.id);
    if (m_rule.user_id <= 0) {
        setTips(attendanceTr("TK_InvalidUser"), 2);
        return;
    }
    // The linked entries are those ticked among the ones read: with a read failed, the rule
    // would be saved without the entries not read.
    if (!attendanceDataRead()) {
        setTips(AppLanguageTr::withReason(attendanceTr("TK_PushRuleMembersNotRead"),
                                          m_strDataError),
                2);
        return;
    }
    if (m_rule.linked_ids.empty()) {
        setTips(attendanceTr(m_rule.association_type == 1 ? "TK_AttendanceGroupCanNotEmpty"
                                                          : "TK_AttendancePersonCanNotEmpty"),
                2);
        return;
    }
    // The dialog shows that it waits for the answer and takes no second OK meanwhile.
    const auto saved = [this](const std::function<bool()> &send) {
        // Translates the manager's bool into the code runAction works with: 0 for success, -1 for
        // failure. The sends passed in capture the request and response by reference, so those
        // locals are declared ahead of the call.
        return m_pSaveWait->runAction([&send] { return send() ? 0 : -1; });
    };
    if (m_nEditingId == kUnset) {
        ParlexAddAttendancePushRulesRequestMessage request;
        request.setAttendanceAppPushRules(m_rule);
        ParlexAddAttendancePushRulesResponseMessage response;
        const WaitingState::Outcome outcome =
                saved([&] { return manager->addAttendancePushRules(request, response); });
        // A dropped wait ends the handler with no tip, no signal and no closing.
        if (outcome == WaitingState::Dropped)
            return;
        if (outcome == WaitingState::Failed) {
            setTips(AppLanguageTr::withReason(attendanceTr("TK_AddPushRulesFailed"),
                                              manager->getErrorString()),
                    2);
            return;
        }
        setTips(attendanceTr("TK_AddPushRulesSuccess"), 1);
    } else {
        ParlexSetAttendancePushRulesRequestMessage request;
        request.setAttendanceAppPushRules(m_rule);
        ParlexSetAttendancePushRulesResponseMessage response;
        const WaitingState::Outcome outcome =
                saved([&] { return manager->setAttendancePushRules(request, response); });
        if (outcome == WaitingState::Dropped)
            return;
        if (outcome == WaitingState::Failed) {
            setTips(AppLanguageTr::withReason(attendanceTr("TK_ModifyPushRulesFailed"),
                                              manager->getErrorString()),
                    2);
            return;
        }
        setTips(attendanceTr("TK_ModifyPushRulesSuccess"), 1);
    }
    // Reached only after a successful add or modify. The signal goes out before the dialog closes.
    emit updatePushRules();
    closeDialog();
}

// Takes the same path as the OK button, so the checks and the bar on a second save apply here as
// well.
void NewAddPushRulesWidget::doConfirm()
{
    on_surePushButton_clicked();
}

// Saves nothing and leaves m_rule as it is; the next setPushRule or setModifyMode(false) replaces
// it.
void NewAddPushRulesWidget::doCancel()
{
    closeDialog();
}

void NewAddPushRulesWidget::on_pushButtonClose_clicked()
{
    doCancel();
}

void NewAddPushRulesWidget::on_cancelPushButton_clicked()
{
    doCancel();
}

// The result is not looked at here. A failure stays in m_strDataError, which supplies the reason
// in the tips of setModifyMode and OK.
void NewAddPushRulesWidget::slotUpdateAttendanceGroup()
{
    updateAttendanceData();
}

// Persons are read group by group, so a change to a person reads the groups again as well.
void NewAddPushRulesWidget::slotUpdateAttendancePerson()
{
    updateAttendanceData();
}

void NewAddPushRulesWidget::slotUpdateUserList()
{
    updateUserList();
}
