#include "media/facecards/SnapWidget.h"

#include "app/core/PersonEntryHooks.h"
#include "app/core/ShellWidgetRegistry.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"
#include "media/facecards/CompareCardText.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "widgets/picture/Piclab.h"

#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr const char *kSnapSourceProperty = "snapFaceSouce";
}

SnapWidget::SnapWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("SnapWidget"));
    resize(458, 167);
    m_ui.verticalLayout_2 = new QVBoxLayout(this);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setSpacing(0);
    m_ui.verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    m_ui.verticalLayout = new QVBoxLayout();
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(3);
    m_ui.horizontalLayout = new QHBoxLayout();
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.horizontalLayout->setSpacing(0);
    m_ui.labelSnap = new QLabel(this);
    m_ui.labelSnap->setObjectName(QStringLiteral("labelSnap"));
    m_ui.labelSnap->setMinimumHeight(30);
    m_ui.infoLabel = new QLabel(this);
    m_ui.infoLabel->setObjectName(QStringLiteral("infoLabel"));
    m_ui.stopRefreshCheckBox = new QCheckBox(this);
    m_ui.stopRefreshCheckBox->setObjectName(QStringLiteral("stopRefreshCheckBox"));
    m_ui.horizontalLayout->addWidget(m_ui.labelSnap);
    m_ui.horizontalLayout->addWidget(m_ui.infoLabel);
    m_ui.horizontalLayout->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.horizontalLayout->addWidget(m_ui.stopRefreshCheckBox);
    m_ui.listWidget = new QListWidget(this);
    m_ui.listWidget->setObjectName(QStringLiteral("listWidget"));
    m_ui.listWidget->setFlow(QListView::LeftToRight);
    m_ui.listWidget->setFocusPolicy(Qt::NoFocus);
    m_ui.listWidget->setSelectionMode(QAbstractItemView::NoSelection);
    m_ui.verticalLayout->addLayout(m_ui.horizontalLayout);
    m_ui.verticalLayout->addWidget(m_ui.listWidget);
    m_ui.verticalLayout_2->addLayout(m_ui.verticalLayout);
    connect(m_ui.stopRefreshCheckBox, &QCheckBox::toggled, this,
            &SnapWidget::on_stopRefreshCheckBox_toggled);
    retranslateTexts();
}

SnapWidget::~SnapWidget()
{
    delete m_pEnterPerson;
}

void SnapWidget::retranslateTexts()
{
    m_ui.stopRefreshCheckBox->setText(AppLanguageTr::text(QStringLiteral("TK_StopRefresh")));
    m_ui.labelSnap->setText(AppLanguageTr::text(QStringLiteral("TK_Snap")));
}

int SnapWidget::count() const
{
    return m_ui.listWidget->count();
}

Piclab *SnapWidget::cardAt(int row) const
{
    QListWidgetItem *item = m_ui.listWidget->item(row);
    return item ? qobject_cast<Piclab *>(m_ui.listWidget->itemWidget(item)) : nullptr;
}

ParlexSnapTargetSource SnapWidget::sourceOf(const QWidget *card, bool *ok)
{
    const QVariant value = card ? card->property(kSnapSourceProperty) : QVariant();
    if (ok)
        *ok = value.canConvert<ParlexSnapTargetSource>();
    return value.value<ParlexSnapTargetSource>();
}

void SnapWidget::removeRow(int row)
{
    if (QWidget *card = cardAt(row))
        card->deleteLater();
    delete m_ui.listWidget->takeItem(row);
}

void SnapWidget::appendPersonInfo(QString url, const ParlexSnapTargetSource &source)
{
    if (!m_bAdding)
        return;
    QPixmap pixmap;
    if (!BaseHelper::tryLoadPixmap(pixmap, url)) {
        qDebug() << " SnapWidget::appendPersonInfo pixmap is null url " << url;
        return;
    }
    while (m_ui.listWidget->count() >= kMaxCount)
        removeRow(m_ui.listWidget->count() - 1);
    auto *item = new QListWidgetItem();
    item->setSizeHint(QSize(100, 110));
    m_ui.listWidget->insertItem(0, item);
    auto *card = new Piclab(m_ui.listWidget);
    card->resize(100, 110);
    card->setSearchEnabled(true);
    if (source.get_temperature_present() == 1) {
        card->setTagText(CompareCardText::colorText(
                CompareCardText::temperatureText(source, true),
                QssFormatHelper::instance()->getColor(QStringLiteral("$word_overtemp"))));
        card->setType(8);
    } else {
        card->setType(6);
    }
    card->setPicture(url);
    card->installEventFilter(this);
    card->setProperty(kSnapSourceProperty, QVariant::fromValue(source));
    connect(card, &Piclab::signalAdd, this, &SnapWidget::slotPicLabClicked);
    connect(card, &Piclab::signalStopRefresh, this, &SnapWidget::slotStopRefresh);
    connect(card, &Piclab::signalRefresh, this, &SnapWidget::slotRefresh);
    connect(card, &Piclab::signalTemperature, this, &SnapWidget::slotOverTemp);
    connect(card, &Piclab::signalSearch, this, &SnapWidget::slotSearch);
    m_ui.listWidget->setItemWidget(item, card);
}

