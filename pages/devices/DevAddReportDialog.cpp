#include "pages/devices/DevAddReportDialog.h"
#include "pages/devices/DeviceAddFollowUp.h"
#include "pages/devices/DeviceAddRule.h"
#include "pages/devices/DeviceDialogButtons.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/devices/DevicesTr.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/devices/DeviceTypeNames.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtTableView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DevAddReportDialog::DevAddReportDialog(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    hide();
    initForm();
}

void DevAddReportDialog::buildForm()
{
    setObjectName(QStringLiteral("DevAddReportDialog"));
    resize(719, 523);
    setMinimumHeight(523);
    auto *vertical = new QVBoxLayout(this);
    const TitleRow title =
            addTitleRow(vertical, QStringLiteral(":/images/default/devmanage/autoSearch_16.png"));
    m_pLabelTitle = title.title;
    m_pPushButtonClose = title.close;
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetDeviceTable"));
    vertical->addWidget(m_pTable, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    addDeviceDialogButtons(this, bottom, m_pPushButtonAdd, m_pPushButtonCancel);
    m_pSubmit = new SubmitWait(this, {m_pPushButtonAdd, m_pPushButtonCancel});
    vertical->addLayout(bottom);
    connectDeviceDialogButtons(this, m_pPushButtonAdd, m_pPushButtonCancel, m_pPushButtonClose);
}

QList<KtTableColumn> DevAddReportDialog::columns() const
{
    return {KtTableColumn(devicesTr("TK_Index"), 0.0, 0),
            KtTableColumn(devicesTr("TK_Ip"), 0.20, 0),
            KtTableColumn(devicesTr("TK_MAC"), 0.25, 0),
            KtTableColumn(devicesTr("TK_Type"), 0.15, 0),
            KtTableColumn(devicesTr("TK_ChannelNumber"), 0.15, 0),
            KtTableColumn(devicesTr("TK_AddRs"), 0.15, 0)};
}

void DevAddReportDialog::initForm()
{
    BaseHelper::setWidgetStyle(m_pPushButtonAdd, 0);
    BaseHelper::setWidgetStyle(m_pPushButtonCancel, 0);
    const QList<KtTableColumn> header = columns();
    for (const KtTableColumn &c : header)
        qDebug() << "columnWidth: " << c.m_dWidthRatio;
    m_pTable->setTableHeader(header, true, KtOperatorNone, true);
    retranslateTexts();
}

void DevAddReportDialog::retranslateTexts()
{
    m_pLabelTitle->setText(devicesTr("TK_AddFailed"));
    m_pPushButtonAdd->setText(devicesTr("TK_ReTry"));
    m_pPushButtonCancel->setText(devicesTr("TK_Cancel"));
    m_pTable->updateHeaderLabels(columns());
}

QString DevAddReportDialog::typeNameOfId(int id)
{
    const QString name = DeviceTypeNames::name(id);
    return name.isEmpty() ? QStringLiteral("unknow") : name;
}

void DevAddReportDialog::openDialog(std::vector<ParlexDevice> *failedDevices)
{
    m_pFailedDevices = failedDevices;
    showInCenter();
    fillTable();
}

void DevAddReportDialog::showEvent(QShowEvent *event)
{
    KtDialog::showEvent(event);
    fillTable();
}

void DevAddReportDialog::fillTable()
{
    m_pTable->clearTable();
    QList<KtTableDataList> rows;
    if (m_pFailedDevices) {
        int n = 1;
        for (const ParlexDevice &d : *m_pFailedDevices) {
            const QStringList texts {QString::number(n),
                                     QString::fromStdString(d.get_device_ip()),
                                     QString::fromStdString(d.get_device_mac()),
                                     typeNameOfId(d.get_device_type_id()),
                                     QString::number(d.get_input_number()),
                                     resultText(d)};
            KtTableDataList row;
            for (const QString &t : texts) {
                KtTableData cell;
                cell.m_strText = t;
                cell.m_nOperatorType = KtOperatorNone;
                row << cell;
            }
            row[0].m_strDataId = QString::number(n);
            row[0].m_bEnabled = isRetryable(d);
            rows << row;
            ++n;
        }
    }
    m_pTable->setTableData(rows);
    retranslateTexts();
}

bool DevAddReportDialog::isAdded(const ParlexDevice &device)
{
    return device.get_device_state() == 0 || device.get_id() > 0;
}

bool DevAddReportDialog::isRetryable(const ParlexDevice &device)
{
    // A device on the platform is not added twice; one the rule refused would be refused again.
    return !isAdded(device) && device.get_device_state() != DeviceAddRule::RefusedState;
}

QString DevAddReportDialog::resultText(const ParlexDevice &device)
{
    const int state = device.get_device_state();
    if (state == 0)
        return devicesTr("TK_AddSuccess");
    if (device.get_id() > 0) // added, but the platform could not log in to it
        return devicesTr("TK_AddSuccess") + QStringLiteral(", ") +
                ZRPErrorCodeTranslator::instance()->translate(state);
    if (state == DeviceAddRule::RefusedState) {
        std::vector<ParlexDevice> known = ZrpClient::instance()->getDevices();
        const QString reason = DeviceAddRule::reason(device, known);
        return reason.isEmpty() ? devicesTr("TK_AddFailed") : reason;
    }
    return ZRPErrorCodeTranslator::instance()->translate(state);
}

void DevAddReportDialog::runAddFollowUps(const ParlexDevice &device)
{
    const ParlexDeviceType *type =
            ZrpClient::instance()->getDeviceTypeById(device.get_device_type_id());
    const int code = type ? type->get_device_type_code() : device.get_device_type_id();
    DeviceAddFollowUp::afterAddedLogged(device, code);
}

void DevAddReportDialog::on_pushButtonAdd_clicked()
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    const QStringList ids = m_pTable->getCheckedDataIds();
    if (ids.isEmpty()) {
        KtMessageBoxFlowDownWidget::showMessage(devicesTr("TK_SelectDeviceFirst"), this,
                                                KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    const int total = ids.size();
    int failed = 0;
    int added = 0;
    auto *progress = new DevProgressDialog(this);
    progress->showProgress(0, total);
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    if (m_pFailedDevices && !m_pFailedDevices->empty()) {
        for (const QString &id : ids) {
            const int k = id.toInt() - 1;
            if (k >= 0 && k < int(m_pFailedDevices->size())) {
                // The record carries the previous refusal as its state: the platform gets the
                // device as it was first sent.
                ParlexDevice &device = (*m_pFailedDevices)[size_t(k)];
                if (!isRetryable(device)) {
                    progress->setProgress(total, failed, added);
                    continue;
                }
                ParlexDevice retry = device;
                retry.set_device_state(0);
                // The same rule as a first add: a device the platform now has under that name
                // or at that address is refused here, with its reason.
                if (!DeviceAddRule::reason(retry, ZrpClient::instance()->getDevices()).isEmpty()) {
                    device.set_device_state(DeviceAddRule::RefusedState);
                    ++failed;
                } else if (manager->addDevice(retry)) {
                    ++added;
                    retry.set_device_state(0);
                    runAddFollowUps(retry);
                    // The request ran the event loop: the record is taken again by its place.
                    if (k < int(m_pFailedDevices->size()))
                        (*m_pFailedDevices)[size_t(k)] = retry;
                } else {
                    ++failed;
                    if (k < int(m_pFailedDevices->size()))
                        (*m_pFailedDevices)[size_t(k)].set_device_state(
                                manager->getLastErrorCode());
                }
            }
            progress->setProgress(total, failed, added);
        }
    }
    progress->closeDialog();
    fillTable();
    progress->deleteLater();
}

void DevAddReportDialog::on_pushButtonCancel_clicked()
{
    closeDialog();
    emit signalAddDeviceFinised();
}

void DevAddReportDialog::on_pushButtonClose_clicked()
{
    on_pushButtonCancel_clicked();
}

#include "moc_DevAddReportDialog.cpp"
