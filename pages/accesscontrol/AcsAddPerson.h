#pragma once

#include "platform/parlex/generated/ParlexCommon.h"
#include "widgets/dialog/KtDialog.h"

#include <QDateTime>

class CalendarWidget;
class SubmitWait;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds one person to an access-control terminal (name, card, work number, validity and one
// face picture), or shows a person of the terminal with the picture held for its card.
// Adding copies the picture into the register folder, uploads it, then sends the add request.
class AcsAddPerson : public KtDialog
{
    Q_OBJECT
public:
    enum Mode { ModeAdd = 0, ModeEdit = 1, ModeView = 2 };

    explicit AcsAddPerson(QWidget *parent = nullptr);

    void setDeviceId(int deviceId) { m_nDeviceId = deviceId; }
    int deviceId() const { return m_nDeviceId; }
    void setPersonInfo(const ST_MSGNvrPersonIndex &person, const QString &picturePath);
    void showMode(int mode);
    int mode() const { return m_nMode; }

    // The tip key of the save checks, in their order ("" when the fields may be sent).
    static QString saveCheckKey(const QString &name, const QString &card, const QString &work);
    // The person sent for the fields; false (and `error` the tip key) when the work number is
    // not 0 to 65535.
    static bool buildPerson(const QString &name, const QString &card, const QString &work,
                            const QString &validity, const QString &remoteName,
                            ST_MSGNvrPersonIndex &out, QString &error);

    QLineEdit *nameEdit() const { return m_pNameEdit; }
    QLineEdit *cardEdit() const { return m_pCardEdit; }
    QLineEdit *workEdit() const { return m_pWorkEdit; }
    QLineEdit *validityEdit() const { return m_pValidityEdit; }
    QLabel *pictureLabel() const { return m_pPicShow; }
    SubmitWait *submitWait() const { return m_pSubmit; }
    // Chooses a picture without the file dialog (the choose button's result).
    bool choosePicture(const QString &path);
    QString chosenPicture() const { return m_strPicPath; }
    QString lastTip() const { return m_strLastTip; }

signals:
    void signalAddPerson();
    void signalClose();

public slots:
    void on_choicePushButton_clicked();
    void on_saveNewPushButton_clicked();
    void on_savePushButton_clicked();
    void on_cancelPushButton_clicked();
    void slotAddPerson();
    void slot_ShowKtCalendarWidget(bool checked);
    void slot_CalendarChanged(QDateTime begin, QDateTime end);

protected:
    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doConfirm() override;
    void doCancel() override;
    void doAfterWidgetHide() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void save(bool closeAfter);
    void uploadPic(const QString &path);
    void clearFields();
    // The validity a new person starts with: 2000-01-01 to 2037-01-01.
    void resetValidity();
    void tip(const QString &key, int type, const QString &extra = QString());
    void showPicture(const QString &path);

    QLabel *m_pLogo = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QLabel *m_pCardLabel = nullptr;
    QLabel *m_pWorkLabel = nullptr;
    QLabel *m_pValidityLabel = nullptr;
    QLabel *m_pPicLabel = nullptr;
    QLineEdit *m_pNameEdit = nullptr;
    QLineEdit *m_pCardEdit = nullptr;
    QLineEdit *m_pWorkEdit = nullptr;
    QLineEdit *m_pValidityEdit = nullptr;
    QLabel *m_pPicShow = nullptr;
    QPushButton *m_pChoose = nullptr;
    QPushButton *m_pSaveNew = nullptr;
    QPushButton *m_pSave = nullptr;
    QPushButton *m_pCancel = nullptr;
    SubmitWait *m_pSubmit = nullptr;
    CalendarWidget *m_pCalendar = nullptr;

    int m_nMode = ModeAdd;
    int m_nDeviceId = -1;
    bool m_bCloseAfterSave = true;
    QString m_strPicPath;
    QString m_strRemoteName;
    int m_nUploadTaskId = -1;
    QString m_strLastTip;
};
