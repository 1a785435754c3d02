/*
 * Lets the operator choose who belongs to one attendance group, moving persons between a tree of
 * face libraries on the left and the group's member list on the right. setGroupInfo() begins an
 * opening, empties both trees and starts a delayed load; loadTrees() reads the persons and the
 * members of the groups and fills the trees. The arrows change the trees alone, and Save sends the
 * complete member list in one request. m_nOpening tells a load that a newer opening has overtaken
 * it, while m_bLoaded and m_bComplete together decide whether saving is allowed.
 */
#include "pages/attendance/groups/AttendanceListManageWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The default person source. It refreshes the face libraries first, then asks for the persons of
// all their ids at once. The result tells loadTrees() whether the persons were read; false bars
// saving for that opening.
bool facePersons(std::vector<ParlexPersonGroup> &libraries, std::vector<ParlexArchive> &persons)
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ai->initPersonGroup();
    libraries = ai->getPersonGroupList();
    std::vector<int> ids;
    for (const ParlexPersonGroup &g : libraries)
        ids.push_back(g.get_id());
    qDebug() << "AttendanceListManageWidget::doAfterWidgetShow groupIdlist.size " << ids.size();
    return ai->getAllPersonInfoByPersonGroupID(ids, &persons);
}

// One source for the whole process, shared by all these dialogs and set to facePersons on first
// use. It is returned by reference so that setPersonSource() can replace it.
AttendanceListManageWidget::PersonSource &personSource()
{
    static AttendanceListManageWidget::PersonSource source = &facePersons;
    return source;
}

QFrame *separator(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    BaseHelper::setWidgetStyle(f, BaseHelper::StyleFrameCutLine);
    return f;
}

// The icon name is the stem of three pictures: "right_16" gives right_16.png,
// right_16_disabled.png and right_16_hover.png.
QPushButton *arrow(QWidget *parent, const char *name, const char *icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(60, 30);
    QIcon i;
    const QString base = QStringLiteral(":/images/default/attendance/") + QLatin1String(icon);
    i.addFile(base + QStringLiteral(".png"), QSize(), QIcon::Normal);
    i.addFile(base + QStringLiteral("_disabled.png"), QSize(), QIcon::Disabled);
    i.addFile(base + QStringLiteral("_hover.png"), QSize(), QIcon::Selected);
    b->setIcon(i);
    return b;
}

} // namespace

