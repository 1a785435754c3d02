#include "pages/face/library/PersonDialogBase.h"

#include "app/events/FileTransStateEvent.h"
#include "serverlink/SubmitWait.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

PersonDialogBase::PersonDialogBase(QWidget *parent)
    : KtDialog(parent)
{
    m_pBusy = new KtLoaddingWidget(this, false);
    m_pSubmit = new SubmitWait(this);
}

PersonDialogBase::~PersonDialogBase()
{
    delete m_pLibTree;
}

QComboBox *PersonDialogBase::libraryBox() const
{
    return m_form.lib;
}

bool PersonDialogBase::isSaving() const
{
    return m_pSubmit->isBusy();
}

void PersonDialogBase::on_savePushButton_clicked()
{
    if (isSaving())
        return; // the person is on its way
    if (!checkInputs())
        return;
    m_bCloseAfterSave = true;
    savePerson();
}

void PersonDialogBase::on_saveNewPushButton_clicked()
{
    if (isSaving())
        return;
    if (!checkInputs())
        return;
    m_bCloseAfterSave = false;
    savePerson();
}

void PersonDialogBase::doConfirm()
{
    on_savePushButton_clicked();
}

void PersonDialogBase::on_cancelPushButton_clicked()
{
    clearInputs();
    closeDialog();
}

void PersonDialogBase::doCancel()
{
    on_cancelPushButton_clicked();
}

void PersonDialogBase::doAfterWidgetHide()
{
    emit signalClose();
}

void PersonDialogBase::slotPersonType()
{
    m_form.openTypePopup(m_pTypePopup, this);
}

void PersonDialogBase::setButtonEnable(bool enabled)
{
    PersonFormFields::enableButtons(this, enabled);
}

bool PersonDialogBase::beginSave(int &library)
{
    if (!m_pSubmit->begin())
        return false;
    setButtonEnable(false);
    library = PersonFormFields::libraryId(m_pLibTree);
    if (!m_form.checkBeforeSave(this, library, m_form.name->text().trimmed(),
                                m_form.idCard->text().trimmed())) {
        finishSave();
        return false;
    }
    return true;
}

bool PersonDialogBase::reloadChoices(const QString &libraryCode, const char *owner)
{
    const QVariant chosenType = m_form.type->currentData();
    m_form.type->clear();
    // Nothing is saved while the choices are awaited: the person would go without its type.
    setButtonEnable(false);
    m_pBusy->startLoadding();
    QPointer<PersonDialogBase> self(this);
    m_form.loadLibraries(m_pLibTree, libraryCode, owner);
    getPersonType();
    if (!self)
        return false;
    setButtonEnable(true);
    if (chosenType.isValid())
        m_form.selectType(chosenType.toInt());
    return chosenType.isValid();
}

void PersonDialogBase::finishSave()
{
    m_pBusy->stopLoadding();
    m_pSubmit->end();
    setButtonEnable(true);
}

bool PersonDialogBase::eventFilter(QObject *watched, QEvent *event)
{
    // The calendar of an empty birthday opens on the month a new form would show, not on the
    // earliest date that stands for none.
    if (event->type() == QEvent::Show && m_form.birthday &&
        watched == m_form.birthday->calendarWidget() && !m_form.hasBirthday()) {
        const QDate shown = PersonFormFields::defaultBirthday();
        m_form.birthday->calendarWidget()->setCurrentPage(shown.year(), shown.month());
    }
    return KtDialog::eventFilter(watched, event);
}

bool PersonDialogBase::event(QEvent *event)
{
    if (auto *trans = FileTransStateEvent::from(event)) {
        processTransEvent(trans);
        return true;
    }
    return KtDialog::event(event);
}
