/*
 * Adds two things to the stock tab bar: tabs that narrow to fit a given width, and signals for
 * pages dragged out of or dropped onto the bar. A press is remembered, the moves after it are
 * measured against it, and leaving the bar emits starDragTab once. The drop side works on its own
 * from a point and answers with endDragTab.
 */
#include "pages/shell/tabs/TabBar.h"

#include "app/i18n/AppLanguageTr.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {
const char *const kDragFormat = "application/x-fridgemagnet";
}

TabBar::TabBar(QWidget *parent)
    : QTabBar(parent)
{
    setObjectName(QStringLiteral("TabBar"));
    setMovable(true);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideRight);
}

void TabBar::setFitWidth(int width)
{
    m_nFitWidth = qMax(0, width);
    fitTabs();
}

void TabBar::fitTabs()
{
    if (count() == 0)
        return;
    // Measured only while no narrowing sheet is set; otherwise the bar would take its own narrowed
    // width for the natural one.
    if (m_nNarrowedTo == 0) {
        int natural = 0;
        for (int i = 0; i < count(); ++i)
            natural += QTabBar::tabSizeHint(i).width();
        m_nNaturalWidth = natural / count();
    }
    const int share = m_nFitWidth > 0 ? m_nFitWidth / count() : 0;
    // With a natural width of 180 and room for 700, five tabs get 140 each. Eight would get 87 and
    // are held at 120, so the bar scrolls. Zero means no narrowing.
    const int narrowed = share > 0 && share < m_nNaturalWidth ? qMax(kMinTabWidth, share) : 0;
    if (narrowed == m_nNarrowedTo)
        return;
    m_nNarrowedTo = narrowed;
    // The sheets give a tab a fixed width, which its title is laid out in: the bar's own rule
    // (it prevails over the application's) narrows the tab and its title, which then ends in
    // "..." where it is too long.
    const int padding = 12;
    // The sheet's width excludes the padding: 140 becomes 116 plus 12 on either side.
    setStyleSheet(narrowed == 0 ? QString()
                                : QStringLiteral("QTabBar::tab { width: %1px; padding-left: "
                                                 "%2px; padding-right: %2px; }")
                                          .arg(narrowed - 2 * padding)
                                          .arg(padding));
}

void TabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = true;
        m_objPressPos = event->pos();
    }
    QTabBar::mousePressEvent(event);
}

void TabBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_bPressed = false;
    QTabBar::mouseReleaseEvent(event);
}

void TabBar::mouseMoveEvent(QMouseEvent *event)
{
    QTabBar::mouseMoveEvent(event);
    if (!m_bPressed || currentIndex() < 0)
        return;
    const QPoint pos = event->pos();
    // With a press at y 10 in a bar 30 high, y 41 is out and y 40 is not; y 0 or less is out at
    // once.
    const bool out = pos.y() <= 0 || (pos.x() >= 0 && qAbs(pos.y() - m_objPressPos.y()) > height());
    if (!out || count() <= 0)
        return;
    if (tabText(currentIndex()) == AppLanguageTr::text(QStringLiteral("TK_NewPage")))
        return;
    // Cleared before the signal, so further moves of the same press do not start a second drag.
    m_bPressed = false;
    emit starDragTab(currentIndex());
}

bool TabBar::dropPage(QDropEvent *event)
{
    if (!event || !event->mimeData() || !event->mimeData()->hasFormat(QLatin1String(kDragFormat)))
        return false;
    return dropAt(event->pos());
}

bool TabBar::dropAt(const QPoint &globalPos)
{
    m_bPressed = false;
    const QPoint p = mapFromGlobal(globalPos);
    const QRect r = frameGeometry();
    const QSize s = parentWidget() ? parentWidget()->size() : size();
    if (QRect(QPoint(0, 0), r.size()).contains(p)) {
        // A point on the bar but beside its tabs still counts as a hit, though no signal is sent.
        const int index = tabAt(p);
        if (index >= 0)
            emit endDragTab(index, p);
        return true;
    }
    if (p.x() > s.width() || p.x() < r.width() || p.y() > r.height() || p.y() < 0)
        return false;
    // To the right of the bar but within the parent's width, the page goes behind the last tab.
    emit endDragTab(count(), p);
    return true;
}

#include "moc_TabBar.cpp"
