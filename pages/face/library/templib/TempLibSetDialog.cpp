#include "pages/face/library/templib/TempLibSetDialog.h"

#include "app/style/BaseHelper.h"
#include "pages/face/library/FaceDialogParts.h"
#include "pages/face/library/FaceLibTr.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TempLibSetDialog::TempLibSetDialog(QWidget *parent)
    : KtDialog(parent)
{
    buildForm();
    initForm();
}

void TempLibSetDialog::buildForm()
{
    setObjectName(QStringLiteral("FormTempGroupSet"));
    setWindowTitle(QStringLiteral("FormTempGroupSet"));
    resize(449, 219);
    QVBoxLayout *outer = FaceDialogParts::settingLayout(this);
    const FaceDialogParts::TitleRow title = FaceDialogParts::addTitleRow(
            this, outer, QStringLiteral(":/images/default/devconfig/nav_device.png"));
    m_pIcon = title.icon;
    m_pTitle = title.title;
    m_pClose = title.close;
    auto *grid = new QGridLayout();
    m_pSaveTimeLabel = FaceDialogParts::label(this, "labelSaveTime");
    m_pSaveTime = new QComboBox(this);
    m_pSaveTime->setObjectName(QStringLiteral("comboBoxSaveTime"));
    m_pPhotoLabel = FaceDialogParts::label(this, "labelShowPhoto");
    m_pPhoto = new QComboBox(this);
    m_pPhoto->setObjectName(QStringLiteral("comboBoxPhoto"));
    m_pNameRuleLabel = FaceDialogParts::label(this, "labelNameRule");
    m_pNameRule = new QComboBox(this);
    m_pNameRule->setObjectName(QStringLiteral("comboBoxNameRule"));
    m_pExample = FaceDialogParts::label(this, "labelExample");
    FaceDialogParts::addRows(grid,
                             {{m_pSaveTimeLabel, m_pSaveTime},
                              {m_pPhotoLabel, m_pPhoto},
                              {m_pNameRuleLabel, m_pNameRule},
                              {FaceDialogParts::label(this, "label_7"), m_pExample}});
    outer->addLayout(grid);
    m_pLine = FaceDialogParts::cutLine(this, false);
    outer->addWidget(m_pLine);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    m_pOk = new QPushButton(this);
    m_pOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    outer->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, &TempLibSetDialog::on_pushButtonOk_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &TempLibSetDialog::on_pushButtonCancel_clicked);
    connect(m_pClose, &QPushButton::clicked, this, &TempLibSetDialog::on_pushButtonClose_clicked);
}

void TempLibSetDialog::initForm()
{
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(m_pOk, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pCancel, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    retranslateTexts();
}

void TempLibSetDialog::retranslateTexts()
{
    initComboBoxes();
    setTexts();
}

void TempLibSetDialog::setTexts()
{
    m_pTitle->setText(faceTr("TK_TempLibSet"));
    m_pSaveTimeLabel->setText(faceTr("TK_SaveTime"));
    m_pPhotoLabel->setText(faceTr("TK_ShowPhoto"));
    m_pNameRuleLabel->setText(faceTr("TK_NameRule"));
    m_pOk->setText(faceTr("TK_OK"));
    m_pCancel->setText(faceTr("TK_Cancel"));
}

void TempLibSetDialog::initComboBoxes()
{
    m_pSaveTime->clear();
    m_pSaveTime->addItem(faceTr("TK_OneDay"), 1);
    m_pSaveTime->addItem(faceTr("TK_OneWeek"), 2);
    m_pSaveTime->addItem(faceTr("TK_OneMonth"), 3);
    m_pPhoto->clear();
    m_pPhoto->addItem(faceTr("TK_FirstSnapPic"), 1);
    m_pPhoto->addItem(faceTr("TK_NewSnapPic"), 2);
    disconnect(m_pNameRule, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &TempLibSetDialog::slotNameRuleChanged);
    m_pNameRule->clear();
    const QString stranger = faceTr("TK_Stranger");
    m_pNameRule->addItem(
            stranger + QLatin1Char('_') + faceTr("TK_FirstSnapTime") + QStringLiteral("_%c"), 1);
    m_pNameRule->addItem(stranger + QStringLiteral("_%c"), 2);
    m_pNameRule->addItem(QStringLiteral("%c"), 3);
    slotNameRuleChanged(-99999);
    connect(m_pNameRule, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TempLibSetDialog::slotNameRuleChanged);
}

QString TempLibSetDialog::exampleFor(int rule)
{
    switch (rule) {
    case 1:
        return faceTr("TK_Stranger") + QStringLiteral("_0601_1");
    case 2:
        return faceTr("TK_Stranger") + QStringLiteral("_1");
    case 3:
        return QStringLiteral("1");
    default:
        return QString();
    }
}

void TempLibSetDialog::slotNameRuleChanged(int index)
{
    Q_UNUSED(index)
    const QString example = exampleFor(m_pNameRule->currentData().toInt());
    if (!example.isEmpty())
        m_pExample->setText(faceTr("TK_Example") + QStringLiteral(" : ") + example);
}

void TempLibSetDialog::selectData(QComboBox *box, int value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

void TempLibSetDialog::showConfig()
{
    showInCenter();
    ParlexGetTemporaryGroupConfigRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetTemporaryGroupConfigResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->sendRequest(request, response)) {
        setTips(ai->getErrorString(), 2);
        return;
    }
    const TempGroupConfig &c = response.configuration_block;
    selectData(m_pSaveTime, c.get_save_time());
    selectData(m_pPhoto, c.get_photo_type());
    selectData(m_pNameRule, c.get_name_rule());
}

void TempLibSetDialog::on_pushButtonOk_clicked()
{
    TempGroupConfig c;
    c.set_four_leading_fields({-99999, 1, 1, 0});
    c.set_save_time(m_pSaveTime->currentData().toInt());
    c.set_photo_type(m_pPhoto->currentData().toInt());
    c.set_name_rule(m_pNameRule->currentData().toInt());
    ParlexSetTemporaryGroupConfigRequestMessage request;
    request.configuration_block = c;
    ParlexSetTemporaryGroupConfigResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->sendRequest(request, response)) {
        setTips(ai->getErrorString(), 2);
        return;
    }
    closeDialog();
    emit tempSetFinished();
}

void TempLibSetDialog::doConfirm()
{
    on_pushButtonOk_clicked();
}

void TempLibSetDialog::on_pushButtonClose_clicked()
{
    closeDialog();
}

void TempLibSetDialog::on_pushButtonCancel_clicked()
{
    closeDialog();
}

void TempLibSetDialog::doCancel()
{
    closeDialog();
}
