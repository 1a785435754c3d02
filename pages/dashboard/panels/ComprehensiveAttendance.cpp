#include "pages/dashboard/panels/ComprehensiveAttendance.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"
#include "pages/dashboard/panels/DashboardPanelParts.h"
#include "pages/dashboard/panels/OptionalLabel.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/tree/KtTreeView.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ComprehensiveAttendance::ComprehensiveAttendance(QWidget *parent, GroupSource groups)
    : BaseWidget(parent)
    , m_groups(std::move(groups))
{
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
    setObjectName(QStringLiteral("ComprehensiveAttendance"));
    setFixedWidth(260);
    resize(260, 300);
    auto *layout = new QVBoxLayout(this);
    const DashboardPanelTitle title = addDashboardPanelTitle(this, layout);
    m_labelTitle = title.title;
    labelAttendanceGroup = new OptionalLabel(this);
    labelAttendanceGroup->setObjectName(QStringLiteral("labelAttendanceGroup"));
    labelAttendanceGroup->setMinimumSize(50, 20);
    labelAttendanceGroup->setFocusPolicy(Qt::ClickFocus);
    title.row->addWidget(labelAttendanceGroup);
    addDashboardPanelLine(this, layout);
    QGridLayout *grid = nullptr;
    m_pFigures = addDashboardFiguresArea(this, layout, grid, 10);
    m_labelShould = dashboardCentredLabel(this, "labelShould");
    m_labelReal = dashboardCentredLabel(this, "labelReal");
    labelShouldValue = dashboardCentredLabel(this, "labelShouldValue");
    labelRealValue = dashboardCentredLabel(this, "labelRealValue");
    m_labelLate = dashboardCentredLabel(this, "labelLate");
    m_labelLeaveEarly = dashboardCentredLabel(this, "labelLeaveEarly");
    labelLateValue = dashboardCentredLabel(this, "labelLateValue");
    labelLeaveEarlyValue = dashboardCentredLabel(this, "labelLeaveEarlyValue");
    placeDashboardFigures(grid,
                          {m_labelShould, m_labelReal, labelShouldValue, labelRealValue,
                           m_labelLate, m_labelLeaveEarly, labelLateValue, labelLeaveEarlyValue});
    initForm();
}

QVector<Node> ComprehensiveAttendance::groupNodes() const
{
    return m_groups ? m_groups() : ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
}

void ComprehensiveAttendance::initForm()
{
    m_tree = new KtTreeView(this);
    prepareDashboardDropTree(m_tree, this, 0);
    m_tree->resize(150, 120);
    m_tree->move(width() - 150, labelAttendanceGroup->height() + 4);
    m_tree->hide();
    loadAttendanceGroups();
    retranslateTexts();
    connect(labelAttendanceGroup, &OptionalLabel::sig_LabelClicked, this,
            &ComprehensiveAttendance::slotLabelAttendanceGroupClicked);
    connect(m_tree, &KtTreeView::treeItemClicked, this,
            &ComprehensiveAttendance::slotDropDownWidgetClicked);
}

void ComprehensiveAttendance::retranslateTexts()
{
    m_labelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_Attendance")));
    m_labelLate->setText(AppLanguageTr::text(QStringLiteral("TK_Late")));
    m_labelLeaveEarly->setText(AppLanguageTr::text(QStringLiteral("TK_LeaveEarly")));
    m_labelReal->setText(AppLanguageTr::text(QStringLiteral("TK_Real")));
    m_labelShould->setText(AppLanguageTr::text(QStringLiteral("TK_Should")));
    // The groups again: a language change keeps the group the user had chosen.
    const std::vector<int> chosen = currentAttendanceGroupIds();
    loadAttendanceGroups();
    if (!chosen.empty()) {
        for (const Node &n : groupNodes())
            if (n.id == chosen.front()) {
                m_tree->setCurrentItemByUid(n.uid);
                setAttendanceGroupName(n.name);
                break;
            }
    }
}

void ComprehensiveAttendance::loadAttendanceGroups()
{
    if (!m_tree)
        return;
    const bool blocked = m_tree->blockSignals(true);
    m_tree->clear();
    m_tree->setDragEnabled(false);
    const QVector<Node> nodes = groupNodes();
    if (!nodes.isEmpty()) {
        m_tree->appendItemData(nodes);
        m_tree->expandFirstLevel();
    }
    m_tree->setRootAsCurrentItem();
    m_tree->blockSignals(blocked);
    Node current;
    setAttendanceGroupName(m_tree->getCurrentItemData(current) ? current.name : QString());
}

std::vector<int> ComprehensiveAttendance::currentAttendanceGroupIds() const
{
    Node current;
    if (m_tree && m_tree->getCurrentItemData(current))
        return {current.id};
    return {};
}

void ComprehensiveAttendance::setAttendanceGroupName(const QString &name)
{
    labelAttendanceGroup->setChoiceText(name);
}

QString ComprehensiveAttendance::attendanceGroupText() const
{
    return labelAttendanceGroup->choiceName();
}

void ComprehensiveAttendance::clearAttendanceInfo()
{
    for (QLabel *l : {labelShouldValue, labelRealValue, labelLateValue, labelLeaveEarlyValue})
        l->clear();
}

void ComprehensiveAttendance::setAttendanceInfo(int should, int real, int late, int leaveEarly)
{
    labelShouldValue->setText(QString::number(should));
    labelRealValue->setText(QString::number(real));
    labelLateValue->setText(QString::number(late));
    labelLeaveEarlyValue->setText(QString::number(leaveEarly));
}

void ComprehensiveAttendance::slotDropDownWidgetClicked(Node node)
{
    setAttendanceGroupName(node.name);
    m_tree->hide();
    emit sig_attendanceGroupChanged({node.id});
}

void ComprehensiveAttendance::slotLabelAttendanceGroupClicked(bool open)
{
    toggleDashboardDropTree(m_tree, labelAttendanceGroup, open);
}

bool ComprehensiveAttendance::eventFilter(QObject *watched, QEvent *event)
{
    return hideDashboardDropTree(m_tree, watched, event) || BaseWidget::eventFilter(watched, event);
}
