#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/tree/Node.h"

class DashboardHost;
class KtTreeView;
class OptionalLabel;
class QLabel;

// The dashboard's organization and its figures: devices online and offline, and, when there
// is room (full screen, or the 7-day chart below has hidden itself on a high enough page),
// today's snapshots and warnings. The organization ring opens a tree of the organizations
// laid over the overlay (the panel's parent).
class RangeStatisticsWidget : public BaseWidget
{
    Q_OBJECT
public:
    RangeStatisticsWidget(QWidget *parent, DashboardHost *host);

    void initForm() override;
    void retranslateTexts() override;

    ParlexGroup getCurChoosedOrga() const { return m_chosen; }
    void updateFigures(const QVector<int> &figures);
    /// No figures shown (those of another organization are not this one's).
    void clearFigures();
    /// The figures under the organization's ring.
    QWidget *figuresArea() const { return m_pFigures; }

    KtTreeView *orgaTree() const { return m_tree; }
    OptionalLabel *labelOrganization = nullptr;
    QLabel *labelOnlineValue = nullptr;
    QLabel *labelOfflineValue = nullptr;
    QLabel *labelSnapValue = nullptr;
    QLabel *labelWarningValue = nullptr;
    /// True while the lower pair of figures is shown.
    bool lowerRowsShown() const;

signals:
    void sigCurChoosedOrgaChanged(ParlexOrga orga);

public slots:
    void slotOrgaTreeItemClicked(const Node node);
    void slotOrgaInfoChanged(ParlexOrga orga, ParlexOperatorType type);
    void slotOrgaLabelClicked(bool open);
    void slotFullScreenStateChange(bool full);
    void slotwidgetDayStatisticsHide(bool hidden);
    void slotResizeWidget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createOrgaTree();
    void showRootOrga();
    void followChosenOrga();
    void showOrgaName(const ParlexGroup &orga);
    void setLowerRows(bool shown);

    DashboardHost *m_host = nullptr;
    KtTreeView *m_tree = nullptr;
    ParlexGroup m_chosen;
    bool m_fullScreen = false;
    bool m_chartHidden = false;
    QLabel *m_labelTitle = nullptr;
    QWidget *m_pFigures = nullptr;
    QLabel *m_labelOnline = nullptr;
    QLabel *m_labelOffline = nullptr;
    QLabel *m_labelSnap = nullptr;
    QLabel *m_labelWarning = nullptr;
};
