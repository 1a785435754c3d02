#include "media/fisheye/FloatingVideoTool.h"

#include "media/window/VideoSubWin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <climits>

FloatingVideoTool::FloatingVideoTool(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::NonModal);
    setWindowOpacity(0.95);
}

FloatingVideoTool::~FloatingVideoTool() = default;

void FloatingVideoTool::addTitleRow(QVBoxLayout *layout, int rightMargin)
{
    auto *title = new QHBoxLayout();
    title->setObjectName(QStringLiteral("horizontalLayout"));
    title->setContentsMargins(10, 2, rightMargin, -1);
    title->setSpacing(0);
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("label"));
    title->addWidget(m_pTitle);
    title->addStretch();
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(m_pClose);
    layout->addLayout(title);
}

void FloatingVideoTool::setVideoSubWin(VideoSubWin *win)
{
    m_pVideoSubWin = win;
}

void FloatingVideoTool::slot_closeTips(int p_nWindID)
{
    if (m_pVideoSubWin && (p_nWindID == -1 || p_nWindID == m_pVideoSubWin->getWinId()))
        closeDialog();
}

void FloatingVideoTool::on_pushButtonClose_clicked()
{
    closeDialog();
}

void FloatingVideoTool::doCancel()
{
    closeDialog();
}

QPoint FloatingVideoTool::clampedPosition(const QPoint &wanted, const QSize &size,
                                          const QRect &limit)
{
    const int x = qMax(limit.left(), qMin(wanted.x(), limit.left() + limit.width() - size.width()));
    const int y = qMax(limit.top(), qMin(wanted.y(), limit.top() + limit.height() - size.height()));
    return {x, y};
}

QRect FloatingVideoTool::dragLimit(const QWidget *tool)
{
    const QWidget *parent = tool->parentWidget();
    if (!parent) {
        const QScreen *screen = tool->screen();
        return screen ? screen->geometry() : QRect(QPoint(), QSize(INT_MAX / 2, INT_MAX / 2));
    }
    return QRect(parent->mapToGlobal(parent->pos()), parent->size());
}

void FloatingVideoTool::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDragging = true;
        m_nDragX = event->globalPos().x() - pos().x();
        m_nDragY = event->globalPos().y() - pos().y();
    }
    event->accept();
}

void FloatingVideoTool::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bDragging && event->buttons() != Qt::NoButton && !isFullScreen())
        move(clampedPosition(event->globalPos() - QPoint(m_nDragX, m_nDragY), size(),
                             dragLimit(this)));
    event->accept();
}

void FloatingVideoTool::mouseReleaseEvent(QMouseEvent *event)
{
    m_bDragging = false;
    event->accept();
}

#include "moc_FloatingVideoTool.cpp"
