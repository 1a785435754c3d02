/*
 * Keeps one organization current, by value in m_chosen, and shows four figures that are pushed in
 * through updateFigures. The choice changes through a click in the drop-down tree, or falls back
 * to the root when a change notice from ZrpClient takes the chosen one away; both paths store it,
 * redraw the ring's name and then emit sigCurChoosedOrgaChanged. The constructor ends in initForm,
 * which fills the tree before it connects anything, so the first root choice is made without that
 * signal. Host height, full screen and the hidden chart decide whether the lower pair of figures
 * shows.
 */
#include "pages/dashboard/panels/RangeStatisticsWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/QssFormatHelper.h"
#include "pages/dashboard/panels/DashboardHost.h"
#include "pages/dashboard/panels/DashboardPanelParts.h"
#include "pages/dashboard/panels/OptionalLabel.h"
#include "serverlink/ZrpClient.h"
#include "widgets/tree/KtTreeView.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

RangeStatisticsWidget::RangeStatisticsWidget(QWidget *parent, DashboardHost *host)
    : BaseWidget(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("RangeStatisticsWidget"));
    resize(260, 420);
    setMinimumSize(260, 350);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 4, 0, 6);
    m_labelTitle = addDashboardPanelTitle(this, layout).title;
    addDashboardPanelLine(this, layout);
    auto *ring = new QHBoxLayout;
    ring->setSpacing(0);
    labelOrganization = new OptionalLabel(this);
    labelOrganization->setObjectName(QStringLiteral("labelOrganization"));
    labelOrganization->setFixedSize(232, 232);
    QFont font = labelOrganization->font();
    font.setPointSize(9);
    labelOrganization->setFont(font);
    // A QLabel takes no focus by default. This one reports "closed" when it loses the focus, so a
    // click must be able to give it the focus first.
    labelOrganization->setFocusPolicy(Qt::ClickFocus);
    labelOrganization->setLayoutDirection(Qt::LeftToRight);
    labelOrganization->setStyleSheet(
            QStringLiteral("background-image: url(:/images/default/ai/date_light.png); "
                           "background-position: center; background-repeat: no-repeat;"));
    labelOrganization->setAlignment(Qt::AlignCenter);
    labelOrganization->setIndent(90);
    ring->addWidget(labelOrganization);
    layout->addLayout(ring, 1);
    QGridLayout *grid = nullptr;
    m_pFigures = addDashboardFiguresArea(this, layout, grid, 1);
    grid->setVerticalSpacing(0);
    m_labelOnline = dashboardCentredLabel(this, "labelOnline", 32);
    m_labelOffline = dashboardCentredLabel(this, "labelOffline", 32);
    labelOnlineValue = dashboardCentredLabel(this, "labelOnlineValue");
    labelOfflineValue = dashboardCentredLabel(this, "labelOfflineValue");
    m_labelSnap = dashboardCentredLabel(this, "labelSnap", 32);
    m_labelWarning = dashboardCentredLabel(this, "labelWarning", 32);
    labelSnapValue = dashboardCentredLabel(this, "labelSnapValue");
    labelWarningValue = dashboardCentredLabel(this, "labelWarningValue");
    placeDashboardFigures(grid,
                          {m_labelOnline, m_labelOffline, labelOnlineValue, labelOfflineValue,
                           m_labelSnap, m_labelWarning, labelSnapValue, labelWarningValue});
    for (int r = 0; r < 4; ++r)
        grid->setRowStretch(r, 1);
    // Has to come last: initForm writes to the labels and toggles the lower four, so all of them
    // must exist by now.
    initForm();
}

void RangeStatisticsWidget::initForm()
{
    retranslateTexts();
    createOrgaTree();
    // Sets the starting state: m_chartHidden is still false, so the slot hides the lower pair and
    // sets the minimum height to 350.
    slotFullScreenStateChange(false);
    connect(ZrpClient::instance(), &ZrpClient::signalOrgaInfoChanged, this,
            &RangeStatisticsWidget::slotOrgaInfoChanged);
    connect(labelOrganization, &OptionalLabel::sig_LabelClicked, this,
            &RangeStatisticsWidget::slotOrgaLabelClicked);
    connect(m_tree, &KtTreeView::treeItemClicked, this,
            &RangeStatisticsWidget::slotOrgaTreeItemClicked);
    // A right click chooses an organization just as a left click does.
    connect(m_tree, &KtTreeView::treeItemRightClicked, this,
            &RangeStatisticsWidget::slotOrgaTreeItemClicked);
    // Without a host the panel still works, but every height test below then sees 0.
    if (m_host) {
        connect(m_host, &DashboardHost::sigFullScreen, this,
                &RangeStatisticsWidget::slotFullScreenStateChange);
        connect(m_host, &DashboardHost::sigResizeWidget, this,
                &RangeStatisticsWidget::slotResizeWidget);
    }
}