AttendanceListManageWidget::AttendanceListManageWidget(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("AttendanceListManageWidget"));
    resize(657, 500);
    auto *main = new QVBoxLayout(this);
    auto *title = new QHBoxLayout();
    makeAttendanceTitleLabels(this, logoLabel, titleLabel);
    logoLabel->setStyleSheet(
            QStringLiteral("image: url(:/images/default/attendance/attendance_list_16.png);"));
    pushButtonClose = attendanceCloseButton(this);
    addAttendanceTitleRow(main, title, logoLabel, titleLabel, pushButtonClose);
    auto *nameRow = new QHBoxLayout();
    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    attendanceGroupNameText = new QLabel(this);
    attendanceGroupNameText->setObjectName(QStringLiteral("attendanceGroupNameText"));
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(attendanceGroupNameText, 1);
    main->addLayout(nameRow);
    auto *grid = new QGridLayout();
    auto *left = new QVBoxLayout();
    faceLibCheckBox = new QCheckBox(this);
    faceLibCheckBox->setObjectName(QStringLiteral("faceLibCheckBox"));
    personNumLabel = new QLabel(this);
    personNumLabel->setObjectName(QStringLiteral("personNumLabel"));
    auto *leftHead = new QHBoxLayout();
    leftHead->addWidget(faceLibCheckBox);
    leftHead->addStretch(1);
    leftHead->addWidget(personNumLabel);
    left->addLayout(leftHead);
    left->addWidget(separator(this));
    treeView = new KtTreeViewSimplify(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    left->addWidget(treeView, 1);
    grid->addLayout(left, 0, 0);
    auto *arrows = new QVBoxLayout();
    arrows->addStretch(1);
    pushButtonAddAttendance = arrow(this, "pushButtonAddAttendance", "right_16");
    pushButtonSubAttendance = arrow(this, "pushButtonSubAttendance", "left_16");
    arrows->addWidget(pushButtonAddAttendance);
    arrows->addWidget(pushButtonSubAttendance);
    arrows->addStretch(1);
    grid->addLayout(arrows, 0, 1);
    auto *right = new QVBoxLayout();
    attendanceGroupCheckBox = new QCheckBox(this);
    attendanceGroupCheckBox->setObjectName(QStringLiteral("attendanceGroupCheckBox"));
    attendanceNumabel = new QLabel(this);
    attendanceNumabel->setObjectName(QStringLiteral("attendanceNumabel"));
    auto *rightHead = new QHBoxLayout();
    rightHead->addWidget(attendanceGroupCheckBox);
    rightHead->addStretch(1);
    rightHead->addWidget(attendanceNumabel);
    right->addLayout(rightHead);
    right->addWidget(separator(this));
    treeViewAttendanceGroup = new KtTreeViewSimplify(this);
    treeViewAttendanceGroup->setObjectName(QStringLiteral("treeViewAttendanceGroup"));
    right->addWidget(treeViewAttendanceGroup, 1);
    grid->addLayout(right, 0, 2);
    // The two tree columns share the spare width equally; the arrow column between them keeps its
    // own.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    main->addLayout(grid, 1);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    savePushButton = new QPushButton(this);
    savePushButton->setObjectName(QStringLiteral("savePushButton"));
    cancelPushButton = new QPushButton(this);
    cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));
    buttons->addWidget(savePushButton);
    buttons->addWidget(cancelPushButton);
    main->addLayout(buttons);

    connect(pushButtonClose, &QPushButton::clicked, this,
            &AttendanceListManageWidget::on_pushButtonClose_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this,
            &AttendanceListManageWidget::on_cancelPushButton_clicked);
    connect(savePushButton, &QPushButton::clicked, this,
            &AttendanceListManageWidget::on_savePushButton_clicked);
    connect(pushButtonAddAttendance, &QPushButton::clicked, this,
            &AttendanceListManageWidget::on_pushButtonAddAttendance_clicked);
    connect(pushButtonSubAttendance, &QPushButton::clicked, this,
            &AttendanceListManageWidget::on_pushButtonSubAttendance_clicked);
    // The clicked signal comes from the operator and not from setChecked(). The counters tick
    // these boxes themselves, and with toggled that would run the select-all slots again.
    connect(faceLibCheckBox, &QCheckBox::clicked, this,
            &AttendanceListManageWidget::on_faceLibCheckBox_clicked);
    connect(attendanceGroupCheckBox, &QCheckBox::clicked, this,
            &AttendanceListManageWidget::on_attendanceGroupCheckBox_clicked);
    // The arrows wait together with Save, so the member list is not changed by them while it is
    // being sent.
    m_pSubmit = new SubmitWait(this,
                               {savePushButton, pushButtonAddAttendance, pushButtonSubAttendance});
    initForm();
}

AttendanceListManageWidget::~AttendanceListManageWidget() = default;

// Takes effect at the next load. An empty function puts the default source back, so loadTrees()
// normally finds one to call.
void AttendanceListManageWidget::setPersonSource(PersonSource source)
{
    personSource() = source ? std::move(source) : PersonSource(&facePersons);
}

