/*
 * Shows paged records in a QTableWidget and turns clicks on them into signals that carry a data
 * id. Columns come first, through setTableHeader; rows then arrive as cell records or as plain
 * text lists and are written while sorting is paused. Filling a row only leaves marks on its first
 * item, and the button widgets are built from those marks once the row is in view. Readers and
 * click handlers tell the two row kinds apart by whether the first item holds a record. The id
 * last acted on outlives a refill, so the highlight can return to it.
 */
#include "widgets/table/KtTableView.h"

#include "widgets/table/KtTableColumnOperator.h"
#include "widgets/table/KtTableWidgetItem.h"

#include "app/style/BaseHelper.h"
#include "widgets/helpers/PlainText.h"

#include <QCheckBox>
#include <QDebug>
#include <QDesktopServices>
#include <QEvent>
#include <QHeaderView>
#include <QHoverEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Inserting rows into a sorting table would move them under our feet; sorting is paused
// while rows are written and restored afterwards.
class KtTableSortPause
{
public:
    // Remembers whether sorting was on, so a pause inside another pause, or on an unsortable
    // table, finds it off and leaves it off.
    explicit KtTableSortPause(QTableWidget *table)
        : m_pTable(table)
        , m_bWasOn(table->isSortingEnabled())
    {
        if (m_bWasOn)
            m_pTable->setSortingEnabled(false);
    }
    ~KtTableSortPause()
    {
        // Turning sorting back on makes QTableWidget sort at once, so a row number used inside the
        // pause may name another row after it.
        if (m_bWasOn)
            m_pTable->setSortingEnabled(true);
    }

private:
    QTableWidget *m_pTable;
    bool m_bWasOn;
};

// Dynamic property set on picture labels; textLabel reads it to tell them from text labels, as
// both are plain QLabel cell widgets.
const char *const KtTablePictureFlag = "ktPictureLabel";
} // namespace

// Builds the table without columns. Cells beyond the column count are dropped when a row is
// filled, so setTableHeader has to run before rows are added.
KtTableView::KtTableView(QWidget *parent)
    : BaseWidget(parent)
{
    KtTableData probe;
    Q_UNUSED(probe)
    qRegisterMetaType<KtTableData>("KtTableData");
    // Registration by name lets the type travel as an argument of queued signal connections.
    qRegisterMetaType<KtOperatorType>("KtOperatorType");
    setObjectName(QStringLiteral("KtTableView"));
    resize(274, 210);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTable = new QTableWidget(this);
    m_pTable->setObjectName(QStringLiteral("tableWidget"));
    m_pTable->setFocusPolicy(Qt::NoFocus);
    m_pTable->setAutoFillBackground(false);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setAlternatingRowColors(true);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setShowGrid(false);
    m_pTable->setSortingEnabled(true);
    m_pTable->horizontalHeader()->setHighlightSections(false);
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->verticalHeader()->setHighlightSections(false);
    // Makes Qt send HoverEnter and HoverMove to the table; the row highlight in eventFilter
    // depends on them.
    m_pTable->setAttribute(Qt::WA_Hover);
    layout->addWidget(m_pTable);

    // Both slots hang on the same signal and run in the order of connection: the row click is
    // reported before the check state change.
    connect(m_pTable, &QTableWidget::itemClicked, this, &KtTableView::slot_itemClicked);
    connect(m_pTable, &QTableWidget::itemClicked, this, &KtTableView::on_tableWidget_itemClicked);
    connect(m_pTable, &QTableWidget::doubleClicked, this,
            &KtTableView::on_tableWidget_doubleClicked);
    // Two filters with separate jobs: this one sees the hover events, the one on the viewport sees
    // the paint events. setHoverSelectEnabled touches only this one.
    m_pTable->installEventFilter(this);
    // Rows scrolled into view get their buttons before they are painted.
    m_pTable->viewport()->installEventFilter(this);
    connect(m_pTable->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &KtTableView::buildVisibleOperators);
}

// ---- columns -----------------------------------------------------------------