void RangeStatisticsWidget::retranslateTexts()
{
    m_labelOnline->setText(AppLanguageTr::text(QStringLiteral("TK_Online")));
    m_labelOffline->setText(AppLanguageTr::text(QStringLiteral("TK_Offline")));
    m_labelSnap->setText(AppLanguageTr::text(QStringLiteral("TK_TodaySnap")));
    m_labelWarning->setText(AppLanguageTr::text(QStringLiteral("TK_TodayWarning")));
    m_labelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_RangeStatistics")));
}

void RangeStatisticsWidget::createOrgaTree()
{
    // Created as a child of the panel's parent, because a child widget is clipped to its parent
    // and the tree must reach beyond the panel. Position and lifetime therefore follow that
    // parent, not the panel.
    m_tree = new KtTreeView(parentWidget() ? parentWidget() : this);
    prepareDashboardDropTree(m_tree, this, 8);
    m_tree->resize(150, 180);
    m_tree->move(170, 165);
    m_tree->hide();
    ZrpClient::instance()->fillOrgaTree(m_tree);
    m_tree->expandAllNodes();
    showRootOrga();
}

// Takes the root's data from the record its node carries, else from the client's cache by id. With
// neither, m_chosen keeps its old value; with an empty tree nothing changes at all. It emits
// nothing itself: a caller that has to announce the change does so.
void RangeStatisticsWidget::showRootOrga()
{
    Node root;
    if (!m_tree->getRootItemData(root)) {
        qCritical() << "get current orga failed!";
        return;
    }
    m_tree->setRootAsCurrentItem();
    // The record is copied, so m_chosen does not depend on the tree or the cache keeping theirs.
    if (const auto *orga = static_cast<const ParlexGroup *>(root.record))
        m_chosen = *orga;
    else if (const ParlexGroup *cached = ZrpClient::instance()->getOrgaById(root.id))
        m_chosen = *cached;
    showOrgaName(m_chosen);
}

namespace {

// Narrower than the label's fixed 232, so it is passed explicitly: a room of 0 would let the name
// use the label's own width.
constexpr int kRingRoom = 150;

} // namespace

void RangeStatisticsWidget::showOrgaName(const ParlexGroup &orga)
{
    // Within the ring: the room across its dark middle.
    labelOrganization->setChoiceText(AppTranslationHelper::recordText(orga.get_group_name()),
                                     kRingRoom);
}

// A node without a record is ignored and leaves the tree open.
void RangeStatisticsWidget::slotOrgaTreeItemClicked(const Node node)
{
    const auto *orga = static_cast<const ParlexGroup *>(node.record);
    if (!orga)
        return;
    m_chosen = *orga;
    // The new name at once: its figures are asked for when the choice is told.
    showOrgaName(m_chosen);
    m_tree->hide();
    emit sigCurChoosedOrgaChanged(m_chosen);
}

// Type 0 adds nodes, 1 removes them and 3 updates them. Adding and updating read the cached record
// by id; the rest work from the record passed in, so a removal does not need the cache to hold it
// still.
void RangeStatisticsWidget::slotOrgaInfoChanged(ParlexOrga orga, ParlexOperatorType type)
{
    QVector<Node> nodes;
    if (type == 0 || type == 3) {
        const ParlexGroup *cached = ZrpClient::instance()->getOrgaById(orga.get_id());
        if (!cached) {
            qDebug() << "g_ZrpClient->getOrgaInfoById " << orga.get_id() << " failed!";
            return;
        }
        ZrpClient::instance()->appendOrgaUserNodes(*cached, nodes);
    } else {
        ZrpClient::instance()->appendOrgaUserNodes(orga, nodes);
    }
    // With no nodes the tree cannot have changed, so the choice need not be checked again.
    if (nodes.isEmpty())
        return;
    if (type == 0)
        m_tree->appendItemData(nodes, true);
    else if (type == 1)
        m_tree->removeItemData(nodes);
    else if (type == 3)
        m_tree->updateItemData(nodes);
    m_tree->expandAllNodes();
    followChosenOrga();
}

