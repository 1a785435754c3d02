#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QStyle>
#include <QStyleOption>

QPointer<KtMessageBoxFlowDownWidget> KtMessageBoxFlowDownWidget::s_pInstance;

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
    toast->setParent(parent);
    toast->startShow(type, text);
}

void KtMessageBoxFlowDownWidget::hideMessage()
{
    if (!s_pInstance)
        return;
    KtMessageBoxFlowDownWidget *toast = s_pInstance.data();
    s_pInstance = nullptr;
    if (toast->m_pAnimation)
        toast->m_pAnimation->stop();
    toast->hide();
    toast->setParent(nullptr);
    // Detached and forgotten: nothing refers to it any more.
    toast->deleteLater();
}

void KtMessageBoxFlowDownWidget::startShow(MessageType msgType, const QString &message)
{
    hide();
    if (m_pAnimation) {
        QSequentialAnimationGroup *old = m_pAnimation.data();
        m_pAnimation = nullptr;
        old->disconnect(this);
        old->stop();
    }
    m_pLabelIcon->setPixmap(QPixmap(iconPath(msgType))
                                    .scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_pLabelText->setText(message);
    adjustSize();
    show();

    for (QWidget *w : {static_cast<QWidget *>(m_pLabelText), static_cast<QWidget *>(this)}) {
        w->setProperty("msgtype", static_cast<int>(msgType));
        w->style()->unpolish(w);
        w->style()->polish(w);
    }

    const int w = width();
    const int h = height();
    const int pw = parentWidget() ? parentWidget()->width() : w;
    const int x = (pw - w) / 2;
    auto *group = new QSequentialAnimationGroup(this);
    auto *slide = new QPropertyAnimation(this, "geometry", group);
    slide->setStartValue(QRect(x, 0, w, h));
    slide->setEndValue(QRect(x, h / 2, w, h));
    slide->setDuration(400);
    slide->setEasingCurve(QEasingCurve::OutQuad);
    group->addAnimation(slide);
    group->addPause(1300);
    connect(group, &QAbstractAnimation::finished, this, &KtMessageBoxFlowDownWidget::stopShow);
    m_pAnimation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void KtMessageBoxFlowDownWidget::stopShow()
{
    hide();
    setParent(nullptr);
}

void KtMessageBoxFlowDownWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
