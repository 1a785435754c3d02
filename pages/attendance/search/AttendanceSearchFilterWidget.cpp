/*
 * Lets the operator choose attendance statuses and persons, and hands the choice on as one signal.
 * The constructor builds the form once; each show loads the face libraries and their persons
 * again, then sets the tree and the boxes from m_filter. That member is the lasting state: OK
 * rewrites it from the widgets and emits it, the default button and Cancel leave it alone, and
 * hiding empties only the tree. A ticket marks each load and is checked again after the fetches,
 * so an overtaken or cancelled load fills nothing.
 */
#include "pages/attendance/search/AttendanceSearchFilterWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/tree/KtTreeView.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>

AttendanceSearchFilterWidget::AttendanceSearchFilterWidget(QWidget *parent)
    : KtDialog(parent)
{
    // The registration lets Qt copy the filter by type name, which a queued connection to
    // sendAttendanceSearchFilter needs.
    qRegisterMetaType<AttendanceSearchFilter>("AttendanceSearchFilter");
    setObjectName(QStringLiteral("AttendanceSearchFilterWidget"));
    resize(390, 277);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(15, 15, 15, 15);
    attendanceSituationlabel = new QLabel(this);
    attendanceSituationlabel->setObjectName(QStringLiteral("attendanceSituationlabel"));
    layout->addWidget(attendanceSituationlabel);
    auto *grid = new QGridLayout();
    const auto box = [this](const char *name) {
        return attendanceNamedWidget<QCheckBox>(this, name);
    };
    lateCheckBox = box("lateCheckBox");
    leaveEarlyBox = box("leaveEarlyBox");
    absentCheckBox = box("absentCheckBox");
    normalCheckBox = box("normalCheckBox");
    withoutCheckInCheckBox = box("withoutCheckInCheckBox");
    withoutCheckOutCheckBox = box("withoutCheckOutCheckBox");
    grid->addWidget(lateCheckBox, 0, 0);
    grid->addWidget(leaveEarlyBox, 0, 1);
    grid->addWidget(absentCheckBox, 0, 2);
    grid->addWidget(normalCheckBox, 1, 0);
    grid->addWidget(withoutCheckInCheckBox, 1, 1);
    grid->addWidget(withoutCheckOutCheckBox, 1, 2);
    layout->addLayout(grid);
    facedataDaseLabel = new QLabel(this);
    facedataDaseLabel->setObjectName(QStringLiteral("facedataDaseLabel"));
    layout->addWidget(facedataDaseLabel);
    auto *treeHolder = new QWidget(this);
    treeHolder->setObjectName(QStringLiteral("widgetTreeView"));
    auto *treeLayout = new QVBoxLayout(treeHolder);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeView = new KtTreeView(treeHolder);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeLayout->addWidget(treeView);
    // The stretch of 1 gives the tree the spare height when the dialog grows.
    layout->addWidget(treeHolder, 1);
    m_pTreeWait = new WaitingState(treeHolder);
    m_pTreeWait->setVeilsContent(true);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    layout->addWidget(line);
    auto *buttons = new QHBoxLayout();
    const auto button = [this](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        // At least 80 pixels, wider for a longer text ("Restore defaults").
        b->setMinimumSize(80, 30);
        b->setFixedHeight(30);
        return b;
    };
    defaultPushButton = button("defaultPushButton");
    surePushButton = button("surePushButton");
    cancelPushButton = button("cancelPushButton");
    buttons->addWidget(defaultPushButton);
    buttons->addStretch(1);
    buttons->addWidget(surePushButton);
    buttons->addWidget(cancelPushButton);
    layout->addLayout(buttons);
    // The clicks are connected by hand. The object names and the on_..._clicked slots also fit
    // QMetaObject::connectSlotsByName, so calling that as well would run each slot twice per
    // click.
    connect(defaultPushButton, &QPushButton::clicked, this,
            &AttendanceSearchFilterWidget::on_defaultPushButton_clicked);
    connect(surePushButton, &QPushButton::clicked, this,
            &AttendanceSearchFilterWidget::on_surePushButton_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this,
            &AttendanceSearchFilterWidget::on_cancelPushButton_clicked);
    // This has to come last, since initForm and retranslateTexts use the widgets built above
    // without null checks. Called from the constructor, it runs this class's version even if a
    // subclass overrides it.
    initForm();
}

