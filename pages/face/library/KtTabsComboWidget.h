#pragma once

#include "widgets/dialog/KtDialog.h"

#include <QList>
#include <QString>

#include <string>
#include <utility>
#include <vector>

class KtFlowView;
class KtMessageDialog;
class SubmitWait;
class KtTabsWidget;
class WaitingState;

// The person-type popup of the person dialogs: the platform's person types as chips, a type
// no person has deleted after a question, a new type added from the trailing add chip. Every
// change goes to the platform at once and into the client's type table, whose
// ZrpClient::signalPersonTypeChanged tells the owner dialog. A type whose use cannot be
// checked is not deleted.
class KtTabsComboWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit KtTabsComboWidget(QWidget *parent = nullptr);

    void openTypes();
    void loadTypes();
    const QList<KtTabsWidget *> &chips() const { return m_listTabs; }
    KtMessageDialog *confirmDialog() const { return m_pConfirm; }
    WaitingState *typesWait() const { return m_pWait; }

    void initForm() override;
    void retranslateTexts() override;

public slots:
    void slotDeleteType(int typeId);
    // 1 when a person has the type, 0 when none has, -1 when the platform could not say.
    int slotExistPerson(int typeId);
    void slotAddType(QString typeName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void doConfirm() override { }
    // Escape closes (hides) the pop-up, as a click outside it does.
    void doCancel() override { hide(); }

private:
    void loadType();
    void deleteConfirmed();

    QList<KtTabsWidget *> m_listTabs;
    std::vector<std::pair<int, std::string>> m_vecTypes;
    KtFlowView *m_pFlow = nullptr;
    WaitingState *m_pWait = nullptr; ///< the types waiting for their answer
    KtMessageDialog *m_pConfirm = nullptr;
    SubmitWait *m_pSubmit = nullptr; // an add or a delete on its way
    int m_nPendingDelete = -1;
};