void KtTableView::setTableHeader(const QList<KtTableColumn> &columns, bool indexColumn,
                                 int operatorType, bool sortable)
{
    // The sort types are kept by column index and copied into each item as it is made, so rows
    // already in the table keep the types they were built with.
    m_objSortTypeMap.clear();
    m_bIndexColumn = indexColumn;
    m_nOperatorType = operatorType;
    m_objColumnList = columns;
    m_bSortable = sortable;
    m_pTable->setColumnCount(columns.size());
    QStringList names;
    for (int i = 0; i < columns.size(); ++i) {
        names << columns.at(i).m_strName;
        m_objSortTypeMap.insert(i, columns.at(i).m_nSortType);
    }
    m_pTable->setHorizontalHeaderLabels(names);
    m_pTable->setSortingEnabled(sortable);
    for (int i = 0; i < columns.size(); ++i) {
        if (QTableWidgetItem *header = m_pTable->horizontalHeaderItem(i))
            header->setTextAlignment(i == 0 && indexColumn ? Qt::AlignCenter
                                                           : Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Created once and kept, because clearTable runs this method again. It is a child of the table
    // laid over the header at a fixed position, not part of the header item.
    if (indexColumn && !m_pHeaderCheckBox) {
        m_pHeaderCheckBox = new QCheckBox(m_pTable);
        m_pHeaderCheckBox->setFocusPolicy(Qt::NoFocus);
        m_pHeaderCheckBox->setGeometry(3, 10, 16, 16);
        // clicked is emitted for the user's clicks but not for setChecked, so code that updates
        // this box does not set off a change of every row.
        connect(m_pHeaderCheckBox, &QCheckBox::clicked, this,
                &KtTableView::slotIndexCheckBoxstateChanged);
    }
    resizeColumns();
}

// Swaps the header texts while the rows stay. A list of another length is ignored, since its names
// could not be matched to the columns. The new list is also stored, so the next clearTable
// rebuilds the header from it.
void KtTableView::updateHeaderLabels(const QList<KtTableColumn> &columns)
{
    if (columns.size() != m_objColumnList.size())
        return;
    m_objColumnList = columns;
    for (int i = 0; i < columns.size(); ++i) {
        if (QTableWidgetItem *header = m_pTable->horizontalHeaderItem(i))
            header->setText(columns.at(i).m_strName);
    }
}

// The rows have to go because their marks and widgets were made for the earlier type. clearTable
// also runs setTableHeader, which computes the column widths again with the new type.
void KtTableView::resetOperatorType(int operatorType)
{
    m_nOperatorType = operatorType;
    clearTable();
}

// Does not change m_bSortable, so the setting lasts until setTableHeader or clearTable applies the
// stored value again.
void KtTableView::setSortingEnabled(bool enabled)
{
    m_pTable->setSortingEnabled(enabled);
}

void KtTableView::setRowHeight(int height)
{
    m_pTable->verticalHeader()->setDefaultSectionSize(height);
}

void KtTableView::setPictureWidth(int width)
{
    m_nPictureWidth = width;
}

// Enabling twice is harmless, as Qt keeps one entry per filter object. With hover selection off
// the buttons are still built, because the viewport's filter stays in place.
void KtTableView::setHoverSelectEnabled(bool enabled)
{
    if (enabled)
        m_pTable->installEventFilter(this);
    else
        m_pTable->removeEventFilter(this);
}

void KtTableView::setSimpleMode()
{
    m_pTable->horizontalHeader()->hide();
    m_pTable->setFrameShape(QFrame::NoFrame);
    m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a selection mode rows are not highlighted, whether by a click or by the selectRow
    // calls for hovering and for the acted row.
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
}

void KtTableView::resizeColumns()
{
    // The widths come from the width of this widget, not of the table, and depend on the index
    // column and the operator type; a change of any of these needs a new call.
    const QVector<int> widths =
            KtTableColumn::computeWidths(width(), m_objColumnList, m_bIndexColumn, m_nOperatorType);
    for (int i = 0; i < widths.size() && i < m_pTable->columnCount(); ++i)
        m_pTable->setColumnWidth(i, widths.at(i));
}

void KtTableView::resizeEvent(QResizeEvent *event)
{
    // The widget already has its new size when the event arrives, so width() can be used here.
    resizeColumns();
    BaseWidget::resizeEvent(event);
}

// ---- rows ----------------------------------------------------------------------

int KtTableView::rowOperatorType(const KtTableData &first) const
{
    // KtOperatorNone in a row means "use the table's type". A record row therefore cannot switch
    // its buttons off this way; that is decided by its live flag in fillRow.
    return first.m_nOperatorType == KtOperatorNone ? m_nOperatorType : first.m_nOperatorType;
}

// Makes the item for one cell; the caller hands it to the table or deletes it. The tool tip is set
// only on cells without an icon.
KtTableWidgetItem *KtTableView::makeItem(const KtTableData &cell, int column, bool liveRow) const
{
    KtTableWidgetItem *item = nullptr;
    if (!cell.m_strIcon.isEmpty()) {
        item = new KtTableWidgetItem(QIcon(cell.m_strIcon), cell.m_strText);
    } else {
        item = new KtTableWidgetItem(cell.m_strText);
        item->setToolTip(PlainText::toolTip(cell.m_strToolTip));
    }
    item->m_nSortType = m_objSortTypeMap.value(column);
    // The check state is what makes the box appear. A first cell that is not live gets none, so it
    // reads as unchecked and stays out of the checked ids.
    if (column == 0 && m_bIndexColumn && liveRow) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The stored record is what getRowData finds later. A cell without a data id stores nothing,
    // and if it is the first cell, its row is then read like a plain text row.
    if (!cell.m_strDataId.isEmpty())
        item->setData(RecordRole, QVariant::fromValue(cell));
    return item;
}

// Text that is not a whole number counts as 0: "45" shows 45, "45%" shows 0. QProgressBar ignores
// a value outside its range, so "150" leaves the bar without a value.
QProgressBar *KtTableView::makeProgress(const QString &value)
{
    auto *bar = new QProgressBar(m_pTable);
    bar->setRange(0, 100);
    bar->setValue(value.toInt());
    return bar;
}

// The label is as wide as the smaller of picture width and column width, and 2 pixels lower than
// the default row: width 80 in a 60 pixel column with rows of 40 gives 60 by 38. The size is fixed
// now, so later column changes do not alter it. If the image cannot be loaded, an empty label is
// still returned.
QLabel *KtTableView::makePicture(const QString &path, int column)
{
    auto *label = new QLabel(m_pTable);
    label->setProperty(KtTablePictureFlag, true);
    label->setFixedSize(qMin(m_nPictureWidth, m_pTable->columnWidth(column)),
                        m_pTable->verticalHeader()->defaultSectionSize() - 2);
    // Stretches the image to the label's size without keeping its proportions.
    label->setScaledContents(true);
    QImage image;
    if (BaseHelper::tryLoadImage(image, path))
        label->setPixmap(QPixmap::fromImage(image));
    return label;
}

KtTableColumnOperator *KtTableView::makeOperator(int row, int type, const QString &dataId)
{
    auto *op = new KtTableColumnOperator(m_pTable, type);
    op->setRowNum(row);
    op->setDataId(dataId);
    // QOverload picks the slot that also takes the data id; the overload without it serves the
    // double click.
    connect(op, &KtTableColumnOperator::operatorButtonClicked, this,
            QOverload<KtOperatorType, int, QString>::of(&KtTableView::slotOperatorButtonClicked));
    return op;
}

// Notes on the first item what buttons the row needs. Items move with their row when the table is
// sorted, so the marks stay with the right record until buildMarkedOperator reads them.
void KtTableView::markOperator(QTableWidgetItem *first, int type, const QString &dataId)
{
    first->setData(OperatorTypeRole, type);
    first->setData(OperatorIdRole, dataId);
}

// Only looks and never builds. A progress bar, a label or an empty last cell gives null, as the
// cast fails.
KtTableColumnOperator *KtTableView::existingOperator(int row) const
{
    const int last = m_pTable->columnCount() - 1;
    return last >= 0 ? qobject_cast<KtTableColumnOperator *>(m_pTable->cellWidget(row, last))
                     : nullptr;
}

// Builds the buttons of one row from its marks. Returns null for a row out of range, without a
// first item or without marks.
KtTableColumnOperator *KtTableView::buildMarkedOperator(int row)
{
    const int last = m_pTable->columnCount() - 1;
    if (last < 0 || row < 0 || row >= m_pTable->rowCount())
        return nullptr;
    const QTableWidgetItem *first = m_pTable->item(row, 0);
    if (!first)
        return nullptr;
    const QVariant type = first->data(OperatorTypeRole);
    if (!type.isValid())
        return nullptr;
    // A widget already in the cell is kept, which makes repeated calls for the same row cheap;
    // scrolling and painting rely on that.
    if (QWidget *present = m_pTable->cellWidget(row, last))
        return qobject_cast<KtTableColumnOperator *>(present);
    KtTableColumnOperator *op =
            makeOperator(row, type.toInt(), first->data(OperatorIdRole).toString());
    m_pTable->setCellWidget(row, last, op);
    return op;
}

void KtTableView::buildVisibleOperators()
{
    const int count = m_pTable->rowCount();
    if (count == 0 || m_pTable->columnCount() == 0)
        return;
    // rowAt gives -1 where there is no row, so a negative top means nothing is in view.
    const int top = m_pTable->rowAt(0);
    if (top < 0)
        return;
    // If the rows end above the lower edge, the last row is the bottom: three rows of 30 pixels in
    // a viewport 200 high give rowAt(199) = -1, so bottom becomes 2.
    int bottom = m_pTable->rowAt(m_pTable->viewport()->height() - 1);
    if (bottom < 0)
        bottom = count - 1;
    for (int r = top; r <= bottom; ++r)
        if (!m_pTable->isRowHidden(r))
            buildMarkedOperator(r);
}

void KtTableView::insertNewRow(int row, const KtTableDataList &cells)
{
    // fillRow reads the first cell without a check, so an empty row has to be stopped here, before
    // a blank row is inserted.
    if (cells.isEmpty()) {
        qWarning() << "KtTableView::insertNewRow 2 failed! row data is empty!";
        return;
    }
    {
        // The block ends the pause before the buttons are built: only after the sort is it known
        // which rows are in view.
        KtTableSortPause pause(m_pTable);
        m_pTable->insertRow(row);
        fillRow(row, cells);
    }
    buildVisibleOperators();
}

// Writes one record row into an existing table row; needs at least one cell and paused sorting.
// Cells beyond the column count are dropped, and columns without a cell get no item. The first
// cell decides operator type, live flag and id for the whole row.
void KtTableView::fillRow(int row, const KtTableDataList &cells)
{
    const KtTableData &first = cells.first();
    const int type = rowOperatorType(first);
    const bool live = m_bIndexColumn && first.m_bEnabled;
    const int columns = m_pTable->columnCount();
    const int last = columns - 1;
    // Buttons need a real button type and either a live row in a table with an index column or
    // m_bAlwaysShowOperator. Without an index column, live is false for every row.
    const bool buttons = type != KtOperatorNone && type != KtOperatorProgress &&
            (live || m_bAlwaysShowOperator) && last >= 0;
    for (int i = 0; i < cells.size() && i < columns; ++i) {
        const KtTableData &cell = cells.at(i);
        KtTableWidgetItem *item = makeItem(cell, i, first.m_bEnabled);
        if (i == 0 && buttons)
            markOperator(item, type, first.m_strDataId);
        if (i == last && type == KtOperatorProgress) {
            // The item was not given to the table yet, so it has to be deleted here. The cell then
            // holds only the bar, and getCellText returns an empty string for it.
            delete item;
            m_pTable->setCellWidget(row, i, makeProgress(cell.m_strText));
        } else {
            m_pTable->setItem(row, i, item);
        }
        // The buttons take the last cell: a picture or label there would only be replaced.
        const bool covered = buttons && i == last;
        if (!cell.m_strPicture.isEmpty()) {
            if (!covered)
                m_pTable->setCellWidget(row, i, makePicture(cell.m_strPicture, i));
            m_nPictureColumn = i;
        }
        // Comes after the picture on purpose of order: setCellWidget replaces the earlier widget,
        // so a cell with both shows the label. The item below keeps its own text.
        if (!cell.m_strLabelText.isEmpty() && !covered) {
            auto *label = new QLabel(cell.m_strLabelText, m_pTable);
            label->setStyleSheet(QStringLiteral("background-color: transparent"));
            m_pTable->setCellWidget(row, i, label);
        }
    }
    if (buttons)
        m_nOperatorColumn = last;
}

// Separates an optional marker from the cells of a text row. With "|12", "A7", "x" the type is 12
// and the cells are "A7", "x"; without a marker the table's type applies. A '|' anywhere in the
// first text makes it a marker, so a data id in that place must not contain one.
bool KtTableView::splitMarkedRow(const QStringList &texts, QStringList &cells, int &type) const
{
    if (texts.isEmpty()) {
        qWarning() << "KtTableView::insertNewRow 1 failed! row data is empty!";
        return false;
    }
    cells = texts;
    type = m_nOperatorType;
    if (cells.first().contains(QLatin1Char('|'))) {
        // A marker alone leaves no cell, and fillTextRow needs a first one for the data id.
        if (cells.size() < 2) {
            qWarning() << "KtTableView::insertNewRow 1 failed! row data error!";
            return false;
        }
        type = cells.first().mid(1).toInt();
        cells.removeFirst();
    }
    return true;
}

void KtTableView::insertNewRow(int row, const QStringList &texts)
{
    QStringList cells;
    int type = KtOperatorNone;
    if (!splitMarkedRow(texts, cells, type))
        return;
    {
        KtTableSortPause pause(m_pTable);
        m_pTable->insertRow(row);
        fillTextRow(row, cells, type);
    }
    buildVisibleOperators();
}

// Writes a text row, whose first cell is both the shown text and the data id. No record is stored,
// so getRowData returns false for the row and its readers fall back to the item text. There is no
// live flag either: with an index column the first cell gets a check box in every such row.
void KtTableView::fillTextRow(int row, const QStringList &cells, int type)
{
    const QString dataId = cells.first();
    const int columns = m_pTable->columnCount();
    const int last = columns - 1;
    const bool buttons = type != KtOperatorNone && type != KtOperatorProgress && last >= 0;
    for (int i = 0; i < cells.size() && i < columns; ++i) {
        auto *item = new KtTableWidgetItem(cells.at(i));
        item->m_nSortType = m_objSortTypeMap.value(i);
        if (i == 0) {
            if (buttons)
                markOperator(item, type, dataId);
            if (m_bIndexColumn) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            } else {
                item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            }
        }
        if (i == last && type == KtOperatorProgress) {
            // As in fillRow, the table does not own the item yet and the bar takes its place.
            delete item;
            m_pTable->setCellWidget(row, i, makeProgress(cells.at(i)));
        } else {
            m_pTable->setItem(row, i, item);
        }
    }
    if (buttons)
        m_nOperatorColumn = last;
}

void KtTableView::setTableData(const QList<KtTableDataList> &rows)
{
    // Also unticks the header check box and rebuilds the header; the id last acted on is kept, so
    // appendRows can highlight it again.
    clearTable();
    appendTableData(rows);
}

void KtTableView::appendTableData(const QList<KtTableDataList> &rows)
{
    // Pointers into the caller's list avoid copying the rows. They stay valid because appendRows
    // calls the filler before it returns.
    QList<const KtTableDataList *> kept;
    for (const KtTableDataList &row : rows) {
        if (row.isEmpty())
            qWarning() << "KtTableView::appendTableData: an empty row left out";
        else
            kept << &row;
    }
    appendRows(kept.size(), [this, &kept](int row, int i) { fillRow(row, *kept.at(i)); });
}

// Adds count rows at the end and lets fill write each one. With 10 rows present and count 3, fill
// gets rows 10, 11 and 12 with indexes 0, 1 and 2. These numbers hold only while sorting is
// paused.
void KtTableView::appendRows(int count, const std::function<void(int row, int index)> &fill)
{
    if (count <= 0)
        return;
    {
        KtTableSortPause pause(m_pTable);
        // The rows arrive in one model change: the view lays out once, not once per row.
        const int first = m_pTable->rowCount();
        m_pTable->setRowCount(first + count);
        for (int i = 0; i < count; ++i)
            fill(first + i, i);
    }
    buildVisibleOperators();
    keepActedRow();
}

void KtTableView::setTableData(const QList<QStringList> &rows)
{
    clearTable();
    appendTableData(rows);
}

void KtTableView::appendTableData(const QList<QStringList> &rows)
{
    // Rows are split before any table row is made, so a rejected one leaves no blank line.
    QList<QPair<QStringList, int>> kept;
    for (const QStringList &row : rows) {
        QStringList cells;
        int type = KtOperatorNone;
        if (splitMarkedRow(row, cells, type))
            kept.append({cells, type});
    }
    appendRows(kept.size(), [this, &kept](int row, int i) {
        fillTextRow(row, kept.at(i).first, kept.at(i).second);
    });
}

// Returns null for picture labels and other widgets, so setCellLabelText cannot replace a picture
// with text.
QLabel *KtTableView::textLabel(int row, int column) const
{
    auto *label = qobject_cast<QLabel *>(m_pTable->cellWidget(row, column));
    return label && !label->property(KtTablePictureFlag).toBool() ? label : nullptr;
}

KtTableColumnOperator *KtTableView::operatorWidget(int row) const
{
    if (KtTableColumnOperator *op = existingOperator(row))
        return op;
    // A row not shown yet has no buttons built; asking for them builds them.
    return const_cast<KtTableView *>(this)->buildMarkedOperator(row);
}

// Goes through the model because QTableWidget's own insertRow adds a single row. Returns the
// count, the number of rows from 0 on that the caller has to fill.
int KtTableView::openTopRows(int count)
{
    // One model change for the whole batch: the view lays out and repaints once, and the rows
    // below keep their items and widgets where they are.
    if (count > 0)
        m_pTable->model()->insertRows(0, count);
    return count;
}

// Runs after the new top rows are filled and while sorting is paused. With 98 rows, 5 inserted and
// maxRows 100 there are 103, so rows 100 to 102 go. A maxRows below 1 means no limit. The new rows
// need no renumbering, as they hold marks but no buttons yet.
void KtTableView::trimAndRenumber(int inserted, int maxRows)
{
    const int count = m_pTable->rowCount();
    if (maxRows >= 1 && count > maxRows) {
        if (m_nOperatorType != KtOperatorNone) {
            for (int r = maxRows; r < count; ++r)
                if (KtTableColumnOperator *op = existingOperator(r))
                    op->disconnect();
        }
        // The tail leaves in one model change as well.
        m_pTable->model()->removeRows(maxRows, count - maxRows);
    }
    // The buttons report their row: the rows pushed down moved by `inserted`.
    for (int r = inserted; r < m_pTable->rowCount(); ++r)
        if (KtTableColumnOperator *op = existingOperator(r))
            op->setRowNum(r);
    m_pTable->viewport()->update();
}

void KtTableView::insertTopRows(const QList<KtTableDataList> &rows, int maxRows)
{
    // The list is oldest first and the newest goes on top; rows that would be pushed out by
    // newer ones of the same batch are never built.
    QList<const KtTableDataList *> newestFirst;
    // For A, B, C and maxRows 2 this collects C, then B, and A is dropped. Empty rows are skipped
    // and do not count towards maxRows.
    for (int i = rows.size() - 1; i >= 0 && (maxRows < 1 || newestFirst.size() < maxRows); --i)
        if (!rows.at(i).isEmpty())
            newestFirst << &rows.at(i);
    if (newestFirst.isEmpty())
        return;
    {
        KtTableSortPause pause(m_pTable);
        const int inserted = openTopRows(newestFirst.size());
        for (int r = 0; r < inserted; ++r)
            fillRow(r, *newestFirst.at(r));
        trimAndRenumber(inserted, maxRows);
    }
    buildVisibleOperators();
    keepActedRow();
}

void KtTableView::insertTopRows(const QList<QStringList> &rows, int maxRows)
{
    QList<QPair<QStringList, int>> newestFirst;
    // The limit counts accepted rows, so one that splitMarkedRow rejects makes room for an older
    // one.
    for (int i = rows.size() - 1; i >= 0 && (maxRows < 1 || newestFirst.size() < maxRows); --i) {
        QStringList cells;
        int type = KtOperatorNone;
        if (splitMarkedRow(rows.at(i), cells, type))
            newestFirst.append({cells, type});
    }
    if (newestFirst.isEmpty())
        return;
    {
        KtTableSortPause pause(m_pTable);
        const int inserted = openTopRows(newestFirst.size());
        for (int r = 0; r < inserted; ++r)
            fillTextRow(r, newestFirst.at(r).first, newestFirst.at(r).second);
        trimAndRenumber(inserted, maxRows);
    }
    buildVisibleOperators();
    keepActedRow();
}

// Removes rows and columns and sets the header up again from the stored column list, index flag,
// operator type and sortable flag. m_strActedId is left alone on purpose of the refill that
// usually follows.
void KtTableView::clearTable()
{
    if (m_pHeaderCheckBox)
        m_pHeaderCheckBox->setChecked(false);
    if (m_nOperatorType != KtOperatorNone) {
        for (int r = 0; r < m_pTable->rowCount(); ++r)
            if (KtTableColumnOperator *op = existingOperator(r))
                op->disconnect();
    }
    // All rows leave in one model change (removing them one by one from the top moves every
    // row below each time).
    m_pTable->setRowCount(0);
    // This drops the header items too, which is why setTableHeader has to follow.
    m_pTable->clear();
    m_pTable->setRowCount(0);
    m_pTable->setColumnCount(0);
    setTableHeader(m_objColumnList, m_bIndexColumn, m_nOperatorType, m_bSortable);
}

// ---- reading and single cells --------------------------------------------------

int KtTableView::rowCount() const
{
    return m_pTable->rowCount();
}

int KtTableView::columnCount() const
{
    return m_pTable->columnCount();
}

// An empty result can mean an empty cell or no item at all, as in a progress cell.
QString KtTableView::getCellText(int row, int column) const
{
    const QTableWidgetItem *item = m_pTable->item(row, column);
    return item ? item->text() : QString();
}

// A null item is allowed. On false, out is left unchanged; callers read false as "no record here"
// and mostly go on with the item text.
bool KtTableView::getRowData(QTableWidgetItem *item, KtTableData &out) const
{
    if (!item)
        return false;
    const QVariant value = item->data(RecordRole);
    if (!value.isValid() || !value.canConvert<KtTableData>())
        return false;
    out = value.value<KtTableData>();
    return true;
}

// Ids come in the current row order: the record's id where there is one, otherwise the text of the
// first cell.
QStringList KtTableView::getCheckedDataIds() const
{
    QStringList ids;
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        QTableWidgetItem *item = m_pTable->item(r, 0);
        if (!item || item->checkState() != Qt::Checked)
            continue;
        KtTableData record;
        ids << (getRowData(item, record) ? record.m_strDataId : item->text());
    }
    return ids;
}

