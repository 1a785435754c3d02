#include "pages/shell/cards/CardWidget.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"
#include "pages/shell/cards/FunctionCardWidget.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/tabs/FunctionPageFactory.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const int kColumns = 4;
}

CardWidget::CardWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("CardWidget"));
    initForm();
}

void CardWidget::initForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollAreaCards"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("widgetCards"));
    m_pGrid = new QGridLayout(content);
    m_pGrid->setSpacing(20);
    m_pGrid->setContentsMargins(40, 40, 40, 40);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    addCards();
}

QList<int> CardWidget::cardIdsFor(const QList<int> &menuPrivileges)
{
    QList<int> ids;
    for (int id : menuPrivileges)
        if (FunctionPageFactory::hasPage(id) && !ids.contains(id))
            ids.append(id);
    return ids;
}

QString CardWidget::remarkKey(int functionId)
{
    return FunctionPageFactory::titleKey(functionId) + QStringLiteral("Remark");
}

QPixmap CardWidget::cardPicture(int functionId)
{
    static const QColor colours[] = {QColor("#2CACCE"), QColor("#38C172"), QColor("#F5A623"),
                                     QColor("#8E7CC3"), QColor("#E55B5B"), QColor("#4A90E2")};
    QPixmap pixmap(72, 72);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours[qAbs(functionId) % 6]);
    painter.drawRoundedRect(QRectF(4, 4, 64, 64), 14, 14);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    const QString title = AppLanguageTr::text(FunctionPageFactory::titleKey(functionId));
    painter.drawText(QRectF(4, 4, 64, 64), Qt::AlignCenter, title.left(1).toUpper());
    return pixmap;
}

void CardWidget::addCards()
{
    QssFormatHelper *qss = QssFormatHelper::instance();
    const QString style =
            QStringLiteral("FunctionCardWidget{background-color: %1;border: 1px solid %2;}")
                    .arg(qss->getValue(QStringLiteral("$background_functioncard")),
                         qss->getValue(QStringLiteral("$border_functioncard")));
    const QList<int> ids = cardIdsFor(ShellServerLink::instance()->menuPrivileges());
    int index = 0;
    for (int id : ids) {
        auto *card = new FunctionCardWidget(m_pGrid->parentWidget());
        FunctionCardInfo info;
        info.picture = cardPicture(id);
        info.titleKey = FunctionPageFactory::titleKey(id);
        info.remarkKey = remarkKey(id);
        info.cardId = id;
        card->setCardInfo(info);
        card->setStyleSheet(style);
        card->setMinimumSize(300, 140);
        card->setMaximumHeight(160);
        card->installEventFilter(this);
        m_pGrid->addWidget(card, index / kColumns, index % kColumns);
        m_listCards.append(card);
        ++index;
    }
    m_pGrid->setRowStretch(index / kColumns + 1, 1);
}

void CardWidget::retranslateTexts()
{
    for (FunctionCardWidget *card : qAsConst(m_listCards))
        card->retranslateTexts();
}

bool CardWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *card = qobject_cast<FunctionCardWidget *>(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (card && mouse->button() == Qt::LeftButton && card->rect().contains(mouse->pos()) &&
            AppContext::instance()->isCardClickable()) {
            AppContext::instance()->setCardClickEnabled(false);
            emit clickedItem(card->cardId());
            return true;
        }
    }
    return BaseWidget::eventFilter(watched, event);
}
