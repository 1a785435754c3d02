/*
 * Keeps the rows in a hidden list widget that serves only as storage, and paints and hit-tests
 * them itself. Changes to the rows or the size only set a dirty flag; the next paint then works
 * out a rectangle for each row, and the mouse handlers look rows up in those rectangles. The
 * rectangles are stored unscrolled, so painting and lookups shift them by the current scroll
 * offsets. The hovered row is shared state: it is the row the close button deletes and also the
 * row a drag moves. Rows can be held only after createChildren has run.
 */
#include "pages/liveview/layouts/LayoutSubWin.h"

#include "app/style/QssFormatHelper.h"

#include <QCursor>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

LayoutSubWin::LayoutSubWin(QWidget *parent)
    : BaseWidget(parent)
{
    qRegisterMetaType<QPair<int, int>>("QPair<int,int>");
    // Called from a constructor, so this class's own initForm runs, never an override in a derived
    // class.
    initForm();
}

LayoutSubWin::~LayoutSubWin() = default;

void LayoutSubWin::initForm()
{
    m_nRowHeight = RowHeight;
    // Without tracking, moves would arrive only while a button is held, and hovering could not
    // show the close button.
    setMouseTracking(true);
}

// Not called by the constructor: until the owner calls it, insertRow returns -1, the row count is
// 0 and painting draws only the frame. A second call does nothing.
void LayoutSubWin::createChildren()
{
    if (m_pRows)
        return;
    m_pCloseButton = new QPushButton(this);
    m_pCloseButton->setObjectName(QStringLiteral("closePushButton"));
    m_pCloseButton->hide();
    m_pRows = new QListWidget(this);
    m_pRows->hide();
    m_pHBar = new QScrollBar(Qt::Horizontal, this);
    // A provisional range; relayoutRows sets the real one before it shows a bar.
    m_pHBar->setRange(0, 1);
    m_pHBar->hide();
    m_pVBar = new QScrollBar(Qt::Vertical, this);
    m_pVBar->setRange(0, 1);
    m_pVBar->hide();
    connect(m_pCloseButton, &QPushButton::clicked, this, &LayoutSubWin::DeleteButtonClicked);
    connect(m_pVBar, &QScrollBar::valueChanged, this, &LayoutSubWin::VScrollValueChanged);
    connect(m_pHBar, &QScrollBar::valueChanged, this, &LayoutSubWin::HScrollValueChanged);
}

// Defers the layout to the next paint, so that several row changes in a row cost one relayout.
void LayoutSubWin::changed()
{
    m_bDirty = true;
    update();
}

// Returns the row where the item really landed, which differs from the requested one when that is
// past the end: row 9 in a list of two gives 2. Callers should pass the result on to setRowData.
int LayoutSubWin::insertRow(int row, const QString &text)
{
    if (!m_pRows)
        return -1;
    auto *item = new QListWidgetItem(text);
    m_pRows->insertItem(row, item);
    changed();
    return m_pRows->row(item);
}

// An invalid value is ignored rather than stored, so it can't be used to clear a row's data.
void LayoutSubWin::setRowData(int row, const QVariant &data)
{
    if (!m_pRows || !data.isValid())
        return;
    if (QListWidgetItem *item = m_pRows->item(row))
        item->setData(DataRole, data);
}

QVariant LayoutSubWin::rowData(int row) const
{
    QListWidgetItem *item = m_pRows ? m_pRows->item(row) : nullptr;
    return item ? item->data(DataRole) : QVariant();
}

QString LayoutSubWin::rowText(int row) const
{
    QListWidgetItem *item = m_pRows ? m_pRows->item(row) : nullptr;
    return item ? item->text() : QString();
}

int LayoutSubWin::rowCount() const
{
    return m_pRows ? m_pRows->count() : 0;
}

// takeItem hands over ownership, hence the delete; a row out of range yields null, which is
// harmless to delete. The remaining rows keep their old numbers until renumberRows is called.
void LayoutSubWin::takeRow(int row)
{
    if (!m_pRows)
        return;
    delete m_pRows->takeItem(row);
    changed();
}

