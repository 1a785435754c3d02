/*
 * Shows measuring rules as a table whose cells are text, check boxes or drop-downs, each carrying
 * the record it was made from. Rows go in through setTableData and come back through getTableData,
 * which merges the stored records with what the user has changed since. The header must be set
 * first, because it fixes the number of columns and their shares of the width. A change in a
 * drop-down is reported by signal with the cell's row, its column and the chosen key.
 */
#include "pages/devconfig/thermal/KtThermalTableView.h"

#include "app/events/NestedEventLoop.h"
#include "widgets/table/KtTableWidgetItem.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A press on the table is taken this much higher up (the header row lies above the rows).
constexpr int kPressShift = 35;

KtTableThrmalData recordOfBox(const QComboBox *box)
{
    return box->property(kThermalCellProperty).value<KtTableThrmalData>();
}

} // namespace

KtThermalTableView::KtThermalTableView(QWidget *parent)
    : BaseWidget(parent)
{
    // The static initializer registers the type once, however many tables are created.
    static const int registered = qRegisterMetaType<KtTableThrmalData>("KtTableThrmalData");
    Q_UNUSED(registered)
    setObjectName(QStringLiteral("KtThermalTableView"));
    resize(274, 210);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTable = new QTableWidget(this);
    m_pTable->setObjectName(QStringLiteral("tableWidget"));
    m_pTable->setFocusPolicy(Qt::NoFocus);
    m_pTable->setAutoFillBackground(false);
    m_pTable->setAlternatingRowColors(true);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setShowGrid(false);
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->horizontalHeader()->setHighlightSections(false);
    m_pTable->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(m_pTable);
    // The same filter is later installed on every drop-down, so eventFilter has to tell the two
    // kinds of object apart.
    m_pTable->installEventFilter(this);
    connect(m_pTable, &QTableWidget::itemSelectionChanged, this,
            &KtThermalTableView::sendSelectionChanged);
    connect(m_pTable, &QTableWidget::itemClicked, this,
            &KtThermalTableView::on_tableWidget_itemClicked);
}

KtThermalTableView::~KtThermalTableView() = default;

// Keeps the captions and width shares as well as applying them: clearTable restores the header
// from them, and resizeColumns reads the shares.
void KtThermalTableView::setTableHeader(const QList<Header> &headers, bool sorting)
{
    m_listHeader = headers;
    m_bSorting = sorting;
    m_pTable->setColumnCount(headers.size());
    QStringList titles;
    for (const Header &h : headers)
        titles << h.first;
    m_pTable->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < headers.size(); ++i)
        if (QTableWidgetItem *item = m_pTable->horizontalHeaderItem(i))
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTable->setSortingEnabled(sorting);
    resizeColumns();
}

void KtThermalTableView::clearTable()
{
    // The current item is dropped before the rows go, so it does not move from row to row while
    // they are removed.
    m_pTable->setCurrentItem(nullptr);
    while (m_pTable->rowCount() > 0)
        m_pTable->removeRow(0);
    m_pTable->clear();
    m_pTable->setRowCount(0);
    m_pTable->setColumnCount(0);
    // clear() and the zero column count have also removed the header, so it is rebuilt from the
    // stored list and the table is ready for new rows.
    setTableHeader(m_listHeader, m_bSorting);
}

