#include "pages/face/library/PersonFormFields.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/BaseWidget.h"
#include "app/ui/InputValidator.h"
#include "pages/face/library/FaceDialogParts.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/KtTabsComboWidget.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/face/import/PersonWorkbook.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/tree/KtTreeView.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>

QBoxLayout *PersonFormFields::buildTitle(QWidget *parent, QBoxLayout *outer)
{
    const FaceDialogParts::TitleRow row =
            FaceDialogParts::addTitleRow(parent, outer, QString(), "logoLabel", "titleLabel");
    logo = row.icon;
    title = row.title;
    close = row.close;
    return row.row;
}

void PersonFormFields::buildFields(QWidget *parent, QGridLayout *grid, int span,
                                   const QString &typeIcon)
{
    int row = 0;
    const auto place = [&](QLabel *label, QWidget *field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, span);
        ++row;
    };
    nameLabel = FaceDialogParts::label(parent, "nameLabel");
    name = FaceDialogParts::named<QLineEdit>(parent, "nameLineEdit");
    place(nameLabel, name);
    genderLabel = FaceDialogParts::label(parent, "genderLabel");
    gender = FaceDialogParts::named<QComboBox>(parent, "genderComboBox");
    place(genderLabel, gender);
    birthdayLabel = FaceDialogParts::label(parent, "birthdayLabel");
    birthday = FaceDialogParts::named<QDateEdit>(parent, "dateEdit");
    place(birthdayLabel, birthday);
    idCardLabel = FaceDialogParts::label(parent, "CardIdlabel");
    idCard = FaceDialogParts::named<QLineEdit>(parent, "idcardLineEdit");
    place(idCardLabel, idCard);
    cardTypeLabel = FaceDialogParts::label(parent, "idcardLabel");
    cardType = FaceDialogParts::named<QComboBox>(parent, "cardComboBox");
    place(cardTypeLabel, cardType);
    typeLabel = FaceDialogParts::label(parent, "labelType");
    type = FaceDialogParts::named<QComboBox>(parent, "comboBoxType");
    typeButton = FaceDialogParts::named<QPushButton>(parent, "pushButtonType");
    typeButton->setFixedSize(30, 30);
    typeButton->setIcon(QIcon(typeIcon));
    place(typeLabel, type);
    grid->addWidget(typeButton, row - 1, 1 + span);
    libLabel = FaceDialogParts::label(parent, "libLabel");
    lib = FaceDialogParts::named<KtComboBoxWithTree>(parent, "libComboBox");
    place(libLabel, lib);
}

void PersonFormFields::buildRemark(QWidget *parent)
{
    censusLabel = FaceDialogParts::label(parent, "censusLabel");
    remark = FaceDialogParts::named<QLineEdit>(parent, "censusLineEdit");
}

void PersonFormFields::buildButtons(QWidget *parent)
{
    saveNew = new QPushButton(parent);
    saveNew->setObjectName(QStringLiteral("saveNewPushButton"));
    saveNew->setMinimumSize(100, 28);
    saveNew->setMaximumSize(120, 28);
    save = new QPushButton(parent);
    save->setObjectName(QStringLiteral("savePushButton"));
    cancel = new QPushButton(parent);
    cancel->setObjectName(QStringLiteral("cancelPushButton"));
    for (QPushButton *b : {save, cancel}) {
        b->setMinimumSize(80, 28);
        b->setMaximumSize(100, 28);
    }
}

void PersonFormFields::styleForm()
{
    BaseHelper::setWidgetStyle(title, BaseHelper::StyleTitleLevel1);
    for (QPushButton *b : {saveNew, save, cancel})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    title->setText(faceTr("TK_addperson"));
    birthday->setCalendarPopup(true);
    birthday->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    birthday->setMaximumDate(QDate::currentDate());
    // The earliest date stands for no birthday and shows as an empty field.
    birthday->setMinimumDate(noBirthday());
    birthday->setSpecialValueText(QStringLiteral(" "));
    birthday->setDate(defaultBirthday());
    // The dialog opens the calendar of an empty birthday on a month of its own.
    birthday->calendarWidget()->installEventFilter(birthday->window());
}

void PersonFormFields::showBirthday(const std::string &text)
{
    const QDate date =
            QDate::fromString(QString::fromStdString(text).left(10), QStringLiteral("yyyy-MM-dd"));
    birthday->setDate(date.isValid() && date > noBirthday() ? date : noBirthday());
}

bool PersonFormFields::hasBirthday() const
{
    return birthday->date() > noBirthday();
}

void PersonFormFields::showGender(int value)
{
    gender->setCurrentIndex(gender->findData(value));
}

