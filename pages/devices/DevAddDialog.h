#pragma once

#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtDialog.h"

#include <map>
#include <vector>
#include <QHash>
#include <QMap>
#include <QPointer>

class KtComboBoxWithTree;
class KtMessageDialog;
class KtTreeView;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SubmitWait;
class WaitingState;

// The dialog that adds a device (mode 0) or modifies one (mode 3): name, type, protocol,
// address or device id, port, login, organization and the analysis and media servers. It
// keeps the protocols that fit the type, presets the protocol's port, reads a device id
// from a QR or Code 128 picture, tests the connection, and asks which type to keep when the
// platform reports that the device is of another type.
class DevAddDialog : public KtDialog
{
    Q_OBJECT
public:
    static constexpr ParlexOperatorType kModeAdd = PARLEX_OPERATOR_ADD;
    static constexpr ParlexOperatorType kModeModify = PARLEX_OPERATOR_MODIFY;
    static constexpr int kTypeMultiSensor = 121;

    explicit DevAddDialog(QWidget *parent = nullptr);

    void showDialog(ParlexOperatorType mode, const ParlexDevice *device);
    // 0 saved, -1 failed, -2 waiting for the operator's answer to the type question.
    int saveDevice();
    bool checkAllInputs();
    // The label and reason of a refused field ("Name: ..."); empty when it passes.
    QString refusedReason(QLineEdit *edit);
    // False, with the reason shown, when another device has the name or the address and port.
    bool checkDuplicates();
    void updateServerInfo();
    // Reads the device id of a picture (QR code or Code 128) into the device-id field.
    void readDeviceIdFromPicture(const QString &path);

    // Rules of the form.
    static QList<int> allowedProtocolsOfType(int typeCode, const QList<int> &allProtocols);
    static QList<int> allowedTypesOfProtocol(int protocol, const QList<int> &allTypeCodes);
    static QString defaultPortOfProtocol(int protocol);
    static bool isValidAddress(const QString &text);
    // A new device's uid: a decimal number from the system's random source (64 bits).
    static QString makeDeviceUid();

    int mode() const { return m_eMode; }
    const ParlexDevice &pendingDevice() const { return m_objPendingDevice; }
    KtMessageDialog *confirmDialog() const { return m_pConfirmDialog; }
    QLineEdit *nameEdit() const { return m_pLineEditDevName; }
    QLineEdit *ipEdit() const { return m_pLineEditDevIp; }
    QLineEdit *portEdit() const { return m_pLineEditDevPort; }
    QLineEdit *p2pEdit() const { return m_pLineEditP2PDevId; }
    QLineEdit *userEdit() const { return m_pLineEditDevUsername; }
    QLineEdit *passwordEdit() const { return m_pLineEditDevPassword; }
    QComboBox *typeCombo() const { return m_pComboBoxDevType; }
    QComboBox *protocolCombo() const { return m_pComboBoxProtocol; }
    QComboBox *iauCombo() const { return m_pComboBoxIAU; }
    QComboBox *mduCombo() const { return m_pComboBoxMDU; }
    bool isAddressRowShown() const;
    // The wait of the domain's server lists (the dialog shows at once, its server rows
    // waiting), and whether they came: a device is saved only with them.
    WaitingState *serverWait() const { return m_pServerWait; }
    bool serversLoaded() const { return m_bServersLoaded; }
    int currentTypeCode() const;

signals:
    void signalAddDeviceFinised(bool ok, ParlexOperatorType operatorType);

public slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonAdd_clicked();
    void on_pushButtonUpdate_clicked();
    void on_pushButtonContinue_clicked();
    void on_pushButtonCheck_clicked();
    void slotDevTypeChanged(int nIndex);
    void slotProtocolChanged(int index);
    void slotDomainClicked(int index);
    void viewPassword(bool state);
    void showQrcodeChoose(bool ret);
    void slotConfirmAddTrueTypeDev();
    void slotCancelAddTrueTypeDev();

protected:
    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doAfterWidgetShow() override { retranslateTexts(); }
    void doConfirm() override;
    void doCancel() override { closeDialog(); }

private:
    void buildForm();
    void fillCombos();
    void fillFromDevice(const ParlexDevice &device);
    void rebuildOrgaTree(const ParlexDevice *device);
    void clearInputs();
    void applyTypeRule();
    void applyProtocolRule();
    void rebuildIauChoice();
    bool buildDevice(ParlexDevice &device);
    void afterAdded(const ParlexDevice &device, int typeCode);
    void addPending(bool keepReported);
    void writeLog();
    void saveAndFinish(bool keepOpen);
    void showError();
    int currentProtocol() const;
    void setAddressRowShown(bool shown);

    ParlexOperatorType m_eMode = kModeAdd;
    int m_nDeviceId = 0;
    int m_nDeviceGroupId = 0;
    QMap<int, int> m_mapPreServer;
    QWidget *m_pServerArea = nullptr; ///< over the server rows while their lists are awaited
    WaitingState *m_pServerWait = nullptr;
    SubmitWait *m_pSubmit = nullptr; // a save on its way
    bool m_bServersLoaded = false;
    std::vector<ParlexDomain> m_vecDomain;
    std::map<int, std::vector<ParlexServer>> m_mapServer;
    std::vector<ParlexServer> m_vecIau;
    ParlexDevice m_objPendingDevice;
    int m_nChosenTypeId = 0;
    bool m_bPendingKeepOpen = false;
    bool m_bPasswordShown = false;

    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pPushButtonClose = nullptr;
    QMap<QString, QLabel *> m_mapLabels;
    QHash<QWidget *, QLabel *> m_mapFieldLabels; ///< the label of each field of the form
    QLineEdit *m_pLineEditDevName = nullptr;
    QComboBox *m_pComboBoxDevType = nullptr;
    QComboBox *m_pComboBoxProtocol = nullptr;
    QLineEdit *m_pLineEditDevIp = nullptr;
    QLineEdit *m_pLineEditDevPort = nullptr;
    QLineEdit *m_pLineEditP2PDevId = nullptr;
    QLineEdit *m_pLineEditDevUsername = nullptr;
    QLineEdit *m_pLineEditDevPassword = nullptr;
    KtComboBoxWithTree *m_pComboBoxOrga = nullptr;
    QPointer<KtTreeView> m_pOrgaView;
    QComboBox *m_pComboBoxDomain = nullptr;
    QComboBox *m_pComboBoxIAU = nullptr;
    QComboBox *m_pComboBoxMDU = nullptr;
    QComboBox *m_pComboBoxNRU = nullptr;
    QPushButton *m_pPushButtonContinue = nullptr;
    QPushButton *m_pPushButtonCheck = nullptr;
    QPushButton *m_pPushButtonUpdate = nullptr;
    QPushButton *m_pPushButtonAdd = nullptr;
    QPushButton *m_pPushButtonCancel = nullptr;
    QAction *m_pEyeAction = nullptr;
    KtMessageDialog *m_pConfirmDialog = nullptr;
};
