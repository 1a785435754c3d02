#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexAlarms.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/tree/Node.h"

#include <QDateTime>
#include <QHash>
#include <QPair>

#include <vector>

class KtPageToolView;
class KtTableView;
class PagedListWait;
class KtTreeView;
class PersonInfoDlg;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The history tab of the access-control page: a terminal's punches searched by a time range
// of at most 28 days, card number, name and punch type, page by page; View previews a record
// with the face picture the terminal holds for its card.
class HistoricalRecord : public BaseWidget
{
    Q_OBJECT
public:
    explicit HistoricalRecord(QWidget *parent = nullptr);

    static QList<KtTableColumn> columns();

    int deviceId() const { return m_nDeviceId; }
    QString recordKey() const { return m_strRecordKey; }
    const std::vector<ST_MSGHistoryAlarmInfo> &records() const { return m_vecRecords; }
    // The search conditions as sent.
    ST_MSGQueryHistoryAlarmReq queryInfo() const;
    QDateTimeEdit *startEdit() const { return m_pStart; }
    QDateTimeEdit *endEdit() const { return m_pEnd; }
    QLineEdit *cardEdit() const { return m_pCard; }
    QLineEdit *nameEdit() const { return m_pName; }
    QComboBox *typeCombo() const { return m_pType; }
    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pager() const { return m_pPager; }
    PagedListWait *listWait() const { return m_pListWait; }
    // The record previewed last and its picture path (tests).
    ST_MSGHistoryAlarmInfo previewedRecord() const { return m_objPreviewed; }
    QString previewedPicture() const { return m_strPreviewedPicture; }
    int previewCount() const { return m_nPreviews; }

public slots:
    void treeItemClickedSlot(Node node);
    void slotGoToPage(int page, int pageSize);
    void slot_reset();
    void slot_AdjustDatetime(QDateTime value);
    void slotOperatorButtonClicked(KtOperatorType type, QString dataId);
    // Selects a terminal as a tree click would.
    void selectDevice(int deviceId);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    bool event(QEvent *event) override;

private:
    void buildForm();
    void downloadPic(const QString &url, const ST_MSGHistoryAlarmInfo &record);
    void preview(const ST_MSGHistoryAlarmInfo &record, const QString &picturePath);
    ST_MSGHistoryAlarmInfo recordByKey() const;
    void setTexts();

    QLabel *m_pTimeText = nullptr;
    QDateTimeEdit *m_pStart = nullptr;
    QDateTimeEdit *m_pEnd = nullptr;
    QLabel *m_pNameText = nullptr;
    QLineEdit *m_pName = nullptr;
    QLabel *m_pCardText = nullptr;
    QLineEdit *m_pCard = nullptr;
    QLabel *m_pTypeText = nullptr;
    QComboBox *m_pType = nullptr;
    QLabel *m_pDeviceText = nullptr;
    KtTreeView *m_pTree = nullptr;
    QPushButton *m_pReset = nullptr;
    QLabel *m_pResultText = nullptr;
    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPager = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the table waiting for its page
    PersonInfoDlg *m_pFallbackPreview = nullptr;

    int m_nDeviceId = 0;
    QString m_strRecordKey;
    std::vector<ST_MSGHistoryAlarmInfo> m_vecRecords;
    // Picture downloads under way: task id -> the record and its picture path.
    QHash<int, QPair<ST_MSGHistoryAlarmInfo, QString>> m_hashTransfers;
    ST_MSGHistoryAlarmInfo m_objPreviewed;
    QString m_strPreviewedPicture;
    int m_nPreviews = 0;
    bool m_bAdjusting = false;
};
