/*
 * Declares the plate dialog together with the state that separates its modes. The flags are fixed
 * at construction, while the setters supply the plate, its library and the texts to show. A
 * successful save emits one of the two signals, depending on whether a plate was added or
 * modified; a failed one emits neither.
 */
#pragma once

#include "pages/plates/PlateDialog.h"
#include "platform/parlex/generated/ParlexPersons.h"

#include <QDateTime>
#include <QString>

class CalendarWidget;
class KtComboBoxWithTree;
class KtTreeView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds a licence plate to a library, edits one (a change of library moves it with one
// modification, so it is never lost nor doubled), or shows one read-only (flag 2). Saving
// waits for a chosen library: there is no built-in fallback library.
class AddLicensePlateInfo : public PlateDialog
{
    Q_OBJECT
public:
    // Bits to be combined with |. ViewMode alone already blocks saving, even though the save
    // button stays visible without NoSave.
    enum Flag { ViewMode = 2, NoSave = 4, NoCancel = 8 };

    // showCustomTime decides whether the period row is visible after each refresh of the boxes,
    // until the validity changes.
    AddLicensePlateInfo(QWidget *parent, int flags, bool showCustomTime);
    ~AddLicensePlateInfo() override;

    void setLibraryId(int libraryId);
    // An id below 1 switches to adding, any other to editing.
    void setPlateId(int plateId, int, QString);
    void setLicensePlateInfo(const ParlexArchive &plate);
    void setLibraryName(const QString &name);
    void setTitleText(const QString &text);
    // The library chosen in the library box; -1 when none is chosen.
    int getSelectedGroupId() const;

    int plateId() const { return m_nPlateId; }
    int libraryId() const { return m_nLibId; }
    QLineEdit *plateEdit() const { return m_pPlate; }
    QLineEdit *remarkEdit() const { return m_pNote; }
    QLineEdit *customTimeEdit() const { return m_pCustomTime; }
    QComboBox *validityBox() const { return m_pValidity; }
    KtComboBoxWithTree *libraryBox() const { return m_pLibBox; }
    KtTreeView *libraryTree() const { return m_pLibTreeView; }
    // Returns whether the library could be selected, and updates the save buttons in either case.
    bool selectLibrary(int libraryId);

    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void signalAddLicensePlateInfo();
    void signalModifyLicensePlateInfo();

public slots:
    void on_savePushButton_clicked();
    void on_saveNewPushButton_clicked();
    void on_cancelPushButton_clicked();
    void slot_ValidTimeIndexChanged(int index);
    void slot_ShowKtCalendarWidget(bool checked = false);
    void slot_CalendarChanged(QDateTime begin, QDateTime end);

private:
    void buildForm();
    void refreshComboBoxes();
    void updateSaveEnabled() override;
    // Returns true only when the platform call succeeded; a missing library, a bad remark or
    // period, or a save still under way gives false.
    bool saveLicensePlate();
    void resetAfterSave();
    void clearInput();

    int m_nPlateId = -1;
    // Set by the save slots just before each save.
    bool m_bCloseAfterSave = true;
    // Null while there is no library tree; replaced on each refresh and deleted by the destructor.
    KtTreeView *m_pLibTreeView = nullptr;
    CalendarWidget *m_pCalendarWidget = nullptr;
    // 0 means no library was given.
    int m_nLibId = 0;
    // Id of the loaded record, sent with a modification; m_nPlateId only selects the kind of
    // request.
    int m_nArchiveId = -1;
    bool m_bShowCustomTime = false;
    int m_nFlags = 0;

    QLabel *m_pPlateLabel = nullptr;
    QLineEdit *m_pPlate = nullptr;
    QLabel *m_pLibLabel = nullptr;
    KtComboBoxWithTree *m_pLibBox = nullptr;
    QLabel *m_pLibNameLabel = nullptr;
    QLineEdit *m_pLibName = nullptr;
    QLabel *m_pValidityLabel = nullptr;
    QComboBox *m_pValidity = nullptr;
    QLabel *m_pValidityTextLabel = nullptr;
    QLineEdit *m_pValidityText = nullptr;
    QLabel *m_pCustomTimeLabel = nullptr;
    QLineEdit *m_pCustomTime = nullptr;
    QLabel *m_pNoteLabel = nullptr;
    QLineEdit *m_pNote = nullptr;
    QLabel *m_pDisplay = nullptr;
};
