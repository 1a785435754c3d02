#pragma once

#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <map>
#include <vector>
#include <QList>
#include <QString>

class KtTableView;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class ServerRelateDialog;

class SubmitWait;

// LAN discovery: the platform searches an address range with a device login, the found
// devices are polled from the device manager's buffer once a second for 20 seconds, filtered
// by type and connection result, and the ticked ones are added in one batch. Devices the
// platform refuses go to the page's failure list (for the batch add report).
class DevDiscoveryDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit DevDiscoveryDialog(QWidget *parent = nullptr);

    void openDialog(std::vector<ParlexDevice> *failedDevices);
    // Checks the login and the range, all four fields every time; a refused field is emptied
    // and shows why as its placeholder.
    bool checkSearchInputs();

    static constexpr int kAllFilter = -99999;
    static constexpr int kAlreadyAdded = -6007;
    static constexpr int kSearchSeconds = 20;
    static constexpr int kSslProtocol = 9;

    // True when the entry passes the type filter (a type id; kAllFilter = any) and the result
    // filter (a connection result; kAllFilter = any).
    static bool passesFilters(const ParlexSearchDeviceInfo &info, int typeFilter, int resultFilter);
    // Keeps the first of entries with the same name, MAC, type, address and port.
    static std::vector<ParlexSearchDeviceInfo> mergeFoundDevices(
            const std::vector<ParlexSearchDeviceInfo> &batch);
    // Type name of a found device's type code, "unknow" when the platform has no such type.
    static QString typeNameOfCode(int code);
    static QString resultText(int connectResult);
    static bool needsAnalysisServer(int devType);
    // The device record a found device is added as. False when the platform knows no type of
    // its code; the fields up to the recording server are filled then.
    static bool fillDevice(const ParlexSearchDeviceInfo &info, const QString &user,
                           const QString &password, int sslChoice, int iauId, int mduId,
                           ParlexDevice &device);

    // For tests and the page.
    KtTableView *table() const { return m_pTable; }
    QLineEdit *userEdit() const { return m_pLineEditUserName; }
    QLineEdit *passwordEdit() const { return m_pLineEditPassword; }
    QLineEdit *ipStartEdit() const { return m_pLineEditIpStart; }
    QLineEdit *ipEndEdit() const { return m_pLineEditIpEnd; }
    QComboBox *typeCombo() const { return m_pComboBoxType; }
    QComboBox *resultCombo() const { return m_pComboBoxResult; }
    QComboBox *sslCombo() const { return m_pComboBoxSSL; }
    QLabel *validateLabel() const { return m_pLabelDeviceValidate; }
    QLabel *selectedLabel() const { return m_pLabelDeviceSelected; }
    QLabel *timeLabel() const { return m_pLabelTimeCount; }
    ServerRelateDialog *serverRelateDialog() const { return m_pServerRelateDialog; }
    bool isSearching() const { return m_bSearching; }
    const std::map<QString, ParlexSearchDeviceInfo> &selectableDevices() const
    {
        return m_mapDeviceInfo;
    }
    const QList<ParlexSearchDeviceInfo> &foundDevices() const { return m_listDeviceInfo; }
    // One poll of the buffer with the given batch (the timer's tick takes the manager's).
    void takeBatch(const std::vector<ParlexSearchDeviceInfo> &batch);

signals:
    void signalAddDeviceFinised(bool result);

public slots:
    void on_pushButtonDiscovery_clicked();
    void on_pushButtonAdd_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slotCheckDeviceDiscoveryedTimer();
    void slotItemSelectStateChanged();
    void slotServerChoosed(int nIauId, int nMduId);
    void viewPassword(bool state);
    void slotDevTypeChanged(int index);

protected:
    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doAfterWidgetShow() override;
    void doConfirm() override { on_pushButtonAdd_clicked(); }
    void doCancel() override;

private:
    void buildForm();
    QList<KtTableColumn> getTableHeader() const;
    void initFilterCombos();
    int typeFilter() const;
    int resultFilter() const;
    KtTableDataList buildRow(const ParlexSearchDeviceInfo &info, int number) const;
    void clearRows();
    void showDevices(const QList<ParlexSearchDeviceInfo> &devices);
    void startSearch();
    void stopSearch();
    void setInputsEnabled(bool enabled);
    void showToast(const QString &text, int type);

    std::map<QString, ParlexSearchDeviceInfo> m_mapDeviceInfo;
    QList<ParlexSearchDeviceInfo> m_listDeviceInfo;
    bool m_bSearching = false;
    int m_nTimeCount = 0;
    QTimer *m_pTimer = nullptr;
    std::vector<ParlexDevice> *m_pFailedDevices = nullptr;
    ServerRelateDialog *m_pServerRelateDialog = nullptr;
    QAction *m_pViewPasswordAction = nullptr;
    bool m_bShowPassword = false;

    QLabel *m_pLabelTitle = nullptr;
    QLabel *m_pLabelUser = nullptr;
    QLabel *m_pLabelPassword = nullptr;
    QLabel *m_pLabelTimeCount = nullptr;
    QLabel *m_pLabelAvailable = nullptr;
    QLabel *m_pLabelSelected = nullptr;
    QLabel *m_pLabelDeviceValidate = nullptr;
    QLabel *m_pLabelDeviceSelected = nullptr;
    QLineEdit *m_pLineEditUserName = nullptr;
    QLineEdit *m_pLineEditPassword = nullptr;
    QLineEdit *m_pLineEditIpStart = nullptr;
    QLineEdit *m_pLineEditIpEnd = nullptr;
    QPushButton *m_pPushButtonClose = nullptr;
    QPushButton *m_pPushButtonDiscovery = nullptr;
    QPushButton *m_pPushButtonAdd = nullptr;
    QPushButton *m_pPushButtonCancel = nullptr;
    QComboBox *m_pComboBoxType = nullptr;
    QComboBox *m_pComboBoxResult = nullptr;
    QComboBox *m_pComboBoxSSL = nullptr;
    KtTableView *m_pTable = nullptr;
    SubmitWait *m_pSubmit = nullptr; // the devices being added
};
