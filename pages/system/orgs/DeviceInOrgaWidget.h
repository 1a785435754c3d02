#pragma once

#include "pages/system/orgs/OrgaMemberTable.h"
#include "platform/parlex/generated/ParlexDevices.h"

#include <vector>

// The devices tab of the organization page: the devices of one organization, page by page,
// optionally with those of its sub-organizations. Read-only; loads whenever it is shown.
class DeviceInOrgaWidget : public OrgaMemberTable
{
    Q_OBJECT
public:
    explicit DeviceInOrgaWidget(QWidget *parent = nullptr);

    void setShowSubOrgs(bool show);
    bool showSubOrgs() const { return m_bShowSubOrgs; }

    // The cells of one device row, numbered `rowNumber`.
    static KtTableDataList makeRow(const ParlexDevice &device, int rowNumber);

public slots:
    void slotGoToPage(int pageNum, int pageSize) override;

protected:
    void initForm() override;
    QList<KtTableColumn> columns() const override;

private:
    bool m_bShowSubOrgs = false;
    std::vector<ParlexDevice> m_vecDevices;
};
