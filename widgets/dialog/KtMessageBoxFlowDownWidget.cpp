/*
 * Shows short messages through a single reusable toast that slides in at the top of whichever
 * widget it is given. showMessage creates the toast if there is none, moves it under the new
 * parent and hands over to startShow, which replaces any running animation, fits the text and
 * starts a slide followed by a pause. When that sequence finishes, stopShow hides and detaches the
 * toast but keeps it for the next message, while hideMessage gives it up for deletion.
 */
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include "app/core/WidgetKitHooks.h"
#include "app/style/QssFormatHelper.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QStyle>
#include <QStyleOption>

// Becomes null by itself when the toast is destroyed along with its parent, so the next
// showMessage builds a new one instead of using a dangling pointer.
QPointer<KtMessageBoxFlowDownWidget> KtMessageBoxFlowDownWidget::s_pInstance;

namespace {

// A function-local static, constructed on first use, so setting an observer does not depend on the
// initialization order of other globals. It starts empty, and showMessage tests for that before
// calling it.
KtMessageBoxFlowDownWidget::ShownObserver &shownObserver()
{
    static KtMessageBoxFlowDownWidget::ShownObserver observer;
    return observer;
}

} // namespace

void KtMessageBoxFlowDownWidget::setShownObserver(ShownObserver observer)
{
    shownObserver() = std::move(observer);
}

KtMessageBoxFlowDownWidget::KtMessageBoxFlowDownWidget()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("KtMessageBoxFlowDownWidget"));
    resize(108, 64);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(20, 5, 20, 5);
    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("labelIcon"));
    m_pLabelIcon->setFixedSize(16, 16);
    m_pLabelText = new QLabel(this);
    m_pLabelText->setObjectName(QStringLiteral("labelText"));
    m_pLabelText->setMargin(9);
    layout->addWidget(m_pLabelIcon);
    layout->addWidget(m_pLabelText);
}

KtMessageBoxFlowDownWidget::~KtMessageBoxFlowDownWidget()
{
    qDebug() << "~KtMessageBoxFlowDownWidget";
}

KtMessageBoxFlowDownWidget *KtMessageBoxFlowDownWidget::current()
{
    return s_pInstance.data();
}

QString KtMessageBoxFlowDownWidget::iconPath(int type)
{
    switch (type) {
    case MessageSuccess:
        return QStringLiteral(":images/default/common/message_success.png");
    case MessageError:
        return QStringLiteral(":images/default/common/message_error.png");
    // Warnings and unknown values share this icon.
    default:
        return QStringLiteral(":images/default/common/message_warning.png");
    }
}

QString KtMessageBoxFlowDownWidget::text() const
{
    return m_pLabelText->text();
}

void KtMessageBoxFlowDownWidget::showMessage(const QString &text, QWidget *parent, MessageType type)
{
    if (!s_pInstance)
        s_pInstance = new KtMessageBoxFlowDownWidget();
    KtMessageBoxFlowDownWidget *toast = s_pInstance.data();
    toast->hide();
    toast->setParent(nullptr);
    // Reparenting comes before startShow, which takes the available width from the parent and
    // makes the toast visible again.
    toast->setParent(parent);
    // A window of its own inside the parent: over a video grid the pictures are drawn into
    // native windows, which a plain child would lie behind. Its ancestors stay as they are.
    toast->setAttribute(Qt::WA_DontCreateNativeAncestors);
    // Set after WA_DontCreateNativeAncestors, because making this widget native first would turn
    // its ancestors native too.
    toast->setAttribute(Qt::WA_NativeWindow);
    toast->startShow(type, text);
    WidgetKitHooks::stampMessage();
    if (shownObserver())
        shownObserver()(text, type);
}

void KtMessageBoxFlowDownWidget::hideMessage()
{
    if (!s_pInstance)
        return;
    KtMessageBoxFlowDownWidget *toast = s_pInstance.data();
    // Forgotten before the teardown, so a later showMessage creates a fresh toast rather than
    // reviving one that is due for deletion.
    s_pInstance = nullptr;
    if (toast->m_pAnimation)
        toast->m_pAnimation->stop();
    toast->hide();
    toast->setParent(nullptr);
    // Detached and forgotten: nothing refers to it any more.
    toast->deleteLater();
}

void KtMessageBoxFlowDownWidget::hideMessageOf(QWidget *owner)
{
    KtMessageBoxFlowDownWidget *toast = s_pInstance.data();
    if (!toast || !owner)
        return;
    QWidget *parent = toast->parentWidget();
    // isAncestorOf is false for a widget and itself, hence the separate test for the owner being
    // the direct parent.
    if (parent && (parent == owner || owner->isAncestorOf(parent)))
        hideMessage();
}

