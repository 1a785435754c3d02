/*
 * Stacks cards in a root widget inside a scroll area and sizes both by hand. Adding or clearing
 * cards, and each resize of the view, end in relayout(QSize), which asks the flow layout for the
 * height it needs at the view's width and fixes the root to it. Hit tests convert a point with
 * mapToRoot() first and then ask the layout.
 */
#include "widgets/layout/KtFlowView.h"

#include "widgets/layout/KtFlowLayout.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

KtFlowView::KtFlowView(QWidget *parent, QMargins margins, int hSpacing, int vSpacing,
                       int minColumnGap)
    : BaseWidget(parent)
    , m_objMargins(margins)
    , m_nHSpacing(hSpacing)
    , m_nVSpacing(vSpacing)
    , m_nMinColumnGap(minColumnGap)
{
    initForm();
}

void KtFlowView::initForm()
{
    m_pRoot = new QWidget;
    m_pRoot->setObjectName(QStringLiteral("flowViewRoot"));
    m_pLayout = new KtFlowLayout(m_pRoot, m_objMargins, m_nHSpacing, m_nVSpacing, m_nMinColumnGap);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setObjectName(QStringLiteral("flowViewScrollArea"));
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The root keeps the size relayout() gives it; a resizable one would be fitted to the viewport
    // by the scroll area. It is as wide as the view, so there is nothing to scroll sideways.
    m_pScrollArea->setWidgetResizable(false);
    m_pScrollArea->setWidget(m_pRoot);
    m_pScrollArea->move(0, 0);
    m_pScrollArea->show();
}

void KtFlowView::addWidget(QWidget *card)
{
    if (!card || !m_pLayout) {
        qDebug() << " KtFlowView::addWidget fail";
        return;
    }
    m_pLayout->addWidget(card);
    card->show();
    relayout(size());
}

// Empties the view without deleting the cards: each one ends up hidden and parentless, so whoever
// holds its pointer owns it. The layout items are deleted here. The root is hidden meanwhile, so
// the removals are not drawn one by one.
void KtFlowView::clear()
{
    QElapsedTimer timer;
    timer.start();
    m_pRoot->hide();
    while (QLayoutItem *item = m_pLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            m_pLayout->removeWidget(w);
            // Hidden before it leaves: a widget without a parent is a window of its own.
            w->hide();
            w->setParent(nullptr);
        }
        delete item;
    }
    m_pRoot->show();
    // Restarted, so the logged time covers the relayout and not the removals.
    timer.restart();
    relayout(size());
    qDebug() << "KtFlowView::clear  elapsed " << timer.elapsed();
}

int KtFlowView::count() const
{
    return m_pLayout->count();
}

// Expects a point in the coordinates of the view's parent, since x() and y() are subtracted. With
// the view at (10, 20) and scrolled down by 100, point (50, 60) becomes (40, 140).
QPoint KtFlowView::mapToRoot(const QPoint &point) const
{
    return QPoint(point.x() - x() + m_pScrollArea->horizontalScrollBar()->value(),
                  point.y() - y() + m_pScrollArea->verticalScrollBar()->value());
}

int KtFlowView::indexAt(const QPoint &point) const
{
    return m_pLayout->indexAt(mapToRoot(point));
}

QWidget *KtFlowView::widgetAt(const QPoint &point) const
{
    QLayoutItem *item = m_pLayout->itemAt(indexAt(point));
    return item ? item->widget() : nullptr;
}

void KtFlowView::removeItemAt(int index)
{
    if (QLayoutItem *item = m_pLayout->itemAt(index))
        m_pLayout->removeItem(item);
}

bool KtFlowView::switchItemAt(int from, int to)
{
    return m_pLayout->switchItemAt(from, to);
}

void KtFlowView::relayout()
{
    relayout(size());
}

void KtFlowView::relayout(QSize size)
{
    const int h = m_pLayout->totalHeightForWidth(size.width());
    m_pRoot->setFixedSize(size.width(), h);
    m_pScrollArea->setFixedSize(size.width(), size.height());
    // In mode 1 the view grows to its content: 900 pixels of cards in a view 300 high make the
    // scroll area 900 high, with nothing left to scroll. Otherwise the area stays at 300 and
    // scrolls.
    if (m_nHeightMode == 1) {
        setMinimumSize(0, h);
        m_pScrollArea->setFixedHeight(h);
    }
}

void KtFlowView::doAfterWidgetHide()
{
    qDebug() << "KtFlowView::doAfterWidgetHide this size " << size();
    qDebug() << "KtFlowView::doAfterWidgetHide parent size "
             << (parentWidget() ? parentWidget()->size() : QSize());
}

void KtFlowView::resizeEvent(QResizeEvent *event)
{
    relayout(event->size());
    QWidget::resizeEvent(event);
}

#include "moc_KtFlowView.cpp"