void RangeStatisticsWidget::followChosenOrga()
{
    // The chosen organization (or one above it) was deleted: the figures are those of the
    // root again. Renamed, it shows its new name.
    if (m_chosen.get_group_code().empty())
        return;
    // The choice survives only if it is both in the cache and in the tree. Then the fresh copy
    // replaces the old one and no signal goes out, as it is still the same organization.
    QModelIndex index;
    const ParlexGroup *cached = ZrpClient::instance()->getOrgaById(m_chosen.get_id());
    if (!cached ||
        !m_tree->getIndexByUid(QString::fromStdString(m_chosen.get_group_code()), index)) {
        {
            // Choosing the root may make the tree emit signals of its own. Blocking them leaves
            // the emit below as the one announcement, and the inner scope ends the block before
            // it.
            const QSignalBlocker quiet(m_tree);
            showRootOrga();
        }
        emit sigCurChoosedOrgaChanged(m_chosen);
        return;
    }
    m_chosen = *cached;
    showOrgaName(m_chosen);
}

void RangeStatisticsWidget::slotOrgaLabelClicked(bool open)
{
    toggleDashboardDropTree(m_tree, labelOrganization, open);
}

bool RangeStatisticsWidget::eventFilter(QObject *watched, QEvent *event)
{
    return hideDashboardDropTree(m_tree, watched, event) || BaseWidget::eventFilter(watched, event);
}

void RangeStatisticsWidget::clearFigures()
{
    for (QLabel *l : {labelOnlineValue, labelOfflineValue, labelSnapValue, labelWarningValue})
        l->clear();
}

// Note the crossed order at the end: {12, 3, 5, 40} shows 12 online, 3 offline, 40 snapshots and 5
// warnings. A list shorter than four leaves the old figures standing.
void RangeStatisticsWidget::updateFigures(const QVector<int> &figures)
{
    if (figures.size() < 4)
        return;
    labelOnlineValue->setText(QString::number(figures.at(0)));
    labelOfflineValue->setText(QString::number(figures.at(1)));
    labelSnapValue->setText(QString::number(figures.at(3)));
    labelWarningValue->setText(QString::number(figures.at(2)));
}

bool RangeStatisticsWidget::lowerRowsShown() const
{
    // isHidden reads the label's own flag, so the answer holds even while the panel itself is not
    // on screen; isVisible would be false then.
    return !m_labelSnap->isHidden();
}

void RangeStatisticsWidget::setLowerRows(bool shown)
{
    for (QLabel *l : {m_labelSnap, m_labelWarning, labelSnapValue, labelWarningValue})
        l->setVisible(shown);
    // The minimum height moves with the rows, so the layout around the panel leaves room for them.
    setMinimumSize(260, shown ? 420 : 350);
}

// Full screen shows the lower pair, and leaving it hides them while the chart is shown. With the
// chart hidden, leaving keeps them as they are, and a height below 685 hides them in either case.
void RangeStatisticsWidget::slotFullScreenStateChange(bool full)
{
    m_fullScreen = full;
    const int h = m_host ? m_host->containerHeight() : 0;
    if (!m_chartHidden || full)
        setLowerRows(full);
    if (m_chartHidden && h < 685)
        setLowerRows(false);
}

void RangeStatisticsWidget::slotwidgetDayStatisticsHide(bool hidden)
{
    m_chartHidden = hidden;
    // In full screen the rows stay when the chart comes back.
    if (m_fullScreen && !hidden)
        return;
    setLowerRows(hidden);
    // The limit is the same as in the full-screen slot: 684 hides the rows, 685 keeps them.
    if (hidden && (m_host ? m_host->containerHeight() : 0) <= 684)
        setLowerRows(false);
}

void RangeStatisticsWidget::slotResizeWidget()
{
    setLowerRows((m_host ? m_host->containerHeight() : 0) > 684);
}
