/*
 * Keeps one list item for each snapshot result, with a card widget set on it. Room is made at the
 * bottom first, then the new item goes in at row 0 and gets its card, whose signal is passed on as
 * the widget's own. The mouse entering and leaving sends a pair of signals, by which a listener
 * can hold back new cards while someone looks at the list.
 */
#include "pages/thermal/lists/TempSnapWidget.h"

#include "pages/thermal/lists/TempSnapItem.h"

#include <QListWidget>
#include <QVBoxLayout>

TempSnapWidget::TempSnapWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("TempSnapWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(274, 210);
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.listWidget = new QListWidget(this);
    m_ui.listWidget->setObjectName(QStringLiteral("listWidget"));
    m_ui.verticalLayout->addWidget(m_ui.listWidget);
    m_ui.listWidget->setFocusPolicy(Qt::NoFocus);
    m_ui.listWidget->setSpacing(2);
    m_ui.listWidget->setSelectionMode(QAbstractItemView::NoSelection);
    m_ui.listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui.listWidget->setFlow(QListView::TopToBottom);
}

int TempSnapWidget::count() const
{
    return m_ui.listWidget->count();
}

TempSnapItem *TempSnapWidget::itemAt(int row) const
{
    QListWidgetItem *item = m_ui.listWidget->item(row);
    return item ? qobject_cast<TempSnapItem *>(m_ui.listWidget->itemWidget(item)) : nullptr;
}

// The loop stops at 29 cards, one below the limit, because appendTempSnap is about to add one: 30
// become 29, then 30 again.
void TempSnapWidget::removeOverflowItem()
{
    while (m_ui.listWidget->count() >= kMaxCount) {
        const int last = m_ui.listWidget->count() - 1;
        QListWidgetItem *item = m_ui.listWidget->item(last);
        if (QWidget *card = m_ui.listWidget->itemWidget(item)) {
            m_ui.listWidget->removeItemWidget(item);
            card->hide();
            // Deletion waits for the event loop, so a card that is still handling an event or a
            // signal is not destroyed under it.
            card->deleteLater();
        }
        // takeItem hands the item to the caller, which must delete it.
        delete m_ui.listWidget->takeItem(last);
    }
}

void TempSnapWidget::appendTempSnap(const SnapComparesMessage &result)
{
    removeOverflowItem();
    auto *item = new QListWidgetItem();
    item->setSizeHint(QSize(kCardWidth, kCardHeight));
    m_ui.listWidget->insertItem(0, item);
    auto *card = new TempSnapItem(result, m_ui.listWidget, kCardWidth, kCardHeight);
    card->setFixedSize(kCardWidth, kCardHeight);
    connect(card, &TempSnapItem::sendTempInfo, this, &TempSnapWidget::sendTempInfo);
    m_ui.listWidget->setItemWidget(item, card);
}

void TempSnapWidget::enterEvent(QEvent *event)
{
    emit signalStopRefresh();
    BaseWidget::enterEvent(event);
}

void TempSnapWidget::leaveEvent(QEvent *event)
{
    emit signalRefresh();
    BaseWidget::leaveEvent(event);
}

#include "moc_TempSnapWidget.cpp"
