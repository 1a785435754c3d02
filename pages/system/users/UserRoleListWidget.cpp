#include "pages/system/users/UserRoleListWidget.h"

#include "pages/system/users/UsersUi.h"

#include "serverlink/PagedListWait.h"
#include "serverlink/SubmitWait.h"

#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableView.h"

#include <QPushButton>

using users_ui::tk;

UserRoleListWidget::UserRoleListWidget(QWidget *parent, const char *objectName,
                                       const char *tableName, const Texts &texts)
    : BaseWidget(parent)
    , m_texts(texts)
{
    setObjectName(QLatin1String(objectName));
    const users_ui::ListFrame frame = users_ui::buildListFrame(this, tableName);
    pushButtonSearch = frame.search;
    pushButtonAdd = frame.add;
    pushButtonDelete = frame.remove;
    m_pTable = frame.table;
    m_pPager = frame.pager;
    m_pListWait = new PagedListWait(m_pTable, m_pPager);
    connect(pushButtonAdd, &QPushButton::clicked, this,
            &UserRoleListWidget::on_pushButtonAdd_clicked);
    connect(pushButtonDelete, &QPushButton::clicked, this,
            &UserRoleListWidget::on_pushButtonDelete_clicked);
    connect(pushButtonSearch, &QPushButton::clicked, this,
            &UserRoleListWidget::on_pushButtonSearch_clicked);
    m_pDeleteWait = new SubmitWait(this, {pushButtonDelete, pushButtonAdd});
}

KtTableData UserRoleListWidget::firstCell(int ordinal, int id, bool protectedRow)
{
    KtTableData first;
    first.m_strText = QString::number(ordinal);
    first.m_strDataId = QString::number(id);
    first.m_bEnabled = !protectedRow;
    first.m_nOperatorType = protectedRow ? KtOperatorEdit : KtOperatorNone;
    return first;
}

KtTableData UserRoleListWidget::textCell(const QString &text)
{
    KtTableData c;
    c.m_strText = text;
    return c;
}

void UserRoleListWidget::setUpTable(const QList<KtTableColumn> &columns)
{
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &UserRoleListWidget::slotOperatorButtonClicked);
    m_pTable->setTableHeader(columns, true, KtOperatorEdit | KtOperatorDelete, true);
    m_pMessage = new KtMessageDialog(this);
}

void UserRoleListWidget::retranslateList(const QList<KtTableColumn> &columns)
{
    pushButtonAdd->setText(tk("TK_Add"));
    pushButtonDelete->setText(tk("TK_Delete"));
    m_pTable->updateHeaderLabels(columns);
}

void UserRoleListWidget::doAfterWidgetShow()
{
    reload();
}

void UserRoleListWidget::doAfterWidgetHide()
{
    setFirstShow(true);
}

void UserRoleListWidget::showWarning(const char *key)
{
    m_pMessage->showMessage(tk(m_texts.title), tk(key), 2);
}

void UserRoleListWidget::askToDelete(const std::function<void()> &confirmed)
{
    disconnect(m_pMessage, nullptr, this, nullptr);
    connect(m_pMessage, &KtMessageDialog::signalConfirmed, this, [confirmed](int) { confirmed(); });
    m_pMessage->showMessage(tk(m_texts.title), tk(m_texts.confirmDelete), 1);
}

void UserRoleListWidget::on_pushButtonSearch_clicked() { }

void UserRoleListWidget::on_pushButtonDelete_clicked()
{
    if (m_pTable->getCheckedDataIds().isEmpty()) {
        KtMessageBoxFlowDownWidget::showMessage(tk(m_texts.selectToDelete), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    askToDelete([this] { deleteChecked(); });
}

void UserRoleListWidget::showSaved(bool added)
{
    reload();
    KtMessageBoxFlowDownWidget::showMessage(tk(added ? "TK_AddSuccess" : "TK_ModifySuccess"), this,
                                            KtMessageBoxFlowDownWidget::MessageSuccess);
}

void UserRoleListWidget::showDeleted()
{
    reload();
    KtMessageBoxFlowDownWidget::showMessage(tk("TK_DeleteSuccess"), this,
                                            KtMessageBoxFlowDownWidget::MessageSuccess);
}

#include "moc_UserRoleListWidget.cpp"
