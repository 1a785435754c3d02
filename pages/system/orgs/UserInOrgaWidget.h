#pragma once

#include "pages/system/orgs/OrgaMemberTable.h"
#include "platform/parlex/generated/ParlexUsers.h"

#include <vector>

// The users tab of the organization page: every user of one organization. Read-only; loads
// whenever it is shown. The pager is kept (hidden) for the row numbers.
class UserInOrgaWidget : public OrgaMemberTable
{
    Q_OBJECT
public:
    explicit UserInOrgaWidget(QWidget *parent = nullptr);

    // The cells of one user row, numbered `rowNumber`; the role's name is looked up in `roles`.
    static KtTableDataList makeRow(const ParlexUser &user, int rowNumber,
                                   const std::vector<ParlexRole> &roles);

public slots:
    void slotGoToPage(int pageNum, int pageSize) override;

protected:
    void initForm() override;
    QList<KtTableColumn> columns() const override;
};