void AttendanceListManageWidget::initForm()
{
    // This spinner belongs to clicks on a library: slot_showLoadingTips() starts it and
    // refreshLibraryCount() stops it. Loads use one of their own.
    m_pLoadding = new KtLoaddingWidget(this, false);
    treeView->setCheckable(true);
    treeView->setShowToolTip(false);
    treeView->setDragEnabled(false);
    treeViewAttendanceGroup->clear();
    treeViewAttendanceGroup->setCheckable(true);
    treeViewAttendanceGroup->setDragEnabled(false);
    personNumLabel->setText(QStringLiteral("0/0"));
    retranslateTexts();
    BaseHelper::setWidgetStyle(savePushButton, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(cancelPushButton, BaseHelper::StyleDefaultButton);
    // Nothing may be saved before an opening has loaded.
    savePushButton->setEnabled(false);
    pushButtonAddAttendance->setEnabled(false);
    pushButtonSubAttendance->setEnabled(false);
}

void AttendanceListManageWidget::retranslateTexts()
{
    nameLabel->setText(attendanceTr("TK_AttendanceGroup") + QLatin1Char(':'));
    titleLabel->setText(attendanceTr("TK_PersonListManage"));
    faceLibCheckBox->setText(attendanceTr("TK_FaceLib"));
    savePushButton->setText(attendanceTr("TK_Save"));
    cancelPushButton->setText(attendanceTr("TK_Cancel"));
}

// Showing the dialog loads nothing; setGroupInfo() starts the load.
void AttendanceListManageWidget::doAfterWidgetShow() { }

// Has to be called for each opening, also for the same group again, since it is what makes the
// dialog read fresh data. It returns at once with empty trees; the load follows from the event
// loop.
void AttendanceListManageWidget::setGroupInfo(const QString &name, int id)
{
    m_strGroupName = name;
    m_nGroupId = id;
    attendanceGroupCheckBox->setText(name);
    attendanceGroupNameText->setText(name);
    treeView->clear();
    treeViewAttendanceGroup->clear();
    // No count of the group shown before stays over the emptied trees.
    personNumLabel->setText(QStringLiteral("0/0"));
    attendanceNumabel->setText(QStringLiteral("0/0"));
    // Until this opening's trees are there, nothing may be saved.
    ++m_nOpening;
    m_bLoaded = false;
    m_bComplete = false;
    m_hiddenMembers.clear();
    savePushButton->setEnabled(false);
    QPointer<AttendanceListManageWidget> self(this);
    const int opening = m_nOpening;
    // With two calls inside 100 ms, the first timer finds a newer number and does nothing, and the
    // second one loads. A load that has already finished is not repeated.
    QTimer::singleShot(100, this, [self, opening] {
        if (self && self->m_nOpening == opening && !self->m_bLoaded)
            self->slot_updateTreeView();
    });
}

// loadTrees() may return early, when a load is running or a newer opening has begun; the spinner
// lives on the stack and stops in those cases too.
void AttendanceListManageWidget::slot_updateTreeView()
{
    KtLoaddingWidget spinner(this, false);
    spinner.startLoadding(0);
    loadTrees();
    spinner.stopLoadding();
}

// Makes one node per person, in the order given. The node's id is the person's archive id, which
// loadTrees() matches against the group members and memberIds() later sends.
QVector<Node> AttendanceListManageWidget::personNodes(
        const std::vector<ParlexPersonGroup> &libraries, const std::vector<ParlexArchive> &persons)
{
    QHash<int, QString> codes;
    for (const ParlexPersonGroup &g : libraries)
        codes.insert(g.get_id(), QString::fromStdString(g.get_code()));
    QVector<Node> nodes;
    nodes.reserve(int(persons.size()));
    for (const ParlexArchive &a : persons) {
        Node node;
        node.id = a.get_id();
        // Library code and archive id: person 37 in a library with code "A1" gets "A1#37". A
        // library that is not in the list gives an empty code, so "#37".
        node.uid = codes.value(a.get_archive_group_id()) + QLatin1Char('#') +
                QString::number(a.get_id());
        const QString name = QString::fromStdString(a.get_name());
        // A name beginning with TK_ is a translation key and is shown translated; other names are
        // shown as stored.
        node.name =
                name.startsWith(QLatin1String("TK_")) ? attendanceTr(a.get_name().c_str()) : name;
        node.type = Node::KindMember;
        nodes.append(node);
    }
    return nodes;
}

// Covers the three buttons that end or save the dialog. The arrows are left out because they
// depend on what is ticked. After enabling, a caller has to turn Save off again if the load was
// incomplete.
void AttendanceListManageWidget::setButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {pushButtonClose, savePushButton, cancelPushButton})
        b->setEnabled(enabled);
}

