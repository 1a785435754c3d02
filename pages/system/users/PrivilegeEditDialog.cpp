/*
 * Provides the frame, the foot buttons and the save sequence that concrete editors complete
 * through fieldsValid, sendRequest, isNewEntry and emitFinished. A subclass calls buildFrame,
 * fills the grid it receives and passes both layouts to addPrivilegesAndButtons, which creates the
 * privilege panel and the submit guard that later methods rely on. Both save buttons go through
 * save() and differ only in what follows a success.
 */
#include "pages/system/users/PrivilegeEditDialog.h"

#include "pages/system/users/UsersUi.h"

#include "app/style/BaseHelper.h"
#include "pages/system/users/OrgaComboFiller.h"
#include "pages/system/users/PrivilegePanel.h"
#include "serverlink/SubmitWait.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using users_ui::makeLabel;
using users_ui::tk;

// The grid is created here without a place in the layout; addPrivilegesAndButtons inserts it below
// the title row.
QVBoxLayout *PrivilegeEditDialog::buildFrame(QGridLayout *&fields)
{
    auto *vertical = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout();
    labelIcon = makeLabel(this, "label_6");
    labelIcon->setPixmap(QPixmap(users_ui::editorIconPath(true)));
    titleRow->addWidget(labelIcon);
    labelTitle = makeLabel(this, "labelTitle");
    titleRow->addWidget(labelTitle, 1);
    pushButtonClose = new QPushButton(this);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    titleRow->addWidget(pushButtonClose);
    vertical->addLayout(titleRow);
    fields = new QGridLayout();
    return vertical;
}

void PrivilegeEditDialog::makeOrgaCombo()
{
    comboBoxOrga = new KtComboBoxWithTree(this);
    comboBoxOrga->setObjectName(QStringLiteral("comboBoxOrga"));
    comboBoxOrga->setMinimumWidth(180);
}

void PrivilegeEditDialog::addPrivilegesAndButtons(QVBoxLayout *vertical, QGridLayout *fields,
                                                  bool forUser)
{
    vertical->addLayout(fields);
    privileges = new PrivilegePanel(forUser, this);
    vertical->addWidget(privileges, 1);

    const users_ui::EditorButtons buttons = users_ui::addEditorButtons(this, vertical);
    pushButtonContinue = buttons.next;
    pushButtonAdd = buttons.save;
    pushButtonCancel = buttons.cancel;

    connect(pushButtonAdd, &QPushButton::clicked, this,
            &PrivilegeEditDialog::on_pushButtonAdd_clicked);
    connect(pushButtonContinue, &QPushButton::clicked, this,
            &PrivilegeEditDialog::on_pushButtonContinue_clicked);
    connect(pushButtonCancel, &QPushButton::clicked, this,
            &PrivilegeEditDialog::on_pushButtonCancel_clicked);
    connect(pushButtonClose, &QPushButton::clicked, this,
            &PrivilegeEditDialog::on_pushButtonClose_clicked);
    m_pSubmit = new SubmitWait(this, {pushButtonAdd, pushButtonContinue});
    BaseHelper::setWidgetStyle(privileges->tabWidget, 21);
}

void PrivilegeEditDialog::showEntry(bool add, const char *addTitle, const char *editTitle)
{
    // The title keeps the untranslated key while the label shows its translation, so
    // retranslateFoot can translate the key again after a language change.
    setTitle(QLatin1String(add ? addTitle : editTitle));
    labelTitle->setText(tk(add ? addTitle : editTitle));
    labelIcon->setPixmap(QPixmap(users_ui::editorIconPath(add)));
    pushButtonAdd->setText(tk(add ? "TK_Add" : "TK_Save"));
    pushButtonContinue->setVisible(add);
}

void PrivilegeEditDialog::retranslateFoot()
{
    pushButtonContinue->setText(tk("TK_SaveAndNew"));
    pushButtonAdd->setText(isNewEntry() ? tk("TK_Add") : tk("TK_Save"));
    pushButtonCancel->setText(tk("TK_Cancel"));
    privileges->retranslateTexts();
    if (!getTitle().isEmpty())
        labelTitle->setText(tk(getTitle().toLatin1().constData()));
}

void PrivilegeEditDialog::updateSelectedOrga()
{
    // With no current organization the panel gets an empty code, and organizeDeviceTree then stops
    // before adding devices.
    Node orga;
    privileges->setSelectedOrgaCode(OrgaComboFiller::current(m_pOrgaTree, orga) ? orga.uid
                                                                                : QString());
}

// The order matters: the tree is cleared because a full build appends to it, and the new code is
// set before the build, which filters devices by it. The signals stay off meanwhile, since the
// build processes events and a menu or kind change could otherwise start a second pass inside it.
void PrivilegeEditDialog::slotOrgaChanged(int index)
{
    qDebug() << "slotOrgaChanged " << index;
    privileges->disconnectSignals();
    privileges->devTreeView->clear();
    updateSelectedOrga();
    privileges->organizeDeviceTree(false);
    privileges->connectSignals();
}

void PrivilegeEditDialog::doAfterWidgetHide()
{
    setFirstShow(true); // reload at every show
}

bool PrivilegeEditDialog::save()
{
    // One save at a time: Save, Save and new and Return take nothing while one is on its way.
    if (m_pSubmit->isBusy())
        return false;
    if (!fieldsValid())
        return false;
    QString error;
    // A dropped request ends without a message. Other outcomes except Answered show the text that
    // sendRequest left in error, and the dialog stays open with its input.
    const WaitingState::Outcome outcome = m_pSubmit->run([&] { return sendRequest(error); });
    if (outcome == WaitingState::Dropped)
        return false;
    const bool ok = outcome == WaitingState::Answered;
    if (!ok)
        KtMessageBoxFlowDownWidget::showMessage(error, this,
                                                KtMessageBoxFlowDownWidget::MessageError);
    return ok;
}

void PrivilegeEditDialog::on_pushButtonAdd_clicked()
{
    if (!save())
        return;
    // The list is told before the dialog closes, while isNewEntry still describes the entry just
    // saved.
    emitFinished(isNewEntry());
    closeDialog();
}

void PrivilegeEditDialog::on_pushButtonContinue_clicked()
{
    if (!save())
        return;
    emitFinished(true);
    // Loads the form again as on a show, so the dialog stays open for the next entry.
    doAfterWidgetShow();
}

void PrivilegeEditDialog::on_pushButtonClose_clicked()
{
    closeDialog();
}

void PrivilegeEditDialog::on_pushButtonCancel_clicked()
{
    closeDialog();
}

void PrivilegeEditDialog::doConfirm()
{
    on_pushButtonAdd_clicked();
}

void PrivilegeEditDialog::doCancel()
{
    closeDialog();
}

#include "moc_PrivilegeEditDialog.cpp"
