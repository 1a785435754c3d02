/*
 * Shows one event as a narrow card and opens its details on request. The constructor copies the
 * event, builds the form and then calls initForm, which fills the labels and creates the dialog.
 * The arrow button hands the stored event to that dialog, so card and dialog show the same data.
 */
#include "pages/thermal/health/HealthDynamicPic.h"

#include "app/style/BaseHelper.h"
#include "pages/thermal/health/HealthDynamicDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HealthDynamicPic::HealthDynamicPic(const HealthDynamicInfo &info, QWidget *parent)
    : QWidget(parent)
    , m_info(info)
{
    setObjectName(QStringLiteral("HealthDynamicPic"));
    setWindowTitle(QStringLiteral("Form"));
    resize(429, 230);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(12);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    // One pair a row: the card is as narrow as the dynamics panel.
    m_fields.build(this, grid, true);
    // build creates the picture label but does not add it to the grid; here it goes to the left of
    // the grid.
    row->addWidget(m_fields.img);
    row->addLayout(grid);
    row->addStretch(1);
    m_pNext = new QPushButton(this);
    m_pNext->setObjectName(QStringLiteral("pushButtonNext"));
    m_pNext->setIcon(QIcon(QStringLiteral(":/images/default/style/arrow_right.svg")));
    row->addWidget(m_pNext);
    outer->addLayout(row);
    connect(m_pNext, &QPushButton::clicked, this, &HealthDynamicPic::on_pushButtonNext_clicked);
    // Comes last because initForm writes to the labels and the button made above.
    initForm();
}

void HealthDynamicPic::initForm()
{
    m_fields.fill(m_info, HealthDynamicInfo::cardTemperature(m_info.bodyTemperature));
    BaseHelper::setWidgetStyle(m_pNext, BaseHelper::StyleLightButton);
    // initForm may be called again, so an existing dialog is kept. As a child of the card it is
    // destroyed with it.
    if (!m_pDialog)
        m_pDialog = new HealthDynamicDlg(this);
    retranslateTexts();
}

void HealthDynamicPic::retranslateTexts()
{
    m_fields.retranslateTexts();
    setWindowTitle(QStringLiteral("Form"));
    m_pNext->setText(QString());
}

void HealthDynamicPic::on_pushButtonNext_clicked()
{
    // The event is passed on each click, since the one dialog is used again for every opening.
    m_pDialog->showDynamic(m_info);
}

#include "moc_HealthDynamicPic.cpp"
