/*
 * Shows one picture button that fills the widget and asks for a first map when clicked. It also
 * reports the mouse entering and leaving, so that the page can react to hovering.
 */
#include "gis/maptools/GisAddFirstMapWidget.h"

#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

GisAddFirstMapWidget::GisAddFirstMapWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("GisAddFirstMapWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(inner);
    m_pButtonAdd = new QPushButton(this);
    m_pButtonAdd->setObjectName(QStringLiteral("pushButtonAdd"));
    m_pButtonAdd->setCursor(Qt::PointingHandCursor);
    // The button is the whole panel: its picture fills it, and so does the place to click.
    m_pButtonAdd->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    inner->addWidget(m_pButtonAdd);
    connect(m_pButtonAdd, &QPushButton::clicked, this,
            &GisAddFirstMapWidget::on_pushButtonAdd_clicked);
    // An explicit hide keeps the widget out of sight when its parent is shown; it appears only
    // after setShow(true) or another explicit show.
    hide();
    initForm();
}

void GisAddFirstMapWidget::initForm()
{
    const QPixmap picture(QStringLiteral(":/images/default/map/add_first_map.png"));
    // The widget takes the exact size of the picture. If the picture cannot be loaded, the size is
    // left to the layout.
    if (!picture.isNull())
        setFixedSize(picture.size());
    m_pButtonAdd->setStyleSheet(QStringLiteral(
            "QPushButton{border:none;background-image: "
            "url(:/images/default/map/add_first_map.png);background-color:transparent}         "
            "                             QPushButton::hover{border:none;background-image: "
            "url(:/images/default/map/add_first_map_hover.png);background-color:transparent;}"));
}

// Replaces the whole style set by initForm, using the same picture for the normal and the hover
// state. The fixed size stays, so a smaller picture is centred and not tiled, and a larger one is
// cut at the edges.
void GisAddFirstMapWidget::setButtonImage(const QString &path)
{
    const QString rule =
            QStringLiteral("{border:none;background-image: url(%1);background-color:transparent;"
                           "background-position:center;background-repeat:no-repeat;}")
                    .arg(path);
    m_pButtonAdd->setStyleSheet(QStringLiteral("QPushButton") + rule +
                                QStringLiteral("                                      "
                                               "QPushButton::hover") +
                                rule);
}

void GisAddFirstMapWidget::on_pushButtonAdd_clicked()
{
    // The position is always the origin; it does not tell where the click fell.
    emit signalAddButtonClicked(QPointF(0, 0));
}

void GisAddFirstMapWidget::enterEvent(QEvent *event)
{
    // The signal goes out before the base class handles the event, and the event is still passed
    // on.
    emit sig_mouseEnter();
    BaseWidget::enterEvent(event);
}

void GisAddFirstMapWidget::leaveEvent(QEvent *event)
{
    emit sig_mouseLeave();
    BaseWidget::leaveEvent(event);
}
