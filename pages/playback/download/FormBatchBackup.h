#pragma once

#include "widgets/dialog/KtDialog.h"

#include "serverlink/ZrpClient.h"
#include "serverlink/playback/RecordInfoBySegment.h"
#include "widgets/tree/Node.h"

#include <QDateTime>
#include <QVector>

class KtTreeView;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QPushButton;

// Batch download: one time range (at most 7 days) of up to 64 channels, main or sub
// stream. OK emits one record per channel and closes; the download window makes the tasks.
// Built once by the playback control bar and reused: times and stream choice stay, the
// tree is rebuilt with nothing ticked on every opening.
class FormBatchBackup : public KtDialog
{
    Q_OBJECT
public:
    static constexpr int MaxChannels = 64;
    static constexpr qint64 MaxSpanSeconds = 604800;

    explicit FormBatchBackup(QWidget *parent = nullptr);

    // The tip key that refuses a request, or an empty string when it may go.
    static QString checkRequest(int channelCount, int streamIndex, const QDateTime &begin,
                                const QDateTime &end);
    // Ids of the ticked channels, in tree order: channel nodes, and single-camera device
    // nodes that stand for their one channel.
    static QVector<int> collectChannelIds(const QVector<Node> &nodes);

    KtTreeView *treeView() const { return m_pTreeView; }
    QComboBox *streamCombo() const { return m_pComboBoxStreamType; }
    QDateTimeEdit *beginEdit() const { return m_pDateTimeEditBegin; }
    QDateTimeEdit *endEdit() const { return m_pDateTimeEditEnd; }

public slots:
    void showDialog();
    void slot_ok();
    void slot_cancel();
    void slot_AdjustDatetime(const QDateTime &time);
    void slot_DeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);

signals:
    void download(const QVector<RecordInfoBySegment> &records);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void changeEvent(QEvent *event) override;
    void doConfirm() override { }
    // Escape: as Cancel.
    void doCancel() override { slot_cancel(); }

private:
    void buildForm();
    void loadDeviceTree();
    void addDeviceNodes(const std::vector<ParlexDevice> &devices);

    QLabel *m_pLabelPixmap = nullptr;
    QLabel *m_pLabelName = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QLabel *m_pLabelStreamType = nullptr;
    QComboBox *m_pComboBoxStreamType = nullptr;
    QLabel *m_pLabelBeginTime = nullptr;
    QDateTimeEdit *m_pDateTimeEditBegin = nullptr;
    QLabel *m_pLabelEndTime = nullptr;
    QDateTimeEdit *m_pDateTimeEditEnd = nullptr;
    QLabel *m_pLabelDevice = nullptr;
    QFrame *m_pFrame = nullptr;
    KtTreeView *m_pTreeView = nullptr;
    QFrame *m_pLine = nullptr;
    QPushButton *m_pButtonOK = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
};