// Reads everything first and touches the members' state afterwards: persons, then the members of
// the groups, then a check that the opening is still the current one. A failed read does not stop
// it; the trees show what was read and saving stays barred.
void AttendanceListManageWidget::loadTrees()
{
    // The reads let the event loop run: a load started meanwhile waits for this one.
    if (m_bLoading)
        return;
    m_bLoading = true;
    // Resets m_bLoading on every way out, including the early return below. Left set, it would
    // make all later loads return at once.
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done {m_bLoading};
    const int opening = m_nOpening;
    setButtonsEnabled(false);
    pushButtonAddAttendance->setEnabled(false);
    pushButtonSubAttendance->setEnabled(false);
    treeView->clear();
    treeViewAttendanceGroup->clear();
    m_hiddenMembers.clear();

    std::vector<ParlexPersonGroup> libraries;
    std::vector<ParlexArchive> persons;
    bool complete = personSource() && personSource()(libraries, persons);
    // Every group's members: who is where.
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    // Maps a person to the group that has them, so that the loop over the nodes needs one lookup
    // per person.
    QHash<int, int> groupOf;
    std::vector<int> ownMembers;
    for (const ParlexAttendanceGroup &g : manager->getAllAttendanceGroup()) {
        std::vector<ST_MSGAttendanceArchive> members;
        if (!manager->getAllAttendanceArchive(g.get_id(), members))
            complete = false;
        for (const ST_MSGAttendanceArchive &m : members) {
            groupOf.insert(m.archive_id, g.get_id());
            // Kept apart from groupOf because some of these members may be missing from the
            // persons read; they are compared further down.
            if (g.get_id() == m_nGroupId)
                ownMembers.push_back(m.archive_id);
        }
    }
    // m_nGroupId may have changed between two reads, so ownMembers could mix two groups. The
    // result is dropped before anything is shown, and the buttons stay off until the next load
    // ends.
    if (opening != m_nOpening) {
        // Another opening began while this one read: load for that one instead.
        QPointer<AttendanceListManageWidget> self(this);
        // Queued rather than called directly: m_bLoading is still set here, so a direct call would
        // return without loading.
        QTimer::singleShot(0, this, [self] {
            if (self && !self->m_bLoaded)
                self->slot_updateTreeView();
        });
        return;
    }
    m_persons = persons;

    QList<ParlexPersonGroup> groupList(libraries.begin(), libraries.end());
    QVector<Node> libraryNodes = ZrpClient::instance()->buildPersonGroupTreeNodes(groupList);
    QVector<Node> nodes = personNodes(libraries, persons);
    QVector<Node> memberList;
    QSet<int> shown;
    // Sorts the persons into three cases. With group 3 open, person 11 in group 3, person 12 in
    // group 5 and person 13 in none: 11 is ticked and disabled on the left and copied to the
    // right, 12 is unticked and disabled, and 13 is left as it is, free to be chosen.
    for (Node &node : nodes) {
        shown.insert(node.id);
        const auto it = groupOf.constFind(node.id);
        if (it == groupOf.constEnd())
            continue;
        node.checked = false;
        if (it.value() == m_nGroupId) {
            // Copied before the node is ticked and disabled, so the copy on the right is unticked
            // and keeps its enabled state; a tick there means chosen for removal. It is top level
            // because the member list has no libraries above it.
            Node copy = node;
            copy.topLevel = true;
            memberList.append(copy);
            node.checked = true;
        }
        // A person in any group, this one or another, cannot be picked again, which keeps each
        // person in one group.
        node.enabled = false;
    }
    // Members found in none of the libraries read have no node to show. If the group has 11 and 40
    // and just 11 was read, 40 is kept here, and memberIds() adds it so that a save does not
    // remove it.
    for (int id : ownMembers)
        if (!shown.contains(id))
            m_hiddenMembers.push_back(id);
    treeView->appendItemData(libraryNodes + nodes);
    treeView->expandFirstLevel();
    treeView->setMultiSelection(false);
    treeViewAttendanceGroup->appendItemData(memberList);
    // In the example above the left label reads "1/3" and the right one "0/1": one of three
    // persons is a member, and nobody is ticked for removal.
    personNumLabel->setText(QStringLiteral("%1/%2").arg(memberList.size()).arg(nodes.size()));
    attendanceNumabel->setText(QStringLiteral("0/%1").arg(memberList.size()));
    // A second load in the same dialog would otherwise connect the slots again, and each click
    // would then be handled twice.
    disconnect(treeView, nullptr, this, nullptr);
    disconnect(treeViewAttendanceGroup, nullptr, this, nullptr);
    connect(treeView, &KtTreeView::treeItemClicked, this,
            &AttendanceListManageWidget::slot_treeItemClicked);
    connect(treeViewAttendanceGroup, &KtTreeView::treeItemClicked, this,
            &AttendanceListManageWidget::slot_treeItemClicked);
    connect(treeView, &KtTreeViewSimplify::clieckCurrentItem, this,
            &AttendanceListManageWidget::slot_showLoadingTips);
    m_bLoaded = true;
    m_bComplete = complete;
    // Has to come before the test of complete, which takes Save away again.
    setButtonsEnabled(true);
    if (!complete) {
        // A partial list saved would drop the members not read and let persons into two
        // groups: only reading again (a new opening) can save.
        savePushButton->setEnabled(false);
        setTips(attendanceTr("TK_GetAttendancePersonListIncomplete"), 2);
    }
}

