#pragma once

#include "pages/playback/download/BackupTaskInfo.h"

#include "app/ui/BaseWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtTableData.h"

#include <functional>
#include <QStringList>

class KtPageToolView;
class KtTableView;
class QHBoxLayout;
class QShowEvent;
class ReadWriteBackupXML;

// What the two tabs of the download window share: the tool row above the table, the table
// filled at its first show, the pager (hidden), rows of tasks that start with their number
// and id, the warning when nothing is checked, and the question before deleting.
class BackupListWidget : public BaseWidget
{
    Q_OBJECT
public:
    KtTableView *table() const { return m_pTable; }

protected:
    explicit BackupListWidget(QWidget *parent = nullptr);

    // The layout: the tool row (right-aligned, its spacing and margins given) where
    // `addButtons` puts the buttons, the table, the pager; then the confirmation dialog.
    void buildFrame(const char *objectName, const char *tableName, int spacing, int rightMargin,
                    const std::function<void(QHBoxLayout *row)> &addButtons);
    // The task file, created when missing; false without one.
    bool attachXml(ReadWriteBackupXML *xml);
    // A cell with its tool tip.
    static KtTableData cell(const QString &text);
    // The first cell of a task's row: its number and, as data, its id.
    static KtTableData idCell(int number, const BackupTaskInfo &task);
    // The checked ids; empty with a warning when nothing is checked.
    QStringList checkedIdsOrWarn();
    // Asks, titled with `titleKey`, before deleting the checked rows; `confirmed` runs on yes.
    template<typename Owner>
    void askToDelete(const char *titleKey, Owner *owner, void (Owner::*confirmed)())
    {
        disconnectConfirmation();
        connect(m_pMessageDialog, &KtMessageDialog::signalConfirmed, owner, confirmed);
        showDeleteQuestion(titleKey);
    }

    // Fills the table at the first show.
    virtual void fillTable() = 0;
    void showEvent(QShowEvent *event) override;

    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPageTool = nullptr;
    KtMessageDialog *m_pMessageDialog = nullptr;
    ReadWriteBackupXML *m_pBackupXml = nullptr;
    bool m_bFirstShowTable = true;

private:
    void disconnectConfirmation();
    void showDeleteQuestion(const char *titleKey);
};
