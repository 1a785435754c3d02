/*
 * Runs a two-label text ticker as a small state machine on one repeating timer. A message updates
 * the badge at once, but its text is only queued; the tick takes it from the queue and moves the
 * labels. The labels swap roles after each scroll, and m_pIncoming is the one to fill next.
 * Nothing moves until startLamp has chosen that label and started the timer, while stopLamp clears
 * the display and leaves halting the timer to the tick.
 */
#include "pages/shell/ticker/HorseRaceLampWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTimer>

namespace {
const int kTick = 100;
const int kStep = 3;
// Counter units, not milliseconds: 2000 taken down by 200 a tick lasts ten ticks, which is one
// second at the 100 ms tick.
const int kHold = 2000;
const int kHoldStep = 200;
const int kHeight = 32;
// The badge: a disc of this size over the button's top-right corner, widened to the left into
// a pill for a count of two or three characters, so that the count shows whole.
const int kBadgeSize = 13;
const int kBadgeRight = 498;
const int kBadgePadding = 6;
// A free condensed face stands in for the narrow badge digits.
const char *const kBadgeFont = "DejaVu Sans Condensed";
} // namespace

HorseRaceLampWidget::HorseRaceLampWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("HorseRaceLampWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(500, kHeight);

    // Bottom to top: button, badge, the two message labels.
    m_pPushButtonAlarm = new QPushButton(this);
    m_pPushButtonAlarm->setObjectName(QStringLiteral("pushButtonAlarm"));
    m_pPushButtonAlarm->setGeometry(465, 0, 32, kHeight);
    m_pPushButtonAlarm->setFixedSize(32, kHeight);
    m_pPushButtonAlarm->setText(QString());

    m_pLabelNumber = new QLabel(this);
    m_pLabelNumber->setObjectName(QStringLiteral("labelNumber"));
    m_pLabelNumber->setGeometry(kBadgeRight - kBadgeSize, 0, kBadgeSize, kBadgeSize);
    m_pLabelNumber->setFixedSize(kBadgeSize, kBadgeSize);
    QFont font(QString::fromLatin1(kBadgeFont));
    font.setPointSize(7);
    font.setWeight(75);
    m_pLabelNumber->setFont(font);
    m_pLabelNumber->setAlignment(Qt::AlignCenter);

    for (QLabel **label : {&m_pLabelMessage1, &m_pLabelMessage2}) {
        *label = new QLabel(this);
        (*label)->setFixedSize(465, kHeight);
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_pLabelMessage1->setObjectName(QStringLiteral("labelMessage1"));
    m_pLabelMessage1->move(0, 0);
    m_pLabelMessage2->setObjectName(QStringLiteral("labelMessage2"));
    // One label rests in view while the other waits just above; the parent clips its children to
    // its 32 pixels of height, so the waiting label is not seen.
    m_pLabelMessage2->move(0, -kHeight);

    m_pLabelNumber->hide();
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HorseRaceLampWidget::slotLampTimeout);
    connect(m_pPushButtonAlarm, &QPushButton::clicked, this,
            &HorseRaceLampWidget::on_pushButtonAlarm_clicked);
    retranslateTexts();
    applyColours();
}

void HorseRaceLampWidget::retranslateTexts()
{
    m_pPushButtonAlarm->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Alarm")));
    m_pLabelNumber->setText(QStringLiteral("0"));
}

void HorseRaceLampWidget::applyColours()
{
    const QString colour =
            QssFormatHelper::instance()->getValue(QStringLiteral("$word_show_alarminfo"));
    const QString labelStyle =
            QStringLiteral("background-color: transparent;border:1px;border-color:%1;color: %2;")
                    .arg(colour, colour);
    m_pLabelMessage1->setStyleSheet(labelStyle);
    m_pLabelMessage2->setStyleSheet(labelStyle);
    m_pLabelNumber->setStyleSheet(
            QStringLiteral("background-color: %1;border-radius:6px;").arg(colour));
}

