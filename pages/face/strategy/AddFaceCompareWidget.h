#pragma once

#include "widgets/dialog/KtDialog.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QVector>

#include <functional>
#include <vector>

class FaceCompareInfoDlg;
class KtMessageDialog;
class KtSwitchControl;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The dialog that deploys the face-comparison strategies of one camera (mode 0, add) or
// changes those a camera has (mode 1, edit): a camera combo, a switch enabling all of them,
// the stranger tab, up to three tabs for registered persons and the add tab. OK sends each
// tab as an addition or a modification; in edit mode a removed tab is deleted on the platform
// after a confirmation. The opener closes and deletes the dialog on signal_CloseWin.
class AddFaceCompareWidget : public KtDialog
{
    Q_OBJECT
public:
    enum Mode { AddMode = 0, EditMode = 1 };
    static constexpr int MaxTabs = 5; // four strategy tabs and the add tab

    AddFaceCompareWidget(QWidget *parent, int mode);

    void setTitleText(const QString &text);
    void setExistStrategies(std::vector<ParlexArchiveCompareParam> strategies);
    void setEditStrategies(std::vector<ParlexArchiveCompareParam> strategies);
    void setChannelUidList(const QList<QString> &uids);
    void setChannelUid(const QString &uid);

    // For the opener and tests.
    int mode() const { return m_nMode; }
    QComboBox *cameraCombo() const { return m_pComboBoxDev; }
    QTabWidget *tabWidget() const { return m_pTabWidget; }
    KtSwitchControl *enableSwitch() const { return m_pSwitchEnable; }
    QPushButton *okButton() const { return m_pButtonOk; }
    QPushButton *deleteButton() const { return m_pButtonDelete; }
    KtMessageDialog *confirmDialog() const { return m_pConfirmDialog; }
    FaceCompareInfoDlg *strategyPage(int index) const;
    int ioOutputCount() const { return m_nIOOutputCount; }
    const std::vector<ST_MSGMailStrategy> &mailStrategies() const { return m_vecMailStrategies; }
    int requestHandle() const { return m_nRequestHandle; }
    int mailRequestHandle() const { return m_nMailRequestHandle; }
    // Toasts shown by the last OK, delete or reply (translated texts), newest last.
    const QStringList &toasts() const { return m_listToasts; }
    void clearToasts() { m_listToasts.clear(); }

    void doAfterWidgetShow() override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void signal_CloseWin();
    void signal_NewAddFaceCompSuccess();

public slots:
    void showTabChanged(int index);
    bool close();
    void slot_strategyEnabled(bool on);
    void slot_deleteClicked(bool checked = false);
    void slot_devChanged(int index);
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slot_ConfirmToDeleteDevs();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;

private:
    void buildForm();
    void fillCameraList();
    void fillEditCamera();
    void fillEditTabs();
    FaceCompareInfoDlg *insertStrategyTab();
    int nextTabNumber() const;
    bool currentCameraMeasuresTemperature() const;
    void forEachStrategyPage(const std::function<void(FaceCompareInfoDlg *)> &fn) const;
    void removeStrategyTab(int index, int countBefore);
    void toast(const QString &text, int type = 2);

    // form
    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pTitleText = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QLabel *m_pVideoCameraText = nullptr;
    QComboBox *m_pComboBoxDev = nullptr;
    QLabel *m_pLabelIsEnable = nullptr;
    KtSwitchControl *m_pSwitchEnable = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    FaceCompareInfoDlg *m_pTab1 = nullptr;
    FaceCompareInfoDlg *m_pTab2 = nullptr;
    QWidget *m_pTabAdd = nullptr;
    QPushButton *m_pButtonOk = nullptr;
    QPushButton *m_pButtonCancel = nullptr;

    // state
    int m_nMode = AddMode;
    std::vector<ParlexArchiveCompareParam> m_vecEditStrategies;
    QMap<QWidget *, int> m_mapPages; // page -> index of its edit strategy, -1 for none
    bool m_bEnable = true;
    QPushButton *m_pButtonDelete = nullptr;
    QString m_strChannelUid;
    QList<QString> m_listChannelUids;
    KtMessageDialog *m_pConfirmDialog = nullptr;
    QList<int> m_listDeleteIds;
    std::vector<ParlexArchiveCompareParam> m_vecExistStrategies;
    std::vector<ST_MSGMailStrategy> m_vecMailStrategies;
    int m_nIOOutputCount = 0;
    long m_nRequestHandle = 0;
    long m_nMailRequestHandle = -1;
    bool m_bMailRequested = false;
    QVector<Node> m_vecPersonGroups;
    QStringList m_listToasts;
};
