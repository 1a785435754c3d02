#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/tree/Node.h"

#include <functional>
#include <vector>

class HealthBaseInfoWidget;
class HealthChartViewWidget;
class HealthDynamicWidget;
class HealthSearchWidget;
class KtTreeView;
class QTabWidget;
class WaitingState;

// The health records page (function 24): the person libraries as a tree of groups and
// persons beside the chosen person's archive, over-temperature diagnoses and temperature
// trend; a second tab searches the archives.
class HealthRecordsWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HealthRecordsWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

    void initPersonGroup();

    // One page of persons of the groups: page number in, the persons and the total out.
    using PersonPageQuery =
            std::function<bool(int pageNumber, std::vector<ParlexPerson> &, int &totalCount)>;
    // Reads the persons a hundred a page; the number of requests sent (none without groups).
    static int loadAllPersons(bool haveGroups, const PersonPageQuery &query,
                              std::vector<ParlexPerson> &out);

    int personLoads() const { return m_nPersonLoads; }
    KtTreeView *treeView() const { return m_pTree; }
    WaitingState *treeWait() const { return m_pTreeWait; }
    QTabWidget *tabWidget() const { return m_pTabs; }
    HealthBaseInfoWidget *baseInfo() const { return m_pBaseInfo; }
    HealthDynamicWidget *dynamics() const { return m_pDynamic; }
    HealthChartViewWidget *chart() const { return m_pChart; }
    HealthSearchWidget *search() const { return m_pSearch; }

    static constexpr int kFunctionId = 24;
    static constexpr int kPersonPageSize = 100;

public slots:
    void treeItemClicked(const Node &node);
    void showTabChanged(int index);

private:
    int m_nLastNodeId = -99999;
    int m_nLastNodeKind = Node::KindGroup;
    int m_nPersonLoads = 0;
    bool m_bTabsConnected = false;
    QTabWidget *m_pTabs = nullptr;
    KtTreeView *m_pTree = nullptr;
    WaitingState *m_pTreeWait = nullptr; ///< the tree waiting for the libraries and persons
    HealthBaseInfoWidget *m_pBaseInfo = nullptr;
    HealthDynamicWidget *m_pDynamic = nullptr;
    HealthChartViewWidget *m_pChart = nullptr;
    HealthSearchWidget *m_pSearch = nullptr;
};
