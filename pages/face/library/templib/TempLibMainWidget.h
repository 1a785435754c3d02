#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/face/library/templib/TempLibFilterParam.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <string>
#include <vector>

class FileTransStateEvent;
class FilterTipsLab;
class FormAddPersonInfo;
class KtFlowView;
class KtPageToolView;
class KtSwitchControl;
class KtTableView;
class Piclab;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class TempLibBatchAdd;
class TempLibFilterDlg;
class TempLibSetDialog;

// The temporary library: the strangers the platform keeps (faces that matched nobody), page
// by page as a table or as picture cards, with the auto-add switch, the settings, the filter
// and its removable tips, the enrolment into a face library and the search by picture.
//
// One load runs at a time: a timer tick or pager click during a load is dropped. Each load
// replaces the records and the download tasks; a picture arriving for a task of an earlier
// load builds no card. Pictures are downloaded from the analysis server that holds them, into
// the picture cache only.
class TempLibMainWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 60000;
    static constexpr int kFaceSearchFunction = 27;

    explicit TempLibMainWidget(QWidget *parent = nullptr);

    void refreshFirstPage();

    // The first analysis server (in key order) holding pictures of the record, with its paths;
    // an empty uid and list when there is none.
    static QPair<QString, std::vector<std::string>> getFirstServerPics(
            const TempGroupRecord &record);
    // The retrieval parameter the query sends for a filter.
    static ST_TempGroupRetrievalParam retrievalParamFor(const TempLibFilterParam &filter);
    static QList<KtTableColumn> buildTableHeader();
    // One row per record, numbered from `first`; a channel not in the cache shows its uid.
    static QList<KtTableDataList> buildTableRows(const std::vector<TempGroupRecord> &records,
                                                 int first);
    // The tip texts of a filter, in order (devices, occurrences, time).
    static QStringList filterTipTexts(const TempLibFilterParam &filter);

    // State, for tests.
    const std::vector<TempGroupRecord> &records() const { return m_vecTempRecords; }
    QList<Piclab *> cards() const { return m_mapCardRecords.keys(); }
    TempGroupRecord cardRecord(Piclab *card) const { return m_mapCardRecords.value(card); }
    QList<int> pendingTasks() const { return m_objTasks; }
    bool isLoading() const { return m_bLoading; }
    int loadCount() const { return m_nLoads; }
    bool canSet() const { return m_bCanSet; }
    const TempLibFilterParam &filterParam() const { return m_filterParam; }
    QList<FilterTipsLab *> filterTips() const { return m_listFilterTips; }
    KtTableView *table() const { return m_pTable; }
    KtFlowView *flowView() const { return m_pFlow; }
    KtPageToolView *pageTool() const { return m_pPageTool; }
    KtSwitchControl *autoAddSwitch() const { return m_pSwitch; }
    QLabel *autoAddLabel() const { return m_pEnableLabel; }
    QPushButton *button(const QString &objectName) const;
    QStackedWidget *stack() const { return m_pStacked; }
    TempLibFilterDlg *filterDialog() const { return m_pFilterDlg; }
    TempLibSetDialog *setDialog() const { return m_pTempLibSetDialog; }
    TempLibBatchAdd *batchDialog() const { return m_pTempLibBatchAdd; }
    FormAddPersonInfo *addPersonDialog() const { return m_pAddPersonDlg; }
    QTimer *refreshTimer() const { return m_pRefreshTimer; }

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void slot_refreshUI();
    void slotOperatorButtonClicked(KtOperatorType type, QString dataId);
    void slot_autoAddLibEnabled(bool enable);
    void slotAddPersonFinished();
    void slotTempSetFinished();
    void slot_picLabAdd();
    void slot_picLabSearch();
    void slotStartFilterSearch(TempLibFilterParam param);
    void FilterTipsclose(QString strcontent);
    void on_pushButtonBatchEnroll_clicked();
    void on_pushButtonTempLibSet_clicked();
    void on_pushButtonFilter_clicked();
    void on_listPushButton_clicked();
    void on_marginPushButton_clicked();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void checkSetPrivilege();
    void setAutoAddState(bool on);
    // The auto-add switch without a state: the load that tells it has not answered.
    void clearAutoAddState();
    // "Used" or "Not used" as the switch stands; nothing while it has no state.
    QString autoAddText() const;
    void clearRecords();
    void downloadPic(const QString &path, const TempGroupRecord &record);
    void download(FileTransStateEvent *event);
    void addPicCard(const TempGroupRecord &record, bool withPicture);
    void removeTaskFromTaskid(int taskId);
    bool findRecord(int id, TempGroupRecord &out) const;
    void addRecordAsPerson(const TempGroupRecord &record);
    void applyFilter(const TempLibFilterParam &param);
    // Whether a dialog of the page is open over it (enrolment, batch enrolment, settings).
    bool isDialogOpen() const;
    // A dialog whose closing runs a refresh held while it was open.
    void watchDialog(QWidget *dialog);

    std::vector<TempGroupRecord> m_vecTempRecords;
    QMap<Piclab *, TempGroupRecord> m_mapCardRecords;
    // Records of this load that have a card, by id, with their first picture path.
    QMap<int, QString> m_mapShownRecords;
    // The downloads of the current load: task id -> the record it is for (owned copies).
    QMap<int, TempGroupRecord> m_mapTaskRecords;
    QList<int> m_objTasks;
    bool m_bLastPicQueued = false;
    bool m_bLoading = false;
    // A timer refresh came while a dialog was open: it runs when the dialog closes.
    bool m_bRefreshHeld = false;
    int m_nLoads = 0;
    bool m_bCanSet = false;
    TempLibFilterParam m_filterParam;
    QList<FilterTipsLab *> m_listFilterTips;

    TempLibSetDialog *m_pTempLibSetDialog = nullptr;
    TempLibBatchAdd *m_pTempLibBatchAdd = nullptr;
    FormAddPersonInfo *m_pAddPersonDlg = nullptr;
    TempLibFilterDlg *m_pFilterDlg = nullptr;
    QTimer *m_pRefreshTimer = nullptr;

    QLabel *m_pTitle = nullptr;
    QLabel *m_pEnableLabel = nullptr;
    KtSwitchControl *m_pSwitch = nullptr;
    QFrame *m_pLine = nullptr;
    QPushButton *m_pBatchEnroll = nullptr;
    QPushButton *m_pSet = nullptr;
    QPushButton *m_pFilter = nullptr;
    QPushButton *m_pList = nullptr;
    QPushButton *m_pMargin = nullptr;
    QStackedWidget *m_pStacked = nullptr;
    KtTableView *m_pTable = nullptr;
    KtFlowView *m_pFlow = nullptr;
    KtPageToolView *m_pPageTool = nullptr;
};
