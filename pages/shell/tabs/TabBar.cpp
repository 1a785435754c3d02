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
    width = qMax(0, width);
    if (width == m_nFitWidth)
        return;
    m_nFitWidth = width;
    // The tabs are laid out again with their new widths.
    setElideMode(elideMode());
}

QSize TabBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    if (m_nFitWidth > 0 && count() > 0) {
        const int share = m_nFitWidth / count();
        if (share < size.width())
            size.setWidth(qMax(kMinTabWidth, share));
    }
    return size;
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
    const bool out = pos.y() <= 0 || (pos.x() >= 0 && qAbs(pos.y() - m_objPressPos.y()) > height());
    if (!out || count() <= 0)
        return;
    if (tabText(currentIndex()) == AppLanguageTr::text(QStringLiteral("TK_NewPage")))
        return;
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
        const int index = tabAt(p);
        if (index >= 0)
            emit endDragTab(index, p);
        return true;
    }
    if (p.x() > s.width() || p.x() < r.width() || p.y() > r.height() || p.y() < 0)
        return false;
    emit endDragTab(count(), p);
    return true;
}

#include "moc_TabBar.cpp"