AttendanceSearchFilterWidget::~AttendanceSearchFilterWidget() = default;

// Only the default button goes through this list. Loading and confirming name each box on their
// own, so a new status must be added in doAfterWidgetShow and on_surePushButton_clicked too.
QList<QCheckBox *> AttendanceSearchFilterWidget::statusBoxes() const
{
    return {lateCheckBox,   leaveEarlyBox,          absentCheckBox,
            normalCheckBox, withoutCheckInCheckBox, withoutCheckOutCheckBox};
}

void AttendanceSearchFilterWidget::initForm()
{
    treeView->setCheckable(true);
    treeView->setShowToolTip(false);
    treeView->setDragEnabled(false);
    for (QPushButton *b : {defaultPushButton, surePushButton, cancelPushButton})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    retranslateTexts();
}

void AttendanceSearchFilterWidget::retranslateTexts()
{
    attendanceSituationlabel->setText(attendanceTr("TK_AttendanceStatus"));
    lateCheckBox->setText(attendanceTr("TK_Late"));
    leaveEarlyBox->setText(attendanceTr("TK_LeaveEarly"));
    absentCheckBox->setText(attendanceTr("TK_Absenteeism"));
    normalCheckBox->setText(attendanceTr("TK_Normal"));
    withoutCheckInCheckBox->setText(attendanceTr("TK_WithoutCheckIn"));
    withoutCheckOutCheckBox->setText(attendanceTr("TK_WithoutCheckOut"));
    facedataDaseLabel->setText(attendanceTr("TK_FaceDatabase"));
    defaultPushButton->setText(attendanceTr("TK_RetoreDefault"));
    surePushButton->setText(attendanceTr("TK_OK"));
    cancelPushButton->setText(attendanceTr("TK_Cancel"));
}

void AttendanceSearchFilterWidget::doAfterWidgetShow()
{
    // The persons are awaited under a spinner, and the filter takes no OK meanwhile: a tree
    // not yet filled would choose nobody. A failure is said over the tree, with Retry; a load
    // begun meanwhile takes over.
    treeView->clear();
    for (QPushButton *b : {defaultPushButton, surePushButton})
        b->setEnabled(false);
    const WaitingState::Ticket ticket = m_pTreeWait->begin([this] { doAfterWidgetShow(); });
    // The dialog may be destroyed before a fetch returns. The guarded pointer then turns null, and
    // it is tested first because m_pTreeWait is itself a member of the dialog.
    QPointer<AttendanceSearchFilterWidget> self(this);
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ai->initPersonGroup();
    // A load that is no longer current leaves without touching the buttons or the tree, which by
    // now belong to the newer load.
    if (!self || !m_pTreeWait->isCurrent(ticket))
        return;
    const std::vector<ParlexPersonGroup> libraries = ai->getPersonGroupList();
    qDebug() << "AttendanceListManageWidget::doAfterWidgetShow groupIdlist.size "
             << libraries.size();
    QVector<Node> nodes = ZrpClient::instance()->buildPersonGroupTreeNodes(
            QList<ParlexPersonGroup>(libraries.begin(), libraries.end()));
    std::vector<int> ids;
    for (const ParlexPersonGroup &g : libraries)
        ids.push_back(g.get_id());
    std::vector<ParlexArchive> persons;
    // Without any library there is nobody to ask for: the query is skipped and counts as a
    // success, so the tree stays empty but OK becomes usable.
    const bool ok = ids.empty() || ai->getAllPersonInfoByPersonGroupID(ids, &persons);
    if (!self || !m_pTreeWait->isCurrent(ticket))
        return;
    // The default and OK buttons stay disabled here until a retry succeeds, so a failed load
    // cannot overwrite m_filter. Cancel still works.
    if (!ok) {
        m_pTreeWait->fail(
                ticket,
                AppLanguageTr::withReason(attendanceTr("TK_GetFailed"), ai->getErrorString()));
        return;
    }
    m_pTreeWait->finish(ticket);
    for (QPushButton *b : {defaultPushButton, surePushButton})
        b->setEnabled(true);
    QVector<Node> personNodes;
    ai->buildArchiveTreeNodes(personNodes, persons);
    nodes += personNodes;
    // In the default state every node is checked, libraries included. Afterwards only persons are
    // matched: with personIds {5}, person 5 is checked, while person 6 and a library whose id is
    // also 5 are not. A person added since the last OK therefore appears unchecked.
    for (Node &n : nodes)
        n.checked = m_filter.isDefault ||
                (n.type == Node::KindMember && m_filter.personIds.count(n.id) != 0);
    treeView->appendItemData(nodes);
    treeView->expandFirstLevel();
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    // isDefault overrides the single flags, so their values do not matter before the first OK.
    lateCheckBox->setChecked(m_filter.isDefault || m_filter.late);
    leaveEarlyBox->setChecked(m_filter.isDefault || m_filter.leaveEarly);
    absentCheckBox->setChecked(m_filter.isDefault || m_filter.absent);
    normalCheckBox->setChecked(m_filter.isDefault || m_filter.normal);
    withoutCheckInCheckBox->setChecked(m_filter.isDefault || m_filter.withoutCheckIn);
    withoutCheckOutCheckBox->setChecked(m_filter.isDefault || m_filter.withoutCheckOut);
}

