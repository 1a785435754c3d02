#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/tree/Node.h"

#include <QHash>
#include <QList>

class KtTableView;
class KtTreeView;
class PersonInfoDlg;
class QCheckBox;

// The events tab of the access-control page: the punches the terminals report, newest on
// top, the last 50 kept; View opens the punch with the person's and the snapshot's pictures.
class RealTimeEvent : public BaseWidget
{
    Q_OBJECT
public:
    explicit RealTimeEvent(QWidget *parent = nullptr);

    static QList<KtTableColumn> columns();

    KtTableView *table() const { return m_pTable; }
    QCheckBox *stopRefresh() const { return m_pCheckBox; }
    PersonInfoDlg *detailDialog() const { return m_pDialog; }
    const QList<ParlexCompareNotifyMessage> &storedEvents() const { return m_listEvents; }
    int arrivalCount() const { return m_nArrival; }
    // Picture transfers under way (tests).
    int pendingTransfers() const { return m_hashTransfers.size(); }

public slots:
    void slot_CompareNotifyReceived(ParlexCompareNotifyMessageList list);
    void slotOperatorButtonClicked(KtOperatorType type, QString dataId);
    void treeItemClickedSlot(Node node);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    bool event(QEvent *event) override;

private:
    void buildForm();
    void downloadPic(const ParlexCompareNotifyMessage &event);
    void showDetail(const ParlexCompareNotifyMessage &event, const QString &personPath,
                    const QString &snapshotPath);

    KtTreeView *m_pTree = nullptr;
    QCheckBox *m_pCheckBox = nullptr;
    KtTableView *m_pTable = nullptr;
    PersonInfoDlg *m_pDialog = nullptr;
    int m_nArrival = 0;
    QList<ParlexCompareNotifyMessage> m_listEvents;
    // Picture downloads under way: task id -> the event they belong to.
    QHash<int, ParlexCompareNotifyMessage> m_hashTransfers;
};
