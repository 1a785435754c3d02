/*
 * Shows one found channel beside a check box and passes the box's changes on as its own
 * stateChanged signal. The dialog listens to that signal and reads the channel id back through
 * getParam, so it never has to reach into the row's labels.
 */
#include "gis/maptools/AreaSelectUnitWidget.h"

#include "serverlink/ZrpClient.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

AreaSelectUnitWidget::AreaSelectUnitWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AreaSelectUnitWidget"));
    resize(352, 44);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_pCheckBoxNum = new QCheckBox(this);
    m_pCheckBoxNum->setObjectName(QStringLiteral("checkBoxNum"));
    m_pLabelPic = new QLabel(this);
    m_pLabelPic->setObjectName(QStringLiteral("labelPic"));
    m_pLabelDevName = new QLabel(this);
    m_pLabelDevName->setObjectName(QStringLiteral("labelDevName"));
    m_pLabelDevName->setTextFormat(Qt::PlainText);
    m_pLabelDevRecorderStatus = new QLabel(this);
    m_pLabelDevRecorderStatus->setObjectName(QStringLiteral("labelDevRecorderStatus"));
    row->addWidget(m_pCheckBoxNum);
    row->addWidget(m_pLabelPic);
    row->addWidget(m_pLabelDevName);
    // Equal stretches on both sides of the recording state share out the free width evenly.
    row->addStretch(1);
    row->addWidget(m_pLabelDevRecorderStatus);
    row->addStretch(1);
    initForm();
}

void AreaSelectUnitWidget::initForm()
{
    // Checked before the signal is connected, so the initial state is not announced.
    // AreaSelectDialog relies on this start value when it checks its select-all box.
    m_pCheckBoxNum->setChecked(true);
    connect(m_pCheckBoxNum, &QCheckBox::stateChanged, this, &AreaSelectUnitWidget::stateChanged);
}

// Leaves the check box's state alone; only its number text changes.
void AreaSelectUnitWidget::setParam(const Param &param)
{
    m_objParam = param;
    m_pLabelPic->setPixmap(QPixmap(ZrpClient::getNodeIconPath(param.typeId, 1)));
    m_pLabelDevName->setText(param.name);
    m_pLabelDevRecorderStatus->setText(param.recordState);
    m_pCheckBoxNum->setText(QString::number(param.number));
}

bool AreaSelectUnitWidget::isChecked() const
{
    return m_pCheckBoxNum->checkState() == Qt::Checked;
}

void AreaSelectUnitWidget::setChecked(bool checked)
{
    // The box emits stateChanged only if the value really changes, so setting the same state again
    // is silent.
    m_pCheckBoxNum->setChecked(checked);
}
