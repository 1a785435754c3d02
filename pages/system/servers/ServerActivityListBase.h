#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <QList>
#include <QString>

class KtPageToolView;
class KtTableView;
class PagedListWait;

// One paged list of what a selected platform server is doing: a table over a pager. It
// keeps only the server's uid and queries when the server page asks (refreshCurrentPage) or
// the operator pages; being shown sends nothing. What the list asks and how it fills its
// rows comes from ServerActivityList's record table.
class ServerActivityListBase : public BaseWidget
{
    Q_OBJECT
public:
    explicit ServerActivityListBase(QWidget *parent = nullptr);

    // Queries the page the pager shows again.
    virtual void refreshCurrentPage();

    QString serverUID() const { return m_strServerUID; }
    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pager() const { return m_pPager; }
    PagedListWait *listWait() const { return m_pListWait; }

    // The serial number of the row at index i of page pageNum of pageSize rows, from 1.
    static int serialNumber(int pageNum, int pageSize, int i);

public slots:
    void slotServerUIDChanged(QString strUID);
    void slotGoToPage(int pageNum, int pageSize);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override { }
    void doAfterWidgetHide() override;

    // The list's columns in the current language.
    virtual QList<KtTableColumn> columns() const = 0;
    // Asks for a page; on success fills one list of cell texts per record (without the serial
    // number).
    virtual bool query(const QString &uid, int pageNum, int pageSize, QList<QStringList> &rows) = 0;
    // A failed query empties the table (else the rows stay).
    virtual bool clearOnFailure() const = 0;
    // Writes the request's debug line.
    virtual bool logsRequest() const = 0;

    // Builds the table and pager under the given object names (called by the constructor of
    // the concrete list).
    void buildForm(const QString &objectName, const QString &tableName, const QString &title);

private:
    void connectPager();

    QString m_strServerUID;
    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPager = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the table waiting for its page
};
