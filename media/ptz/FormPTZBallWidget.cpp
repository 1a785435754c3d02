#include "media/ptz/FormPTZBallWidget.h"

#include <cmath>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Start codes by sector; each stop code is the start code + 1. The centre shares the
// up-right code: it starts the continuous rotation.
constexpr int kStartCodes[9] = {24, 16, 26, 18, 22, 14, 24, 20, 28};

QString family(int sector)
{
    if (sector == 0)
        return QStringLiteral("scan");
    return sector % 2 == 1 ? QStringLiteral("bottom") : QStringLiteral("bottomLeft");
}

} // namespace

FormPTZBallWidget::FormPTZBallWidget(QWidget *parent, const bool &enabled)
    : QWidget(parent)
    , m_bEnabled(enabled)
{
    setMouseTracking(true);
    for (int i = 0; i < 9; ++i) {
        PTZPadSector sector;
        sector.number = i;
        m_vecSectors.append(sector);
    }
    resetImages();
}

FormPTZBallWidget::~FormPTZBallWidget() = default;

int FormPTZBallWidget::startCode(int sector)
{
    return sector >= 0 && sector < 9 ? kStartCodes[sector] : -1;
}

QPixmap FormPTZBallWidget::imageOf(int sector, ImageState state) const
{
    QString suffix;
    if (!m_bEnabled)
        suffix = QStringLiteral("_disabled");
    else if (state == StateHover)
        suffix = QStringLiteral("_hover");
    else if (state == StatePressed)
        suffix = QStringLiteral("_pressed");
    return QPixmap(
            QStringLiteral(":/images/default/liveview/%1%2.png").arg(family(sector), suffix));
}

void FormPTZBallWidget::resetImages()
{
    for (PTZPadSector &sector : m_vecSectors)
        sector.image = imageOf(sector.number, StateNormal);
}

void FormPTZBallWidget::setPadEnabled(const bool &enabled)
{
    m_bEnabled = enabled;
    resetImages();
    update();
}

void FormPTZBallWidget::slot_stopHorizontalRotation()
{
    m_bRotating = false;
}

int FormPTZBallWidget::hitTest(int x, int y, int diameter)
{
    if (diameter <= 0 || std::sqrt(double(x) * x + double(y) * y) > diameter * 0.5)
        return -1;
    if (x == 0 && y == 0)
        return 0;
    if (x == 0)
        return y > 0 ? 1 : 5;
    if (y == 0)
        return x > 0 ? 7 : 3;
    const int base = x < 0 ? 90 : 270;
    const int a = int(std::atan(double(y) / double(x)) * -57.2974);
    int s = int(std::floor((base - a + 22.5) / 45.0)) + 1;
    if (s >= 9)
        s = 1;
    return s;
}

int FormPTZBallWidget::sectorAt(const QPoint &pos) const
{
    return hitTest(pos.x() - width() / 2, pos.y() - height() / 2, m_nDiameter);
}

void FormPTZBallWidget::sectorPressed(int sector)
{
    m_nCurrentCode = startCode(sector);
    if (sector == 0)
        m_bRotating = !m_bRotating;
    else
        m_bRotating = false;
    emit controlDirection(m_nCurrentCode);
}

void FormPTZBallWidget::handleMouse(const QPoint &pos, ImageState state, bool press)
{
    if (!m_bEnabled)
        return;
    resetImages();
    int s = sectorAt(pos);
    if (s < 0) {
        update();
        return;
    }
    // The centre wins over the arrow sector around it.
    if (m_vecSectors.at(0).rect.contains(pos))
        s = 0;
    m_vecSectors[s].image = imageOf(s, state);
    update();
    if (press)
        sectorPressed(s);
}

void FormPTZBallWidget::mousePressEvent(QMouseEvent *event)
{
    handleMouse(event->pos(), StatePressed, true);
    QWidget::mousePressEvent(event);
}

void FormPTZBallWidget::mouseMoveEvent(QMouseEvent *event)
{
    handleMouse(event->pos(), StateHover, false);
    QWidget::mouseMoveEvent(event);
}

void FormPTZBallWidget::mouseReleaseEvent(QMouseEvent *event)
{
    handleMouse(event->pos(), StateNormal, false);
    if (m_bEnabled && m_nCurrentCode >= 0 && !m_bRotating) {
        const int stop = m_nCurrentCode + 1;
        m_nCurrentCode = -1;
        emit controlDirection(stop);
    }
    QWidget::mouseReleaseEvent(event);
}

void FormPTZBallWidget::leaveEvent(QEvent *event)
{
    if (m_bEnabled) {
        resetImages();
        update();
    }
    QWidget::leaveEvent(event);
}

void FormPTZBallWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void FormPTZBallWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_nDiameter = qMin(width() - 3, height() - 3);
    if (m_nDiameter <= 0)
        return;
    const QPixmap bg(QStringLiteral(":/images/default/liveview/bg_ptz.png"));
    const QRect bgRect((width() - m_nDiameter) / 2, (height() - m_nDiameter) / 2, m_nDiameter,
                       m_nDiameter);
    if (!bg.isNull())
        painter.drawPixmap(bgRect, bg);
    m_transform.reset();
    m_transform.translate(width() / 2, height() / 2);
    for (PTZPadSector &sector : m_vecSectors) {
        painter.setTransform(m_transform);
        const QSize size = sector.image.isNull() ? QSize(16, 16) : sector.image.size();
        QRect r;
        if (sector.number == 0)
            r = QRect(-size.width() / 2, -size.height() / 2, size.width(), size.height());
        else
            r = QRect(-(size.width() / 2), m_nDiameter / 2 - size.height() - 10, size.width(),
                      size.height());
        if (!sector.image.isNull())
            painter.drawPixmap(r.topLeft(), sector.image);
        sector.rect = m_transform.mapRect(r);
        if (sector.number != 0)
            m_transform.rotate(45);
    }
}

#include "moc_FormPTZBallWidget.cpp"
