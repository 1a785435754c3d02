#pragma once

#include "pages/face/library/PersonDialogBase.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "platform/parlex/generated/ParlexUsers.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CalendarWidget;
class FileTransStateEvent;
class KtComboBoxWithTree;
class KtLoaddingWidget;
class KtTabsComboWidget;
class KtTreeView;
class PersonPixmapLabel;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The dialog in which a person of a face library is added or edited: name, gender, birthday,
// certificate number, person type, library, validity, guardian account or remark and up to
// five face pictures. New pictures are copied into the picture cache, scaled and uploaded
// before the add or modify request names them. A person moved to another library is modified
// with the new library (one request), so a refusal leaves it where it was.
class FormAddPersonInfo : public PersonDialogBase
{
    Q_OBJECT
public:
    // The open-files question; the default is the system dialog.
    using FileChooser = std::function<QStringList(QWidget *parent, const QString &title,
                                                  const QString &filter)>;
    static constexpr int kSlots = 5;

    explicit FormAddPersonInfo(QWidget *parent = nullptr);
    ~FormAddPersonInfo() override;

    void setPersonId(int personId, const QString &libraryCode);
    void setPersonInfo(const ParlexArchive &record, const std::vector<std::string> &faceImages,
                       bool deleteBeforeAdd, bool deleteByLoadedId);
    bool addPersonPicture(QString path);

    static void setFileChooser(FileChooser chooser);

    // State, for tests and the pages that open the dialog.
    PersonPixmapLabel *pictureSlot(int index) const { return m_mapSlots.value(index); }
    int addSlotIndex() const;
    bool isAddMode() const { return m_nPersonId < 1; }
    const ParlexArchive &workingRecord() const { return m_objWorking; }
    QComboBox *validityBox() const { return m_pValidTime; }
    QLineEdit *customTimeEdit() const { return m_pCustomTime; }
    KtComboBoxWithTree *libraryBox() const { return m_form.lib; }
    QComboBox *guardianBox() const { return m_pGuardian; }
    QMap<int, int> pendingDownloads() const { return m_mapDownloads; }
    bool isGuardianMode() const { return m_bGuardianMode; }

    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doAfterWidgetShow() override;

public slots:
    void slot_delPixmap(int p_nIndex);
    void slot_choicePath();
    void slotAddPerson(ParlexArchive &person);
    void slotModifyPerson(ParlexArchive &person);
    bool isPersonFaceChanged();
    bool isPersonGroupChanged(ParlexArchive &person);
    void getPersonType() override;
    void slot_ValidTimeIndexChanged(int index);
    void slot_CalendarChanged(QDateTime startTime, QDateTime stopTime);
    void slot_ShowKtCalendarWidget(bool state);
    void on_pushButtonSelectImage_clicked();
    void on_pushButtonFastCamera_clicked();
    void slotScreenShotFinish(QString picPathA, QString picPathB, QString picPathC);
    void organizeGuardianCombobox();
    void loadLibraries();

private:
    void buildForm();
    bool checkInputs() override;
    void savePerson() override;
    void uploadPictures();
    void processTransEvent(FileTransStateEvent *event) override;
    void downloadPicture(int index, const std::string &remote);
    bool showPicture(PersonPixmapLabel *slot, const QString &path);
    void updateAddSlot();
    void clearPictures();
    void clearInputs() override;
    // Back to an empty form for a new person: fields, pictures and the person last loaded.
    void forgetLoadedPerson();
    std::vector<std::string> slotRemoteNames() const;

    QString mobjLibName;
    std::optional<ParlexArchive> m_loaded;
    std::vector<std::string> m_vecLoadedImages;
    ParlexArchive m_objWorking;
    bool m_bDeleteBeforeAdd = false;
    QMap<int, PersonPixmapLabel *> m_mapSlots;
    CalendarWidget *m_pCalendar = nullptr;
    int m_nLoadedId = -99999;
    bool m_bDeleteByLoadedId = false;
    bool m_bGuardianMode = false;
    std::vector<ParlexUser> m_vecGuardians;
    QList<QPair<QString, ParlexUser>> m_listGuardians;
    int m_nGuardianRoleId = 0;
    // Downloads of the loaded pictures: task id -> slot index.
    QMap<int, int> m_mapDownloads;
    // The running upload and the remote names its files get, by slot index.
    QMap<int, QString> m_mapPendingRemotes;

    // Form.
    QLabel *m_pValidLabel = nullptr;
    QComboBox *m_pValidTime = nullptr;
    QLabel *m_pCustomLabel = nullptr;
    QLineEdit *m_pCustomTime = nullptr;
    QComboBox *m_pGuardian = nullptr;
    QPushButton *m_pSelectImage = nullptr;
    QPushButton *m_pFastCamera = nullptr;
};