void LayoutSubWin::clearRows()
{
    if (!m_pRows)
        return;
    m_pRows->clear();
    // The old index would otherwise point at a row that is gone, or at a different one after
    // refilling.
    m_nHoverRow = -1;
    if (m_pCloseButton)
        m_pCloseButton->hide();
    changed();
}

// Rows without data are skipped, so positions in the result need not match row numbers.
QList<QVariant> LayoutSubWin::allRowData() const
{
    QList<QVariant> out;
    for (int i = 0; i < rowCount(); ++i) {
        const QVariant data = rowData(i);
        if (data.isValid())
            out.append(data);
    }
    return out;
}

void LayoutSubWin::setEditable(bool editable)
{
    m_bEditable = editable;
    if (!editable && m_pCloseButton) {
        m_pCloseButton->hide();
        m_nHoverRow = -1;
    }
}

// Replaces what stands before the first colon with the row's position: "3:Gate:A" in the top row
// becomes "1:Gate:A". A text without a colon gets the number put in front of it. It doesn't mark
// the layout dirty itself; its callers do that through takeRow or changed.
void LayoutSubWin::renumberRows()
{
    for (int i = 0; i < rowCount(); ++i) {
        QListWidgetItem *item = m_pRows->item(i);
        const QString text = item->text();
        const int colon = text.indexOf(QLatin1Char(':'));
        item->setText(QString::number(i + 1) + (colon >= 0 ? text.mid(colon) : text));
    }
}

// The target index counts after the row has been taken out. Both indexes must be valid, as nothing
// is checked here.
void LayoutSubWin::moveRow(int from, int to)
{
    QListWidgetItem *item = m_pRows->takeItem(from);
    m_pRows->insertItem(to, item);
    renumberRows();
    changed();
}

// Taking the row out first moves later rows up by one, which decides the index passed on. With A B
// C D, row 0 dropped on 2 is inserted at 2 and gives B C A D; row 3 dropped on 0 is inserted at 1
// and gives A D B C.
bool LayoutSubWin::dropRowOn(int from, int to)
{
    const int n = rowCount();
    if (from < 0 || from >= n || to < 0 || to >= n || to == from || to == from + 1)
        return false;
    // The row comes to lie just below row `to`.
    moveRow(from, to < from ? to + 1 : to);
    return true;
}

