/*
 * Lays out the user button, the load gauge and the clock in one right-aligned row and passes the
 * enter and leave signals of the first two on as its own, so an owner can connect to this widget
 * alone. A one-second timer started in the constructor drives the clock text, while the label's
 * size is fixed beforehand so that the row does not shift as the digits change.
 */
#include "pages/shell/cards/TimeWidget.h"

#include "app/ui/CustomSystemWidget.h"
#include "app/ui/CustomUserWidget.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {
// Without an AP part hh runs from 00 to 23.
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";
}

TimeWidget::TimeWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TimeWidget"));
    if (!m_pTimeLabel) {
        m_pTimeLabel = new QLabel(this);
        m_pTimeLabel->setObjectName(QStringLiteral("systemTimeLabel"));
    }
    if (!m_pSystemWidget) {
        m_pSystemWidget = new CustomSystemWidget(this);
        m_pSystemWidget->setFixedSize(38, 28);
    }
    if (!m_pUserWidget) {
        m_pUserWidget = new CustomUserWidget(this);
        // At least 88 wide, as wide as the user's name needs beyond that.
        m_pUserWidget->setFixedHeight(28);
        m_pUserWidget->setMinimumWidth(88);
    }
    connect(m_pSystemWidget, &CustomSystemWidget::signalEnterSystemWidget, this,
            &TimeWidget::signalEnterSystemWidget);
    connect(m_pSystemWidget, &CustomSystemWidget::signalLeaveSystemWidget, this,
            &TimeWidget::signalLeaveSystemWidget);
    connect(m_pUserWidget, &CustomUserWidget::signalEnterUserWidget, this,
            &TimeWidget::signalEnterUserWidget);
    connect(m_pUserWidget, &CustomUserWidget::signalLeaveUserWidget, this,
            &TimeWidget::signalLeaveUserWidget);

    auto *layout = new QHBoxLayout(this);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_pUserWidget);
    layout->addWidget(m_pSystemWidget);
    layout->addWidget(m_pTimeLabel);
    layout->addSpacing(0);
    layout->setContentsMargins(0, 0, 10, 0);

    if (!m_pTimer)
        m_pTimer = new QTimer(this);
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &TimeWidget::slot_updateSystemTime);
    m_pTimer->start();

    // Measured with the label's font of this moment; a later font change needs a new size from
    // timeLabelSize. The constructor sets no text, so the timer's first tick fills the label.
    m_pTimeLabel->setFixedSize(timeLabelSize(m_pTimeLabel->font()));
}

TimeWidget::~TimeWidget()
{
    if (m_pTimer && m_pTimer->isActive())
        m_pTimer->stop();
}

QSize TimeWidget::timeLabelSize(const QFont &font)
{
    const QFontMetrics metrics(font);
    const QString text = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat));
    // Each side is raised to its minimum on its own: a text 133 wide and 15 high gives 133 x 18.
    return QSize(qMax(120, metrics.horizontalAdvance(text)), qMax(18, metrics.height()));
}

void TimeWidget::slot_updateSystemTime()
{
    m_pTimeLabel->setText(QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)));
}

#include "moc_TimeWidget.cpp"
