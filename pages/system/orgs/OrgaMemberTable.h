#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <QList>

class KtPageToolView;
class KtTableView;
class PagedListWait;
struct ZrpPageInfo;

// What the users and devices tabs of the organization page share: a read-only table over a
// pager, loaded from its first page whenever the tab is shown, its organization changes or
// the language changes; an organization not yet saved (id 0) loads nothing.
class OrgaMemberTable : public BaseWidget
{
    Q_OBJECT
public:
    int orgaId() const { return m_nOrgaId; }
    // The first page again, at the pager's page size.
    void refresh();

    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pager() const { return m_pPager; }
    PagedListWait *listWait() const { return m_pListWait; }

public slots:
    virtual void slotGoToPage(int pageNum, int pageSize) = 0;
    void slotCurOrgaChanged(int orgaId);

protected:
    OrgaMemberTable(QWidget *parent, const char *objectName, const char *tableName);

    virtual QList<KtTableColumn> columns() const = 0;
    // The header of the table.
    void setUpHeader();
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

    // A read-only cell.
    static KtTableData cell(const QString &text);
    // The pager after a load, its page turns wired to this tab.
    void showPageInfo(const ZrpPageInfo &info);
    // The load of `ticket` came back with `ok`: true when its answer is to be shown; a failure
    // is said over the rows and as an error note with `error`.
    bool pageAnswered(quint64 ticket, bool ok, const QString &error);

    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPager = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the table waiting for its page
    int m_nOrgaId = 0;

private:
    // The first page, when the tab is visible and its organization is saved.
    void reloadShown();
};
