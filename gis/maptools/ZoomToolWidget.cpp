/*
 * Offers a zoom-in and a zoom-out button with a percentage between them. It does no zooming and
 * keeps no zoom value: clicks leave as zoomIn and zoomOut, and the number shown changes only when
 * slotPercentChanged is called. setLocalMapMode decides whether the percentage is there at all and
 * fits the widget's height to it.
 */
#include "gis/maptools/ZoomToolWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ZoomToolWidget::ZoomToolWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ZoomToolWidget"));
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(2, 6, 2, 6);
    // Two buttons and the percentage in 100 pixels: no room for gaps between them.
    main->setSpacing(0);
    m_pButtonZoomIn = new QPushButton(this);
    m_pButtonZoomIn->setObjectName(QStringLiteral("pushButtonZoomIn"));
    m_pButtonZoomIn->setIcon(QIcon(QStringLiteral(":/images/default/map/mapControl_add.png")));
    // Holds the percentage between its two lines; setLocalMapMode hides those three one by one,
    // not this container.
    m_pWidget = new QWidget(this);
    m_pWidget->setObjectName(QStringLiteral("widget"));
    auto *middle = new QVBoxLayout(m_pWidget);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    m_pLine2 = new QFrame(m_pWidget);
    m_pLine2->setObjectName(QStringLiteral("line_2"));
    m_pLabelPercent = new QLabel(QStringLiteral("100"), m_pWidget);
    m_pLabelPercent->setObjectName(QStringLiteral("labelPercent"));
    m_pLabelPercent->setAlignment(Qt::AlignCenter);
    m_pLine = new QFrame(m_pWidget);
    m_pLine->setObjectName(QStringLiteral("line"));
    middle->addWidget(m_pLine2);
    middle->addWidget(m_pLabelPercent);
    middle->addWidget(m_pLine);
    m_pButtonZoomOut = new QPushButton(this);
    m_pButtonZoomOut->setObjectName(QStringLiteral("pushButtonZoomOut"));
    m_pButtonZoomOut->setIcon(QIcon(QStringLiteral(":/images/default/map/mapControl_reduce.png")));
    main->addWidget(m_pButtonZoomIn);
    main->addWidget(m_pWidget);
    main->addWidget(m_pButtonZoomOut);
    // The slots' names also fit Qt's connection by name. Calling connectSlotsByName on this widget
    // as well would emit each signal twice per click.
    connect(m_pButtonZoomIn, &QPushButton::clicked, this,
            &ZoomToolWidget::on_pushButtonZoomIn_clicked);
    connect(m_pButtonZoomOut, &QPushButton::clicked, this,
            &ZoomToolWidget::on_pushButtonZoomOut_clicked);
    // Comes last because it styles the buttons, the lines and the label made above.
    initForm();
}

void ZoomToolWidget::initForm()
{
    // The height for the layout with the percentage. A later call of initForm would bring it back,
    // so setLocalMapMode(false) has to follow initForm, not precede it.
    setFixedSize(35, 100);
    // The sheet has no selector, so it reaches the child widgets too, padding included. A child
    // that needs something else must have a style of its own, as the label does below.
    setStyleSheet(QStringLiteral(
            "background-color:rgba(67, 67, 68, 96%);border-radius:3px;padding:2px 4px;"));
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(-1, 1);
    shadow->setColor(QColor(67, 67, 68, 255));
    shadow->setBlurRadius(8);
    setGraphicsEffect(shadow);
    m_pLabelPercent->setFixedSize(29, 20);
    // The widget's padding would leave the number too little room: "100" would be cut.
    m_pLabelPercent->setStyleSheet(QStringLiteral("padding:0px;"));
    BaseHelper::setWidgetStyle(m_pButtonZoomIn, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(m_pButtonZoomOut, BaseHelper::StyleLightButton);
    for (QFrame *line : {m_pLine2, m_pLine}) {
        // A plain QFrame draws no line; the shape makes it a horizontal rule.
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    }
    retranslateTexts();
}

void ZoomToolWidget::retranslateTexts()
{
    m_pButtonZoomIn->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Amplifier")) +
                                QLatin1Char(' '));
    m_pButtonZoomOut->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Shrink")) +
                                 QLatin1Char(' '));
}

void ZoomToolWidget::slotPercentChanged(double percent)
{
    // Rounded to a whole number and shown without a percent sign: 149.6 appears as "150". The
    // label is set even while it is hidden, so it is up to date when the local mode shows it.
    m_pLabelPercent->setText(QString::number(percent, 'f', 0));
}

QString ZoomToolWidget::percentText() const
{
    // Returns the text as displayed, so the rounding is included.
    return m_pLabelPercent->text();
}

void ZoomToolWidget::setLocalMapMode(bool local)
{
    m_bLocal = local;
    // The two lines go with the number they frame.
    m_pLine2->setVisible(local);
    m_pLabelPercent->setVisible(local);
    m_pLine->setVisible(local);
    // Without the percentage 30 pixels fall away. The size is fixed, so it has to be set here;
    // hiding the children would not shrink the widget.
    setFixedSize(35, local ? 100 : 70);
}

void ZoomToolWidget::on_pushButtonZoomIn_clicked()
{
    // The percentage is not touched here; it follows when the receiver reports the new zoom
    // through slotPercentChanged.
    emit zoomIn();
}

void ZoomToolWidget::on_pushButtonZoomOut_clicked()
{
    emit zoomOut();
}
