#include "pages/face/comparesearch/CompareUnitWidget.h"

#include "pages/face/comparesearch/CompareUnitPicLabel.h"

#include "app/i18n/AppTranslationHelper.h"
#include "widgets/controls/CircleWidget.h"
#include "widgets/controls/ColorText.h"
#include "widgets/helpers/PlainText.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>

CompareUnitWidget::CompareUnitWidget(QWidget *parent)
    : BaseWidget(parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    outer->addWidget(widget);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(6, 6, 6, 6);
    widgetSrc = new CompareUnitPicLabel(widget);
    widgetSrc->setObjectName(QStringLiteral("widgetSrc"));
    m_pCircle = new CircleWidget(widget);
    m_pCircle->setMode(CircleWidget::ModeComparison);
    // Tall enough for the two lines of the time under the ring, not over it.
    m_pCircle->setFixedSize(90, 140);
    widgetDst = new CompareUnitPicLabel(widget);
    widgetDst->setObjectName(QStringLiteral("widgetDst"));
    // The camera's snapshot on the left, the library face it matched on the right.
    layout->addWidget(widgetDst, 1);
    layout->addWidget(m_pCircle, 0, Qt::AlignCenter);
    layout->addWidget(widgetSrc, 1);
    widget->installEventFilter(this);
}

QString CompareUnitWidget::temperatureMarkup(const QString &text, int state)
{
    if (text == QLatin1String("..."))
        return text;
    return getColorText(AppTranslationHelper::getTempStateColor(state), text.toHtmlEscaped());
}

void CompareUnitWidget::setCompareInfo(const CompareUnitInfo &info)
{
    m_info = info;
    setCircleData(info.nSimilarity, info.strTime);
    setSrcInfo(info.strPersonPic, info.strName, info.strLibrary, info.strLibraryFullName);
    setDstInfo(info.strSnapPic, info.strChannelName, info.strTemperature, info.nTemperatureState);
}

void CompareUnitWidget::setCircleData(int similarity, const QString &time)
{
    CircleData data;
    data.value = similarity;
    data.text = time;
    data.textColor = Qt::white;
    data.discColor = QColor(32, 33, 39);
    data.innerColor = QColor(32, 33, 39);
    data.spareColor = Qt::transparent;
    data.valueColor = Qt::cyan;
    m_pCircle->setData(data);
}

void CompareUnitWidget::setSrcInfo(const QString &picture, const QString &name,
                                   const QString &library, const QString &toolTip)
{
    widgetSrc->setPicture(picture);
    widgetSrc->setSecondLabelText(name);
    widgetSrc->setThirdLabelText(library);
    widgetSrc->setToolTip(PlainText::toolTip(toolTip));
}

void CompareUnitWidget::setDstInfo(const QString &picture, const QString &channel,
                                   const QString &temperature, int state)
{
    widgetDst->setPicture(picture);
    widgetDst->setSecondLabelText(channel);
    widgetDst->setToolTip(PlainText::toolTip(channel));
    widgetDst->setThirdLabelMarkup(temperatureMarkup(temperature, state));
}

bool CompareUnitWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget && event->type() == QEvent::Paint) {
        QPainter painter(widget);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(42, 43, 50));
        painter.drawRect(widget->rect());
    }
    return BaseWidget::eventFilter(watched, event);
}
