// KtWindowActivation: follows whether a widget's window is the active window,
// for widgets that draw themselves differently while active (dialog frames).
//
//   auto *watch = new KtWindowActivation(dialog);   // child of the widget
//   connect(watch, &KtWindowActivation::activationChanged, dialog, ...);
//
// activationChanged(bool active) is emitted on every change the window system
// reports (activation change, window activate and deactivate events), once per
// change; isActive() gives the last state (false until the first report).
// isActivationEvent(event) tells whether an event carries such a change.
#pragma once

#include <QObject>

class QEvent;
class QWidget;

class KtWindowActivation : public QObject
{
    Q_OBJECT
public:
    explicit KtWindowActivation(QWidget *widget);

    bool isActive() const { return m_active; }
    static bool isActivationEvent(const QEvent *event);

signals:
    void activationChanged(bool active);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    bool m_active = false;
};