// The tick is read from the first column, the id from the second. A checked row without a second
// item is left out, so the list can be shorter than the number of ticks.
QStringList KtTableView::getCheckedSecondColumnIds() const
{
    QStringList ids;
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        QTableWidgetItem *first = m_pTable->item(r, 0);
        if (!first || first->checkState() != Qt::Checked)
            continue;
        QTableWidgetItem *second = m_pTable->item(r, 1);
        if (!second)
            continue;
        KtTableData record;
        ids << (getRowData(second, record) ? record.m_strDataId : second->text());
    }
    return ids;
}

// The search ends at the first row without a record, so rows below it are not found and a table of
// text rows gives -1.
int KtTableView::getRowByDataId(const QString &id) const
{
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        KtTableData record;
        if (!getRowData(m_pTable->item(r, 0), record))
            return -1;
        if (record.m_strDataId == id)
            return r;
    }
    return -1;
}

int KtTableView::getScrollValue() const
{
    const QScrollBar *bar = m_pTable->verticalScrollBar();
    return bar ? bar->value() : 0;
}

void KtTableView::setScrollValue(int value)
{
    // The scroll bar limits the value to its current range, so a saved position can be restored
    // only once the rows are back.
    if (QScrollBar *bar = m_pTable->verticalScrollBar())
        bar->setValue(value);
}

