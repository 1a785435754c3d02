#include "pages/thermal/lists/OverTempSnapWidget.h"

#include "app/core/PersonEntryHooks.h"
#include "app/core/ShellWidgetRegistry.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/thermal/lists/OverTempSnapItem.h"
#include "widgets/picture/Piclab.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

OverTempSnapWidget::OverTempSnapWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("OverTempSnapWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(616, 161);
    m_ui.verticalLayout_2 = new QVBoxLayout(this);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setSpacing(0);
    m_ui.verticalLayout_2->setContentsMargins(0, 0, 0, 1);
    m_ui.verticalLayout = new QVBoxLayout();
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.horizontalLayout = new QHBoxLayout();
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.horizontalLayout->setSpacing(0);
    m_ui.infoLabel = new QLabel(this);
    m_ui.infoLabel->setObjectName(QStringLiteral("infoLabel"));
    m_ui.infoLabel->setFixedSize(171, 22);
    m_ui.horizontalLayout->addWidget(m_ui.infoLabel);
    m_ui.horizontalLayout->addStretch();
    m_ui.verticalLayout->addLayout(m_ui.horizontalLayout);
    m_ui.widget = new QWidget(this);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    m_ui.widget->setMinimumHeight(20);
    m_ui.verticalLayout_3 = new QVBoxLayout(m_ui.widget);
    m_ui.verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    m_ui.verticalLayout_3->setSpacing(2);
    m_ui.verticalLayout_3->setContentsMargins(2, 2, 2, 5);
    m_ui.listWidget = new QListWidget(m_ui.widget);
    m_ui.listWidget->setObjectName(QStringLiteral("listWidget"));
    m_ui.listWidget->setFlow(QListView::LeftToRight);
    m_ui.verticalLayout_3->addWidget(m_ui.listWidget);
    m_ui.verticalLayout->addWidget(m_ui.widget);
    m_ui.verticalLayout_2->addLayout(m_ui.verticalLayout);

    installEventFilter(this);
    m_ui.listWidget->setFocusPolicy(Qt::NoFocus);
    m_ui.listWidget->setSelectionMode(QAbstractItemView::NoSelection);
    m_ui.listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui.listWidget->setSpacing(2);
    m_ui.infoLabel->setStyleSheet(QStringLiteral("color:#FFFFFF"));
    m_pClearPushButton = new QPushButton(this);
    m_pClearPushButton->setObjectName(QStringLiteral("pushButtonClear"));
    m_pClearPushButton->setFixedSize(50, 25);
    m_pClearPushButton->hide();
    m_pClearPushButton->raise();
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(5000);
    connect(m_pClearPushButton, &QPushButton::clicked, this,
            &OverTempSnapWidget::slot_clearOverTempSnapPicture);
    connect(m_pTimer, &QTimer::timeout, this, &OverTempSnapWidget::slot_handleOverTimeSnap);
    retranslateTexts();
}

OverTempSnapWidget::~OverTempSnapWidget()
{
    m_pTimer->stop();
    delete m_pEnterPerson;
}

void OverTempSnapWidget::retranslateTexts()
{
    m_ui.infoLabel->setAlignment(Qt::AlignCenter);
    m_ui.infoLabel->setText(AppLanguageTr::text(QStringLiteral("TK_OvertemperatureSnap")));
    m_pClearPushButton->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Clear")));
}

QDateTime OverTempSnapWidget::now() const
{
    return m_fnClock ? m_fnClock() : QDateTime::currentDateTime();
}

int OverTempSnapWidget::count() const
{
    return m_ui.listWidget->count();
}

OverTempSnapItem *OverTempSnapWidget::itemAt(int row) const
{
    QListWidgetItem *item = m_ui.listWidget->item(row);
    return item ? qobject_cast<OverTempSnapItem *>(m_ui.listWidget->itemWidget(item)) : nullptr;
}

void OverTempSnapWidget::removeRow(int row)
{
    QListWidgetItem *item = m_ui.listWidget->item(row);
    if (!item)
        return;
    if (QWidget *card = m_ui.listWidget->itemWidget(item)) {
        m_ui.listWidget->removeItemWidget(item);
        card->hide();
        card->deleteLater();
    }
    delete m_ui.listWidget->takeItem(row);
}

