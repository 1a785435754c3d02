#include "pages/devices/DeviceFilterDlg.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/devices/DevicesTr.h"
#include "serverlink/ZrpClient.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DeviceFilterDlg::DeviceFilterDlg(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    // A pop-up: it takes the keys while open (Escape cancels) and a click outside closes it
    // as Cancel does. That click only closes it (the filter button would open it again).
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_NoMouseReplay);
    initForm();
}

void DeviceFilterDlg::buildForm()
{
    setObjectName(QStringLiteral("DeviceFilterDlg"));
    resize(377, 233);
    auto *vertical = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    m_pLabelType = new QLabel(this);
    m_pLabelType->setObjectName(QStringLiteral("labelType"));
    m_pLabelState = new QLabel(this);
    m_pLabelState->setObjectName(QStringLiteral("labelState"));
    m_pLabelDevName = new QLabel(this);
    m_pLabelDevName->setObjectName(QStringLiteral("labelDevName"));
    m_pComboBoxType = new QComboBox(this);
    m_pComboBoxType->setObjectName(QStringLiteral("comboBoxType"));
    m_pComboBoxState = new QComboBox(this);
    m_pComboBoxState->setObjectName(QStringLiteral("comboBoxState"));
    m_pLineEditDevName = new QLineEdit(this);
    m_pLineEditDevName->setObjectName(QStringLiteral("lineEditDevName"));
    grid->addWidget(m_pLabelType, 0, 0);
    grid->addWidget(m_pComboBoxType, 0, 1);
    grid->addWidget(m_pLabelState, 1, 0);
    grid->addWidget(m_pComboBoxState, 1, 1);
    grid->addWidget(m_pLabelDevName, 2, 0);
    grid->addWidget(m_pLineEditDevName, 2, 1);
    vertical->addLayout(grid);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    vertical->addWidget(line);
    BaseHelper::setWidgetStyle(line, 12);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    auto makeButton = [this, buttons](const char *name) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        // At least 80 wide; longer texts ("Restore default") widen the button.
        button->setMinimumWidth(80);
        BaseHelper::setWidgetStyle(button, 0);
        buttons->addWidget(button);
        return button;
    };
    m_pPushButtonReset = makeButton("pushButtonReset");
    m_pPushButtonOk = makeButton("pushButtonOk");
    m_pPushButtonCancel = makeButton("pushButtonCancel");
    vertical->addLayout(buttons);
    for (QLabel *label : {m_pLabelType, m_pLabelState, m_pLabelDevName})
        BaseHelper::setWidgetStyle(label, 8);
    connect(m_pPushButtonReset, &QPushButton::clicked, this,
            &DeviceFilterDlg::on_pushButtonReset_clicked);
    connect(m_pPushButtonOk, &QPushButton::clicked, this,
            &DeviceFilterDlg::on_pushButtonOk_clicked);
    connect(m_pPushButtonCancel, &QPushButton::clicked, this,
            &DeviceFilterDlg::on_pushButtonCancel_clicked);
}

void DeviceFilterDlg::initForm()
{
    setTexts();
    loadOptions();
    hide();
}

void DeviceFilterDlg::retranslateTexts()
{
    loadOptions();
    setTexts();
    m_pLineEditDevName->setPlaceholderText(QString());
}

void DeviceFilterDlg::doAfterWidgetShow()
{
    loadOptions();
}

void DeviceFilterDlg::doAfterWidgetHide()
{
    // However it closed (OK, Cancel, Escape, a click outside), what shows next time is the
    // confirmed selection.
    m_pComboBoxState->setCurrentIndex(m_nConfirmedState);
    m_pComboBoxType->setCurrentIndex(m_nConfirmedType);
    m_pLineEditDevName->setText(m_strConfirmedName);
}