void KtThermalTableView::insertNewRow(int row, const KtThermalRow &cells)
{
    m_pTable->insertRow(row);
    if (cells.isEmpty()) {
        qWarning() << "KtTableView::insertNewRow 1 failed! row data is empty!";
        return;
    }
    // Cells beyond the last column are ignored, and a shorter list leaves the remaining columns
    // empty.
    for (int column = 0; column < cells.size() && column < m_pTable->columnCount(); ++column) {
        const KtTableThrmalData &cell = cells.at(column);
        switch (cell.kind) {
        case KtTableThrmalData::Text: {
            auto *item = new KtTableWidgetItem(cell.text);
            // The whole record travels with the item, so getCellData can return the fields that
            // the table doesn't show.
            item->setData(kThermalCellRole, QVariant::fromValue(cell));
            if (!cell.editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_pTable->setItem(row, column, item);
            break;
        }
        case KtTableThrmalData::CheckBox: {
            auto *item = new KtTableWidgetItem(cell.text);
            item->setCheckState(cell.ticked ? Qt::Checked : Qt::Unchecked);
            // Only the caption is locked against editing; the check box can still be toggled.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setData(kThermalCellRole, QVariant::fromValue(cell));
            m_pTable->setItem(row, column, item);
            break;
        }
        case KtTableThrmalData::ComboBox: {
            auto *box = new QComboBox(this);
            box->setFocusPolicy(Qt::NoFocus);
            box->setObjectName(QStringLiteral("CustomComboBox"));
            // Each key is stored as item data because the position says nothing about it: the map
            // sorts keys as strings, so 10 comes before 2.
            for (auto it = cell.items.constBegin(); it != cell.items.constEnd(); ++it)
                box->addItem(QIcon(), it.value(), it.key());
            // Keys are compared as numbers. With keys 1, 10 and 2 and the text 2, the loop selects
            // index 2. If nothing matches, the box stays on its first item.
            const int wanted = cell.text.toInt();
            for (int i = 0; i < box->count(); ++i) {
                if (box->itemData(i).toString().toInt() == wanted) {
                    box->setCurrentIndex(i);
                    break;
                }
            }
            // The caller's record is constant, and its position may not be filled in. The copy
            // gets the real row and column, which clickCurrentBox and eventFilter read later.
            KtTableThrmalData copy = cell;
            copy.row = row;
            copy.column = column;
            box->setProperty(kThermalCellProperty, QVariant::fromValue(copy));
            box->installEventFilter(this);
            m_pTable->setCellWidget(row, column, box);
            // Connected only after the initial choice, so filling the table does not emit
            // sendSelectShapeIndex.
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &KtThermalTableView::clickCurrentBox);
            break;
        }
        default:
            break;
        }
    }
}

void KtThermalTableView::appendTableData(const QList<KtThermalRow> &rows)
{
    for (const KtThermalRow &row : rows) {
        insertNewRow(m_pTable->rowCount(), row);
        NestedEventLoop::processEvents();
    }
    // The widths depend on the cells' contents, so they are computed once, after the last row is
    // in.
    resizeColumns();
}

void KtThermalTableView::setTableData(const QList<KtThermalRow> &rows)
{
    clearTable();
    appendTableData(rows);
}

// Starts from the stored record and overwrites the part the user can change: the tick, the text or
// the chosen key. If the cell has no record, out is left as the caller passed it.
void KtThermalTableView::getCellData(int row, int column, KtTableThrmalData &out) const
{
    if (QTableWidgetItem *item = m_pTable->item(row, column)) {
        const QVariant data = item->data(kThermalCellRole);
        if (!data.canConvert<KtTableThrmalData>())
            return;
        out = data.value<KtTableThrmalData>();
        // A partially checked box counts as ticked.
        if (out.kind == KtTableThrmalData::CheckBox)
            out.ticked = item->checkState() != Qt::Unchecked;
        else if (out.kind == KtTableThrmalData::Text)
            out.text = item->text();
        return;
    }
    auto *box = qobject_cast<QComboBox *>(m_pTable->cellWidget(row, column));
    if (!box || !box->property(kThermalCellProperty).isValid())
        return;
    out = recordOfBox(box);
    out.text = box->currentData().toString();
}

QList<KtThermalRow> KtThermalTableView::getTableData() const
{
    QList<KtThermalRow> rows;
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        KtThermalRow row;
        for (int c = 0; c < m_pTable->columnCount(); ++c) {
            // A fresh record for each cell means that an empty one yields the defaults and still
            // takes its place, so list positions match column numbers.
            KtTableThrmalData cell;
            getCellData(r, c, cell);
            row << cell;
        }
        rows << row;
    }
    return rows;
}

