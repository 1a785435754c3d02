#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class AddFaceCompareWidget;
class KtMessageDialog;
class KtPageToolView;
class KtSwitchControl;
class KtTableView;
class PagedListWait;
class QLabel;
class QLineEdit;
class QPushButton;
class SubmitWait;
class QTabWidget;

// The AI strategy page. One class for four function ids, each keeping one tab: 32 the
// face-comparison strategies per camera (mode 0), 33 the licence-plate strategies (1, the
// plate pages' list), 42 the temperature thresholds (2), 43 the alarm mail strategies (3, the
// alarm pages' list). Each mode loads only what its tab shows, each time the page is shown.
class AiStrategyConfig : public BaseWidget
{
    Q_OBJECT
public:
    enum Mode { FaceMode = 0, PlateMode = 1, TemperatureMode = 2, MailMode = 3 };
    static int modeOfFunction(int functionId);

    explicit AiStrategyConfig(QWidget *parent = nullptr);

    void showOnlyTab(int mode);
    // `quiet`: a reload after a save, whose own outcome is the message (no "search finished").
    void refreshStrategyTable(int pageIndex, int pageSize, bool quiet = false);
    void updatePager(int pageCount, int pageIndex, int pageSize, int total);
    QString getDeviceIp(const QString &channelUid) const;
    QString getDeviceTypeName(const QString &channelUid) const;
    static QString joinFaceLibNames(const QVector<Node> &nodes, const std::vector<int> &ids);
    static QString getEnableText(int flag);
    void confirmDeleteChannel(const QList<int> &ids, const std::string &channelUid);

    // Temperature thresholds.
    void loadTemperatureParams();
    bool checkThresholds();
    // The tool tip of the low-temperature switch: lines of 20 characters for a text without
    // spaces, else lines broken after the word that makes them longer than 30.
    static QString wrapTipText(QString text);
    // Degrees typed in the unit (1 Fahrenheit) to Celsius.
    static float toCelsius(float value, int unit);
    // The unit the thresholds are shown and typed in: the session's unit (the one the client
    // started with) unless one is set here; takes effect at the next load.
    int temperatureUnit() const;
    void setTemperatureUnit(int unit);

    // For tests.
    int mode() const { return m_nMode; }
    QTabWidget *tabWidget() const { return m_pTabWidget; }
    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pager() const { return m_pPager; }
    PagedListWait *listWait() const { return m_pListWait; }
    QPushButton *addButton() const { return m_pButtonAdd; }
    QPushButton *deleteButton() const { return m_pButtonDelete; }
    SubmitWait *openWait() const { return m_pOpenWait; }
    AddFaceCompareWidget *strategyDialog() const;
    KtMessageDialog *deleteDialog() const { return m_pDeleteDialog; }
    KtMessageDialog *rangeDialog() const { return m_pRangeDialog; }
    const QMap<QString, QList<int>> &cameraStrategies() const { return m_mapCameraStrategies; }
    const std::vector<ParlexArchiveCompareParam> &loadedStrategies() const
    {
        return m_vecStrategies;
    }
    QLineEdit *lowerEdit() const { return m_pLineEditLower; }
    QLineEdit *upperEdit() const { return m_pLineEditUpper; }
    QLineEdit *minEdit() const { return m_pLineEditMin; }
    QLineEdit *maxEdit() const { return m_pLineEditMax; }
    QLineEdit *intervalEdit() const { return m_pLineEditInterval; }
    KtSwitchControl *lowAlarmSwitch() const { return m_pSwitchLowAlarm; }
    QPushButton *tipsButton() const { return m_pButtonTips; }
    QPushButton *saveButton() const { return m_pButtonSave; }
    int temperatureParamId() const { return m_nTemperatureParamId; }
    // The last toast (translated) and its kind.
    QString lastToast() const { return m_strLastToast; }
    int lastToastKind() const { return m_nLastToastKind; }

public slots:
    void on_pushButtonSave_clicked();
    void slotGoToPage(int pageNum, int pageSize);
    void slotOperatorButtonClicked(KtOperatorType type, QString id);
    void slot_ItemSelectStateChanged();
    void slot_AddFaceComp(bool checked = false);
    void slot_DeleteFaceComp(bool checked = false);
    void slot_CloseAddFaceCompareWidget();
    void slot_NewAddFaceCompSuccess();
    void slot_ConfirmToDeleteDevs();
    void slot_ConfirmToDeleteDev();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

private:
    void buildForm();
    QWidget *buildFaceTab();
    QWidget *buildTemperatureTab();
    void setTableHeader();
    void openDialog(int mode);
    void toast(const QString &text, int kind);
    bool readThreshold(QLineEdit *edit, int index, float &celsius);
    void restoreThresholdTexts();
    void retranslateTemperature();
    bool showsTab(int mode) const { return m_nMode < 0 || m_nMode == mode; }