void PersonFormFields::showCertificateType(int value)
{
    cardType->setCurrentIndex(cardType->findData(value));
}

void PersonFormFields::retranslate(const char *censusKey)
{
    const QLocale locale = AppTranslationHelper::instance()->currentLocale();
    birthday->setLocale(locale);
    nameLabel->setText(faceTr("TK_Name"));
    genderLabel->setText(faceTr("TK_Gender"));
    birthdayLabel->setText(faceTr("TK_Birthday"));
    idCardLabel->setText(faceTr("TK_IDcard"));
    cardTypeLabel->setText(faceTr("TK_cardtype"));
    typeLabel->setText(faceTr("TK_Type"));
    libLabel->setText(faceTr("TK_FaceLib"));
    censusLabel->setText(faceTr(censusKey));
    picLabel->setText(faceTr("TK_pic"));
    saveNew->setText(faceTr("TK_SaveAndNew"));
    save->setText(faceTr("TK_Save"));
    cancel->setText(faceTr("TK_Cancel"));
}

void PersonFormFields::fillChoices(bool keepSelection)
{
    // A refill keeps an empty choice empty; the first fill chooses the first entry.
    const int chosenGender = gender->count() > 0 ? gender->currentIndex() : 0;
    gender->clear();
    gender->addItem(faceTr("TK_Male"), 1);
    gender->addItem(faceTr("TK_female"), 2);
    const int chosenCard = cardType->count() > 0 ? cardType->currentIndex() : 0;
    cardType->clear();
    cardType->addItem(faceTr("TK_IdCard"), 1);
    cardType->addItem(faceTr("TK_passport"), 2);
    cardType->addItem(faceTr("TK_military"), 3);
    cardType->addItem(faceTr("TK_Other"), 4);
    if (keepSelection) {
        gender->setCurrentIndex(chosenGender);
        cardType->setCurrentIndex(chosenCard);
    }
    cardTypeLabel->hide();
    cardType->hide();
}

void PersonFormFields::showMode(BaseWidget *dialog, bool adding)
{
    logo->setFixedSize(36, 36);
    dialog->setTitle(faceTr(adding ? "TK_addperson" : "TK_personEdit"));
    saveNew->setVisible(adding);
    logo->setPixmap(QPixmap(adding ? QStringLiteral(":/images/default/devmanage/add_16.png")
                                   : QStringLiteral(":/images/default/devmanage/edit_16.png")));
    title->setText(dialog->getTitle());
}

void PersonFormFields::clearTexts()
{
    name->clear();
    remark->clear();
    idCard->clear();
}

void PersonFormFields::clearPrompts()
{
    for (QLineEdit *edit : {name, remark, idCard}) {
        edit->setPlaceholderText(QString());
        BaseWidget::markRefusedInput(edit, QString());
    }
}

void PersonFormFields::loadLibraries(KtTreeView *&tree, const QString &code, const char *who)
{
    // A reload (the one after the dialog is shown comes late) keeps what the operator chose.
    Node chosen;
    const QString chosenCode = tree && tree->getCurrentItemData(chosen) ? chosen.uid : QString();
    lib->clear();
    const QVector<Node> nodes = ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
    if (nodes.isEmpty())
        return;
    delete tree;
    tree = new KtTreeView(nullptr);
    lib->setModel(tree->model());
    lib->setView(tree);
    tree->clear();
    tree->appendItemData(nodes, true);
    tree->expandFirstLevel();
    if (selectLibrary(tree, chosenCode.isEmpty() ? code : chosenCode, who) && libraryId(tree) > 0)
        return;
    // No library asked for (or one gone): the first library the user may add persons to,
    // never a row the save would refuse; none, and the field stays empty with its prompt.
    for (const Node &node : nodes)
        if (node.id > 0 && (node.privilege & 1) && selectLibrary(tree, node.uid, who))
            return;
    lib->setCurrentIndex(-1);
    lib->setPlaceholderText(faceTr("TK_SelectLibrary"));
}

bool PersonFormFields::selectLibrary(KtTreeView *tree, const QString &code, const char *who)
{
    QModelIndex index;
    if (code.isEmpty() || !tree || !tree->getIndexByUid(code, index))
        return false;
    qDebug() << who << "library" << code;
    lib->setRootModelIndex(index.parent());
    lib->setModelColumn(index.column());
    lib->setCurrentIndex(index.row());
    lib->setRootModelIndex(QModelIndex());
    tree->setCurrentIndex(index);
    return true;
}

