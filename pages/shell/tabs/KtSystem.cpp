/*
 * Samples processor and memory load and paints them as two ring gauges. The constructor builds the
 * rings and takes a first sample through initForm, so the panel has figures before its first show.
 * From then on the show and hide hooks attach and detach the timer, and slotGetSys takes one
 * complete sample per tick.
 */
#include "pages/shell/tabs/KtSystem.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"
#include "app/ui/SystemLoadSource.h"
#include "widgets/controls/CircleWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QTimer>

KtSystem::KtSystem(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("KtSystem"));
    setWindowTitle(QStringLiteral("Form"));
    // Room for rings whose figures read whole up to "100%" in the kit's font.
    setFixedSize(kPanelSize);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pTimer = new QTimer(this);

    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 5);
    auto *inner = new QHBoxLayout();
    inner->setObjectName(QStringLiteral("horizontalLayout"));
    inner->setSpacing(5);
    inner->setContentsMargins(1, 1, 1, 1);
    outer->addLayout(inner);
    m_pWidgetCPU = new CircleWidget(this);
    m_pWidgetCPU->setObjectName(QStringLiteral("widgetCPU"));
    m_pWidgetMemory = new CircleWidget(this);
    m_pWidgetMemory->setObjectName(QStringLiteral("widgetMemory"));
    for (CircleWidget *ring : {m_pWidgetCPU, m_pWidgetMemory}) {
        ring->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        ring->setMinimumSize(0, 0);
        inner->addWidget(ring, 1);
    }
    // Has to come after both rings exist, since its first sample writes straight into them.
    initForm();
}

void KtSystem::initForm()
{
    slotGetSys();
    m_pWidgetCPU->setMode(CircleWidget::ModeGauge);
    m_pWidgetMemory->setMode(CircleWidget::ModeGauge);
}

bool KtSystem::isTimerRunning() const
{
    return m_pTimer->isActive();
}

void KtSystem::doAfterWidgetShow()
{
    qDebug() << "KtSystem::doAfterWidgetShow";
    // A second show without a hide in between stops here, which keeps a tick from being delivered
    // twice.
    if (m_bTimerConnected)
        return;
    m_bTimerConnected = bool(connect(m_pTimer, &QTimer::timeout, this, &KtSystem::slotGetSys));
    if (!m_bTimerConnected)
        qDebug() << "connect fail";
    m_pTimer->start(1500);
}

void KtSystem::doAfterWidgetHide()
{
    qDebug() << "KtSystem::doAfterWidgetHide";
    // Every show starts the timer again.
    m_bFirstShow = true;
    if (!m_bTimerConnected)
        return;
    m_bTimerConnected = false;
    m_pTimer->stop();
    // Dropping the connection as well lets the next show connect afresh without ending up with
    // two.
    disconnect(m_pTimer, &QTimer::timeout, this, &KtSystem::slotGetSys);
}

QColor KtSystem::ringColor()
{
    const QColor colour =
            QssFormatHelper::instance()->getColor(QStringLiteral("$background_cpuinfo_Circle"));
    return colour.isValid() ? colour : QColor(42, 43, 49, 255);
}

void KtSystem::slotGetSys()
{
    SystemLoadSource *source = SystemLoadSource::instance();
    source->init();
    const QColor ring = ringColor();
    const QColor text = QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_2"));
    auto data = [&](unsigned value, const char *key) {
        CircleData d;
        d.value = int(value);
        d.text = AppLanguageTr::text(QLatin1String(key));
        d.textColor = text;
        d.discColor = ring;
        d.innerColor = ring;
        d.spareColor = Qt::transparent;
        d.valueColor = Qt::cyan;
        return d;
    };
    unsigned cpu = 0;
    source->getSystemCpuInfo(cpu);
    m_pWidgetCPU->setData(data(cpu, "TK_CPU"));
    unsigned total = 0;
    unsigned inUse = 0;
    source->getSystemMemoryInfo(total, inUse);
    // With a total of zero there is nothing to divide by, and the memory ring keeps the data it
    // had.
    if (total != 0) {
        // The product is made in 64 bits because 50,000,000 * 100 is already past the 32-bit
        // limit. The division rounds down: 3 in use of 8 gives 37.
        const quint32 load = quint32(quint64(inUse) * 100u / total);
        m_pWidgetMemory->setData(data(load, "TK_Memory"));
    }
    // Pairs with the init above, so the source is opened and closed within one sample.
    source->unInit();
}

#include "moc_KtSystem.cpp"