void KtTableView::setCellText(int row, int column, const QString &text)
{
    // In a progress table the last column has a bar instead of an item, so the text is turned into
    // its value and the item path is skipped.
    if (column == m_pTable->columnCount() - 1 && m_nOperatorType == KtOperatorProgress) {
        if (auto *bar = qobject_cast<QProgressBar *>(m_pTable->cellWidget(row, column))) {
            bar->setRange(0, 100);
            bar->setValue(text.toInt());
        }
        return;
    }
    // With sorting on, a new text in the sort column can move the row at once; the row number
    // should not be reused after this call.
    if (QTableWidgetItem *item = m_pTable->item(row, column))
        item->setText(text);
}

void KtTableView::setCellLabelText(int row, int column, const QString &text)
{
    if (QLabel *label = textLabel(row, column))
        label->setText(text);
}

// ---- clicks --------------------------------------------------------------------

bool KtTableView::isLiveRow(int row) const
{
    // A text row has no record and therefore does not count as live.
    KtTableData record;
    return getRowData(m_pTable->item(row, 0), record) && record.m_bEnabled;
}

void KtTableView::slot_itemClicked(QTableWidgetItem *p_pItem)
{
    if (!p_pItem) {
        qDebug() << "KtTableView::slot_itemClicked p_pItem is NULL";
        return;
    }
    // Opening the file does not depend on the row's record or live flag; the signal further down
    // does.
    if (m_bOpenLastColumnFile && p_pItem->column() == m_pTable->columnCount() - 1) {
        const QString path = p_pItem->text().trimmed();
        if (!path.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    KtTableData record;
    // The record is taken from the first column, whichever cell was clicked. Text rows and rows
    // that are not live emit nothing.
    if (getRowData(m_pTable->item(p_pItem->row(), 0), record) && record.m_bEnabled) {
        // Set before the signal, because a directly connected receiver may refill the table and
        // keepActedRow then needs the id.
        m_strActedId = record.m_strDataId;
        emit signalItemClicked(record.m_strDataId);
    }
}

void KtTableView::on_tableWidget_itemClicked(QTableWidgetItem *item)
{
    if (!m_bIndexColumn || !item || item->column() != 0)
        return;
    // Counts the rows that can be ticked: text rows and live ones. With 5 rows of which 2 are not
    // live, 3 ticks are enough to tick the header box.
    int selectable = 0;
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        KtTableData record;
        if (!getRowData(m_pTable->item(r, 0), record) || record.m_bEnabled)
            ++selectable;
    }
    const int checked = getCheckedDataIds().size();
    if (m_pHeaderCheckBox)
        m_pHeaderCheckBox->setChecked(checked >= selectable);
    emit signalItemSelectStateChanged();
}

void KtTableView::slotIndexCheckBoxstateChanged(bool state)
{
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        QTableWidgetItem *item = m_pTable->item(r, 0);
        if (!item)
            continue;
        KtTableData record;
        // The same test as in on_tableWidget_itemClicked, so ticking the header box reaches just
        // the rows counted there.
        if (!getRowData(item, record) || record.m_bEnabled)
            item->setCheckState(state ? Qt::Checked : Qt::Unchecked);
    }
    emit signalItemSelectStateChanged();
}

