/*
 * Keeps the path of the latest snapshot and signals its arrival, and paints the window through the
 * widget style.
 */
#include "pages/face/capture/FastCameraVideoWidget.h"

#include <QPainter>
#include <QStyleOption>

FastCameraVideoWidget::FastCameraVideoWidget(QWidget *parent)
    : VideoSubWin(parent)
{
    setObjectName(QStringLiteral("FastCameraVideoWidget"));
    resize(400, 300);
}

void FastCameraVideoWidget::showSnapshotPath(const char *path)
{
    // Stored before the signal goes out, so a directly connected slot already reads the new path.
    m_strSnapshotPath = QString::fromUtf8(path ? path : "");
    emit oneKeyscreenShotsSuccess();
}

void FastCameraVideoWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