void SnapWidget::slotOverTempAlarmProcessFinished(QVector<ParlexSnapTargetSource> snapSourceVec)
{
    qDebug() << "slotOverTempAlarmProcessFinished!!";
    int row = 0;
    while (row < m_ui.listWidget->count() && !snapSourceVec.isEmpty()) {
        bool ok = false;
        const ParlexSnapTargetSource source = sourceOf(cardAt(row), &ok);
        int match = -1;
        for (int i = 0; ok && i < snapSourceVec.size(); ++i)
            if (snapSourceVec.at(i).get_alarm_id() == source.get_alarm_id()) {
                match = i;
                break;
            }
        if (match < 0) {
            ++row;
            continue;
        }
        // The next card moves into this row: look at the same row again.
        removeRow(row);
        snapSourceVec.remove(match);
    }
}

Piclab *SnapWidget::cardOf(QObject *object) const
{
    // Cards live in the list's viewport; only the strip's own cards count.
    for (int row = 0; object && row < m_ui.listWidget->count(); ++row)
        if (cardAt(row) == object)
            return cardAt(row);
    return nullptr;
}

void SnapWidget::slotPicLabClicked()
{
    m_bAdding = false;
    emit signalStopSnapRefresh();
    openEnterPerson(cardOf(sender()));
}

void SnapWidget::openEnterPerson(Piclab *card)
{
    if (!card)
        return;
    if (!m_pEnterPerson) {
        m_pEnterPerson = PersonEntryHooks::create(m_ui.listWidget);
        if (m_pEnterPerson)
            connect(m_pEnterPerson, SIGNAL(signalClose()), this, SLOT(slotCloseAdd()));
    }
    if (!PersonEntryHooks::open(m_pEnterPerson, card->getPicPath()))
        slotCloseAdd();
}

void SnapWidget::slotStopRefresh()
{
    m_bAdding = false;
    emit signalStopSnapRefresh();
}

void SnapWidget::slotRefresh()
{
    m_bAdding = true;
    emit signalSnapRefresh();
}

void SnapWidget::slotCloseAdd()
{
    m_bAdding = true;
    emit signalSnapRefresh();
}

void SnapWidget::slotAddperson() { }

void SnapWidget::slotOverTemp()
{
    bool ok = false;
    const ParlexSnapTargetSource source = sourceOf(cardOf(sender()), &ok);
    if (ok && source.get_temperature_present() == 1)
        openOverTempProcess(source);
}

void SnapWidget::openOverTempProcess(const ParlexSnapTargetSource &source)
{
    if (!m_pProcessDialog)
        m_pProcessDialog = ShellWidgetRegistry::create(ShellWidgetRegistry::AlarmProcessDialog,
                                                       m_ui.listWidget);
    if (m_pProcessDialog)
        ShellWidgetRegistry::openSnapTarget(m_pProcessDialog, source);
}

void SnapWidget::slotSearch()
{
    if (Piclab *card = cardOf(sender()))
        emit signalSearch(card->getPicPath());
}

void SnapWidget::on_stopRefreshCheckBox_toggled(bool checked)
{
    emit stopRefresh(checked);
}

bool SnapWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (Piclab *card = cardOf(watched)) {
            bool ok = false;
            const ParlexSnapTargetSource source = sourceOf(card, &ok);
            if (ok && source.get_temperature_present() == 1) {
                openOverTempProcess(source);
            } else {
                m_bAdding = false;
                openEnterPerson(card);
            }
            return true;
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

#include "moc_SnapWidget.cpp"