bool AttendanceListManageWidget::saveEnabled() const
{
    return savePushButton->isEnabled();
}

QString AttendanceListManageWidget::libraryCount() const
{
    return personNumLabel->text();
}

QString AttendanceListManageWidget::memberCount() const
{
    return attendanceNumabel->text();
}

// A click on a library can change many persons, so the buttons are held and a spinner runs until
// refreshLibraryCount() releases both. Disabled nodes are left out because slot_treeItemClicked()
// ignores them and nothing would end the wait; a single person needs no wait.
void AttendanceListManageWidget::slot_showLoadingTips(Node p_Node)
{
    if (p_Node.type == Node::KindMember || !p_Node.enabled)
        return;
    setButtonsEnabled(false);
    m_pLoadding->startLoadding(0);
}

void AttendanceListManageWidget::slot_treeItemClicked(Node p_Node)
{
    if (!p_Node.enabled)
        return;
    // One slot serves both trees, and the sender decides which counter is brought up to date.
    if (sender() == treeViewAttendanceGroup)
        refreshGroupCount();
    else
        refreshLibraryCount();
}

// Counts from the tree itself, not from a running total, and sets what depends on the count: the
// label, the Add arrow and the select-all box. It also ends the wait begun by
// slot_showLoadingTips().
void AttendanceListManageWidget::refreshLibraryCount()
{
    QVector<Node> all;
    treeView->getAllItemData(all);
    int persons = 0;
    int chosen = 0;
    for (const Node &n : qAsConst(all)) {
        // Library nodes are in the same tree but are not persons.
        if (n.type != Node::KindMember)
            continue;
        ++persons;
        // Members are ticked but disabled and do not count as chosen. With five persons, two of
        // them members and one free person ticked, the label reads "1/5" and Add is enabled.
        if (n.checked && n.enabled)
            ++chosen;
    }
    personNumLabel->setText(QStringLiteral("%1/%2").arg(chosen).arg(persons));
    pushButtonAddAttendance->setEnabled(chosen > 0);
    if (chosen > 0 && chosen == persons)
        faceLibCheckBox->setChecked(true);
    setButtonsEnabled(true);
    // The line before enabled Save as well; after an incomplete load it has to go off again.
    if (!m_bComplete)
        savePushButton->setEnabled(false);
    m_pLoadding->stopLoadding();
}