void AttendanceSearchFilterWidget::doAfterWidgetHide()
{
    // A closed filter waits for nothing: persons still on their way fill nothing.
    m_pTreeWait->cancel();
    treeView->clear();
}

// Only the widgets change here. Cancel afterwards still keeps the last confirmed choice, and OK
// stores the persons now in the tree as an explicit list, not as the default state.
void AttendanceSearchFilterWidget::on_defaultPushButton_clicked()
{
    for (QCheckBox *b : statusBoxes())
        b->setChecked(true);
    QVector<Node> all;
    // The nodes are copies: checking them has no effect on the tree until updateItemCheckState
    // hands them back.
    treeView->getAllItemData(all);
    for (Node &n : all)
        n.checked = true;
    treeView->updateItemCheckState(all);
}

void AttendanceSearchFilterWidget::on_surePushButton_clicked()
{
    // Nothing in this class sets isDefault back to true, so from the first OK on the stored choice
    // is used, even an empty one.
    m_filter.isDefault = false;
    // Without the clear, persons unchecked since the last OK would remain in the set.
    m_filter.personIds.clear();
    QVector<Node> checked;
    treeView->getCheckedItemData(checked, true);
    // Checked libraries are passed over: a library with persons 5 and 9 checked adds 5 and 9, not
    // its own id.
    for (const Node &n : checked)
        if (n.type == Node::KindMember)
            m_filter.personIds.insert(n.id);
    m_filter.late = lateCheckBox->isChecked();
    m_filter.leaveEarly = leaveEarlyBox->isChecked();
    m_filter.absent = absentCheckBox->isChecked();
    m_filter.normal = normalCheckBox->isChecked();
    m_filter.withoutCheckIn = withoutCheckInCheckBox->isChecked();
    m_filter.withoutCheckOut = withoutCheckOutCheckBox->isChecked();
    // The filter must be complete before this point, since a directly connected slot runs inside
    // the emit.
    emit sendAttendanceSearchFilter(m_filter);
    closeDialog();
}

// m_filter is untouched, so the next load that completes sets the boxes and the tree back to the
// last confirmed choice.
void AttendanceSearchFilterWidget::on_cancelPushButton_clicked()
{
    closeDialog();
}