void PersonFormFields::selectType(int code)
{
    const int row = type->findData(code);
    if (row >= 0)
        type->setCurrentIndex(row);
}

bool PersonFormFields::loadTypes(bool clearOnFailure)
{
    ParlexGetPersonTypeRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetPersonTypeResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->getPersonType(request, response)) {
        qDebug() << "getPersonType fail " << ai->getErrorString();
        if (clearOnFailure)
            type->clear();
        return false;
    }
    const QVariant kept = type->currentData();
    type->clear();
    for (const auto &t : response.type_list)
        type->addItem(AppTranslationHelper::recordText(t.second), t.first);
    const int again = kept.isValid() ? type->findData(kept) : -1;
    if (again >= 0)
        type->setCurrentIndex(again);
    return true;
}

void PersonFormFields::openTypePopup(KtTabsComboWidget *&popup, QWidget *parent) const
{
    if (!popup)
        popup = new KtTabsComboWidget(parent);
    popup->move(typeButton->mapToGlobal(QPoint(0, typeButton->height())));
    popup->openTypes();
}

int PersonFormFields::libraryId(const KtTreeView *tree)
{
    Node node;
    if (!tree || !const_cast<KtTreeView *>(tree)->getCurrentItemData(node))
        return -1;
    return node.id;
}

bool PersonFormFields::checkInput(const QLineEdit *edit, QString &error,
                                  const QLineEdit *alsoNumber) const
{
    const QString text = edit->text();
    if (text.isEmpty()) {
        if (edit == name) {
            error += faceTr("TK_NameEmpty");
            return false;
        }
        if (edit == idCard) {
            error += faceTr("TK_NumberEmpty");
            return false;
        }
        return true;
    }
    // The rules an import keeps too (PersonWorkbook::textRule).
    using Field = PersonWorkbook::TextField;
    Field field = Field::Remark;
    if (edit == name)
        field = Field::Name;
    else if (edit == idCard || (alsoNumber && edit == alsoNumber))
        field = Field::Number;
    const QString reason = PersonWorkbook::textRule(field, text);
    error += reason;
    return reason.isEmpty();
}

void PersonFormFields::markStoredValues(const QLineEdit *alsoNumber) const
{
    // A person stored before today's rules keeps what it has: the field shows why it would
    // be refused, and the operator decides.
    QList<QLineEdit *> edits {name, idCard, remark};
    if (alsoNumber)
        edits << const_cast<QLineEdit *>(alsoNumber);
    for (QLineEdit *edit : qAsConst(edits)) {
        QString error;
        const bool passes = edit->text().isEmpty() || checkInput(edit, error, alsoNumber);
        BaseWidget::markRefusedInput(edit, passes ? QString() : error);
    }
}

bool PersonFormFields::checkBeforeSave(BaseWidget *dialog, int library, const QString &nameText,
                                       const QString &number) const
{
    const char *refusal = nullptr;
    if (type->currentIndex() < 0)
        refusal = "TK_TypeEmpty";
    // The person goes to the library the operator chose, never to a library of its own.
    else if (library < 1)
        refusal = "TK_SelectLibrary";
    else if (nameText.isEmpty())
        refusal = "TK_NameEmpty";
    else if (number.isEmpty())
        refusal = "TK_NumberEmpty";
    else if (!isNormalString(number))
        refusal = "TK_FormatError";
    if (!refusal)
        return true;
    dialog->setTips(faceTr(refusal), 2);
    return false;
}

PersonFormFields::Values PersonFormFields::values() const
{
    Values v;
    v.name = name->text().trimmed().toStdString();
    if (hasBirthday())
        v.birthday = birthday->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    v.number = idCard->text().trimmed().toStdString();
    v.certificateType = cardType->currentData().toInt();
    v.gender = gender->currentData().toInt();
    v.remark = remark->text().trimmed().toStdString();
    return v;
}

void PersonFormFields::enableButtons(QWidget *dialog, bool enabled)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        b->setEnabled(enabled);
}

bool PersonFormFields::stagePicture(const QString &path, QString &local, QString &remote)
{
    if (!ZRPClientAIManager::copyToLocalRegistDir(path, QStringLiteral("defaultPackage"), local,
                                                  remote)) {
        qWarning() << "uploadPic fail " << path;
        return false;
    }
    qDebug() << "adjustedPicture" << ZRPClientAIManager::adjustedPicture(local, local) << local;
    return true;
}

int PersonFormFields::startUpload(const QList<QPair<QString, QString>> &files, QObject *receiver)
{
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()), files, 1, receiver, nullptr, 0);
    return FileTransThread::instance()->addTransTask(task);
}