void KtTableView::on_tableWidget_doubleClicked(QModelIndex index)
{
    // A double click on any cell acts as the edit button of its row.
    slotOperatorButtonClicked(KtOperatorEdit, index.row());
}

// A text row reports its first cell's text, a live row its record's id. A row that is not live
// becomes the current one but emits nothing.
void KtTableView::slotOperatorButtonClicked(KtOperatorType operatorType, int rowNum)
{
    QTableWidgetItem *item = m_pTable->item(rowNum, 0);
    if (!item) {
        qDebug() << "KtTableView::slotOperatorButtonClicked inxdexWidgetItem is NULL";
        return;
    }
    m_pTable->setCurrentCell(rowNum, 0);
    KtTableData record;
    if (!getRowData(item, record)) {
        m_strActedId = item->text();
        emit signalOperatorButtonClicked(operatorType, item->text());
    } else if (record.m_bEnabled) {
        m_strActedId = record.m_strDataId;
        emit signalOperatorButtonClicked(operatorType, record.m_strDataId);
    }
}

// Serves the buttons. Their stored row number is refreshed only by trimAndRenumber, so it can be
// out of date after a sort; the row is therefore looked up by comparing the first cell's text with
// the id. Without a match the stored number is used. The signal carries the given id in either
// case.
void KtTableView::slotOperatorButtonClicked(KtOperatorType operatorType, int rowNum, QString dataId)
{
    int target = rowNum;
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        QTableWidgetItem *item = m_pTable->item(r, 0);
        if (item && item->text() == dataId) {
            target = r;
            break;
        }
    }
    m_pTable->setCurrentCell(target, 0);
    m_strActedId = dataId;
    emit signalOperatorButtonClicked(operatorType, dataId);
}

