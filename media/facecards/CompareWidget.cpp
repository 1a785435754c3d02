#include "media/facecards/CompareWidget.h"

#include "media/facecards/CompareWidgetItem.h"

#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

CompareWidget::CompareWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("CompareWidget"));
    resize(274, 210);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pListWidget = new QListWidget(this);
    m_pListWidget->setObjectName(QStringLiteral("listWidget"));
    m_pListWidget->setFocusPolicy(Qt::NoFocus);
    m_pListWidget->setSelectionMode(QAbstractItemView::NoSelection);
    m_pLayout->addWidget(m_pListWidget);
}

CompareWidget::~CompareWidget() = default;

int CompareWidget::count() const
{
    return m_pListWidget->count();
}

QWidget *CompareWidget::cardAt(int row) const
{
    QListWidgetItem *item = m_pListWidget->item(row);
    return item ? m_pListWidget->itemWidget(item) : nullptr;
}

void CompareWidget::dropOldest()
{
    while (m_pListWidget->count() >= kMaxCount) {
        const int last = m_pListWidget->count() - 1;
        if (QWidget *card = cardAt(last))
            card->deleteLater();
        delete m_pListWidget->takeItem(last);
    }
}

void CompareWidget::insertTop(QWidget *card, const QSize &hint)
{
    auto *item = new QListWidgetItem();
    item->setSizeHint(hint);
    m_pListWidget->insertItem(0, item);
    m_pListWidget->setItemWidget(item, card);
}

void CompareWidget::addCompareCard(const SnapComparesMessage &result)
{
    dropOldest();
    auto *card = new CompareWidgetItem(result, 11, m_pListWidget);
    card->resize(310, 160);
    connect(card, &CompareWidgetItem::signalSearch, this, &CompareWidget::signalSearch);
    connect(card, &CompareWidgetItem::faceRecognitionSuccess, this,
            &CompareWidget::faceRecognitionSuccess);
    insertTop(card, QSize(310, 160));
}

void CompareWidget::addCard(QWidget *card)
{
    if (!card)
        return;
    dropOldest();
    card->setParent(m_pListWidget);
    card->setFixedSize(cardSize());
    // Cards that report a punch (the attendance cards) pass it on.
    if (card->metaObject()->indexOfSignal("attendanceSuccess(QString,QString,int)") >= 0)
        connect(card, SIGNAL(attendanceSuccess(QString, QString, int)), this,
                SIGNAL(attendanceSuccess(QString, QString, int)));
    insertTop(card, cardSize());
}

void CompareWidget::setCardSize(int kind)
{
    if (kind == 0) {
        m_nCardWidth = 336;
        m_nCardHeight = 156;
    } else if (kind == 1) {
        m_nCardWidth = 280;
        m_nCardHeight = 130;
    } else if (kind == 2) {
        m_nCardWidth = 448;
        m_nCardHeight = 208;
    }
    for (int row = 0; row < m_pListWidget->count(); ++row) {
        m_pListWidget->item(row)->setSizeHint(cardSize());
        if (QWidget *card = cardAt(row))
            card->setFixedSize(cardSize());
    }
    // The viewport holds a whole card beside the vertical scroll bar: a card wider than the
    // viewport loses its right edge, the ellipses of its texts with it.
    m_pListWidget->ensurePolished();
    QScrollBar *bar = m_pListWidget->verticalScrollBar();
    bar->ensurePolished();
    m_pListWidget->setMinimumWidth(m_nCardWidth + 2 * m_pListWidget->frameWidth() +
                                   bar->sizeHint().width());
}

void CompareWidget::setHScrollBarEnabled(bool enabled)
{
    m_pListWidget->setHorizontalScrollBarPolicy(enabled ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
}

void CompareWidget::enterEvent(QEvent *event)
{
    emit signalStopRefresh();
    BaseWidget::enterEvent(event);
}

void CompareWidget::leaveEvent(QEvent *event)
{
    emit signalRefresh();
    BaseWidget::leaveEvent(event);
}

#include "moc_CompareWidget.cpp"
