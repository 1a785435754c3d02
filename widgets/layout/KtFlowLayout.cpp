/*
 * Arranges items from left to right and starts a new row when the next one does not fit. doLayout
 * does the work for two callers: setGeometry places the items, heightForWidth only measures. A
 * negative spacing asks for a computed one, from spreadGap across the row and from the style or
 * parent layout between rows. switchItemAt changes the order in the list, and the layout pass that
 * follows shows it.
 */
#include "widgets/layout/KtFlowLayout.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QStyle>
#include <QTimer>
#include <QWidget>

KtFlowLayout::KtFlowLayout(QWidget *parent, const QMargins &margins, int hSpacing, int vSpacing,
                           int minColumnGap)
    : QLayout(parent)
    , m_nHSpacing(hSpacing)
    , m_nVSpacing(vSpacing)
    , m_nMinColumnGap(minColumnGap)
{
    setContentsMargins(margins);
}

KtFlowLayout::~KtFlowLayout()
{
    // The layout owns its items; takeAt gives null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void KtFlowLayout::addItem(QLayoutItem *item)
{
    m_objItems.append(item);
}

QLayoutItem *KtFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_objItems.size() ? m_objItems.at(index) : nullptr;
}

QLayoutItem *KtFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_objItems.size() ? m_objItems.takeAt(index) : nullptr;
}

int KtFlowLayout::count() const
{
    return m_objItems.size();
}

Qt::Orientations KtFlowLayout::expandingDirections() const
{
    return {};
}

bool KtFlowLayout::hasHeightForWidth() const
{
    return false;
}

int KtFlowLayout::heightForWidth(int width) const
{
    int h = 0;
    if (!m_objItems.isEmpty() && m_objItems.first()->widget())
        h = m_objItems.first()->widget()->height();
    return doLayout(QRect(0, 0, width, h), false);
}

QSize KtFlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : m_objItems)
        size = size.expandedTo(item->minimumSize());
    int l = 0, t = 0, r = 0, b = 0;
    getContentsMargins(&l, &t, &r, &b);
    Q_UNUSED(t)
    Q_UNUSED(r)
    Q_UNUSED(b)
    size += QSize(2 * l, 2 * l);
    return size;
}

QSize KtFlowLayout::sizeHint() const
{
    return minimumSize();
}

void KtFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int KtFlowLayout::spreadGap(int rowWidth, int widgetWidth, int minColumnGap)
{
    const int denom = widgetWidth + minColumnGap;
    // Counts the widgets that fit with the minimum gap, then shares the rest among the gaps
    // between them: width 1000, widgets of 200 and gap 10 give n = 1010 / 210 = 4 and a gap of
    // (1000 - 804) / 3 = 65. The extra pixel per widget matters because doLayout wraps an item
    // that ends exactly at the full width.
    const int n = denom > 0 ? (rowWidth + minColumnGap) / denom : 0;
    if (n > 1)
        return (rowWidth - n * (widgetWidth + 1)) / (n - 1);
    return minColumnGap;
}

// Asks the parent widget's style or the parent layout; on -1 doLayout turns to the style of the
// item's own widget.
int KtFlowLayout::smartSpacing(QStyle::PixelMetric pm) const
{
    QObject *p = parent();
    if (!p)
        return -1;
    if (p->isWidgetType()) {
        auto *pw = static_cast<QWidget *>(p);
        return pw->style()->pixelMetric(pm, nullptr, pw);
    }
    return static_cast<QLayout *>(p)->spacing();
}

int KtFlowLayout::doLayout(const QRect &rect, bool place) const
{
    int l = 0, t = 0, r = 0, b = 0;
    getContentsMargins(&l, &t, &r, &b);
    const QRect e = rect.adjusted(l, t, -r, -b);
    int x = e.x();
    int y = e.y();
    int rowHeight = 0;
    for (QLayoutItem *item : m_objItems) {
        QWidget *w = item->widget();
        // A widget keeps its present size; the size hint serves only items without a widget.
        const QSize s = w ? w->size() : item->sizeHint();
        int gx = m_nHSpacing;
        if (gx < 0) {
            gx = spreadGap(e.width(), s.width(), m_nMinColumnGap);
            if (gx == -1 && w)
                gx = w->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                               Qt::Horizontal);
        }
        int gy = m_nVSpacing;
        if (gy < 0) {
            gy = smartSpacing(QStyle::PM_LayoutVerticalSpacing);
            if (gy == -1 && w)
                gy = w->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                               Qt::Vertical);
        }
        int nextX = x + s.width() + gx;
        // The trailing gap does not count towards the fit. With rowHeight still 0 the row is
        // empty, so an item wider than the row stays in it instead of leaving a blank row above.
        if (nextX - gx > e.right() && rowHeight > 0) {
            x = e.x();
            y = y + rowHeight + gy;
            nextX = x + s.width() + gx;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), s));
        x = nextX;
        rowHeight = qMax(rowHeight, s.height());
    }
    // Measured from the top of rect, with the top and bottom margins included.
    return y + rowHeight + b - rect.y();
}

bool KtFlowLayout::switchItemAt(int from, int to)
{
    const int n = m_objItems.size();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) {
        qDebug().noquote() << "KtFlowLayout::switchItemAt " << from << " " << to << " failed";
        return false;
    }
    m_nLastFrom = from;
    m_nLastTo = to;
    QLayoutItem *moved = m_objItems.at(from);
    // Read before the list changes: the moved widget jumps to this place at once, and the others
    // follow at the layout pass that invalidate asks for.
    QPoint target;
    if (QWidget *w = m_objItems.at(to)->widget())
        target = w->pos();
    m_objItems.removeAt(from);
    // This is a move, not a swap, and `to` counts after the removal: moving 0 to 2 in A B C D
    // gives B C A D.
    m_objItems.insert(to, moved);
    if (QWidget *w = m_objItems.at(to)->widget())
        w->move(target);
    QTimer::singleShot(20, this, &KtFlowLayout::doClearFocus);
    invalidate();
    return true;
}

int KtFlowLayout::indexAt(const QPoint &point) const
{
    for (int i = 0; i < m_objItems.size(); ++i) {
        QWidget *w = m_objItems.at(i)->widget();
        // Geometry is relative to the parent widget, so the point has to be too; a point in a gap
        // gives -1.
        if (w && w->geometry().contains(point))
            return i;
    }
    return -1;
}

void KtFlowLayout::doClearFocus()
{
    // After a move from 3 to 1, the widget that stood at 1 is at 2, hence the + 1. That can be one
    // past the end, and items may have been taken during the delay, so the size is checked.
    const int positions[2] = {m_nLastFrom, m_nLastTo + 1};
    for (int pos : positions) {
        if (pos < m_objItems.size()) {
            if (QWidget *w = m_objItems.at(pos)->widget()) {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(w, &leave);
            }
        }
    }
}

#include "moc_KtFlowLayout.cpp"
