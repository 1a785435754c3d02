#pragma once

#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/dialog/KtDialog.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <map>
#include <string>
#include <vector>

class DevProgressDialog;
class FileTransStateEvent;
class QLabel;
class QPushButton;

using ExportPersonsGroupMap = QHash<int, QString>;

// Exports the persons of a library and its sub-libraries to a person workbook with their face
// pictures in a "pic" folder beside it, or writes the empty import template. One row per
// person, also for persons without pictures; a picture whose download failed is marked in the
// row; the workbook is written once no download is outstanding (after 20 s without news the
// pictures still outstanding are marked failed). A page of persons that cannot be read stops
// the export: nothing is written and the message says how many persons were not read.
class ExportPersons : public KtDialog
{
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 20000;

    explicit ExportPersons(QWidget *parent = nullptr);
    ~ExportPersons() override;

    void setGroups(const ExportPersonsGroupMap &groups);
    void setGuardianMode(bool on) { m_bGuardianMode = on; }
    void setTimeoutMs(int ms) { m_nTimeoutMs = ms; }

    // State, for tests.
    const QList<QVariantList> &rows() const { return m_listRows; }
    int total() const { return m_nTotal; }
    int succeeded() const { return m_nSucceeded; }
    int failedCount() const { return m_nFailed; }
    int pendingDownloads() const { return m_mapDownloads.size(); }
    QString workbookPath() const { return m_strPath; }

    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;
    void doConfirm() override { }

signals:
    // The export or the template ended: whether a workbook was written, and what the
    // operator is told (the file written, or why not).
    void exportSuccess(bool success, const QString &message);

public slots:
    void on_pushButtonExportPersonsTemplet_clicked();
    void on_pushButtonExportPersons_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtoncancel_clicked();
    void importTimeout();
    void wirteExcel(bool success);

protected:
    bool event(QEvent *event) override;

private:
    struct Download
    {
        int person = -1;
        QString cellText;
    };
    struct PersonState
    {
        int row = -1;
        int outstanding = 0;
        bool failed = false;
        QStringList cells;
    };

    void buildForm();
    QVariantList header() const;
    void downloadPic(const QString &remote, int personId, const QString &libraryPath);
    void onPictureEnded(FileTransStateEvent *event);
    void personDone(int personId);
    void showExportProgress(int fetched, int failedPages);
    void closeExportProgress();

    ExportPersonsGroupMap m_mapGroups;
    std::vector<int> m_vecLibraryIds;
    bool m_bGuardianMode = false;
    std::vector<ParlexArchive> m_vecPersons;
    QList<QVariantList> m_listRows;
    int m_nTotal = 0;
    int m_nSucceeded = 0;
    int m_nFailed = 0;
    QString m_strPath;
    QHash<int, PersonState> m_hashStates; // person id -> its row and downloads
    QMap<int, Download> m_mapDownloads; // task id -> picture
    QPointer<DevProgressDialog> m_pProgressDlg;
    QTimer *m_pTimer = nullptr;
    int m_nTimeoutMs = kTimeoutMs;
    bool m_bWritten = false;
    bool m_bQueuing = false;

    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QPushButton *m_pTemplet = nullptr;
    QPushButton *m_pExport = nullptr;
    QPushButton *m_pCancel = nullptr;
};