void KtMessageBoxFlowDownWidget::startShow(MessageType msgType, const QString &message)
{
    hide();
    if (m_pAnimation) {
        QSequentialAnimationGroup *old = m_pAnimation.data();
        m_pAnimation = nullptr;
        // Cut off before stopping, so the end of the old message cannot call stopShow and hide the
        // new one. The old group was started with DeleteWhenStopped and frees itself.
        old->disconnect(this);
        old->stop();
    }
    // Its own background, also over windows that make every child transparent.
    if (styleSheet().isEmpty()) {
        // Built once per toast. The rules select on the msgtype property set further down, so a
        // change of type needs no new style sheet.
        QssFormatHelper *qss = QssFormatHelper::instance();
        setStyleSheet(QStringLiteral("KtMessageBoxFlowDownWidget[msgtype=\"1\"]"
                                     "{background-color:%1;}"
                                     "KtMessageBoxFlowDownWidget[msgtype=\"2\"]"
                                     "{background-color:%2;}"
                                     "KtMessageBoxFlowDownWidget[msgtype=\"3\"]"
                                     "{background-color:%3;}")
                              .arg(qss->getValue(QStringLiteral("$background_sunccess")),
                                   qss->getValue(QStringLiteral("$background_warn")),
                                   qss->getValue(QStringLiteral("$background_error"))));
    }
    m_pLabelIcon->setPixmap(QPixmap(iconPath(msgType))
                                    .scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_pLabelText->setText(message);
    // A text wider than the parent wraps inside it instead of running past its edges.
    const int room = parentWidget() ? parentWidget()->width() - 40 : 0;
    // In a parent 500 wide, room is 460 and a text wider than 400 wraps, in a label at most 420
    // wide. Without a parent, or in one of 140 or less, nothing wraps.
    const bool wrap =
            room > 100 && m_pLabelText->fontMetrics().horizontalAdvance(message) + 60 > room;
    m_pLabelText->setWordWrap(wrap);
    // QWIDGETSIZE_MAX lifts the limit that an earlier wrapped message may have left.
    m_pLabelText->setMaximumWidth(wrap ? room - 40 : QWIDGETSIZE_MAX);
    // Has to follow the text and wrap settings, since the slide takes its width and height from
    // the result.
    adjustSize();
    show();
    raise();

    for (QWidget *w : {static_cast<QWidget *>(m_pLabelText), static_cast<QWidget *>(this)}) {
        w->setProperty("msgtype", static_cast<int>(msgType));
        // Qt does not re-evaluate property selectors when a property changes, so the style has to
        // be applied anew for the colour to follow the type.
        w->style()->unpolish(w);
        w->style()->polish(w);
    }

    const int w = width();
    const int h = height();
    const int pw = parentWidget() ? parentWidget()->width() : w;
    // A toast of 200 by 48 in a parent 800 wide gets x = 300 and slides from y = 0 to y = 24.
    const int x = (pw - w) / 2;
    auto *group = new QSequentialAnimationGroup(this);
    auto *slide = new QPropertyAnimation(this, "geometry", group);
    slide->setStartValue(QRect(x, 0, w, h));
    slide->setEndValue(QRect(x, h / 2, w, h));
    slide->setDuration(SlideMs);
    slide->setEasingCurve(QEasingCurve::OutQuad);
    group->addAnimation(slide);
    // Stays long enough to be read: at least three seconds in all, longer for long texts.
    group->addPause(pauseMs(message));
    connect(group, &QAbstractAnimation::finished, this, &KtMessageBoxFlowDownWidget::stopShow);
    m_pAnimation = group;
    // The group deletes itself at the end, and m_pAnimation, being a QPointer, then reads null.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

int KtMessageBoxFlowDownWidget::pauseMs(const QString &message)
{
    // Up to 30 characters give 2600 ms and each further one adds 40: 80 characters stay 4600 ms,
    // and from 165 on the maximum of 8000 holds.
    return qBound(MinPauseMs, MinPauseMs + 40 * (int(message.size()) - 30), MaxPauseMs);
}

void KtMessageBoxFlowDownWidget::stopShow()
{
    hide();
    // Without a parent the idle toast is not destroyed when the widget it was shown on goes away.
    setParent(nullptr);
}

void KtMessageBoxFlowDownWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass does not draw its style sheet background unless its paint event asks the
    // style for it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

#include "moc_KtMessageBoxFlowDownWidget.cpp"
