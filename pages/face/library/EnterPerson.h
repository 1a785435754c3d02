#pragma once

#include "pages/face/library/PersonFormFields.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/dialog/KtDialog.h"

#include <QString>

class FileTransStateEvent;
class KtComboBoxWithTree;
class KtLoaddingWidget;
class KtTabsComboWidget;
class KtTreeView;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// Enrols one captured face as a person of a face library: the screens that show snapshots
// hand it the picture, the operator completes name, gender, birthday, certificate number,
// type, library and remark. The picture is copied into the picture cache, scaled and uploaded
// before the add request names it. A library must be chosen; nothing goes to a library the
// operator did not pick.
class EnterPerson : public KtDialog
{
    Q_OBJECT
public:
    explicit EnterPerson(QWidget *parent = nullptr);
    ~EnterPerson() override;

    void setPersonPicture(QString path);
    void setPersonId(int id, QString libraryCode);

    // State, for tests.
    int personId() const { return m_nPersonId; }
    QString picturePath() const { return m_strPicPath; }
    QString faceName() const { return m_strFaceName; }
    int uploadTaskId() const { return m_nUploadTaskId; }
    QLineEdit *nameEdit() const { return m_form.name; }
    QLineEdit *numberEdit() const { return m_form.idCard; }
    QLineEdit *remarkEdit() const { return m_form.remark; }
    QComboBox *typeBox() const { return m_form.type; }
    QComboBox *genderBox() const { return m_form.gender; }
    QComboBox *certificateBox() const { return m_form.cardType; }
    QDateEdit *birthdayEdit() const { return m_form.birthday; }
    KtTreeView *libraryTree() const { return m_pLibTree; }
    QLabel *pictureLabel() const { return m_pPicture; }
    const ParlexPerson &workingRecord() const { return m_objWorking; }

    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void signalClose();
    void signalAddPerson();
    void signalModifyPerson();

public slots:
    void on_choicePushButton_clicked();
    void on_saveNewPushButton_clicked();
    void on_savePushButton_clicked();
    void on_cancelPushButton_clicked();
    void slotAddPerson(ParlexPerson *person);
    void slotModifyPerson(ParlexPerson *person);
    void slotPersonType();
    void getPersonType();
    void setButtonEnable(bool enabled);
    bool isPersonFaceChanged(QString path);
    bool isPersonGroupChanged(ParlexPerson *person);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    bool checkInputs();
    void savePerson();
    void uploadPicture();
    void processTransEvent(FileTransStateEvent *event);
    bool addRecord(const ParlexPerson &person);
    void finishSave();
    void resetForm();
    void clearInputs();

    int m_nPersonId = -99999;
    QString m_strLibCode;
    QString m_strPicPath;
    QString m_strFaceName;
    ParlexPerson m_objWorking;
    bool m_bCloseAfterSave = true;
    int m_nUploadTaskId = -1;
    QString m_strPendingRemote;
    KtLoaddingWidget *m_pBusy = nullptr;
    KtTreeView *m_pLibTree = nullptr;
    KtTabsComboWidget *m_pTypePopup = nullptr;

    // Form.
    PersonFormFields m_form;
    QLabel *m_pPicture = nullptr;
    QPushButton *m_pChoice = nullptr;
};