// Watches without consuming: each event goes on to the base class.
bool KtTableView::eventFilter(QObject *watched, QEvent *event)
{
    // Whatever brought rows into view (a resize, a sort, rows removed above), they have their
    // buttons before they are painted.
    if (watched == m_pTable->viewport() && event->type() == QEvent::Paint)
        buildVisibleOperators();
    if (watched == m_pTable && event->type() == QEvent::HoverEnter) {
        // The pointer comes (back) over the table: after a row was acted on (its dialog above
        // the table has closed, say), the row under the pointer is only where it starts from;
        // the highlight stays on the acted row until the pointer goes on to another row.
        m_nHoverRow =
                m_strActedId.isEmpty() ? -1 : hoverRowAt(static_cast<QHoverEvent *>(event)->pos());
    }
    if (watched == m_pTable && event->type() == QEvent::HoverMove) {
        const int row = hoverRowAt(static_cast<QHoverEvent *>(event)->pos());
        // Selects only when the pointer changes rows. After acting on row 2 and entering over row
        // 5, moves within row 5 change nothing; reaching row 6 selects it and forgets the acted
        // id. With no acted id the remembered row is -1 on entry, so the first move over a row
        // selects it.
        if (row >= 0 && row != m_nHoverRow) {
            m_pTable->selectRow(row);
            m_strActedId.clear();
        }
        // Also stores -1 when the pointer is over no row, so coming back to the same row selects
        // it again.
        m_nHoverRow = row;
    }
    return BaseWidget::eventFilter(watched, event);
}

int KtTableView::hoverRowAt(const QPoint &tablePos) const
{
    // The row under the pointer itself, whatever the header's height.
    const QWidget *viewport = m_pTable->viewport();
    // Hover positions are relative to the table. If the viewport starts 30 pixels down, y = 45
    // becomes 15; a point over the header falls outside the viewport and gives -1.
    const QPoint pos = viewport->mapFrom(m_pTable, tablePos);
    if (!viewport->rect().contains(pos))
        return -1;
    // Looks for an item, so a cell that holds only a widget, such as a progress bar, counts as no
    // row.
    const QTableWidgetItem *item = m_pTable->itemAt(pos);
    return item ? item->row() : -1;
}

void KtTableView::keepActedRow()
{
    // Rows written again (a refresh after the row's dialog, a new search): the record acted on
    // keeps the highlight when it is still listed, wherever its row is now.
    if (m_strActedId.isEmpty())
        return;
    // Needs rows with records. If the id is not listed, the selection is left alone and the id is
    // kept, so a later refill can still highlight it.
    const int row = getRowByDataId(m_strActedId);
    if (row >= 0)
        m_pTable->selectRow(row);
}

#include "moc_KtTableView.cpp"
