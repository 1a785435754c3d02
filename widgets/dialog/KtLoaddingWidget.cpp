/*
 * Plays a strip of pictures on a 100 ms timer until stopLoadding is called or an optional time
 * limit passes. Starting centres the widget, resets the elapsed time and shows it; each tick cuts
 * the next frame out of the strip. Both endings stop the timer before finish hides the widget, and
 * loaddingFinisehd is emitted just for runs that had a limit.
 */
#include "widgets/dialog/KtLoaddingWidget.h"

#include <QLabel>
#include <QVBoxLayout>

// Shared by all spinners, so a new one carries on at the frame where the last one left off.
int KtLoaddingWidget::s_nFrameCounter = 0;

KtLoaddingWidget::KtLoaddingWidget(QWidget *parent, bool modal)
    : QWidget(parent)
    , m_bModal(modal)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(modal ? (Qt::Tool | Qt::FramelessWindowHint) : Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("KtLoaddingWidget"));
    resize(118, 78);
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QStringLiteral("background: transparent;"));
    moveToParentCenter();
    setWindowModality(modal ? Qt::WindowModal : Qt::NonModal);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("label"));
    m_pLabel->setMinimumSize(100, 60);
    m_pLabel->setStyleSheet(QStringLiteral("background: transparent;"));
    m_pLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pLabel);

    m_objPixmap = QPixmap(QStringLiteral(":/images/default/main/waiting.png"));
    connect(&m_objTimer, &QTimer::timeout, this, &KtLoaddingWidget::update);
    hide();
}

KtLoaddingWidget::~KtLoaddingWidget()
{
    m_objTimer.disconnect();
    m_objTimer.stop();
    if (isVisible())
        finish();
}

void KtLoaddingWidget::finish()
{
    const bool wasShown = isVisible();
    hide();
    QWidget *blocked = parentWidget() ? parentWidget()->window() : nullptr;
    if (m_bModal && wasShown && blocked && blocked->isVisible())
        blocked->activateWindow();
}

void KtLoaddingWidget::startLoadding(int autoStopMs)
{
    moveToParentCenter();
    m_nAutoStopMs = autoStopMs;
    m_nElapsedMs = 0;
    m_objTimer.start(100);
    show();
}

void KtLoaddingWidget::stopLoadding()
{
    m_objTimer.stop();
    finish();
    if (m_nAutoStopMs > 0)
        emit loaddingFinisehd();
}

void KtLoaddingWidget::update()
{
    // The strip holds nine cells 100 pixels apart: counter 10 gives frame 1, cut from x = 100.
    const int frame = s_nFrameCounter % 9;
    ++s_nFrameCounter;
    m_nLastFrame = frame;
    if (!m_objPixmap.isNull())
        m_pLabel->setPixmap(m_objPixmap.copy(frame * 100, 0, 100, 60));
    m_nElapsedMs += 100;
    // A limit of 250 ends on the third tick, at 300; a limit of 0 runs until stopLoadding.
    if (m_nAutoStopMs > 0 && m_nElapsedMs > m_nAutoStopMs) {
        m_objTimer.stop();
        finish();
        emit loaddingFinisehd();
    }
}

void KtLoaddingWidget::moveToParentCenter()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    const QPoint offset((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    // A modal spinner is a window and moves in screen coordinates, a child in its parent's.
    move(m_bModal ? parent->mapToGlobal(QPoint(0, 0)) + offset : offset);
}

#include "moc_KtLoaddingWidget.cpp"
