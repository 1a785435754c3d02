#include "pages/accesscontrol/PersonInfoDlg.h"

#include "app/style/BaseHelper.h"
#include "pages/accesscontrol/AcsEventRecord.h"
#include "pages/accesscontrol/AcsTr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *infoLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

PersonInfoDlg::PersonInfoDlg(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
    hide();
    connect(m_pClose, &QPushButton::clicked, this, &PersonInfoDlg::slot_close);
    initForm();
}

void PersonInfoDlg::buildForm()
{
    setObjectName(QStringLiteral("PersonInfoDlg"));
    resize(400, 427);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout_3"));
    column->setSpacing(10);
    auto *titleRow = new QHBoxLayout;
    m_pTitle = infoLabel(this, "labelPersonView");
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    titleRow->addWidget(m_pTitle);
    titleRow->addStretch();
    titleRow->addWidget(m_pClose);
    column->addLayout(titleRow);
    auto *pictures = new QHBoxLayout;
    pictures->setContentsMargins(30, 0, 30, 0);
    m_pSrcPic = infoLabel(this, "labelSrcPic");
    m_pSrcPic->setMinimumSize(100, 140);
    m_pCurrPic = infoLabel(this, "labelCurrPic");
    m_pCurrPic->setMinimumSize(100, 140);
    pictures->addWidget(m_pSrcPic);
    pictures->addWidget(m_pCurrPic);
    column->addLayout(pictures);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_pNameText = infoLabel(this, "labelNameText");
    m_pCardText = infoLabel(this, "labelCardNumberText");
    m_pTimeText = infoLabel(this, "labelPunchTimeText");
    m_pDeviceText = infoLabel(this, "labelDeviceText");
    m_pTypeText = infoLabel(this, "labelcardtypeText");
    m_pName = infoLabel(this, "labelName");
    m_pCard = infoLabel(this, "labelCardNumber");
    m_pTime = infoLabel(this, "labelPunchTime");
    m_pDevice = infoLabel(this, "labelDevice");
    m_pType = infoLabel(this, "labelcardtype");
    const QList<QPair<QLabel *, QLabel *>> rows = {{m_pNameText, m_pName},
                                                   {m_pCardText, m_pCard},
                                                   {m_pTimeText, m_pTime},
                                                   {m_pDeviceText, m_pDevice},
                                                   {m_pTypeText, m_pType}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(rows.at(i).first, i, 0);
        rows.at(i).second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    column->addLayout(grid, 1);
}

void PersonInfoDlg::initForm()
{
    retranslateTexts();
}

void PersonInfoDlg::retranslateTexts()
{
    m_pTitle->setText(acsTr("TK_personView"));
    m_pNameText->setText(acsTr("TK_Name"));
    m_pCardText->setText(acsTr("TK_CardNumber"));
    m_pTimeText->setText(acsTr("TK_PunchTime"));
    m_pDeviceText->setText(acsTr("TK_Device"));
    m_pTypeText->setText(acsTr("TK_cardtype"));
}

void PersonInfoDlg::setPersonInfo(const ParlexCompareNotifyMessage &event,
                                  const QString &personPath, const QString &snapshotPath)
{
    for (QLabel *l : {m_pName, m_pCard, m_pTime, m_pDevice, m_pType, m_pSrcPic, m_pCurrPic})
        l->clear();
    const ParlexSnapTargetSource &source = AcsEventRecord::source(event);
    // Names from the platform: shown as they are.
    m_pName->setTextFormat(Qt::PlainText);
    m_pName->setText(
            QString::fromStdString(AcsEventRecord::matchedPerson(event).get_archive().get_name()));
    m_pCard->setTextFormat(Qt::PlainText);
    m_pCard->setText(AcsEventRecord::cardOf(event));
    m_pTime->setText(AcsEventRecord::timeOf(event));
    m_pDevice->setTextFormat(Qt::PlainText);
    m_pDevice->setText(QString::fromStdString(source.get_device_text()));
    m_pType->setText(AcsEventRecord::punchTypeText(source.get_punch_type_code()));
    QPixmap pixmap;
    if (!personPath.isEmpty() && BaseHelper::tryLoadPixmap(pixmap, personPath))
        m_pSrcPic->setPixmap(
                pixmap.scaled(m_pSrcPic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (!snapshotPath.isEmpty() && BaseHelper::tryLoadPixmap(pixmap, snapshotPath)) {
        m_pCurrPic->setFixedSize(160, 180);
        m_pCurrPic->setPixmap(
                pixmap.scaled(QSize(160, 180), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void PersonInfoDlg::slot_close()
{
    closeDialog();
}

#include "moc_PersonInfoDlg.cpp"
