#include "widgets/dialog/KtDialog.h"

#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

KtDialog::KtDialog(QWidget *parent, Qt::WindowFlags flags)
    : BaseWidget(parent, flags)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
}

QPoint KtDialog::centredPosition(const QPoint &refPos, const QSize &refSize,
                                 const QSize &dialogSize)
{
    const int dx = qAbs((refSize.width() - dialogSize.width()) / 2);
    const int dy = qAbs((refSize.height() - dialogSize.height()) / 2);
    return QPoint(refPos.x() + dx, refPos.y() + dy);
}

void KtDialog::showInCenter()
{
    QPoint pos;
    QSize size;
    if (QWindow *focus = QGuiApplication::focusWindow()) {
        pos = focus->position();
        size = focus->size();
        qDebug() << "focusWindow position " << pos << "parentWindowWidth " << size.width()
                 << "parentWindowHeight " << size.height();
    } else if (QWidget *parent = parentWidget()) {
        pos = parent->mapToGlobal(QPoint(0, 0));
        size = parent->size();
        qDebug() << "parentWidget position " << pos << "parentWindowWidth " << size.width()
                 << "parentWindowHeight " << size.height();
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // Nothing to centre on: use the screen.
        pos = screen->availableGeometry().topLeft();
        size = screen->availableGeometry().size();
    }
    move(centredPosition(pos, size, this->size()));
    show();
}

void KtDialog::closeDialog()
{
    m_bFirstShow = true;
    close();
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
    activateWindow();
    BaseWidget::showEvent(event);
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
    line->addWidget(row.icon);
    line->addWidget(row.title);
    line->addStretch();
    line->addWidget(row.close);
    layout->addLayout(line);
    return row;
}

#include "moc_KtDialog.cpp"