    // form
    QTabWidget *m_pTabWidget = nullptr;
    QWidget *m_pTabPersonGroup = nullptr;
    QWidget *m_pTabLicensePlate = nullptr;
    QWidget *m_pTabTemperature = nullptr;
    QWidget *m_pTabEmail = nullptr;
    QWidget *m_pPlateList = nullptr;
    QWidget *m_pMailList = nullptr;
    QPushButton *m_pButtonAdd = nullptr;
    QPushButton *m_pButtonDelete = nullptr;
    SubmitWait *m_pDeleteWait = nullptr; // a deletion on its way
    // The editor being opened (it reads the libraries first): a spinner after a moment, no
    // second editor meanwhile.
    SubmitWait *m_pOpenWait = nullptr;
    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPager = nullptr;
    PagedListWait *m_pListWait = nullptr;
    QLabel *m_pLabelLowAlarm = nullptr;
    KtSwitchControl *m_pSwitchLowAlarm = nullptr;
    QPushButton *m_pButtonTips = nullptr;
    QLabel *m_pLabelLower = nullptr;
    QLineEdit *m_pLineEditLower = nullptr;
    QLabel *m_pLabelTemp1 = nullptr;
    QLabel *m_pLabelUpper = nullptr;
    QLineEdit *m_pLineEditUpper = nullptr;
    QLabel *m_pLabelTemp2 = nullptr;
    QLabel *m_pLabelInterval = nullptr;
    QLineEdit *m_pLineEditInterval = nullptr;
    QLabel *m_pTimeUnitLabel = nullptr;
    QLabel *m_pLabelNormal = nullptr;
    QLineEdit *m_pLineEditMin = nullptr;
    QLabel *m_pLabelTemp3 = nullptr;
    QLineEdit *m_pLineEditMax = nullptr;
    QLabel *m_pLabelTemp4 = nullptr;
    QPushButton *m_pButtonSave = nullptr;

    // state
    int m_nMode = -1;
    int m_nTemperatureParamId = -1;
    int m_nTemperatureUnit = -1; // -1: the session's
    std::string m_strPendingCamera;
    QPointer<AddFaceCompareWidget> m_pAddFaceCompareWidget;
    std::vector<ParlexArchiveCompareParam> m_vecStrategies;
    KtMessageDialog *m_pDeleteDialog = nullptr;
    bool m_bTextsReady = false;
    bool m_bEdit = false;
    KtMessageDialog *m_pRangeDialog = nullptr;
    QMap<QString, QList<int>> m_mapCameraStrategies;
    QList<int> m_listPendingIds;
    // lower, upper, normal minimum, normal maximum: shown texts and the values they stand for
    QString m_strThresholdTexts[4];
    float m_fThresholds[4] = {0, 0, 0, 0};
    QString m_strLastToast;
    int m_nLastToastKind = 0;
    SubmitWait *m_pTemperatureWait = nullptr; // the thresholds' save on its way
};