void DeviceFilterDlg::setTexts()
{
    m_pLabelType->setText(devicesTr("TK_DevType"));
    m_pLabelState->setText(devicesTr("TK_OnlineState"));
    m_pLabelDevName->setText(devicesTr("TK_DevName"));
    m_pPushButtonReset->setText(devicesTr("TK_RetoreDefault"));
    m_pPushButtonOk->setText(devicesTr("TK_Confirm"));
    m_pPushButtonCancel->setText(devicesTr("TK_Cancel"));
}

void DeviceFilterDlg::loadOptions()
{
    m_pComboBoxState->clear();
    m_pComboBoxState->addItem(devicesTr("TK_ALL"), DeviceFilterParam::kAll);
    m_pComboBoxState->addItem(devicesTr("TK_Online"), 1);
    m_pComboBoxState->addItem(devicesTr("TK_Offline"), 0);
    m_pComboBoxState->addItem(devicesTr("TK_WrongPwd"), 4);

    m_pComboBoxType->clear();
    m_pComboBoxType->addItem(devicesTr("TK_ALL"), DeviceFilterParam::kAll);
    for (const Node &node : ZrpClient::instance()->getDeviceTypeList()) {
        const auto *type = static_cast<const ParlexDeviceType *>(node.record);
        // Only the id is kept: the cached record goes away with the next login.
        m_pComboBoxType->addItem(AppTranslationHelper::recordText(node.name),
                                 type ? type->get_id() : DeviceFilterParam::kAll);
    }
    m_nConfirmedState = m_pComboBoxState->currentIndex();
    m_nConfirmedType = m_pComboBoxType->currentIndex();
    m_strConfirmedName.clear();
}

void DeviceFilterDlg::on_pushButtonOk_clicked()
{
    const QString name = m_pLineEditDevName->text();
    if (!name.isEmpty()) {
        QString error;
        if (!checkDeviceName(name, error) || !checkStringLength(name, error, 1, 20)) {
            refuseInput(m_pLineEditDevName, error);
            return;
        }
    }
    DeviceFilterParam param;
    param.onlineState = m_pComboBoxState->currentData().toInt();
    m_strStateText = m_pComboBoxState->currentText();
    if (m_pComboBoxType->currentIndex() > 0) {
        bool ok = false;
        const int id = m_pComboBoxType->currentData().toInt(&ok);
        param.deviceTypeId = ok ? id : DeviceFilterParam::kAll;
        m_strTypeText = m_pComboBoxType->currentText();
    } else {
        param.deviceTypeId = DeviceFilterParam::kAll;
    }
    param.deviceName = name;
    m_pLineEditDevName->setPlaceholderText(QString());
    m_nConfirmedState = m_pComboBoxState->currentIndex();
    m_nConfirmedType = m_pComboBoxType->currentIndex();
    m_strConfirmedName = name;
    hide();
    emit startFilterSearch(param);
}

void DeviceFilterDlg::on_pushButtonCancel_clicked()
{
    m_pComboBoxState->setCurrentIndex(m_nConfirmedState);
    m_pComboBoxType->setCurrentIndex(m_nConfirmedType);
    m_pLineEditDevName->setText(m_strConfirmedName);
    hide();
}

void DeviceFilterDlg::on_pushButtonReset_clicked()
{
    m_pLineEditDevName->clear();
    m_pLineEditDevName->setPlaceholderText(QString());
    m_pComboBoxState->setCurrentIndex(0);
    m_pComboBoxType->setCurrentIndex(0);
}

void DeviceFilterDlg::resetTypeIfAll(int type)
{
    if (type == DeviceFilterParam::kAll)
        m_pComboBoxType->setCurrentIndex(0);
}

void DeviceFilterDlg::resetStateIfAll(int state)
{
    if (state == DeviceFilterParam::kAll)
        m_pComboBoxState->setCurrentIndex(0);
}

void DeviceFilterDlg::resetNameIfEmpty(const QString &name)
{
    if (name.isEmpty())
        m_pLineEditDevName->clear();
}

#include "moc_DeviceFilterDlg.cpp"
