#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <vector>

class KtPageToolView;
class KtTableView;

// The devices tab of the organization page: the devices of one organization, page by page,
// optionally with those of its sub-organizations. Read-only; loads whenever it is shown.
class DeviceInOrgaWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit DeviceInOrgaWidget(QWidget *parent = nullptr);

    void setShowSubOrgs(bool show);
    bool showSubOrgs() const { return m_bShowSubOrgs; }
    int orgaId() const { return m_nOrgaId; }
    void refresh();

    // The cells of one device row, numbered `rowNumber`.
    static KtTableDataList makeRow(const ParlexDevice &device, int rowNumber);

    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pager() const { return m_pPager; }

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void slotCurOrgaChanged(int orgaId);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

private:
    QList<KtTableColumn> columns() const;

    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPager = nullptr;
    int m_nOrgaId = 0;
    bool m_bShowSubOrgs = false;
    std::vector<ParlexDevice> m_vecDevices;
};
