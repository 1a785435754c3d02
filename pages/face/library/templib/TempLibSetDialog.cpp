#include "pages/face/library/templib/TempLibSetDialog.h"

#include "app/style/BaseHelper.h"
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

namespace {

QLabel *settingLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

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
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(18, outer->contentsMargins().top(), 18,
                              outer->contentsMargins().bottom());
    auto *title = new QHBoxLayout();
    m_pIcon = settingLabel(this, "label");
    m_pIcon->setPixmap(QPixmap(QStringLiteral(":/images/default/devconfig/nav_device.png")));
    m_pTitle = settingLabel(this, "labelTitle");
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(m_pIcon);
    title->addWidget(m_pTitle);
    title->addStretch();
    title->addWidget(m_pClose);
    outer->addLayout(title);
    auto *grid = new QGridLayout();
    m_pSaveTimeLabel = settingLabel(this, "labelSaveTime");
    m_pSaveTime = new QComboBox(this);
    m_pSaveTime->setObjectName(QStringLiteral("comboBoxSaveTime"));
    m_pPhotoLabel = settingLabel(this, "labelShowPhoto");
    m_pPhoto = new QComboBox(this);
    m_pPhoto->setObjectName(QStringLiteral("comboBoxPhoto"));
    m_pNameRuleLabel = settingLabel(this, "labelNameRule");
    m_pNameRule = new QComboBox(this);
    m_pNameRule->setObjectName(QStringLiteral("comboBoxNameRule"));
    m_pExample = settingLabel(this, "labelExample");
    grid->addWidget(m_pSaveTimeLabel, 0, 0);
    grid->addWidget(m_pSaveTime, 0, 1);
    grid->addWidget(m_pPhotoLabel, 1, 0);
    grid->addWidget(m_pPhoto, 1, 1);
    grid->addWidget(m_pNameRuleLabel, 2, 0);
    grid->addWidget(m_pNameRule, 2, 1);
    grid->addWidget(settingLabel(this, "label_7"), 3, 0);
    grid->addWidget(m_pExample, 3, 1);
    outer->addLayout(grid);
    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("line"));
    m_pLine->setFrameShape(QFrame::HLine);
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
