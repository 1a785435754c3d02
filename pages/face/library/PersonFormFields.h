#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <string>

class BaseWidget;
class KtComboBoxWithTree;
class KtTabsComboWidget;
class KtTreeView;
class QBoxLayout;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

// The fields both person dialogs of the face libraries show (the enrolment of a captured face
// and the person form of a library): the title row, name, gender, birthday, certificate
// number and type, person type, library, remark and the save buttons, with their checks,
// lists, texts and the upload of a picture. The dialog owns the widgets (they are its
// children); this only builds, fills and reads them.
class PersonFormFields
{
public:
    // What the form says of a person, in the form a record takes it.
    struct Values
    {
        std::string name;
        std::string birthday;
        std::string number;
        int certificateType = 0;
        int gender = 0;
        std::string remark;
    };

    QLabel *logo = nullptr;
    QLabel *title = nullptr;
    QPushButton *close = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *name = nullptr;
    QLabel *genderLabel = nullptr;
    QComboBox *gender = nullptr;
    QLabel *birthdayLabel = nullptr;
    QDateEdit *birthday = nullptr;
    QLabel *idCardLabel = nullptr;
    QLineEdit *idCard = nullptr;
    QLabel *cardTypeLabel = nullptr;
    QComboBox *cardType = nullptr;
    QLabel *typeLabel = nullptr;
    QComboBox *type = nullptr;
    QPushButton *typeButton = nullptr;
    QLabel *libLabel = nullptr;
    KtComboBoxWithTree *lib = nullptr;
    QLabel *censusLabel = nullptr;
    QLineEdit *remark = nullptr;
    QLabel *picLabel = nullptr;
    QPushButton *saveNew = nullptr;
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;

    // The logo, the title and the close button, in a row added to `outer`.
    QBoxLayout *buildTitle(QWidget *parent, QBoxLayout *outer);
    // Rows 0 to 6 of `grid`: each field spans `span` columns from column 1, the person type's
    // button stands right of them.
    void buildFields(QWidget *parent, QGridLayout *grid, int span, const QString &typeIcon);
    // The remark with its label and the picture's label (the dialog places them).
    void buildRemark(QWidget *parent);
    // Save and new, save and cancel (the dialog places them).
    void buildButtons(QWidget *parent);

    // Styles, the add title and the birthday's calendar.
    void styleForm();
    // The birthday's language and the texts of the shared labels and buttons.
    void retranslate(const char *censusKey);
    // The gender and certificate lists (the certificate type stays hidden); `keepSelection`
    // keeps the chosen rows across a refill.
    void fillChoices(bool keepSelection);
    // Logo, title and the save-and-new button of adding (`adding`) or editing a person.
    void showMode(BaseWidget *dialog, bool adding);
    void clearTexts();
    // The refusals an earlier save left on the typed fields (prompt texts, marks) go.
    void clearPrompts();
    // The birthday a new form shows.
    static QDate defaultBirthday() { return QDate(2000, 1, 1); }
    // The date the birthday shows as empty (a person without a birthday); the earliest date
    // it takes.
    static QDate noBirthday() { return QDate(1900, 1, 1); }
    // A record's fields: a value the lists do not hold (none given) leaves the field empty,
    // so nothing of the person shown before stays; an empty or unreadable birthday shows
    // empty and is saved empty.
    void showBirthday(const std::string &text);
    void showGender(int value);
    void showCertificateType(int value);
    bool hasBirthday() const;

    // The library tree from the platform in the library box; the library chosen before stays
    // chosen, else the one of `code`.
    void loadLibraries(KtTreeView *&tree, const QString &code, const char *who);
    // Chooses the library of organization code `code`, when the list has it (true).
    bool selectLibrary(KtTreeView *tree, const QString &code, const char *who);
    // Chooses the person type `code`, when the list has it.
    void selectType(int code);
    // The person types from the platform; the chosen one stays chosen. On a refusal the list
    // is emptied when `clearOnFailure`, else left as it was. False on a refusal.
    bool loadTypes(bool clearOnFailure);
    void openTypePopup(KtTabsComboWidget *&popup, QWidget *parent) const;
    static int libraryId(const KtTreeView *tree);

    // The check of a typed field; `alsoNumber` is checked as the certificate number is.
    bool checkInput(const QLineEdit *edit, QString &error,
                    const QLineEdit *alsoNumber = nullptr) const;
    // Type, library, name and number present and well formed before a save; a refusal is
    // shown on `dialog`.
    bool checkBeforeSave(BaseWidget *dialog, int library, const QString &nameText,
                         const QString &number) const;
    // Marks each filled field whose stored value breaks its rule with the reason, keeping
    // the value (a person saved before the rule, or by an import that did not keep it).
    void markStoredValues(const QLineEdit *alsoNumber = nullptr) const;
    Values values() const;
    template<class Record>
    static void apply(Record &record, const Values &v)
    {
        record.set_name(v.name);
        record.set_birthday(v.birthday);
        record.set_certificate_no(v.number);
        record.set_certificate_type(v.certificateType);
        record.set_gender(v.gender);
        record.set_address(v.remark);
    }

    static void enableButtons(QWidget *dialog, bool enabled);
    // Copies a picture into the picture cache and scales it there: false when it cannot.
    static bool stagePicture(const QString &path, QString &local, QString &remote);
    // Starts an upload whose reports go to `receiver`: its task id or FileTransThread::kRefused.
    static int startUpload(const QList<QPair<QString, QString>> &files, QObject *receiver);
};