// Chooses the scroll bars, resets their positions and computes the rectangles. The scroll slots
// must not mark the layout dirty, because every run here sends the vertical bar back to the top.
void LayoutSubWin::relayoutRows()
{
    m_mapTextRects.clear();
    m_mapRowRects.clear();
    m_bDirty = false;
    if (!m_pRows)
        return;
    const int n = rowCount();
    const int w = width();
    const int h = height();
    if (n == 0) {
        m_pHBar->hide();
        m_pVBar->hide();
        m_bHBar = m_bVBar = false;
        m_nHOffset = m_nVOffset = m_nCenterOffset = 0;
        m_rectContent = QRect();
        return;
    }
    const QFontMetrics fm(font());
    int widest = 0;
    QVector<int> widths;
    for (int i = 0; i < n; ++i) {
        widths.append(fm.boundingRect(rowText(i)).width());
        widest = qMax(widest, widths.last());
    }
    const int rowsHeight = m_nRowHeight * n;
    m_bHBar = widest + 30 >= w;
    int top = 0;
    if (m_bHBar) {
        // The shift rounds down where a division rounds towards zero, so being a single pixel
        // short still gives -1 and shows the vertical bar.
        top = (h - 1 - rowsHeight - BarSize) >> 1;
        m_bVBar = top < 0;
    } else {
        // At height 100, three rows leave 24 pixels and start at 12; five rows give -26 and need
        // the bar.
        const int d = h - 1 - rowsHeight;
        top = d / 2;
        m_bVBar = d < 0;
        // The vertical bar takes width too and can force the horizontal one: at width 200, a
        // widest text of 160 fits alone (190), but not in the 183 that are left.
        if (m_bVBar && w - BarSize < widest + 30) {
            m_bHBar = true;
            top = (h - 1 - rowsHeight - BarSize) >> 1;
        }
    }
    if (m_bVBar) {
        const int page = m_bHBar ? h - 19 : h - 2;
        m_pVBar->setGeometry(w - 19, 1, 17, h - 2);
        m_pVBar->setPageStep(page);
        // Five rows (125 pixels) at height 100 without a horizontal bar have a page of 98 and
        // scroll from 0 to 27.
        m_pVBar->setRange(0, qMax(0, rowsHeight - page));
        m_pVBar->setValue(0);
        m_pVBar->show();
        top = 1;
    } else {
        m_pVBar->hide();
        m_nVOffset = 0;
    }
    if (m_bHBar) {
        const int right = m_bVBar ? w - 19 : w - 1;
        m_pHBar->setGeometry(0, h - 18, right + 1, 18);
        m_pHBar->setPageStep(w);
        m_pHBar->setRange(0, qMax(0, widest + 30 - w + (m_bVBar ? BarSize : 0)));
        // The starting position keeps the texts centred; painting shifts them by the centre offset
        // less the current one. At width 200 and widest text 240, the centre is 20 and the text
        // starts at -20. Scrolled to 0 it starts at 0; scrolled to the end, 70, it leaves 30
        // pixels on the right for the close button.
        m_nCenterOffset = m_nHOffset = (widest - (w - 1)) / 2;
        m_pHBar->setValue(m_nHOffset);
        m_pHBar->show();
    } else {
        m_pHBar->hide();
        m_nHOffset = m_nCenterOffset = 0;
    }
    m_rectContent = QRect(0, top, w, rowsHeight);
    for (int i = 0; i < n; ++i) {
        const int y = top + m_nRowHeight * i;
        m_mapRowRects.insert(i, QRect(0, y, w, m_nRowHeight));
        m_mapTextRects.insert(i, QRect((w - 1 - widths.at(i)) / 2, y, widths.at(i), m_nRowHeight));
    }
}

// Never hides the button: with -1 it only forgets the hovered row, so callers hide it first where
// needed.
void LayoutSubWin::placeCloseButton(int row)
{
    if (row != -1 && m_mapTextRects.contains(row)) {
        const QRect text = m_mapTextRects.value(row).translated(0, -m_nVOffset);
        const int shift = m_nCenterOffset - m_nHOffset;
        m_pCloseButton->setGeometry(text.right() + 2 + shift, text.top(), 25, text.height());
        m_pCloseButton->show();
    }
    m_nHoverRow = row;
}

void LayoutSubWin::setHoveredRow(int row)
{
    if (m_bDirty)
        relayoutRows();
    placeCloseButton(row);
}

// Matches the full width of a row, for hovering; textRowAt matches only the text itself, for
// starting and ending a drag.
int LayoutSubWin::rowAt(const QPoint &pos) const
{
    for (auto it = m_mapRowRects.constBegin(); it != m_mapRowRects.constEnd(); ++it)
        if (it.value().translated(0, -m_nVOffset).contains(pos))
            return it.key();
    return -1;
}

int LayoutSubWin::textRowAt(const QPoint &pos) const
{
    const int shift = m_nCenterOffset - m_nHOffset;
    for (auto it = m_mapTextRects.constBegin(); it != m_mapTextRects.constEnd(); ++it)
        if (it.value().translated(shift, -m_nVOffset).contains(pos))
            return it.key();
    return -1;
}

void LayoutSubWin::DeleteButtonClicked()
{
    if (m_nHoverRow < 0 || m_nHoverRow >= rowCount())
        return;
    // Read before takeRow, which deletes the item along with its data.
    const QVariant data = rowData(m_nHoverRow);
    takeRow(m_nHoverRow);
    renumberRows();
    m_pCloseButton->hide();
    m_nHoverRow = -1;
    emit removeChannel(data);
}

void LayoutSubWin::VScrollValueChanged(int pos)
{
    m_nVOffset = pos;
    update();
}

