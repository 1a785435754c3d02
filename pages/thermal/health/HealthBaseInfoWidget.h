/*
 * Puts one person's archive and the form for a new examination in a single widget, so showing,
 * typing and saving share the same state. The person id, the archive in hand and the two mode
 * flags are plain members, while the waiting states and the history dialog are held through
 * pointers that start as null. Button clicks enter through the public slots and custom events
 * through event(). The accessors hand out the inner controls themselves, not copies of their
 * contents.
 */
#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <QHash>

// Forward declarations are enough because these types appear here only as pointers; code that uses
// what an accessor returns must include the matching header itself.
class FileTransStateEvent;
class HealthHistoryWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class WaitingState;

class SubmitWait;

// One person's health archive: picture and person data, and the current body examination.
// In update mode the operator types a new examination and saves it as the new current one;
// the history button lists every examination. Compact mode (the archive sheet) hides the
// title and the history and update buttons.
class HealthBaseInfoWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HealthBaseInfoWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    // The body is empty, so nothing is loaded through this hook; the person to load is named in a
    // call to loadHealthArchive().
    void doAfterWidgetShow() override { }
    void doConfirm() override;
    void doCancel() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;

    void loadHealthArchive(int personId);
    void clearShowData();
    void setShowData(const ParlexHealthArchiveInfo &archive);
    void setEditMode(bool on);
    void setCompactMode();
    // Both parameters are outputs written through references, and the method is const, so asking
    // for the archive leaves the widget's own members as they were.
    void getCurrentArchive(QString &picturePath, ParlexHealthArchiveInfo &archive) const;

    // The examination the edits hold, ready to be sent for `personId`.
    ParlexHealthArchive buildExamination(int personId) const;

    bool isEditMode() const { return m_bEditMode; }
    bool isCompactMode() const { return m_bCompactMode; }
    int personId() const { return m_nPersonId; }
    // Null until the control has been created, since the control pointers below start as nullptr.
    // The pointer is not const, so a caller can change what the operator sees.
    QLineEdit *heightEdit() const { return m_pHeight; }
    QLineEdit *weightEdit() const { return m_pWeight; }
    QLineEdit *sightLeftEdit() const { return m_pSightLeft; }
    QLineEdit *sightRightEdit() const { return m_pSightRight; }
    QLineEdit *importantIllnessEdit() const { return m_pImportant; }
    QLineEdit *familyIllnessEdit() const { return m_pFamily; }
    QPushButton *saveButton() const { return m_pSave; }
    QPushButton *cancelButton() const { return m_pCancel; }
    QPushButton *historyButton() const { return m_pHistory; }
    QPushButton *updateButton() const { return m_pUpdate; }
    QLabel *nameValue() const { return m_pNameValue; }
    QLabel *classValue() const { return m_pClassValue; }
    QLabel *sightValue() const { return m_pSightValue; }
    HealthHistoryWidget *historyDialog() const { return m_pHistoryDialog; }
    WaitingState *archiveWait() const { return m_pWait; }

public slots:
    // These names have the on_<object name>_<signal> form that QMetaObject::connectSlotsByName()
    // matches, so check how the slots are connected before renaming one or its button.
    void on_pushButtonUpdateRecords_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonHistory_clicked();
    void on_pushButtonCancel_clicked();

protected:
    // QWidget has no dedicated handler for a custom event type such as FileTransStateEvent, so
    // event() is the place where one can be picked out.
    bool event(QEvent *event) override;

private:
    void startDownloadPic(const QString &url);
    void processTransEvent(FileTransStateEvent *event);
    void showPicture(const QString &path);
    void showExamButtons(bool hasExam);

    bool m_bEditMode = false;
    bool m_bCompactMode = false;
    // Starts at -1, so personId() returns -1 until a person has been set.
    int m_nPersonId = -1;
    int m_nLoadGeneration = 0;
    QString m_strPicturePath;
    // Held by value, so the header needs the full type from ParlexThermal.h and a forward
    // declaration would not do.
    ParlexHealthArchiveInfo m_currentArchive;
    QHash<int, QString> m_downloads; // task id → local path
    HealthHistoryWidget *m_pHistoryDialog = nullptr;
    WaitingState *m_pWait = nullptr; ///< the archive awaited

    QLabel *m_pTitle = nullptr;
    QPushButton *m_pSave = nullptr;
    QPushButton *m_pCancel = nullptr;
    QPushButton *m_pHistory = nullptr;
    QPushButton *m_pUpdate = nullptr;
    QFrame *m_pLine2 = nullptr;
    QFrame *m_pLine = nullptr;
    QLabel *m_pPicture = nullptr;
    QLabel *m_pName = nullptr;
    QLabel *m_pNameValue = nullptr;
    QLabel *m_pBirthday = nullptr;
    QLabel *m_pBirthdayValue = nullptr;
    QLabel *m_pClass = nullptr;
    QLabel *m_pClassValue = nullptr;
    QLabel *m_pGender = nullptr;
    QLabel *m_pGenderValue = nullptr;
    QLabel *m_pNum = nullptr;
    QLabel *m_pNumValue = nullptr;
    QLabel *m_pCreatTime = nullptr;
    QLabel *m_pCreatTimeValue = nullptr;
    QLabel *m_pExamTitle = nullptr;
    QLabel *m_pHeightLabel = nullptr;
    QLineEdit *m_pHeight = nullptr;
    QLabel *m_pCm = nullptr;
    QLabel *m_pWeightLabel = nullptr;
    QLineEdit *m_pWeight = nullptr;
    QLabel *m_pKg = nullptr;
    QLabel *m_pSightLabel = nullptr;
    QLineEdit *m_pSightLeft = nullptr;
    QLineEdit *m_pSightRight = nullptr;
    QLabel *m_pSightValue = nullptr;
    QLabel *m_pImportantLabel = nullptr;
    QLineEdit *m_pImportant = nullptr;
    QLabel *m_pFamilyLabel = nullptr;
    QLineEdit *m_pFamily = nullptr;
    SubmitWait *m_pSubmit = nullptr; // the examination on its way
};