// Each node in this list is a member, so its size is the total: two ticked of five gives "2/5" and
// enables the remove arrow. The moves call it too, since they change the total.
void AttendanceListManageWidget::refreshGroupCount()
{
    QVector<Node> all;
    treeViewAttendanceGroup->getAllItemData(all);
    int chosen = 0;
    for (const Node &n : qAsConst(all))
        if (n.checked)
            ++chosen;
    attendanceNumabel->setText(QStringLiteral("%1/%2").arg(chosen).arg(all.size()));
    pushButtonSubAttendance->setEnabled(chosen > 0);
    if (chosen > 0 && chosen == all.size())
        attendanceGroupCheckBox->setChecked(true);
}

void AttendanceListManageWidget::on_faceLibCheckBox_clicked(bool checked)
{
    QVector<Node> all;
    treeView->getAllItemData(all);
    QVector<Node> changed;
    for (Node n : qAsConst(all)) {
        // Persons already in a group keep their tick and state, so select-all neither adds them
        // nor unticks this group's members.
        if (!n.enabled)
            continue;
        n.checked = checked;
        changed.append(n);
    }
    treeView->updateItemData(changed);
    pushButtonAddAttendance->setEnabled(checked);
    // Recounts from the tree and so has the last word on the Add arrow: if no free person exists,
    // ticking the box leaves the arrow disabled.
    refreshLibraryCount();
}

void AttendanceListManageWidget::on_attendanceGroupCheckBox_clicked(bool checked)
{
    QVector<Node> all;
    treeViewAttendanceGroup->getAllItemData(all);
    for (Node &n : all)
        n.checked = checked;
    treeViewAttendanceGroup->updateItemData(all);
    pushButtonSubAttendance->setEnabled(checked);
    // The recount corrects the arrow set above: on an empty list nothing is chosen, and it is
    // disabled again.
    refreshGroupCount();
}

// Copies the ticked free persons to the member list and disables them on the left. They stay in
// the library tree, and nothing reaches the server before Save.
void AttendanceListManageWidget::on_pushButtonAddAttendance_clicked()
{
    pushButtonClose->setEnabled(false);
    savePushButton->setEnabled(false);
    QVector<Node> checked;
    treeView->getCheckedItemData(checked);
    QVector<Node> moved;
    int checkedPersons = 0;
    for (Node &n : checked) {
        if (n.type != Node::KindMember)
            continue;
        // Counted before the enabled test, so members already in the list count towards the total
        // compared below, but are not added a second time.
        ++checkedPersons;
        if (!n.enabled)
            continue;
        Node copy = n;
        // Arrives unticked, so that a person just added is not at once chosen for removal.
        copy.checked = false;
        copy.topLevel = true;
        moved.append(copy);
        n.enabled = false;
    }
    treeViewAttendanceGroup->appendItemData(moved);
    // Passes the whole checked list, in which the persons just moved are now marked disabled.
    treeView->updateItemEnbaleData(checked);
    pushButtonAddAttendance->setEnabled(false);
    faceLibCheckBox->setChecked(false);
    QVector<Node> all;
    treeView->getAllItemData(all);
    int persons = 0;
    for (const Node &n : qAsConst(all))
        persons += n.type == Node::KindMember ? 1 : 0;
    // Nobody is left to choose. With ten persons, four ticked as members and six just added, ten
    // equals ten and select-all is disabled until someone is removed.
    if (checkedPersons == persons)
        faceLibCheckBox->setEnabled(false);
    // The members' counter follows the move.
    refreshGroupCount();
    pushButtonClose->setEnabled(true);
    // Not simply enabled: a move after an incomplete load must not open the way to saving.
    savePushButton->setEnabled(m_bLoaded && m_bComplete);
}

