#pragma once

#include "widgets/dialog/KtDialog.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

class KtMessageDialog;
class KtSwitchControl;
class LicensePlateInfoDlg;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The dialog that deploys the plate comparison strategies of one camera (mode 0, add) or
// changes those a camera has (mode 1, edit): a camera combo, a switch enabling all of them, the
// tab for plates in no library, up to three tabs for plates in chosen libraries, and the add
// tab. OK sends each tab as an addition or a change; in edit mode a stored tab is deleted on
// the platform after a confirmation. The opener deletes the dialog on signal_CloseWin.
class AddLicensePlateComp : public KtDialog
{
    Q_OBJECT
public:
    enum Mode { AddMode = 0, EditMode = 1 };
    static constexpr int MaxTabs = 5; // four strategy tabs and the add tab

    AddLicensePlateComp(QWidget *parent, int mode);
    ~AddLicensePlateComp() override;

    void setExistStrategies(std::vector<ParlexArchiveCompareParam> strategies);
    // Kept in ascending id order.
    void setEditStrategies(std::vector<ParlexArchiveCompareParam> strategies);
    void setChannelUid(const QString &uid);

    // For the opener and tests.
    int mode() const { return m_nMode; }
    QComboBox *cameraCombo() const { return m_pComboBoxDev; }
    QTabWidget *tabWidget() const { return m_pTabWidget; }
    KtSwitchControl *enableSwitch() const { return m_pSwitchEnable; }
    QPushButton *okButton() const { return m_pButtonOk; }
    KtMessageDialog *deleteDialog() const { return m_pDeleteDialog; }
    LicensePlateInfoDlg *strategyPage(int index) const;
    int alarmOutCount() const { return m_nAlarmOutCount; }
    const std::vector<ST_MSGMailStrategy> &mailStrategies() const { return m_vecMailStrategies; }
    long requestHandle() const { return m_nReqHandle; }
    long mailRequestHandle() const { return m_nMailReqHandle; }
    const std::vector<ParlexArchiveCompareParam> &editStrategies() const
    {
        return m_vecEditStrategies;
    }
    // Toasts shown since the last clearToasts (translated texts), newest last.
    const QStringList &toasts() const { return m_listToasts; }
    void clearToasts() { m_listToasts.clear(); }
    // What OK would refuse, as translated messages; empty when the tabs may be sent.
    QStringList validationMessages();

    void doAfterWidgetShow() override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void signal_CloseWin();
    void signal_NewAddFaceCompSuccess();

public slots:
    void setTitle(const QString &title);
    void showTabChanged(int index);
    bool close();
    void slot_strategyEnabled(bool on);
    void slot_deleteClicked(bool checked = false);
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slot_ConfirmToDeleteDevs();
    void slot_devChanged(int index);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;

private:
    struct PendingStrategy
    {
        LicensePlateInfoDlg *page = nullptr;
        ParlexArchiveCompareParam record;
        bool isNew = true;
    };

    void buildForm();
    void loadCameras();
    void loadEditCamera();
    void showStrategyEnabled();
    void loadEditStrategies();
    void requestDeviceBaseParam(const QString &uid);
    void getMailStrategy();
    void onDeviceBaseParam(int alarmOutCount);
    void onMailStrategies(const std::vector<ST_MSGMailStrategy> &strategies);
    LicensePlateInfoDlg *insertStrategyTab();
    int nextTabNumber() const;
    // Checks and enables the page's libraries by what the other library pages check.
    void refreshLibraryStates(LicensePlateInfoDlg *page);
    void forEachStrategyPage(const std::function<void(LicensePlateInfoDlg *)> &fn) const;
    void confirmDeleteDevices(const QList<int> &ids);
    void removeStrategyTab(int index, int count);
    QList<PendingStrategy> collectStrategies(QStringList &messages);
    void toast(const QString &text, int type = 2);

    // form
    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pTitleText = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QLabel *m_pVideoCameraText = nullptr;
    QComboBox *m_pComboBoxDev = nullptr;
    QLabel *m_pLabelLicensePlateComp = nullptr;
    KtSwitchControl *m_pSwitchEnable = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    LicensePlateInfoDlg *m_pTab1 = nullptr;
    LicensePlateInfoDlg *m_pTab2 = nullptr;
    QWidget *m_pTabAdd = nullptr;
    QPushButton *m_pButtonOk = nullptr;
    QPushButton *m_pButtonCancel = nullptr;

    // state
    int m_nMode = AddMode;
    std::vector<ParlexArchiveCompareParam> m_vecEditStrategies;
    QMap<QWidget *, int> m_mapPageStrategy; // page -> index into m_vecEditStrategies, -1 none
    bool m_bStrategyEnabled = true;
    QPushButton *m_pDeleteButton = nullptr;
    QString m_strChannelUid;
    KtMessageDialog *m_pDeleteDialog = nullptr;
    QList<int> m_listDeleteIds;
    std::vector<ParlexArchiveCompareParam> m_vecExistStrategies;
    std::vector<ST_MSGMailStrategy> m_vecMailStrategies;
    int m_nAlarmOutCount = 0;
    long m_nReqHandle = -1; // -1: no reply awaited
    // The mail strategies are the user's, not the camera's: their reply has its own handle so
    // that a camera chosen meanwhile does not drop it.
    long m_nMailReqHandle = -1;
    bool m_bMailRequested = false;
    QVector<Node> m_vecLibraryNodes;
    QStringList m_listToasts;
};
