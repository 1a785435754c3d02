#include "pages/thermal/lists/OverTempSnapItem.h"

#include "app/core/PersonEntryHooks.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/picture/Piclab.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

OverTempSnapItem::OverTempSnapItem(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("OverTempSnapItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(103, 146);
    m_ui.verticalLayout_2 = new QVBoxLayout(this);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setSpacing(0);
    m_ui.verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    m_ui.verticalLayout = new QVBoxLayout();
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(1, 1, 1, 1);
    m_ui.PicWidget = new Piclab(this);
    m_ui.PicWidget->setObjectName(QStringLiteral("PicWidget"));
    m_ui.labelTemp = new QLabel(QStringLiteral("TextLabel"), this);
    m_ui.labelTemp->setObjectName(QStringLiteral("labelTemp"));
    m_ui.labelTemp->setFixedHeight(22);
    m_ui.verticalLayout->addWidget(m_ui.PicWidget);
    m_ui.verticalLayout->addWidget(m_ui.labelTemp);
    m_ui.verticalLayout_2->addLayout(m_ui.verticalLayout);
    initForm();
}

void OverTempSnapItem::initForm()
{
    m_ui.PicWidget->setSearchEnabled(true);
    m_ui.PicWidget->setType(8);
    // Adding the person needs the face pages' person editor.
    m_ui.PicWidget->setAddEnabled(PersonEntryHooks::hasEntry());
    if (parentWidget())
        m_ui.PicWidget->installEventFilter(parentWidget());
    connect(m_ui.PicWidget, &Piclab::signalAdd, this, &OverTempSnapItem::signalAdd);
    connect(m_ui.PicWidget, &Piclab::signalTemperature, this, &OverTempSnapItem::signalTemperature);
    connect(m_ui.PicWidget, &Piclab::signalSearch, this, &OverTempSnapItem::signalSearch);
    m_pBadge = new QLabel(m_ui.PicWidget);
    m_pBadge->setObjectName(QStringLiteral("labelNew"));
    m_pBadge->resize(40, 30);
    m_pBadge->setAlignment(Qt::AlignCenter);
    m_pBadge->hide();
    m_pBadge->installEventFilter(this);
    m_objCreateTime = QDateTime::currentDateTime();
}

void OverTempSnapItem::doAfterWidgetShow()
{
    m_pBadge->move(2, 2);
    m_pBadge->show();
    m_pBadge->raise();
}

void OverTempSnapItem::setSnapInfo(const QString &picturePath, const ParlexSnapTargetSource &record)
{
    m_objSource = record;
    m_ui.PicWidget->setPicture(picturePath);
    m_ui.labelTemp->setText(
            ZRPClientAIManager::temperatureToText(float(record.get_temperature()), true));
    m_ui.labelTemp->setAlignment(Qt::AlignCenter);
}

QString OverTempSnapItem::getPicPath() const
{
    return m_ui.PicWidget->getPicPath();
}

void OverTempSnapItem::setBadgeHidden(bool hidden)
{
    m_pBadge->setHidden(hidden);
}

bool OverTempSnapItem::isBadgeHidden() const
{
    return m_pBadge->isHidden();
}

bool OverTempSnapItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pBadge && event->type() == QEvent::Paint) {
        QPainter painter(m_pBadge);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = painter.font();
        font.setPointSize(11);
        font.setWeight(75);
        QPainterPath path;
        path.addText(QPointF(0, 17), font, QStringLiteral("NEW"));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 0, 0, 180));
        painter.drawPath(path);
    }
    return BaseWidget::eventFilter(watched, event);
}

#include "moc_OverTempSnapItem.cpp"
