#pragma once

#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include "app/ui/BaseWidget.h"

#include <functional>
#include <QMap>
#include <QModelIndex>
#include <QPoint>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTableWidget;
class QTableWidgetItem;
class KtTableColumnOperator;
class KtTableWidgetItem;

// The paged table of the list pages: an optional index column with check boxes and a
// select-all box, an optional operator column (buttons or a progress bar), picture and
// label cells, the row record in the first cell, ratio column widths, per-column sort
// kinds, hover selection, and a rolling insert for live lists.
class KtTableView : public BaseWidget
{
    Q_OBJECT
public:
    explicit KtTableView(QWidget *parent = nullptr);

    void setTableHeader(const QList<KtTableColumn> &columns, bool indexColumn, int operatorType,
                        bool sortable);
    void updateHeaderLabels(const QList<KtTableColumn> &columns);
    void resetOperatorType(int operatorType);
    void setSortingEnabled(bool enabled);
    void setRowHeight(int height);
    void setPictureWidth(int width);
    void setHoverSelectEnabled(bool enabled);
    void setSimpleMode();
    void setOpenLastColumnFile(bool open) { m_bOpenLastColumnFile = open; }

    void setTableData(const QList<KtTableDataList> &rows);
    void appendTableData(const QList<KtTableDataList> &rows);
    void setTableData(const QList<QStringList> &rows);
    void appendTableData(const QList<QStringList> &rows);
    void insertNewRow(int row, const KtTableDataList &cells);
    void insertNewRow(int row, const QStringList &texts);
    // Live lists: the rows come oldest first and the newest ends on top, at most maxRows rows
    // (no limit when maxRows < 1). A batch is one model change (one insert on top, one removal
    // of the tail), however many rows it holds.
    void insertTopRows(const QList<KtTableDataList> &rows, int maxRows);
    void insertTopRows(const QList<QStringList> &rows, int maxRows);
    void clearTable();

    int rowCount() const;
    int columnCount() const;
    QString getCellText(int row, int column) const;
    bool getRowData(QTableWidgetItem *item, KtTableData &out) const;
    QStringList getCheckedDataIds() const;
    QStringList getCheckedSecondColumnIds() const;
    int getRowByDataId(const QString &id) const;
    int getScrollValue() const;
    void setScrollValue(int value);
    void setCellText(int row, int column, const QString &text);
    void setCellLabelText(int row, int column, const QString &text);

    QTableWidget *tableWidget() const { return m_pTable; }
    QCheckBox *headerCheckBox() const { return m_pHeaderCheckBox; }
    KtTableColumnOperator *operatorWidget(int row) const;

    static const int RecordRole = Qt::UserRole + 1;

    bool m_bAlwaysShowOperator = false;

signals:
    void signalOperatorButtonClicked(KtOperatorType operatorType, QString dataId);
    void signalItemSelectStateChanged();
    void signalItemClicked(QString dataId);

private slots:
    void slotOperatorButtonClicked(KtOperatorType operatorType, int rowNum);
    void slotOperatorButtonClicked(KtOperatorType operatorType, int rowNum, QString dataId);
    void slotIndexCheckBoxstateChanged(bool state);
    void on_tableWidget_doubleClicked(QModelIndex index);
    void on_tableWidget_itemClicked(QTableWidgetItem *item);
    void slot_itemClicked(QTableWidgetItem *p_pItem);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A row's buttons are described on its first item and built when the row first shows
    // (or when asked for through operatorWidget()): a long table holds widgets only for the
    // rows that were seen.
    static const int OperatorTypeRole = Qt::UserRole + 101;
    static const int OperatorIdRole = Qt::UserRole + 102;

    void resizeColumns();
    KtTableWidgetItem *makeItem(const KtTableData &cell, int column, bool liveRow) const;
    QProgressBar *makeProgress(const QString &value);
    QLabel *makePicture(const QString &path, int column);
    KtTableColumnOperator *makeOperator(int row, int type, const QString &dataId);
    static void markOperator(QTableWidgetItem *first, int type, const QString &dataId);
    KtTableColumnOperator *existingOperator(int row) const;
    KtTableColumnOperator *buildMarkedOperator(int row);
    void buildVisibleOperators();
    void fillRow(int row, const KtTableDataList &cells);
    bool splitMarkedRow(const QStringList &texts, QStringList &cells, int &type) const;
    void fillTextRow(int row, const QStringList &cells, int type);
    // `count` rows added at the bottom in one model change, each filled by `fill`.
    void appendRows(int count, const std::function<void(int row, int index)> &fill);
    int openTopRows(int count);
    void trimAndRenumber(int inserted, int maxRows);
    bool isLiveRow(int row) const;
    // The row under a pointer position of the table, or -1 (the header, the margins).
    int hoverRowAt(const QPoint &tablePos) const;
    void keepActedRow();
    QLabel *textLabel(int row, int column) const;
    int rowOperatorType(const KtTableData &first) const;

    QTableWidget *m_pTable = nullptr;
    QCheckBox *m_pHeaderCheckBox = nullptr;
    QList<KtTableColumn> m_objColumnList;
    bool m_bIndexColumn = false;
    int m_nOperatorType = KtOperatorNone;
    bool m_bSortable = false;
    bool m_bOpenLastColumnFile = false;
    QMap<int, int> m_objSortTypeMap;
    int m_nPictureWidth = 80;
    int m_nPictureColumn = 0;
    int m_nOperatorColumn = 0;
    // The record last acted on (a button, a double click, a click of its row) and the row the
    // pointer was last over.
    QString m_strActedId;
    int m_nHoverRow = -1;
};
