#include "widgets/dialog/KtDialog.h"

#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QShowEvent>
#include <QVector>
#include <QWindow>

#include <algorithm>

namespace {

// A dialog's place centred on its reference, on the screen that holds the reference's centre:
// `whole` keeps all of it on that screen; otherwise it only never starts above or left of the
// screen (where a dialog larger than its window would reach).
QPoint centredOnScreen(const QRect &ref, const QSize &size, bool whole)
{
    QPoint pos = KtDialog::centredPosition(ref.topLeft(), ref.size(), size);
    if (QScreen *screen = QGuiApplication::screenAt(ref.center())) {
        const QRect avail = screen->availableGeometry();
        const int right = whole ? avail.right() - size.width() + 1 : pos.x();
        const int bottom = whole ? avail.bottom() - size.height() + 1 : pos.y();
        pos.setX(qBound(avail.left(), pos.x(), qMax(avail.left(), right)));
        pos.setY(qBound(avail.top(), pos.y(), qMax(avail.top(), bottom)));
    }
    return pos;
}

} // namespace

KtDialog::KtDialog(QWidget *parent, Qt::WindowFlags flags)
    : BaseWidget(parent, flags)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
}

QPoint KtDialog::centredPosition(const QPoint &refPos, const QSize &refSize,
                                 const QSize &dialogSize)
{
    // Signed: a dialog larger than its window reaches out on every side alike, its centre on
    // the window's (showInCenter keeps it on the screen).
    const int dx = (refSize.width() - dialogSize.width()) / 2;
    const int dy = (refSize.height() - dialogSize.height()) / 2;
    return QPoint(refPos.x() + dx, refPos.y() + dy);
}

QRect KtDialog::referenceRect() const
{
    // The window the dialog belongs to comes first: its parent's window. Without a parent
    // (or with a hidden one) the window in front, then the active one, then the screen.
    if (QWidget *parent = parentWidget()) {
        QWidget *top = parent->window();
        if (top && top->isVisible() && top != this) {
            const QRect rect(top->mapToGlobal(QPoint(0, 0)), top->size());
            qDebug() << "parentWidget position " << rect.topLeft() << "parentWindowWidth "
                     << rect.width() << "parentWindowHeight " << rect.height();
            return rect;
        }
    }
    QWindow *focus = QGuiApplication::focusWindow();
    if (focus && focus != windowHandle() && focus->isVisible()) {
        const QRect rect(focus->position(), focus->size());
        qDebug() << "focusWindow position " << rect.topLeft() << "parentWindowWidth "
                 << rect.width() << "parentWindowHeight " << rect.height();
        return rect;
    }
    if (QWidget *active = QApplication::activeWindow()) {
        if (active != this && active->isVisible())
            return QRect(active->mapToGlobal(QPoint(0, 0)), active->size());
    }
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect();
}

void KtDialog::showInCenter()
{
    // The size the dialog will show with, as show() would give it: a window never resized
    // takes its size hint, and its layout's constraints apply.
    if (!isVisible() && !testAttribute(Qt::WA_Resized)) {
        adjustSize();
        setAttribute(Qt::WA_Resized, false);
    }
    if (layout())
        layout()->activate();
    move(centredOnScreen(referenceRect(), size(), true));
    show();
    raise();
    if (mayActivateOnShow(this))
        activateWindow();
}

void KtDialog::closeDialog()
{
    m_bFirstShow = true;
    close();
}

void KtDialog::setRejectButton(QAbstractButton *button)
{
    m_pRejectButton = button;
}

void KtDialog::doCancel()
{
    // Embedded in another widget, the dialog is a part of that widget's window.
    if (!isWindow()) {
        BaseWidget::doCancel();
        return;
    }
    if (!closesOnEscape())
        return;
    if (m_pRejectButton) {
        if (m_pRejectButton->isEnabled())
            m_pRejectButton->click();
        return;
    }
    closeDialog();
}

