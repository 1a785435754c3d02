#pragma once

#include "media/livepage/LiveVideoPage.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/PlateValidity.h"
#include "serverlink/thermal/SnapComparesMessage.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QQueue>
#include <QRect>
#include <QSet>
#include <QVector>

#include <functional>
#include <map>
#include <memory>

class AddLicensePlateInfo;
class CarBigImageWidget;
class DeviceWidget;
class FileTransStateEvent;
class FormVideoPlayer;
class KtTableView;
class LicensePlateDetails;
class QToolBox;

// The real-time plate recognition page (function 25): the cameras that deliver plate
// snapshots on the left, their live video beside the latest recognised plate, and below the
// latest 50 recognitions, newest on top. Each plate recognition pushed by the platform is
// fetched from its analysis server and then shown as one row per matched library entry; a row
// offers to add the plate to a library, or to view its library entry. Recognitions that come
// while the page is hidden (another tab) are kept, the newest as many as the table holds, and
// fetched when it is shown again; rows come in the order the recognitions came, whichever
// download ends first.
class LicensePlateRecognition : public LiveVideoPage
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 25;
    static constexpr int kMaxRows = 50;
    static constexpr int kPlateTarget = 3;

    // The connection handle of an analysis server by uid (<= 0: none). Tests replace it.
    using HandleLookup = std::function<long(const QString &serverUid)>;
    // Queues one download; returns its task id, or a negative value when refused.
    using TaskQueue = std::function<int(long handle, const QList<QPair<QString, QString>> &files,
                                        QObject *receiver, void *userData)>;

    // What a row's button and its big picture use: the plate, its validity and its library,
    // the recognition with its local pictures, the scene's path on its analysis server and
    // the camera's name.
    struct RowValues
    {
        QString plate;
        QString begin;
        QString end;
        QString library;
        SnapComparesMessage record;
        QString rawScene;
        QString camera;
    };
    // A recognition whose pictures are being fetched: the record (local paths), the scene's
    // path on the server, and how many of its files have reported their end.
    struct PendingRecognition
    {
        SnapComparesMessage record;
        QString rawScene;
        int files = 0;
        int ended = 0;
        quint64 order = 0; // when it came, among the page's recognitions
    };

    explicit LicensePlateRecognition(QWidget *parent = nullptr);
    ~LicensePlateRecognition() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doBeforeClose() override;

    static QList<KtTableColumn> organizeHeaders();
    static ValidType isLicensePlateValid(const QString &beginTime, const QString &endTime);
    // The recognitions of one notification: none unless it is a plate snapshot (target 3),
    // else one per matched entry (one with no entry when the plate is in no library).
    static QVector<SnapComparesMessage> splitNotify(const ParlexCompareNotifyMessage &notify);

    void processCompareNotify(const ParlexCompareNotifyMessage &notify);
    // Queues the picture of one recognition (keeps it while the page is hidden); false when it
    // was dropped.
    bool downloadSnapPicture(SnapComparesMessage record);
    void processTransEvent(FileTransStateEvent *event);
    void addRecognitionRow(const SnapComparesMessage &record, const QString &rawScene = QString());
    // The big picture of a row's recognition (scene with the plate's frame).
    void showBigPicture(const QString &dataId);
    // The data id of the latest row; empty before the first.
    QString latestRowId() const
    {
        return m_queueRowIds.isEmpty() ? QString() : m_queueRowIds.last();
    }
    // Recognitions kept while the page is hidden, oldest first.
    const QList<SnapComparesMessage> &missedWhileHidden() const { return m_listMissed; }
    void restoreLastLayout();

    void setHandleLookup(HandleLookup lookup) { m_fnHandle = std::move(lookup); }
    void setTaskQueue(TaskQueue queue) { m_fnQueue = std::move(queue); }
    int pendingCount() const { return int(m_mapPending.size()); }
    // The values a row's button uses, by the row's data id; empty when unknown.
    RowValues rowValues(const QString &dataId) const { return m_mapRows.value(dataId); }

    KtTableView *tableView() const { return m_pTable; }
    LicensePlateDetails *details() const { return m_pDetails; }
    FormVideoPlayer *videoPlayer() const { return m_pPlayer; }
    DeviceWidget *deviceWidget() const { return m_pDevice; }
    QWidget *mainWidget() const { return m_pMain; }
    AddLicensePlateInfo *addDialog() const { return m_pAddDialog; }
    AddLicensePlateInfo *viewDialog() const { return m_pViewDialog; }
    CarBigImageWidget *bigImage() const { return m_pBigImage; }
    QString cameraName() const { return m_strCameraName; }

public slots:
    void slot_FullScreenHandle(bool fullscreen);
    void slot_CompareNotifyReceived(ParlexCompareNotifyMessageList compareNotifys);
    void slotOperatorButtonClicked(KtOperatorType type, QString userData);
    void slotRowClicked(QString dataId);

protected:
    void takeTransEvent(FileTransStateEvent *event) override;
    // Back on the page: the recognitions that came while it was hidden are fetched.
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void initTableView();
    void makeConnections();
    QString findCameraName(const QString &channelUid) const;
    void showRecognition(const SnapComparesMessage &record, const QString &rawScene);
    // Shows the recognitions whose pictures are there, in the order they came: one waits for
    // those that came before it while their downloads run (unless a table's worth waits).
    void showReadyInOrder();
    AddLicensePlateInfo *plateDialog(bool view);

    QToolBox *m_pToolBox = nullptr;
    DeviceWidget *m_pDevice = nullptr;
    QWidget *m_pMain = nullptr;
    FormVideoPlayer *m_pPlayer = nullptr;
    LicensePlateDetails *m_pDetails = nullptr;
    KtTableView *m_pTable = nullptr;
    AddLicensePlateInfo *m_pAddDialog = nullptr;
    AddLicensePlateInfo *m_pViewDialog = nullptr;
    CarBigImageWidget *m_pBigImage = nullptr;
    QString m_strShownRowId;
    QRect m_rectMain;
    QString m_strCameraName;
    bool m_bClosing = false;

    // Keyed by the user data of their transfer tasks.
    std::map<const void *, std::unique_ptr<PendingRecognition>> m_mapPending;
    HandleLookup m_fnHandle;
    TaskQueue m_fnQueue;
    // Recognitions whose pictures are there, by when they came, waiting for earlier ones.
    std::map<quint64, PendingRecognition> m_mapReady;
    quint64 m_nOrder = 0;
    QList<SnapComparesMessage> m_listMissed;
    // Row values by data id, oldest first; as many as the table holds rows.
    QHash<QString, RowValues> m_mapRows;
    QQueue<QString> m_queueRowIds;
    quint64 m_nRowSeq = 0;
};
