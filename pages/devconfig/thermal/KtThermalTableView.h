#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/devconfig/thermal/KtTableThrmalData.h"

#include <QList>
#include <QModelIndex>
#include <QPair>

class QTableWidget;
class QTableWidgetItem;

// The measuring-rule table: rows of check-box, combo-box and text cells, each carrying a
// KtTableThrmalData record, read back with the operator's edits. A combo box that changes
// reports its row, column and chosen key (sendSelectShapeIndex); a change of the selected
// row is reported as sendSelectionChanged.
class KtThermalTableView : public BaseWidget
{
    Q_OBJECT
public:
    // A column's title and its share of the view's width.
    using Header = QPair<QString, double>;

    explicit KtThermalTableView(QWidget *parent = nullptr);
    ~KtThermalTableView() override;

    void setTableHeader(const QList<Header> &headers, bool sorting);
    void clearTable();
    void insertNewRow(int row, const KtThermalRow &cells);
    void appendTableData(const QList<KtThermalRow> &rows);
    void setTableData(const QList<KtThermalRow> &rows);
    void getCellData(int row, int column, KtTableThrmalData &out) const;
    QList<KtThermalRow> getTableData() const;
    QModelIndex currentIndex() const;
    void resizeColumns();
    // The width a column needs for its caption and its drop-downs.
    int minimumColumnWidth(int column) const;

    QTableWidget *tableWidget() const { return m_pTable; }

signals:
    void sendSelectShapeIndex(int p_nRow, int p_nColumn, int p_nIndex);
    void sendSelectionChanged();

public slots:
    void clickCurrentBox(int index);
    void slot_changeItemEnableStatus(int p_nRow, int p_nColumn, bool p_bEnable);
    void on_tableWidget_itemClicked(QTableWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableWidget *m_pTable = nullptr;
    QList<Header> m_listHeader;
    bool m_bSorting = false;
};
