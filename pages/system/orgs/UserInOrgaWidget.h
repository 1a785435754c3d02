#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <vector>

class KtPageToolView;
class KtTableView;

// The users tab of the organization page: every user of one organization. Read-only; loads
// whenever it is shown. The pager is kept (hidden) for the row numbers.
class UserInOrgaWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit UserInOrgaWidget(QWidget *parent = nullptr);

    int orgaId() const { return m_nOrgaId; }
    void refresh();

    // The cells of one user row, numbered `rowNumber`; the role's name is looked up in `roles`.
    static KtTableDataList makeRow(const ParlexUser &user, int rowNumber,
                                   const std::vector<ParlexRole> &roles);

    KtTableView *table() const { return m_pTable; }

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
};
