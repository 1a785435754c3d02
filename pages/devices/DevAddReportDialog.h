#pragma once

#include "platform/parlex/generated/ParlexDevices.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <vector>
#include <QList>

class KtTableView;
class QLabel;
class QPushButton;

class SubmitWait;

// The devices of a batch add that failed or are doubtful, each with its reason: refused by the
// platform (retryable), refused by the add rule, or added although the platform could not log
// in to them. Ticked retryable ones can be retried.
// A retry resets the record's state and, on success, runs the follow-ups of a first add.
class DevAddReportDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit DevAddReportDialog(QWidget *parent = nullptr);

    void openDialog(std::vector<ParlexDevice> *failedDevices);
    // The follow-ups of a device the platform has just added: operation log, comparison
    // strategies of face and plate cameras, the user's role.
    static void runAddFollowUps(const ParlexDevice &device);
    static QString typeNameOfId(int id);
    // A row's device: on the platform (added, perhaps with a login problem), and retryable.
    static bool isAdded(const ParlexDevice &device);
    static bool isRetryable(const ParlexDevice &device);
    // The result column: added, added with the platform's login problem, or the reason.
    static QString resultText(const ParlexDevice &device);

    KtTableView *table() const { return m_pTable; }

signals:
    void signalAddDeviceFinised();

public slots:
    void on_pushButtonAdd_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override { on_pushButtonAdd_clicked(); }
    void doCancel() override { on_pushButtonCancel_clicked(); }
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    QList<KtTableColumn> columns() const;
    void fillTable();

    std::vector<ParlexDevice> *m_pFailedDevices = nullptr;
    KtTableView *m_pTable = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pPushButtonClose = nullptr;
    QPushButton *m_pPushButtonAdd = nullptr;
    QPushButton *m_pPushButtonCancel = nullptr;
    SubmitWait *m_pSubmit = nullptr; // the devices being added
};
