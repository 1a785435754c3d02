/*
 * Reads the attendance groups and their members from the manager and shows them as a two-level
 * check-box tree. Change signals from the manager only set m_bRebuild, and the next show event
 * does the rebuild, so a burst of signals costs one read. The uid text links a member to its
 * group, both when the tree is built and when checkedIds reduces the checked items to group and
 * person ids.
 */
#include "pages/attendance/search/AttendanceLibrary.h"

#include "pages/attendance/AttendanceTr.h"
#include "serverlink/WaitingState.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "widgets/tree/KtTreeView.h"

#include <algorithm>
#include <map>
#include <QPointer>
#include <QVBoxLayout>

AttendanceLibrary::AttendanceLibrary(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AttendanceLibrary"));
    resize(331, 224);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    treeView = new KtTreeView(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeView->setCheckable(true);
    layout->addWidget(treeView);
    m_pWait = new WaitingState(this);
    m_pWait->setVeilsContent(true);
    initForm();
}

AttendanceLibrary::~AttendanceLibrary() = default;

QString AttendanceLibrary::groupUid(int groupId)
{
    return QString::number(groupId).rightJustified(3, QLatin1Char('0'));
}

void AttendanceLibrary::initForm()
{
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    connect(manager, &ZRPClientAttendanceManager::updateAttendanceGroup, this,
            &AttendanceLibrary::slot_updateAttendanceGroup);
    connect(manager, &ZRPClientAttendanceManager::updateAttendancePerson, this,
            &AttendanceLibrary::slot_updateAttendanceGroup);
}

void AttendanceLibrary::retranslateTexts()
{
    // Default group names come translated from the manager's cache.
    if (!isFirstShow())
        slot_updateAttendanceLibrary();
}

void AttendanceLibrary::doAfterWidgetShow()
{
    slot_updateAttendanceLibrary();
}

void AttendanceLibrary::showEvent(QShowEvent *event)
{
    // Cleared before the build, not after: a change signalled while the members are being read
    // sets it again, and the next show then rebuilds once more.
    if (m_bRebuild) {
        m_bRebuild = false;
        slot_updateAttendanceLibrary();
    }
    BaseWidget::showEvent(event);
}

void AttendanceLibrary::slot_updateAttendanceGroup()
{
    m_bRebuild = true;
}

void AttendanceLibrary::slot_updateAttendanceLibrary()
{
    // The tree shown before is veiled while the members are read, group by group; a build
    // begun meanwhile takes over, and this one adds nothing.
    const WaitingState::Ticket ticket = m_pWait->begin();
    QPointer<AttendanceLibrary> self(this);
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    std::vector<ParlexAttendanceGroup> groups = manager->getAllAttendanceGroup();
    std::sort(groups.begin(), groups.end(),
              [](const ParlexAttendanceGroup &a, const ParlexAttendanceGroup &b) {
                  return a.get_id() < b.get_id();
              });
    QVector<Node> nodes;
    QString readError;
    for (const ParlexAttendanceGroup &g : groups) {
        Node group;
        group.id = g.get_id();
        group.iconPath = QStringLiteral(":images/default/liveview/tree_organization.png");
        group.uid = groupUid(g.get_id());
        group.name = QString::fromStdString(g.get_attendance_group_name());
        group.type = Node::KindGroup;
        nodes.append(group);
        std::vector<ST_MSGAttendanceArchive> members;
        // A group whose members were not all read can still be chosen whole.
        const bool read = manager->getAllAttendanceArchive(g.get_id(), members);
        // The page may be destroyed or a newer build begun while the members are read. self is
        // tested first because m_pWait is a member and must not be touched once the page is gone.
        if (!self || !m_pWait->isCurrent(ticket))
            return;
        // Only the first failure is kept for the tip; the loop goes on with the remaining groups.
        if (!read && readError.isNull())
            readError = manager->getErrorString();
        for (const ST_MSGAttendanceArchive &a : members) {
            Node member;
            member.id = a.archive_id;
            member.uid = group.uid + QLatin1Char('#') + QString::number(a.archive_id);
            member.name = QString::fromStdString(a.name);
            member.type = Node::KindMember;
            nodes.append(member);
        }
    }
    m_pWait->finish(ticket);
    // The old items go only now, when the new list is complete, so a build that was overtaken
    // leaves the tree untouched.
    treeView->clear();
    treeView->appendItemData(nodes);
    treeView->expandFirstLevel();
    if (!readError.isNull())
        setTips(AppLanguageTr::withReason(attendanceTr("TK_AttendanceMembersNotRead"), readError),
                2);
}

void AttendanceLibrary::checkedIds(const QVector<Node> &checked, std::vector<int> &personIds,
                                   std::vector<int> &groupIds)
{
    // Keyed by uid, so a repeated item counts once. The order is that of text, not of numbers:
    // "1234" comes before "999".
    std::map<QString, Node> byUid;
    for (const Node &n : checked)
        byUid.emplace(n.uid, n);
    // With "007", "007#12" and "042#5" checked, 7 goes to groupIds, person 12 is skipped because
    // "007" is in the map, and 5 goes to personIds. The ids are appended; what the vectors held
    // before stays.
    for (const auto &entry : byUid) {
        const int hash = entry.first.indexOf(QLatin1Char('#'));
        if (hash < 0) {
            groupIds.push_back(entry.second.id);
            continue;
        }
        // A member of a checked group is already covered by the group.
        if (byUid.count(entry.first.left(hash)))
            continue;
        personIds.push_back(entry.second.id);
    }
}

void AttendanceLibrary::getChecked(std::vector<int> &personIds, std::vector<int> &groupIds)
{
    QVector<Node> checked;
    treeView->getCheckedItemData(checked, true);
    checkedIds(checked, personIds, groupIds);
}

void AttendanceLibrary::setAllUnchecked()
{
    // Changes the check states of the items already in the tree; the groups and members are not
    // read again.
    QVector<Node> all;
    treeView->getAllItemData(all);
    for (Node &n : all)
        n.checked = false;
    treeView->updateItemCheckState(all);
}