void OverTempSnapWidget::appendPersonInfo(QString picturePath, const ParlexSnapTargetSource &record)
{
    QPixmap pixmap;
    if (!BaseHelper::tryLoadPixmap(pixmap, picturePath)) {
        qDebug() << " OverTempSnapWidget::appendPersonInfo pixmap is null url " << picturePath;
        return;
    }
    while (m_ui.listWidget->count() >= kMaxCount)
        removeRow(m_ui.listWidget->count() - 1);
    auto *item = new QListWidgetItem();
    item->setSizeHint(QSize(123, 170));
    m_ui.listWidget->insertItem(0, item);
    auto *card = new OverTempSnapItem(m_ui.listWidget);
    card->resize(123, 170);
    card->setCreateTime(now());
    card->installEventFilter(this);
    card->picWidget()->installEventFilter(this);
    card->setSnapInfo(picturePath, record);
    connect(card, &OverTempSnapItem::signalAdd, this, &OverTempSnapWidget::slotPicLabClicked);
    connect(card, &OverTempSnapItem::signalTemperature, this, &OverTempSnapWidget::slotOverTemp);
    connect(card, &OverTempSnapItem::signalSearch, this, &OverTempSnapWidget::slotSearch);
    m_ui.listWidget->setItemWidget(item, card);
    if (!m_pTimer->isActive())
        m_pTimer->start(5000);
}

void OverTempSnapWidget::slotOverTempAlarmProcessFinished(
        QVector<ParlexSnapTargetSource> snapSourceVec)
{
    qDebug() << "AlarmProcessFinished!!";
    int row = 0;
    while (row < m_ui.listWidget->count() && !snapSourceVec.isEmpty()) {
        OverTempSnapItem *card = itemAt(row);
        bool removed = false;
        if (card) {
            const int alarmId = card->getSnapSource().get_alarm_id();
            for (int i = 0; i < snapSourceVec.size(); ++i) {
                if (snapSourceVec.at(i).get_alarm_id() == alarmId) {
                    removeRow(row);
                    snapSourceVec.remove(i);
                    removed = true;
                    break;
                }
            }
        }
        // The rows below a removed row move up and are examined in turn.
        if (!removed)
            ++row;
    }
}

void OverTempSnapWidget::slot_clearOverTempSnapPicture()
{
    while (m_ui.listWidget->count() > 0)
        removeRow(0);
}

void OverTempSnapWidget::slot_handleOverTimeSnap()
{
    const QDateTime current = now();
    for (int row = 0; row < m_ui.listWidget->count(); ++row) {
        OverTempSnapItem *card = itemAt(row);
        if (card && qAbs(card->getCreateTime().secsTo(current)) >= 60)
            card->setBadgeHidden(true);
    }
}

OverTempSnapItem *OverTempSnapWidget::cardOf(QObject *object) const
{
    for (QObject *o = object; o; o = o->parent()) {
        if (auto *card = qobject_cast<OverTempSnapItem *>(o))
            return card;
        if (o == this)
            break;
    }
    return nullptr;
}

void OverTempSnapWidget::slotPicLabClicked()
{
    OverTempSnapItem *card = qobject_cast<OverTempSnapItem *>(sender());
    if (!card)
        return;
    emit signalStopSnapRefresh();
    openPersonEditor(card->getPicPath());
}

void OverTempSnapWidget::slotOverTemp()
{
    OverTempSnapItem *card = qobject_cast<OverTempSnapItem *>(sender());
    if (card && card->getSnapSource().get_temperature_present() == 1)
        openProcessDialog(card->getSnapSource());
}

void OverTempSnapWidget::slotSearch()
{
    if (OverTempSnapItem *card = qobject_cast<OverTempSnapItem *>(sender()))
        emit signalSearch(card->getPicPath());
}

void OverTempSnapWidget::openPersonEditor(const QString &picturePath)
{
    // The person editor of the face pages, made on first use and reused.
    if (!m_pEnterPerson)
        m_pEnterPerson = PersonEntryHooks::create(m_ui.listWidget);
    if (!PersonEntryHooks::open(m_pEnterPerson, picturePath))
        qWarning() << "OverTempSnapWidget::openPersonEditor no person editor";
}

void OverTempSnapWidget::openProcessDialog(const ParlexSnapTargetSource &record)
{
    if (!m_pProcessDialog)
        m_pProcessDialog = ShellWidgetRegistry::create(ShellWidgetRegistry::AlarmProcessDialog,
                                                       m_ui.listWidget);
    if (m_pProcessDialog)
        ShellWidgetRegistry::openSnapTarget(m_pProcessDialog, record);
}

bool OverTempSnapWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (OverTempSnapItem *card = cardOf(watched)) {
            if (card->getSnapSource().get_temperature_present() == 1)
                openProcessDialog(card->getSnapSource());
            else
                openPersonEditor(card->getPicPath());
            return true;
        }
        break;
    case QEvent::Enter:
        if (watched == this)
            m_pClearPushButton->show();
        break;
    case QEvent::Leave:
        if (watched == this)
            m_pClearPushButton->hide();
        break;
    case QEvent::Resize:
        m_pClearPushButton->move(m_ui.widget->width() - m_pClearPushButton->width(), 22);
        m_pClearPushButton->raise();
        // Passed on: the layouts of the strip and its cards follow their sizes.
        break;
    default:
        break;
    }
    return BaseWidget::eventFilter(watched, event);
}

#include "moc_OverTempSnapWidget.cpp"