void LayoutSubWin::HScrollValueChanged(int pos)
{
    m_nHOffset = pos;
    update();
}

void LayoutSubWin::mousePressEvent(QMouseEvent *event)
{
    BaseWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && textRowAt(event->pos()) >= 0) {
        m_bDragging = true;
        setFocus();
    }
}

void LayoutSubWin::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bEditable)
        return;
    BaseWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
        return;
    m_bDragging = false;
    setCursor(Qt::ArrowCursor);
    // The dragged row is the one hovered when the drag began, since mouseMoveEvent leaves it alone
    // while dragging.
    const int c = m_nHoverRow;
    const QPoint pos = event->pos();
    if (!rect().contains(pos) || c < 0 || c >= rowCount())
        return;
    // A release above the block of rows moves the row to the top, one below it to the bottom.
    // Outside the widget nothing moves.
    if (pos.y() < m_rectContent.top()) {
        if (c != 0)
            moveRow(c, 0);
    } else if (pos.y() > m_rectContent.bottom() - m_nVOffset) {
        if (c != rowCount() - 1)
            moveRow(c, rowCount() - 1);
    } else {
        // Between texts the lookup gives -1 and the drop is refused; so is a plain click, which
        // finds the row itself.
        dropRowOn(c, textRowAt(pos));
    }
}

void LayoutSubWin::mouseMoveEvent(QMouseEvent *event)
{
    // While the layout is dirty the rectangles may belong to earlier rows, so hovering waits for
    // the next paint.
    if (!m_bEditable || rowCount() == 0 || m_bDirty)
        return;
    const QPoint pos = event->pos();
    const bool inside = rect().contains(pos);
    if (m_bDragging) {
        setCursor(inside ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
        return;
    }
    if (!inside) {
        m_nHoverRow = -1;
        m_pCloseButton->hide();
        return;
    }
    m_pCloseButton->hide();
    if (m_rectContent.translated(0, -m_nVOffset).contains(pos))
        placeCloseButton(rowAt(pos));
    else
        m_nHoverRow = -1;
}

void LayoutSubWin::wheelEvent(QWheelEvent *event)
{
    if (!m_pVBar)
        return;
    // A wheel notch is 120 units: -240 gives two steps and scrolls down 6 pixels. Smaller deltas
    // round to no step.
    const int steps = event->angleDelta().y() / 120;
    int value = m_pVBar->value();
    // Three pixels a step, up to the bar's own limits.
    if (steps < 0)
        value = qMin(m_pVBar->maximum(), value - 3 * steps);
    else if (steps > 0)
        value = qMax(m_pVBar->minimum(), value - 3 * steps);
    m_pVBar->setValue(value);
    event->accept();
}

void LayoutSubWin::leaveEvent(QEvent *event)
{
    BaseWidget::leaveEvent(event);
    // If the cursor is still within the bounds the row stays hovered, and the next paint brings
    // the button back.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        m_nHoverRow = -1;
    if (m_pCloseButton)
        m_pCloseButton->hide();
}

void LayoutSubWin::paintEvent(QPaintEvent *event)
{
    BaseWidget::paintEvent(event);
    if (m_bDirty)
        relayoutRows();
    QPainter painter(this);
    painter.setPen(QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_2")));
    const int shift = m_nCenterOffset - m_nHOffset;
    for (auto it = m_mapTextRects.constBegin(); it != m_mapTextRects.constEnd(); ++it)
        painter.drawText(it.value().translated(shift, -m_nVOffset),
                         Qt::AlignCenter | Qt::TextSingleLine, rowText(it.key()));
    painter.setPen(QPen(QColor(39, 42, 51), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(0, 0, width() - 1, height() - 1);
    // A relayout or a scroll may have moved the hovered text, so the button follows it here.
    if (m_nHoverRow >= 0 && m_bEditable)
        placeCloseButton(m_nHoverRow);
}

void LayoutSubWin::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    changed();
}

#include "moc_LayoutSubWin.cpp"
