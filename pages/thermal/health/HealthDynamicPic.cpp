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
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(12);
    m_pImg = label("labelImg");
    row->addWidget(m_pImg);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    m_pTemp = label("labelTemp");
    m_pTempValue = label("labelTempValue");
    m_pReason = label("labelIllnessReason");
    m_pReasonValue = label("labelIllnessReasonValue");
    m_pProcess = label("labelProcess");
    m_pProcessValue = label("labelProcessValue");
    m_pTimeValue = label("labelTimeValue");
    // One pair a row: the card is as narrow as the dynamics panel.
    grid->addWidget(m_pTemp, 0, 0);
    grid->addWidget(m_pTempValue, 0, 1);
    grid->addWidget(m_pReason, 1, 0);
    grid->addWidget(m_pReasonValue, 1, 1);
    grid->addWidget(m_pProcess, 2, 0);
    grid->addWidget(m_pProcessValue, 2, 1);
    grid->addWidget(m_pTimeValue, 3, 0);
    row->addLayout(grid);
    row->addStretch(1);
    m_pNext = new QPushButton(this);
    m_pNext->setObjectName(QStringLiteral("pushButtonNext"));
    m_pNext->setIcon(QIcon(QStringLiteral(":/images/default/charts/right.svg")));
    row->addWidget(m_pNext);
    outer->addLayout(row);
    connect(m_pNext, &QPushButton::clicked, this, &HealthDynamicPic::on_pushButtonNext_clicked);
    initForm();
}

void HealthDynamicPic::initForm()
{
    m_pImg->setPixmap(HealthDynamicDlg::eventPicture(m_info.picturePath));
    m_pTempValue->setText(HealthDynamicInfo::cardTemperature(m_info.bodyTemperature));
    m_pReasonValue->setText(m_info.illnessReason);
    m_pProcessValue->setText(m_info.handler);
    m_pTimeValue->setText(m_info.date);
    BaseHelper::setWidgetStyle(m_pNext, BaseHelper::StyleLightButton);
    if (!m_pDialog)
        m_pDialog = new HealthDynamicDlg(this);
    retranslateTexts();
}

void HealthDynamicPic::retranslateTexts()
{
    using T = HealthArchiveText;
    m_pTemp->setText(T::tr("TK_Temperature"));
    m_pReason->setText(T::tr("TK_IllnessReason"));
    m_pProcess->setText(T::tr("TK_HandlerPerson"));
    setWindowTitle(QStringLiteral("Form"));
    m_pNext->setText(QString());
}

void HealthDynamicPic::on_pushButtonNext_clicked()
{
    m_pDialog->showDynamic(m_info);
}

#include "moc_HealthDynamicPic.cpp"