// The reverse move: the ticked members leave the list and become free persons in the library tree,
// where they can be chosen again. As with adding, it is a change on screen until Save.
void AttendanceListManageWidget::on_pushButtonSubAttendance_clicked()
{
    pushButtonClose->setEnabled(false);
    savePushButton->setEnabled(false);
    QVector<Node> checked;
    treeViewAttendanceGroup->getCheckedItemData(checked);
    // The nodes are changed first because the same list then updates the library tree: unticked,
    // enabled, and no longer top level, since there they stand under a library.
    for (Node &n : checked) {
        n.checked = false;
        n.enabled = true;
        n.topLevel = false;
    }
    treeView->updateItemData(checked);
    treeView->updateItemEnbaleData(checked);
    treeViewAttendanceGroup->removeItemData(checked);
    pushButtonSubAttendance->setEnabled(false);
    attendanceGroupCheckBox->setChecked(false);
    // At least the removed persons can be chosen again, so select-all, which adding the last free
    // person turned off, comes back.
    faceLibCheckBox->setEnabled(true);
    refreshGroupCount();
    pushButtonClose->setEnabled(true);
    savePushButton->setEnabled(m_bLoaded && m_bComplete);
}

// The list to save: the members shown, followed by those that could not be shown. With 11 and 13
// in the list and 40 hidden, it is 11, 13, 40.
std::vector<int> AttendanceListManageWidget::memberIds() const
{
    QVector<Node> all;
    treeViewAttendanceGroup->getAllItemData(all);
    std::vector<int> ids;
    for (const Node &n : qAsConst(all))
        ids.push_back(n.id);
    ids.insert(ids.end(), m_hiddenMembers.begin(), m_hiddenMembers.end());
    return ids;
}

// Sends the group's complete member list, so the server's list follows what memberIds() returns,
// not single moves. The dialog stays open after success and after failure, and a failed save keeps
// the moves for another try.
void AttendanceListManageWidget::on_savePushButton_clicked()
{
    // The button's state is tested too, because doConfirm() calls this directly and a disabled
    // button would not stop it.
    if (!m_bLoaded || !m_bComplete || !savePushButton->isEnabled())
        return;
    // Holds the wait until this method returns, whichever result comes back. If a save is already
    // running, it does not start and this call sends nothing.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexSetAttendanceArchiveRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.group_id = m_nGroupId;
    request.setArchiveList(memberIds());
    ParlexSetAttendanceArchiveResponseMessage response;
    const bool ok = manager->setAttendanceArchive(request, response);
    if (ok) {
        // Emitted after the server accepted the list, so a listener that reads the members again
        // gets the saved ones.
        emit sendAttendancePersonChange();
        setTips(attendanceTr("TK_SaveAttendanceGroupSuccess"), 1);
    } else {
        setTips(attendanceTr("TK_SaveAttendanceGroupFailed"), 2);
    }
}

void AttendanceListManageWidget::doConfirm()
{
    on_savePushButton_clicked();
}

// Moves that were not saved are dropped: the next setGroupInfo() empties the trees and reads them
// again.
void AttendanceListManageWidget::doCancel()
{
    closeDialog();
}

void AttendanceListManageWidget::on_pushButtonClose_clicked()
{
    closeDialog();
}

void AttendanceListManageWidget::on_cancelPushButton_clicked()
{
    closeDialog();
}