void HorseRaceLampWidget::fitBadge()
{
    const int text = m_pLabelNumber->fontMetrics().horizontalAdvance(m_pLabelNumber->text());
    // The right edge stays at 498 and the badge grows leftwards: a text 17 pixels wide gives width
    // 23 and x 475, while one of 5 pixels keeps the minimum of 13 and x 485.
    const int width = qMax(kBadgeSize, text + kBadgePadding);
    m_pLabelNumber->setFixedSize(width, kBadgeSize);
    m_pLabelNumber->move(kBadgeRight - width, 0);
}

QLabel *HorseRaceLampWidget::otherLabel(QLabel *label) const
{
    return label == m_pLabelMessage1 ? m_pLabelMessage2 : m_pLabelMessage1;
}

// Qt reports a minimised window as visible, so the window's state has to be tested as well.
bool HorseRaceLampWidget::isSeen() const
{
    // Hidden, or in a minimised window: the texts wait (the newest kMaxQueue) for its return.
    return isVisible() && !window()->isMinimized();
}

QString HorseRaceLampWidget::badgeText(int messageCount)
{
    if (messageCount == 0)
        return QString();
    return messageCount > 99 ? QStringLiteral("99+") : QString::number(messageCount);
}

void HorseRaceLampWidget::startLamp()
{
    m_bStop = false;
    // The label above the top edge is the next to fill, which is message 2 on the first start.
    // During a scroll this still finds the label on its way in, since its y stays negative until
    // the scroll ends.
    m_pIncoming = m_pLabelMessage1->y() < 0 ? m_pLabelMessage1 : m_pLabelMessage2;
    m_listQueue.clear();
    m_pTimer->start(kTick);
}

void HorseRaceLampWidget::stopLamp()
{
    // The timer runs on until a tick finds the state Idle, so a scroll under way still ends with
    // one label in place and one above, as startLamp expects.
    m_bStop = true;
    m_listQueue.clear();
    m_pLabelNumber->hide();
    m_pLabelNumber->setText(QString());
    m_pLabelMessage1->clear();
    m_pLabelMessage2->clear();
}

void HorseRaceLampWidget::slotRealMessageReceived(const QString &message, int messageCount)
{
    applyColours();
    m_pLabelNumber->setText(badgeText(messageCount));
    fitBadge();
    m_pLabelNumber->setVisible(messageCount != 0);
    // A full queue loses its oldest text only; the newer alarms still follow.
    while (m_listQueue.size() >= kMaxQueue)
        m_listQueue.removeFirst();
    if (!message.isEmpty()) {
        m_listQueue.append(message);
    } else {
        // An empty message blanks the labels only; texts still in the queue drop in later.
        m_pLabelMessage1->clear();
        m_pLabelMessage2->clear();
    }
}

void HorseRaceLampWidget::slotLampTimeout()
{
    switch (m_eState) {
    case Idle:
        if (m_bStop) {
            m_pTimer->stop();
        } else if (!m_listQueue.isEmpty() && m_pIncoming && isSeen()) {
            m_pIncoming->setText(m_listQueue.takeFirst());
            m_eState = Scrolling;
        }
        break;
    case Scrolling:
        m_pLabelMessage1->move(m_pLabelMessage1->x(), m_pLabelMessage1->y() + kStep);
        m_pLabelMessage2->move(m_pLabelMessage2->x(), m_pLabelMessage2->y() + kStep);
        // From -32 in steps of 3 the label passes from -2 to 1 on the 11th tick and never meets 0
        // exactly, hence the >= test. The label pushed out below then returns above the edge as
        // the next incoming one.
        if (m_pIncoming && m_pIncoming->y() >= 0) {
            m_eState = Holding;
            m_pIncoming = otherLabel(m_pIncoming);
            m_pIncoming->move(m_pIncoming->x(), -kHeight);
            m_nHoldCounter = kHold;
        }
        break;
    case Holding:
        m_nHoldCounter -= kHoldStep;
        if (m_nHoldCounter <= 0)
            m_eState = Idle;
        break;
    }
}

void HorseRaceLampWidget::on_pushButtonAlarm_clicked()
{
    emit lampClicked();
}

void HorseRaceLampWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    // A QWidget subclass with its own paintEvent shows its style sheet background only if it draws
    // PE_Widget itself.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

#include "moc_HorseRaceLampWidget.cpp"
