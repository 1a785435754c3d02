#include "widgets/dialog/KtWaitingOverlay.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"
#include "widgets/dialog/KtLoaddingWidget.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

KtWaitingOverlay::KtWaitingOverlay(QWidget *part)
    : QWidget(part)
{
    setObjectName(QStringLiteral("KtWaitingOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    auto *outer = new QVBoxLayout(this);
    outer->addStretch(1);
    m_pBox = new QWidget(this);
    m_pBox->setObjectName(QStringLiteral("waitingMessageBox"));
    auto *box = new QVBoxLayout(m_pBox);
    box->setContentsMargins(16, 12, 16, 12);
    box->setSpacing(10);
    m_pText = new QLabel(m_pBox);
    m_pText->setObjectName(QStringLiteral("labelWaitingMessage"));
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setWordWrap(true);
    m_pText->setAlignment(Qt::AlignCenter);
    m_pRetry = new QPushButton(m_pBox);
    m_pRetry->setObjectName(QStringLiteral("pushButtonRetry"));
    m_pRetry->setMinimumSize(80, 28);
    BaseHelper::setWidgetStyle(m_pRetry, BaseHelper::StyleDefaultButton);
    box->addWidget(m_pText);
    box->addWidget(m_pRetry, 0, Qt::AlignHCenter);
    outer->addWidget(m_pBox, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    m_pBox->hide();
    m_pSpinner = new KtLoaddingWidget(this, false);
    connect(m_pRetry, &QPushButton::clicked, this, &KtWaitingOverlay::retryClicked);
    part->installEventFilter(this);
    retranslateTexts();
    hide();
}

KtWaitingOverlay::~KtWaitingOverlay() = default;

void KtWaitingOverlay::cover()
{
    if (QWidget *part = parentWidget())
        setGeometry(part->rect());
    raise();
}

void KtWaitingOverlay::showBusy()
{
    m_bBusy = true;
    m_pBox->hide();
    setCursor(Qt::BusyCursor);
    cover();
    show();
    m_pSpinner->startLoadding();
    m_pSpinner->raise();
}

void KtWaitingOverlay::showMessage(const QString &text, bool retry)
{
    m_bBusy = false;
    m_pSpinner->stopLoadding();
    unsetCursor();
    m_pText->setText(text);
    m_pRetry->setVisible(retry);
    m_pBox->show();
    cover();
    show();
}

void KtWaitingOverlay::hideOverlay()
{
    m_bBusy = false;
    m_pSpinner->stopLoadding();
    m_pBox->hide();
    unsetCursor();
    hide();
}

bool KtWaitingOverlay::isBusyShown() const
{
    return m_bBusy && isVisibleTo(parentWidget());
}

bool KtWaitingOverlay::isMessageShown() const
{
    return !m_bBusy && !isHidden() && !m_pBox->isHidden();
}

QString KtWaitingOverlay::messageText() const
{
    return isMessageShown() ? m_pText->text() : QString();
}

bool KtWaitingOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) {
        cover();
        if (m_bBusy)
            m_pSpinner->moveToParentCenter();
    }
    return QWidget::eventFilter(watched, event);
}

void KtWaitingOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor shade = QssFormatHelper::instance()->getColor(QStringLiteral("$background_color_1"));
    shade.setAlpha(m_bBusy ? 110 : 170);
    painter.fillRect(rect(), shade);
    if (!m_bBusy && !m_pBox->isHidden()) {
        QColor frame = QssFormatHelper::instance()->getColor(QStringLiteral("$background_color_4"));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QssFormatHelper::instance()->getColor(QStringLiteral("$border_color_3")));
        painter.setBrush(frame);
        painter.drawRoundedRect(QRectF(m_pBox->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
}

void KtWaitingOverlay::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateTexts();
    QWidget::changeEvent(event);
}

void KtWaitingOverlay::retranslateTexts()
{
    m_pRetry->setText(AppLanguageTr::text(QStringLiteral("TK_WaitRetry")));
}

#include "moc_KtWaitingOverlay.cpp"