QModelIndex KtThermalTableView::currentIndex() const
{
    return m_pTable->currentIndex();
}

// Finds the widest of the caption and the cells in this column. A text of 40 pixels asks for 56,
// or for 80 when the item's flags make it checkable.
int KtThermalTableView::minimumColumnWidth(int column) const
{
    // Neither its caption nor its drop-downs are cut: the table scrolls sideways instead.
    int needed = m_pTable->horizontalHeader()->sectionSizeHint(column);
    const QFontMetrics metrics = m_pTable->fontMetrics();
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        if (const QWidget *cell = m_pTable->cellWidget(row, column)) {
            needed = qMax(needed, cell->sizeHint().width());
        } else if (const QTableWidgetItem *item = m_pTable->item(row, column)) {
            // The text, the cell's margins and, for a check box, its indicator.
            const int box = (item->flags() & Qt::ItemIsUserCheckable) ? 24 : 0;
            needed = qMax(needed, metrics.horizontalAdvance(item->text()) + 16 + box);
        }
    }
    return needed;
}

// Gives each column its share of the table's width, but never less than its contents need. If room
// is left, the last column takes it up to 2 pixels short of the full width: at 400 pixels, three
// columns with a share of 0.25 get 100 each, and the last grows to 198. If the minimums add up to
// more than the width, they are kept.
void KtThermalTableView::resizeColumns()
{
    const int width = m_pTable->width();
    int sum = 0;
    for (int i = 0; i < m_listHeader.size(); ++i) {
        const int w = qMax(int(m_listHeader.at(i).second * width), minimumColumnWidth(i));
        m_pTable->setColumnWidth(i, w);
        sum += w;
    }
    if (!m_listHeader.isEmpty() && sum < width) {
        const int last = m_listHeader.size() - 1;
        m_pTable->setColumnWidth(last, m_pTable->columnWidth(last) + width - 2 - sum);
    }
}

void KtThermalTableView::clickCurrentBox(int index)
{
    // The box is known only as the signal's sender, so a direct call finds none and returns.
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box)
        return;
    const KtTableThrmalData cell = recordOfBox(box);
    emit sendSelectShapeIndex(cell.row, cell.column, box->itemData(index).toString().toInt());
}

void KtThermalTableView::slot_changeItemEnableStatus(int p_nRow, int p_nColumn, bool p_bEnable)
{
    // Drop-down cells are widgets without an item, so this has no effect on them.
    QTableWidgetItem *item = m_pTable->item(p_nRow, p_nColumn);
    if (!item)
        return;
    item->setFlags(p_bEnable ? item->flags() | Qt::ItemIsEditable
                             : item->flags() & ~Qt::ItemIsEditable);
}

void KtThermalTableView::on_tableWidget_itemClicked(QTableWidgetItem *item)
{
    if (item)
        m_pTable->selectRow(item->row());
}

bool KtThermalTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (watched == m_pTable) {
                // A press at y = 100 looks for the item at y = 65.
                const QPoint point = mouse->pos() - QPoint(0, kPressShift);
                if (QTableWidgetItem *item = m_pTable->itemAt(point)) {
                    m_pTable->selectRow(item->row());
                    qDebug() << "row=" << item->row() << "col=" << item->column()
                             << "point=" << point;
                }
            } else if (auto *box = qobject_cast<QComboBox *>(watched)) {
                // A press on a drop-down goes to the box and not to the table, so its row is
                // selected from the position stored in its record.
                if (box->property(kThermalCellProperty).isValid())
                    m_pTable->selectRow(recordOfBox(box).row);
            }
        }
    }
    // The press is not swallowed here, so the drop-down still opens after its row has been
    // selected.
    return BaseWidget::eventFilter(watched, event);
}

void KtThermalTableView::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // The column widths are shares of the table's width, so they have to be worked out again at
    // every resize.
    resizeColumns();
}