QList<QWindow *> KtDialog::windowsToRaiseOver(QWidget *window)
{
    QWindow *host = window ? window->windowHandle() : nullptr;
    if (!host)
        return {};
    struct Entry
    {
        int rank;
        int depth;
        QWindow *window;
    };
    QVector<Entry> entries;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        QWindow *handle = top->windowHandle();
        if (!handle || handle == host || !top->isVisible())
            continue;
        // How many steps of "transient for" lead to the window (a dialog opened from one of
        // its dialogs is one more), none when they do not.
        int depth = 1;
        QWindow *owner = handle->transientParent();
        while (owner && owner != host && depth < 32) {
            owner = owner->transientParent();
            ++depth;
        }
        if (owner != host)
            continue;
        const bool dialog = top->windowType() == Qt::Dialog || qobject_cast<KtDialog *>(top) ||
                qobject_cast<QDialog *>(top);
        const int rank = top->windowModality() != Qt::NonModal ? 2 : (dialog ? 1 : 0);
        entries.append({rank, depth, handle});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.rank != b.rank ? a.rank < b.rank : a.depth < b.depth;
    });
    QList<QWindow *> order;
    for (const Entry &entry : entries)
        order.append(entry.window);
    // Of two modal dialogs open at once only the one shown last takes input; it must be the
    // one on top, or the visible dialog is dead and the live one hidden behind it.
    if (QWindow *live = QGuiApplication::modalWindow()) {
        if (order.removeOne(live))
            order.append(live);
    }
    return order;
}

void KtDialog::raiseDialogsOf(QWidget *window)
{
    const QList<QWindow *> windows = windowsToRaiseOver(window);
    for (QWindow *w : windows)
        w->raise();
}

void KtDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bMousePressed = true;
    m_objPressOffset = event->globalPos() - pos();
    event->accept();
}

void KtDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bMousePressed && event->buttons() != Qt::NoButton && !isFullScreen()) {
        move(event->globalPos() - m_objPressOffset);
        event->accept();
    }
}

void KtDialog::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    m_bMousePressed = false;
}

QColor KtDialog::frameColor() const
{
    return m_bActive ? QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_4"))
                     : QColor(50, 52, 60, 255);
}

void KtDialog::paintEvent(QPaintEvent *event)
{
    BaseWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QBrush(frameColor()), 1));
    const int w = width();
    const int h = height();
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, h - 1);
}

void KtDialog::showEvent(QShowEvent *event)
{
    // Shown with a plain show() and never placed: centred on its window like showInCenter,
    // not left at the screen's corner.
    if (isWindow() && !event->spontaneous() && !testAttribute(Qt::WA_Moved)) {
        const QRect ref = referenceRect();
        if (ref.isValid())
            move(centredOnScreen(ref, size(), false));
    }
    // Shown again, a window keeps its old place in the stack where no window manager
    // places it: it may open behind its own window, which it then blocks unseen.
    if (isWindow() && !event->spontaneous())
        raise();
    if (mayActivateOnShow(this))
        activateWindow();
    BaseWidget::showEvent(event);
}

void KtDialog::hideEvent(QHideEvent *event)
{
    if (isWindow() && !event->spontaneous())
        clearInputMarks(this);
    BaseWidget::hideEvent(event);
}

void KtDialog::changeEvent(QEvent *event)
{
    // The frame colour follows the window's activation, as the window system reports it.
    if (event->type() == QEvent::ActivationChange) {
        m_bActive = isActiveWindow();
        repaint();
    }
    BaseWidget::changeEvent(event);
}

KtDialog::TitleRow KtDialog::addTitleRow(QBoxLayout *layout, const QString &iconPath)
{
    TitleRow row;
    auto *line = new QHBoxLayout;
    row.icon = new QLabel(this);
    row.icon->setPixmap(QPixmap(iconPath));
    row.title = new QLabel(this);
    row.title->setObjectName(QStringLiteral("labelTitle"));
    BaseHelper::setWidgetStyle(row.title, BaseHelper::StyleTitleLevel1);
    row.close = new QPushButton(this);
    row.close->setObjectName(QStringLiteral("pushButtonClose"));
    row.close->setFocusPolicy(Qt::NoFocus);
    setRejectButton(row.close);
    line->addWidget(row.icon);
    line->addWidget(row.title);
    line->addStretch();
    line->addWidget(row.close);
    layout->addLayout(line);
    return row;
}

#include "moc_KtDialog.cpp"
