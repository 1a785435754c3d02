#include "media/configpreview/VideoCellWidget.h"

VideoCellWidget::VideoCellWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("VideoCellWidget"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QString());
}

// rgba(): Qt reads a fourth value of rgb() too, but warns at every cell each time.
QString VideoCellWidget::selectedStyle()
{
    return QStringLiteral(
            "border: 1px solid rgba(20, 70, 35, 20%);background-color: rgba(233, 9, 2, 40%);");
}

QString VideoCellWidget::unselectedStyle()
{
    return QStringLiteral(
            "border: 1px solid rgba(20, 70, 35, 1%);background-color: rgba(83, 129, 157, 1%);");
}

void VideoCellWidget::select()
{
    m_bSelected = true;
    setStyleSheet(selectedStyle());
}

void VideoCellWidget::unselect()
{
    m_bSelected = false;
    setStyleSheet(unselectedStyle());
}
