#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/layout/KtLayoutInfo.h"

#include "platform/parlex/generated/ParlexDevicemgmt.h"

#include <QVariant>
#include <QVector>

class KtListWidget;
class KtMessageDialog;
class KtTreeView;
class LayoutWindow;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class SubmitWait;

// The layout management page (function id 4): the operator's saved layouts in a list; an
// editor that shows the selected layout, or builds a new one or changes one by dragging
// channels from the device tree onto a preview of the grid. Every change goes to the platform
// at once through KtLayoutManager; list rows are matched by layout id.
class LayoutManage : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 4;
    /// What Save does.
    enum Operation {
        OperationNone = -1,
        OperationAdd = 0,
        OperationUpdate = 1,
        OperationDelete = 2
    };
    /// Longest layout name.
    static constexpr int MaxNameLength = 20;

    explicit LayoutManage(QWidget *parent = nullptr);
    ~LayoutManage() override;

    void initForm() override;
    void retranslateTexts() override;

    static QString pollingTimeText(int code);
    /// Split mode of each split button, in button order.
    static const QVector<int> &splitModes();

    KtLayoutInfo currentLayout() const { return m_objCurrent; }
    int operation() const { return m_nOperation; }
    KtListWidget *listWidget() const { return m_pList; }
    LayoutWindow *layoutWindow() const { return m_pLayoutWindow; }
    QLineEdit *nameEdit() const { return m_pNameEdit; }
    QComboBox *timeCombo() const { return m_pTimeCombo; }
    KtTreeView *deviceTree() const { return m_pTree; }
    QPushButton *button(const QString &objectName) const;
    KtMessageDialog *saveBeforeAddDialog() const { return m_pSaveBeforeAdd; }
    KtMessageDialog *deleteDialog() const { return m_pDeleteConfirm; }

signals:
    void sendLayoutType(const int &mode);
    void sendSelectedLayout(const QVector<LayoutinfoStruct> &windows, const int &mode,
                            const bool &editable);

public slots:
    void slot_selectedLayout(QVariant p_data);
    void slot_addLayoutInfo(KtLayoutInfo &p_info, const int &p_nFunctionId);
    void slot_signalDeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);
    bool slot_save();
    void slot_add();
    void slot_cancel();
    void slot_edit();
    void slot_delete();
    void slot_confirmToDelete();
    void slot_confirmToSave();
    void slot_signalCanceled();
    /// A split button: index in splitModes().
    void slot_splitMode(int index);

private slots:
    void slotDeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);

private:
    void buildForm();
    void loadList();
    void fillDeviceTree();
    void fillPollingTimes(bool offerFiveSeconds);
    void setViewState();
    void setEditState();
    void setEmptyState();
    void startNewLayout();
    void showLayoutDetails(const KtLayoutInfo &layout, bool editable);
    void reloadLayout(KtLayoutInfo &layout);
    int addNewLayout(KtLayoutInfo &record);
    int updateCurrentLayout(KtLayoutInfo &record);
    int deleteCurrentLayout(const KtLayoutInfo &record);
    bool checkName(const QString &name);
    void appendItem(const KtLayoutInfo &layout, bool selected);
    void showError(const QString &text);
    static bool offersFiveSeconds(int mode) { return mode != 7 && mode != 8; }

    KtLayoutInfo m_objCurrent;
    int m_nOperation = OperationNone;
    KtMessageDialog *m_pDeleteConfirm = nullptr;
    KtMessageDialog *m_pSaveBeforeAdd = nullptr;

    QWidget *m_pListColumn = nullptr;
    QLabel *m_pListTitle = nullptr;
    QPushButton *m_pAddItem = nullptr;
    KtListWidget *m_pList = nullptr;
    QWidget *m_pPlaceholder = nullptr;
    QPushButton *m_pAddLayout = nullptr;
    QWidget *m_pEditor = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pEdit = nullptr;
    QPushButton *m_pDelete = nullptr;
    QPushButton *m_pSave = nullptr;
    QPushButton *m_pCancel = nullptr;
    QFrame *m_pLine = nullptr;
    QWidget *m_pDeviceColumn = nullptr;
    QLabel *m_pDeviceTitle = nullptr;
    KtTreeView *m_pTree = nullptr;
    QLabel *m_pNameCaption = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QLineEdit *m_pNameEdit = nullptr;
    QLabel *m_pIntervalCaption = nullptr;
    QLabel *m_pTimeLabel = nullptr;
    QComboBox *m_pTimeCombo = nullptr;
    LayoutWindow *m_pLayoutWindow = nullptr;
    QWidget *m_pSplitButtons = nullptr;
    QVector<QPushButton *> m_vecSplitButtons;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
