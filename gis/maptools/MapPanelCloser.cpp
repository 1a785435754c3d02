#include "gis/maptools/MapPanelCloser.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

MapPanelCloser::MapPanelCloser(QWidget *panel, bool clickOutside)
    : QObject(panel)
    , m_pPanel(panel)
    , m_bClickOutside(clickOutside)
{
    panel->installEventFilter(this);
    watch(panel->isVisible());
}

MapPanelCloser::~MapPanelCloser()
{
    watch(false);
}

void MapPanelCloser::addOpener(QWidget *opener)
{
    if (opener)
        m_listOpeners << opener;
}

void MapPanelCloser::watch(bool on)
{
    if (on == m_bWatching || !qApp)
        return;
    m_bWatching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool MapPanelCloser::isWithin(const QWidget *widget) const
{
    // Across windows: a combo's list is a window of its own under the panel.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == m_pPanel)
            return true;
    return false;
}

void MapPanelCloser::closePanel()
{
    m_pPanel->hide();
    emit closed();
}

bool MapPanelCloser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pPanel) {
        if (event->type() == QEvent::Show)
            watch(true);
        else if (event->type() == QEvent::Hide)
            watch(false);
        return false;
    }
    if (!m_pPanel->isVisible() || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // A pop-up of the panel's own (a combo's open list) closes first, by itself; the panel
        // follows once it has, where the pop-up is all the panel is for.
        if (widget->window() != m_pPanel->window() || QApplication::activePopupWidget()) {
            if (m_bClosesWithPopUp && isWithin(widget))
                QTimer::singleShot(0, this, [this] {
                    if (m_pPanel->isVisible())
                        closePanel();
                });
            return false;
        }
        closePanel();
        return true;
    }
    if (m_bClickOutside && event->type() == QEvent::MouseButtonPress && !isWithin(widget)) {
        for (const QPointer<QWidget> &opener : qAsConst(m_listOpeners))
            if (opener && (opener == widget || opener->isAncestorOf(widget)))
                return false;
        if (widget->window() != m_pPanel->window())
            return false; // another window (a dialog over the map) is not the map
        closePanel();
    }
    return false;
}
