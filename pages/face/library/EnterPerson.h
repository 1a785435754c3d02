#pragma once

#include "pages/face/library/PersonDialogBase.h"
#include "platform/parlex/generated/ParlexPersons.h"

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
class EnterPerson : public PersonDialogBase
{
    Q_OBJECT
public:
    explicit EnterPerson(QWidget *parent = nullptr);
    ~EnterPerson() override;

    void setPersonPicture(QString path);
    void setPersonId(int id, QString libraryCode);

    // State, for tests.
    QString picturePath() const { return m_strPicPath; }
    QString faceName() const { return m_strFaceName; }
    QComboBox *certificateBox() const { return m_form.cardType; }
    QLabel *pictureLabel() const { return m_pPicture; }
    const ParlexPerson &workingRecord() const { return m_objWorking; }

    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doAfterWidgetShow() override;

public slots:
    void on_choicePushButton_clicked();
    void slotAddPerson(ParlexPerson *person);
    void slotModifyPerson(ParlexPerson *person);
    void getPersonType() override;
    bool isPersonFaceChanged(QString path);
    bool isPersonGroupChanged(ParlexPerson *person);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    bool checkInputs() override;
    void savePerson() override;
    void uploadPicture();
    void processTransEvent(FileTransStateEvent *event) override;
    bool addRecord(const ParlexPerson &person);
    void resetForm();
    void clearInputs() override;

    QString m_strLibCode;
    QString m_strPicPath;
    QString m_strFaceName;
    ParlexPerson m_objWorking;
    QString m_strPendingRemote;

    // Form.
    QLabel *m_pPicture = nullptr;
    QPushButton *m_pChoice = nullptr;
};
