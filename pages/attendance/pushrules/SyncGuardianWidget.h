#pragma once

#include "widgets/dialog/KtDialog.h"
#include "widgets/table/KtTableData.h"

class KtTableView;
class QLabel;
class QPushButton;

// The persons whose guardian synchronisation failed, with a button to synchronise again.
// Filled and shown by the push-rule list page; sends no request itself.
class SyncGuardianWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit SyncGuardianWidget(QWidget *parent = nullptr);
    ~SyncGuardianWidget() override;

    void clearTable();
    void setTableData(const QList<KtTableDataList> &rows);
    KtTableView *table() const { return tableView; }

signals:
    void sig_retrySync();

public slots:
    void on_retryPushButton_clicked();
    void on_pushButtonClose_clicked();
    void on_cancelPushButton_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;

private:
    void setHeader();

    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    KtTableView *tableView = nullptr;
    QPushButton *retryPushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;
};
