#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Closes a panel that a map page lays over its map (a drop-down under the tool strip) as a
// pop-up closes: on Escape pressed anywhere in the panel's window, and, when asked, on a mouse
// press outside it. Presses on the panel's own pop-ups (a combo's list) are inside; presses on
// the widgets that open it are left to them (they toggle it). It watches the application only
// while the panel shows.
class MapPanelCloser : public QObject
{
    Q_OBJECT
public:
    /// `clickOutside`: whether a press outside closes it too (Escape always does).
    MapPanelCloser(QWidget *panel, bool clickOutside);
    ~MapPanelCloser() override;

    /// A widget whose presses do not close the panel (the button that opens it, the strip).
    void addOpener(QWidget *opener);
    /// For a panel that is little more than its pop-up (a search box whose list opens with
    /// it): Escape in that pop-up closes the pop-up and the panel at once.
    void setClosesWithItsPopUp(bool on) { m_bClosesWithPopUp = on; }

signals:
    /// The panel was closed by Escape or a press outside.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isWithin(const QWidget *widget) const;
    void watch(bool on);
    void closePanel();

    QWidget *m_pPanel = nullptr;
    QList<QPointer<QWidget>> m_listOpeners;
    bool m_bClickOutside = false;
    bool m_bClosesWithPopUp = false;
    bool m_bWatching = false;
};
