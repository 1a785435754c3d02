#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/thermal/health/HealthDynamicInfo.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <vector>
#include <QHash>

class FileTransStateEvent;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class WaitingState;

// The "dynamics" panel of the health records page: the selected person's processed
// over-temperature events as picture cards, the latest completed download on top, at most 50.
//
// Each queued picture download keeps its own copy of the record and the load it belongs to;
// a completion of an earlier load (or of one before a clear) adds nothing.
class HealthDynamicWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HealthDynamicWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override { }

    void loadDynamics(int personId);
    void clearDynamics();
    void addDynamicItem(const HealthDynamicInfo &info);
    // Follows the download `taskId` of a record of the current load.
    void trackDownload(int taskId, const ParlexOvertempDiagnosisInfo &record);

    static HealthDynamicInfo dynamicInfoOf(const ParlexOvertempDiagnosisInfo &record,
                                           const QString &picturePath);

    int loadGeneration() const { return m_nGeneration; }
    WaitingState *dynamicsWait() const { return m_pWait; }
    int pendingDownloads() const { return m_downloads.size(); }
    const std::vector<ParlexOvertempDiagnosisInfo> &records() const { return m_records; }
    QListWidget *listWidget() const { return m_pList; }

    static constexpr int kMaxCards = 50;

public slots:
    void itemClicked(QListWidgetItem *item);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct PendingDownload
    {
        ParlexOvertempDiagnosisInfo record;
        QString localPath;
        int generation = 0;
    };
    void startDownloadPic(const ParlexOvertempDiagnosisInfo &record);
    void processTransEvent(FileTransStateEvent *event);
    void removeCards();

    std::vector<ParlexOvertempDiagnosisInfo> m_records;
    QHash<int, PendingDownload> m_downloads; // by task id
    int m_nGeneration = 0;
    int m_nPersonId = -1;
    WaitingState *m_pWait = nullptr; ///< the diagnoses awaited
    QLabel *m_pTitle = nullptr;
    QFrame *m_pLine = nullptr;
    QListWidget *m_pList = nullptr;
};
