#pragma once

#include "media/strategy/CompareStrategyCamera.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

class CompareStrategyTab;
class KtMessageDialog;
class KtSwitchControl;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class SubmitWait;
class WaitingState;

// The dialog that deploys the comparison strategies of one camera (mode 0, add) or changes
// those a camera has (mode 1, edit): a camera combo, a switch enabling all of them, the tab of
// the strategy for what is in no library, up to three tabs of library strategies and the add
// tab. OK sends each tab as an addition or a change; in edit mode a stored tab is deleted on
// the platform after a confirmation, a tab not stored yet only leaves the dialog. The opener
// closes and deletes the dialog on signal_CloseWin. A subclass makes the tabs, names the
// cameras offered and gives the texts of its page.
class CompareStrategyEditor : public KtDialog
{
    Q_OBJECT
public:
    enum Mode { AddMode = 0, EditMode = 1 };
    static constexpr int MaxTabs = 5; // four strategy tabs and the add tab

    // Translation keys and names that differ between the pages.
    struct Texts
    {
        const char *objectName; // of the dialog
        const char *enableLabelName; // object name of the switch's label
        const char *enableLabel;
        const char *noLibraryTab;
        const char *noLibraryNotDeletable;
        const char *deleteConfirm;
        const char *noLibraryChosen;
        const char *libraryChosenTwice;
        int strategyType; // written into every strategy sent
        int failureKind; // toast kind of a refused request
    };
    using Camera = CompareStrategyCamera;

    ~CompareStrategyEditor() override;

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
    QPushButton *deleteButton() const { return m_pButtonDelete; }
    KtMessageDialog *confirmDialog() const { return m_pConfirmDialog; }
    CompareStrategyTab *strategyTab(int index) const;
    const std::vector<ST_MSGMailStrategy> &mailStrategies() const { return m_vecMailStrategies; }
    long requestHandle() const { return m_nRequestHandle; }
    long mailRequestHandle() const { return m_nMailRequestHandle; }
    // The camera's outputs and the user's mail strategies awaited: the tabs wait (a spinner
    // after a moment, a failure with Retry) and OK takes nothing until they came.
    WaitingState *openWait() const { return m_pOpenWait; }
    // OK or a delete on its way.
    SubmitWait *submitWait() const { return m_pSubmit; }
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
    CompareStrategyEditor(QWidget *parent, int mode, const Texts &texts);

    // Builds the form; the subclass's constructor calls it (it makes the tabs).
    void setUpEditor();
    virtual CompareStrategyTab *createStrategyTab(QWidget *parent) = 0;
    virtual QVector<Node> libraryNodes() const = 0;
    virtual QVector<Camera> offeredCameras() const = 0;
    // A tab about to be shown for the current camera, and the camera chosen.
    virtual void prepareStrategyTab(CompareStrategyTab *) { }
    virtual void cameraChosen(const ParlexDevice &) { }

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;

    void forEachStrategyTab(const std::function<void(CompareStrategyTab *)> &fn) const;
    void setTitleLabel(const QString &text);
    int outputCount() const { return m_nOutputCount; }
    const std::vector<ParlexArchiveCompareParam> &existStrategies() const
    {
        return m_vecExistStrategies;
    }
    // The user's devices and the channels of one, as the client holds them.
    static std::vector<ParlexDevice> clientDevices();
    static std::vector<ParlexChannel> clientChannelsOf(int deviceId);

private:
    struct PendingStrategy
    {
        CompareStrategyTab *page = nullptr;
        ParlexArchiveCompareParam record;
        bool isNew = true;
    };

    void buildForm();
    void loadCameras();
    void loadEditCamera();
    void loadEditStrategies();
    CompareStrategyTab *insertStrategyTab();
    int nextTabNumber() const;
    // Checks and enables the tab's libraries by what the other library tabs check.
    void refreshLibraryStates(CompareStrategyTab *page);
    void requestMailStrategies();
    // The tabs wait for the answers still awaited; ends the wait when none is.
    void followAwaitedAnswers();
    void setOutputs(int count);
    void removeStrategyTab(int index, int countBefore);
    QList<PendingStrategy> collectStrategies(QStringList &messages);
    void toast(const QString &text, int type = 2);
    QString text(const char *key) const;

    Texts m_objTexts;

    // form
    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pTitleText = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QLabel *m_pVideoCameraText = nullptr;
    QComboBox *m_pComboBoxDev = nullptr;
    QLabel *m_pLabelEnable = nullptr;
    KtSwitchControl *m_pSwitchEnable = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    CompareStrategyTab *m_pTab1 = nullptr;
    CompareStrategyTab *m_pTab2 = nullptr;
    QWidget *m_pTabAdd = nullptr;
    QPushButton *m_pButtonOk = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
    QPushButton *m_pButtonDelete = nullptr;
    KtMessageDialog *m_pConfirmDialog = nullptr;

    // state
    int m_nMode = AddMode;
    std::vector<ParlexArchiveCompareParam> m_vecEditStrategies;
    QMap<QWidget *, int> m_mapPages; // page -> index of its edit strategy, -1 for none
    bool m_bEnable = true;
    QString m_strChannelUid;
    QList<int> m_listDeleteIds;
    std::vector<ParlexArchiveCompareParam> m_vecExistStrategies;
    std::vector<ST_MSGMailStrategy> m_vecMailStrategies;
    int m_nOutputCount = 0;
    long m_nRequestHandle = -1; // -1: no reply awaited
    // The mail strategies are the user's, not the camera's: their reply has its own handle so
    // that a camera chosen meanwhile does not drop it.
    long m_nMailRequestHandle = -1;
    bool m_bMailRequested = false;
    QVector<Node> m_vecLibraryNodes;
    QStringList m_listToasts;
    WaitingState *m_pOpenWait = nullptr;
    SubmitWait *m_pSubmit = nullptr;
    bool m_bOkWhenAnswered = false; // OK's state to give back once the answers came
    bool m_bBaseAwaited = false; // the camera's answer has not come yet
    bool m_bMailAwaited = false; // the mail strategies have not come yet
};
