/*
 * Lays a translucent sheet over a widget and switches it between a busy state with a spinner and a
 * message state with an optional Retry button. m_bBusy and the hidden flag of the message box
 * together hold the state, which the painting and the query methods read. Both show methods set up
 * their content first and then call cover, which matches the part's size, refits the box and
 * raises the sheet. An event filter on the part repeats this on resize, since no layout manages
 * the overlay.
 */
#include "widgets/dialog/KtWaitingOverlay.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"
#include "widgets/dialog/KtLoaddingWidget.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

KtWaitingOverlay::KtWaitingOverlay(QWidget *part)
    : QWidget(part)
{
    setObjectName(QStringLiteral("KtWaitingOverlay"));
    // Qt does not erase the background, so the part stays visible through the shade that
    // paintEvent draws.
    setAttribute(Qt::WA_NoSystemBackground);
    // The message box is placed by fitBox, in the middle of the part.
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
    // An explicit hide keeps the box hidden when the overlay itself is shown; its hidden flag then
    // tells whether a message is up.
    m_pBox->hide();
    m_pSpinner = new KtLoaddingWidget(this, false);
    connect(m_pRetry, &QPushButton::clicked, this, &KtWaitingOverlay::retryClicked);
    // The part must not be null: it is used here without a check.
    part->installEventFilter(this);
    retranslateTexts();
    // Without an explicit hide, showing the part would show this child along with it.
    hide();
}

KtWaitingOverlay::~KtWaitingOverlay() = default;

void KtWaitingOverlay::cover()
{
    if (QWidget *part = parentWidget())
        setGeometry(part->rect());
    // isHidden rather than isVisible, because showMessage gets here before the overlay is visible,
    // when the box has been shown but cannot be visible yet.
    if (!m_pBox->isHidden())
        fitBox();
    raise();
}

void KtWaitingOverlay::fitBox()
{
    // The roomy box, as wide as its text, where the part has room for it; in a small part (a
    // panel's row of figures) a box across the part with tighter margins, then with the button
    // beside the text, so that the text shows whole rather than cut at the part's edges. The
    // box is given the height its text needs at the width it gets.
    struct Form
    {
        QBoxLayout::Direction direction;
        int outer;
        QMargins box;
        int spacing;
        bool across;
    };
    // Tried in order until one fits. In a part 300 by 50 the first form leaves 32 pixels of
    // height, 24 of them taken by margins; the second leaves 44, with 8 for margins.
    const Form forms[] = {{QBoxLayout::TopToBottom, 9, QMargins(16, 12, 16, 12), 10, false},
                          {QBoxLayout::TopToBottom, 3, QMargins(10, 4, 10, 4), 4, true},
                          {QBoxLayout::LeftToRight, 3, QMargins(10, 4, 10, 4), 8, true}};
    m_pBox->ensurePolished(); // the style's font, which the text is measured in
    // The cast relies on the constructor giving the box a QVBoxLayout, a QBoxLayout whose
    // direction can be changed afterwards.
    auto *box = static_cast<QBoxLayout *>(m_pBox->layout());
    QRect placed;
    for (const Form &form : forms) {
        box->setDirection(form.direction);
        box->setContentsMargins(form.box);
        box->setSpacing(form.spacing);
        box->setAlignment(m_pRetry,
                          form.direction == QBoxLayout::LeftToRight ? Qt::AlignVCenter
                                                                    : Qt::AlignHCenter);
        const QRect room = rect().adjusted(form.outer, form.outer, -form.outer, -form.outer);
        // The text on one line, or the button, whichever is wider (plus the label's frame).
        const int natural = qMax(m_pText->fontMetrics().horizontalAdvance(m_pText->text()) + 4,
                                 m_pRetry->isVisibleTo(this) ? m_pRetry->sizeHint().width() : 0) +
                form.box.left() + form.box.right();
        // With text 200 wide and a narrower button, natural is 204 + 32 = 236; a part 300 wide has
        // room for 282, so the box gets 236.
        const int width = form.across ? room.width() : qMin(room.width(), natural);
        const int needed = box->totalHeightForWidth(width);
        // If no form fits, the last one stays in force with its height cut to the room there is.
        placed = QRect(0, 0, width, qMin(needed, room.height()));
        placed.moveCenter(room.center());
        if (needed <= room.height())
            break;
    }
    m_pBox->setGeometry(placed);
}

void KtWaitingOverlay::showBusy()
{
    m_bBusy = true;
    m_pBox->hide();
    setCursor(Qt::BusyCursor);
    // The box is already hidden, so cover skips fitting it. It runs before startLoadding, which
    // centres the spinner in the overlay's new size.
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
    // Text and button visibility are set, and the box shown, before cover, because fitBox measures
    // all of them.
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
    // Asks whether the overlay would show if its part did, so the answer stays true on a page that
    // is currently hidden.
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
    // A hidden overlay can skip resizes, since both show methods call cover. The event is passed
    // on, so the part still handles its own resize.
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
    // Out of 255: about 43 percent opaque while busy, 67 percent behind a message.
    shade.setAlpha(m_bBusy ? 110 : 170);
    painter.fillRect(rect(), shade);
    if (!m_bBusy && !m_pBox->isHidden()) {
        QColor frame = QssFormatHelper::instance()->getColor(QStringLiteral("$background_color_4"));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QssFormatHelper::instance()->getColor(QStringLiteral("$border_color_3")));
        painter.setBrush(frame);
        // The half-pixel inset puts the one-pixel outline on whole pixels and inside the box's
        // geometry.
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
    // A translated caption can change the button's width, so a box on display is fitted again.
    if (!m_pBox->isHidden())
        fitBox();
}

#include "moc_KtWaitingOverlay.cpp"
