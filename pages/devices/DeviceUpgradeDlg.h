#pragma once

#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "widgets/dialog/KtDialog.h"

#include <optional>
#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Firmware upgrade of one device: the chosen package is uploaded into the platform's
// "DeviceUpgrade" folder, the platform is asked to upgrade the device with it, and the
// upload progress, the upgrade progress the platform reports and a result text are shown.
// The opener creates it, hands it the device (setDevice) and deletes it on signalCloseDlg.
class DeviceUpgradeDlg : public KtDialog
{
    Q_OBJECT
public:
    explicit DeviceUpgradeDlg(QWidget *parent = nullptr);

    // The device is copied: the opener's record may go away while the dialog is open.
    void setDevice(const ParlexDevice *device);
    // What choosing a package does (the file chooser's answer; also for tests).
    void choosePackage(const QString &localPath);

    // "DeviceUpgrade\<file name>" for a local package path.
    static QString remotePackagePath(const QString &localPath);
    // The text key of a start reply: by the send's last code when the send failed, else by
    // the reply's code and its first per-device result; null for nothing to show.
    static const char *startResultKey(bool sent, int lastCode, int replyCode,
                                      const std::vector<std::string> &perDevice);
    static const char *progressKey(int stateCode);

    QLineEdit *pathEdit() const { return m_pUpgradePath; }
    QProgressBar *uploadBar() const { return m_pProgressBarUpload; }
    QProgressBar *upgradeBar() const { return m_pProgressBarUpgrade; }
    QLabel *tipLabel() const { return m_pLabelTip; }
    QPushButton *upgradeButton() const { return m_pPushButtonUpgrade; }
    QPushButton *cancelButton() const { return m_pPushButtonCancel; }
    QString remotePath() const { return m_strRemotePath; }
    bool isUploading() const { return m_ePhase == Phase::Uploading; }
    bool isUpgrading() const { return m_ePhase == Phase::Upgrading; }

signals:
    void signalCloseDlg();

public slots:
    void slot_CloseDlg();
    void slot_ShowFileSelectDlg(bool checked = false);
    void slot_ConfirmUpgrade(bool checked = false);
    void slot_CancelUpgrade(bool checked = false);
    void slot_DeviceUpgradeProcessChanged(ST_MSGDevUpdateProgressList list);

protected:
    bool event(QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override { }

private:
    void buildForm();
    void uploadPackage(const QString &localPath);
    void onTransferState(int progress, bool finished);
    void startUpgrade();
    std::vector<ST_MSGDeviceUID> deviceList() const;

    // Where this dialog's upgrade stands: what Cancel does depends on it.
    enum class Phase { Idle, Uploading, Upgrading };
    Phase m_ePhase = Phase::Idle;
    bool m_bUploadAbandoned = false; // Cancel during the upload: its reports are ignored
    std::optional<ParlexDevice> m_device;
    QString m_strRemotePath;
    QString m_strLocalPath;

    QLabel *m_pTitle = nullptr;
    QLabel *m_pFilePathTitle = nullptr;
    QLabel *m_pUploadTitle = nullptr;
    QLabel *m_pUpgradeTitle = nullptr;
    QLabel *m_pLabelTip = nullptr;
    QLineEdit *m_pUpgradePath = nullptr;
    QProgressBar *m_pProgressBarUpload = nullptr;
    QProgressBar *m_pProgressBarUpgrade = nullptr;
    QPushButton *m_pPushButtonClose = nullptr;
    QPushButton *m_pPushButtonUpgrade = nullptr;
    QPushButton *m_pPushButtonCancel = nullptr;
};
