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

// The devices a batch add could not add, each with its reason; ticked ones can be retried.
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
};
