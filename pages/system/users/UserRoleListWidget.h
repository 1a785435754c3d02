#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableData.h"

#include <functional>
#include <QList>

class KtMessageDialog;
class KtPageToolView;
class KtTableColumn;
class KtTableView;
class PagedListWait;
class QPushButton;
class SubmitWait;

// What the user and role lists share: Search (hidden), Add and Delete above the table, the
// pager below, the confirmation dialog, the warnings titled with the list's name, and the
// notice after an editor saved.
class UserRoleListWidget : public BaseWidget
{
    Q_OBJECT
public:
    KtTableView *table() const { return m_pTable; }
    PagedListWait *listWait() const { return m_pListWait; }
    KtMessageDialog *messageDialog() const { return m_pMessage; }
    QPushButton *pushButtonAdd = nullptr;
    QPushButton *pushButtonDelete = nullptr;
    QPushButton *pushButtonSearch = nullptr;

public slots:
    virtual void slotOperatorButtonClicked(KtOperatorType type, QString dataId) = 0;
    virtual void on_pushButtonAdd_clicked() = 0;
    void on_pushButtonDelete_clicked();
    void on_pushButtonSearch_clicked();

protected:
    // The keys of the list's texts: its title, the hint when nothing is checked for
    // deletion, and the question before deleting.
    struct Texts
    {
        const char *title;
        const char *selectToDelete;
        const char *confirmDelete;
    };
    UserRoleListWidget(QWidget *parent, const char *objectName, const char *tableName,
                       const Texts &texts);

    // The first cell of a row: its ordinal and, as data, the record's id. A protected row
    // cannot be checked and offers Edit only.
    static KtTableData firstCell(int ordinal, int id, bool protectedRow);
    static KtTableData textCell(const QString &text);
    // The table's columns with Edit and Delete, and the confirmation dialog.
    void setUpTable(const QList<KtTableColumn> &columns);
    // The texts of Add and Delete and of the table's header.
    void retranslateList(const QList<KtTableColumn> &columns);
    void showWarning(const char *key);
    // Asks before deleting; `confirmed` runs on yes.
    void askToDelete(const std::function<void()> &confirmed);
    // The checked rows go when the operator confirms.
    virtual void deleteChecked() = 0;
    // After an editor saved: the list again and the notice.
    void showSaved(bool added);
    // After a deletion: the list again and the notice.
    void showDeleted();
    virtual void reload() = 0;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPager = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the table waiting for its rows
    KtMessageDialog *m_pMessage = nullptr;
    QString m_strDataId;
    // A delete on its way: a spinner after a moment, no second one meanwhile.
    SubmitWait *m_pDeleteWait = nullptr;

private:
    Texts m_texts;
};
