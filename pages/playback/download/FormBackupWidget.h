#pragma once

#include "pages/playback/download/BackupTaskInfo.h"

#include "widgets/dialog/KtDialog.h"

#include "serverlink/playback/RecordInfoBySegment.h"

#include <QString>
#include <QVector>

#include <memory>

class FormBackupedWidget;
class FormBackupingWidget;
class QCheckBox;
class QEvent;
class QLabel;
class QPushButton;
class QTabWidget;
class ReadWriteBackupXML;

// The recording download window: turns requests for stretches of recordings into download
// tasks (download list, at most four at a time), keeps the finished downloads, and keeps
// both in the task file "BackupConfig.xml" so unfinished downloads survive a restart. The
// play jobs report to it with posted progress (1005) and failure (1006) events.
class FormBackupWidget : public KtDialog
{
    Q_OBJECT
public:
    static constexpr const char *TaskFileName = "BackupConfig";

    explicit FormBackupWidget(QWidget *parent = nullptr);
    ~FormBackupWidget() override;

    FormBackupingWidget *backupingWidget() const { return m_pBackuping; }
    FormBackupedWidget *backupedWidget() const { return m_pBackuped; }
    ReadWriteBackupXML *backupXml() const { return m_pBackupXml.get(); }

    // The task of a request: the key, folder, display name and progress of a new download.
    // Empty when the uid is blank, the channel is unknown or its name is blank.
    static BackupTaskInfo makeTask(const QString &channelUid, const QString &startTime,
                                   const QString &endTime, int streamId);

public slots:
    void slot_download(const QVector<RecordInfoBySegment> &records);
    void slot_download(const QString &channelUid, const QString &beginTime, const QString &endTime,
                       int streamId);
    void slot_close();
    void slot_isPopupBackupWnd(bool popup);

protected:
    bool event(QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;

private:
    void buildForm();
    void handleProgress(QEvent *event);
    void handleFailure(QEvent *event);

    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    FormBackupingWidget *m_pBackuping = nullptr;
    FormBackupedWidget *m_pBackuped = nullptr;
    QCheckBox *m_pCheckBoxTip = nullptr;
    std::unique_ptr<ReadWriteBackupXML> m_pBackupXml;
};
