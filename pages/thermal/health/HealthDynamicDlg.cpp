#include "pages/thermal/health/HealthDynamicDlg.h"

#include "app/style/BaseHelper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HealthDynamicDlg::HealthDynamicDlg(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("HealthDynamicDlg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(410, 221);
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pTitle = label("labelTitle");
    top->addWidget(m_pTitle);
    top->addStretch(1);
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    top->addWidget(m_pClose);
    column->addLayout(top);
    auto *body = new QHBoxLayout();
    body->setObjectName(QStringLiteral("horizontalLayout"));
    body->setSpacing(18);
    m_pImg = label("labelImg");
    body->addWidget(m_pImg);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(12);
    m_pTemp = label("labelTemp");
    m_pTempValue = label("labelTempValue");
    m_pReason = label("labelIllnessReason");
    m_pReasonValue = label("labelIllnessReasonValue");
    m_pProcess = label("labelProcess");
    m_pProcessValue = label("labelProcessValue");
    m_pTimeValue = label("labelTimeValue");
    grid->addWidget(m_pTemp, 0, 0);
    grid->addWidget(m_pTempValue, 0, 1);
    grid->addWidget(m_pReason, 0, 2);
    grid->addWidget(m_pReasonValue, 0, 3);
    grid->addWidget(m_pProcess, 1, 0);
    grid->addWidget(m_pProcessValue, 1, 1);
    grid->addWidget(m_pTimeValue, 2, 0);
    body->addLayout(grid, 1);
    column->addLayout(body, 1);
    auto *bottom = new QHBoxLayout();
    bottom->setObjectName(QStringLiteral("horizontalLayout_3"));
    bottom->addStretch(1);
    m_pOk = new QPushButton(this);
    m_pOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_pOk->setMinimumWidth(80);
    bottom->addWidget(m_pOk);
    column->addLayout(bottom);
    outer->addLayout(column);
    connect(m_pOk, &QPushButton::clicked, this, &HealthDynamicDlg::on_pushButtonOk_clicked);
    connect(m_pClose, &QPushButton::clicked, this, &HealthDynamicDlg::on_pushButtonClose_clicked);
    hide();
    initForm();
}

void HealthDynamicDlg::initForm()
{
    BaseHelper::setWidgetStyle(m_pOk, BaseHelper::StyleDefaultButton);
    retranslateTexts();
}

void HealthDynamicDlg::retranslateTexts()
{
    using T = HealthArchiveText;
    m_pOk->setText(T::tr("TK_OK"));
    m_pTemp->setText(T::tr("TK_Temperature"));
    m_pReason->setText(T::tr("TK_IllnessReason"));
    m_pProcess->setText(T::tr("TK_HandlerPerson"));
    m_pTitle->setText(T::tr("TK_AlarmConfim") + QStringLiteral(": "));
    setWindowTitle(QStringLiteral("Form"));
    m_pClose->setText(QString());
}

QPixmap HealthDynamicDlg::eventPicture(const QString &path)
{
    QPixmap pixmap;
    if (path.isEmpty() || !BaseHelper::tryLoadPixmap(pixmap, path))
        BaseHelper::tryLoadPixmap(pixmap, QLatin1String(HealthArchiveText::kNoDataPicture));
    return pixmap.scaled(100, 200, Qt::KeepAspectRatio, Qt::FastTransformation);
}

void HealthDynamicDlg::showDynamic(const HealthDynamicInfo &info)
{
    m_pImg->setPixmap(eventPicture(info.picturePath));
    m_pTempValue->setText(HealthDynamicInfo::dialogTemperature(info.bodyTemperature));
    m_pReasonValue->setText(info.illnessReason);
    m_pProcessValue->setText(info.handler);
    m_pTimeValue->setText(info.date);
    showInCenter();
}

void HealthDynamicDlg::on_pushButtonOk_clicked()
{
    closeDialog();
}

void HealthDynamicDlg::on_pushButtonClose_clicked()
{
    closeDialog();
}

#include "moc_HealthDynamicDlg.cpp"
