#pragma once

#include "pages/face/library/PersonFormFields.h"
#include "widgets/dialog/KtDialog.h"

class FileTransStateEvent;
class KtLoaddingWidget;
class KtTabsComboWidget;
class KtTreeView;
class QComboBox;
class QDateEdit;
class QLineEdit;
class SubmitWait;

// What the two person dialogs of the face libraries share: the person form, the save, save
// and new, and cancel buttons, the busy spinner over a save and the transfer reports of its
// picture uploads. A dialog checks its inputs, saves the person and reads its transfers.
class PersonDialogBase : public KtDialog
{
    Q_OBJECT
public:
    explicit PersonDialogBase(QWidget *parent = nullptr);
    ~PersonDialogBase() override;

    // State, for tests and the pages that open the dialog.
    int personId() const { return m_nPersonId; }
    int uploadTaskId() const { return m_nUploadTaskId; }
    QLineEdit *nameEdit() const { return m_form.name; }
    QLineEdit *numberEdit() const { return m_form.idCard; }
    QLineEdit *remarkEdit() const { return m_form.remark; }
    QComboBox *typeBox() const { return m_form.type; }
    QComboBox *genderBox() const { return m_form.gender; }
    QDateEdit *birthdayEdit() const { return m_form.birthday; }
    KtTreeView *libraryTree() const { return m_pLibTree; }
    QComboBox *libraryBox() const;
    // The save on its way (its pictures uploaded, then the person): Save takes nothing more.
    SubmitWait *submitWait() const { return m_pSubmit; }
    bool isSaving() const;

    void doConfirm() override;
    void doCancel() override;
    void doAfterWidgetHide() override;

signals:
    void signalClose();
    void signalAddPerson();
    void signalModifyPerson();

public slots:
    void on_savePushButton_clicked();
    void on_saveNewPushButton_clicked();
    void on_cancelPushButton_clicked();
    void slotPersonType();
    void setButtonEnable(bool enabled);
    // The person types again from the platform.
    virtual void getPersonType() = 0;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Marks every refused field; true when all pass.
    virtual bool checkInputs() = 0;
    virtual void savePerson() = 0;
    virtual void processTransEvent(FileTransStateEvent *event) = 0;
    virtual void clearInputs() = 0;
    // A save begins: the buttons wait (a spinner after a moment, no second save, nor Return),
    // and the chosen library (in `library`) and the name and number are checked; false, the
    // buttons answering again, when the form is refused or a save is already on its way.
    bool beginSave(int &library);
    // A save has ended, however it ended (also one refused before it was sent): the spinner
    // goes and the buttons answer again.
    void finishSave();
    // The libraries (the one of the code chosen) and the person types again, with the spinner
    // on (the caller ends it); the type chosen before stays. False when none was chosen.
    bool reloadChoices(const QString &libraryCode, const char *owner);

    int m_nPersonId = -99999;
    bool m_bCloseAfterSave = true;
    int m_nUploadTaskId = -1;
    KtLoaddingWidget *m_pBusy = nullptr;
    SubmitWait *m_pSubmit = nullptr;
    KtTreeView *m_pLibTree = nullptr;
    KtTabsComboWidget *m_pTypePopup = nullptr;
    PersonFormFields m_form;
};
