#pragma once

#include "app/ui/BaseWidget.h"

#include <QAbstractButton>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWindow;

// Base of every dialog window: a frameless, window-modal tool window that is dragged by
// its body, draws a 1-pixel frame whose colour follows the window's activation, can
// centre itself on the window in front and can close itself so that its after-show hook
// runs again on the next show.
class KtDialog : public BaseWidget
{
    Q_OBJECT
public:
    explicit KtDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Centres the dialog on its parent's window (else the window in front, else the screen),
    // keeps it on that screen, shows it, raises it and makes it active.
    void showInCenter();
    void closeDialog();
    // The button Escape presses; null: Escape closes the dialog (closeDialog).
    void setRejectButton(QAbstractButton *button);
    QAbstractButton *rejectButton() const { return m_pRejectButton; }
    // Raises the visible windows that belong to `window` (transient for it, directly or
    // through another of them) above it, for a window that has just raised itself: its
    // dialogs stay in front of it also where no window manager keeps them there.
    static void raiseDialogsOf(QWidget *window);
    // Those windows in the order they are raised: other windows first (tool windows over
    // the video), then dialogs, modal ones last, so that the one waiting for an answer ends
    // on top.
    static QList<QWindow *> windowsToRaiseOver(QWidget *window);

    bool isActiveFrame() const { return m_bActive; }
    QColor frameColor() const;

    // Top-left corner that centres a dialog of the given size on a reference rectangle, also
    // a dialog larger than the reference (it then starts left of and above its corner).
    static QPoint centredPosition(const QPoint &refPos, const QSize &refSize,
                                  const QSize &dialogSize);

protected:
    // The rectangle, in global coordinates, the dialog is centred on.
    QRect referenceRect() const;

    // The title row most dialogs start with: an icon, the title ("labelTitle", title style)
    // and the close button ("pushButtonClose"), added to `layout`. The caller connects the
    // close button and sets the title's text.
    struct TitleRow
    {
        QLabel *icon = nullptr;
        QLabel *title = nullptr;
        QPushButton *close = nullptr;
    };
    TitleRow addTitleRow(QBoxLayout *layout, const QString &iconPath);

    void initForm() override = 0;
    void retranslateTexts() override = 0;
    void doCancel() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Closed (not minimized): the marks of refused or adjusted input go with it.
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

    bool m_bMousePressed = false;
    QPoint m_objPressOffset;
    bool m_bActive = false;

private:
    QPointer<QAbstractButton> m_pRejectButton;
};
