#include "pages/face/library/FormAddPersonInfo.h"

#include "pages/face/capture/FastCamera.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/face/library/FaceDialogParts.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/PersonLibraryRules.h"
#include "pages/face/library/PersonPixmapLabel.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/calendar/PeriodCalendar.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QDebug>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

FormAddPersonInfo::FileChooser &fileChooser()
{
    static FormAddPersonInfo::FileChooser chooser;
    return chooser;
}

} // namespace

FormAddPersonInfo::FormAddPersonInfo(QWidget *parent)
    : PersonDialogBase(parent)
{
    buildForm();
    initForm();
}

void FormAddPersonInfo::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

FormAddPersonInfo::~FormAddPersonInfo() = default;

void FormAddPersonInfo::buildForm()
{
    setObjectName(QStringLiteral("FormAddPersonInfo"));
    resize(496, 641);
    auto *outer = new QVBoxLayout(this);
    m_form.buildTitle(this, outer);
    m_form.logo->setFixedSize(36, 36);

    auto *grid = new QGridLayout();
    m_form.buildFields(this, grid, 1, QStringLiteral(":/images/default/ai/tag_16.png"));
    m_pValidLabel = FaceDialogParts::label(this, "labelValidTime");
    m_pValidTime = new QComboBox(this);
    m_pValidTime->setObjectName(QStringLiteral("comboBoxValidTime"));
    grid->addWidget(m_pValidLabel, 7, 0);
    grid->addWidget(m_pValidTime, 7, 1);
    m_pCustomLabel = FaceDialogParts::label(this, "labelCustomTime");
    m_pCustomTime = new QLineEdit(this);
    m_pCustomTime->setObjectName(QStringLiteral("lineEditCustomTime"));
    m_pCustomTime->setMinimumWidth(225);
    grid->addWidget(m_pCustomLabel, 8, 0);
    grid->addWidget(m_pCustomTime, 8, 1);
    m_form.buildRemark(this);
    m_pGuardian = new QComboBox(this);
    m_pGuardian->setObjectName(QStringLiteral("comboBoxGuardian"));
    m_pGuardian->setEditable(true);
    auto *census = new QHBoxLayout();
    census->addWidget(m_form.remark);
    census->addWidget(m_pGuardian);
    grid->addWidget(m_form.censusLabel, 9, 0);
    grid->addLayout(census, 9, 1);
    m_form.picLabel = FaceDialogParts::label(this, "picLabel");
    grid->addWidget(m_form.picLabel, 10, 0);
    auto *slotRow = new QHBoxLayout();
    slotRow->setSpacing(11);
    for (int i = 1; i <= kSlots; ++i) {
        auto *slot = new PersonPixmapLabel(i, this);
        slot->setObjectName(QStringLiteral("picshowLabel%1").arg(i));
        slot->setFixedSize(80, 80);
        slot->setScaledContents(true);
        slotRow->addWidget(slot);
        m_mapSlots.insert(i, slot);
    }
    slotRow->addStretch();
    grid->addLayout(slotRow, 11, 0, 1, 3);
    m_pSelectImage = new QPushButton(this);
    m_pSelectImage->setObjectName(QStringLiteral("pushButtonSelectImage"));
    m_pSelectImage->setIcon(QIcon(QStringLiteral(":/images/default/sys/file_16.png")));
    grid->addWidget(m_pSelectImage, 12, 0, 1, 2, Qt::AlignLeft);
    m_pFastCamera = new QPushButton(this);
    m_pFastCamera->setObjectName(QStringLiteral("pushButtonFastCamera"));
    m_pFastCamera->setIcon(QIcon(QStringLiteral(":/images/default/ai/camera_16.png")));
    grid->addWidget(m_pFastCamera, 13, 0, 1, 2, Qt::AlignLeft);
    // Room the dialog has beyond its rows goes below the pictures, not between the fields.
    grid->setRowStretch(14, 1);
    outer->addLayout(grid, 1);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    outer->addWidget(line);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    m_form.buildButtons(this);
    buttons->addWidget(m_form.saveNew);
    buttons->addWidget(m_form.save);
    buttons->addWidget(m_form.cancel);
    outer->addLayout(buttons);
    setTabOrder(m_form.name, m_form.gender);
    setTabOrder(m_form.gender, m_form.birthday);
    setTabOrder(m_form.birthday, m_form.idCard);
    setTabOrder(m_form.idCard, m_form.cardType);
    setTabOrder(m_form.cardType, m_form.type);
    setTabOrder(m_form.type, m_form.lib);
    setTabOrder(m_form.lib, m_pValidTime);
    setTabOrder(m_pValidTime, m_pCustomTime);
    connect(m_form.save, &QPushButton::clicked, this,
            &FormAddPersonInfo::on_savePushButton_clicked);
    connect(m_form.saveNew, &QPushButton::clicked, this,
            &FormAddPersonInfo::on_saveNewPushButton_clicked);
    connect(m_form.cancel, &QPushButton::clicked, this,
            &FormAddPersonInfo::on_cancelPushButton_clicked);
    connect(m_pSelectImage, &QPushButton::clicked, this,
            &FormAddPersonInfo::on_pushButtonSelectImage_clicked);
    connect(m_pFastCamera, &QPushButton::clicked, this,
            &FormAddPersonInfo::on_pushButtonFastCamera_clicked);
}

void FormAddPersonInfo::initForm()
{
    // A refused field keeps what it holds and says why.
    setKeepRefusedInput(true);
    m_form.styleForm();
    for (QPushButton *b : {m_pSelectImage, m_pFastCamera})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    m_bGuardianMode = PersonLibraryRules::guardianMode();
    m_nGuardianRoleId =
            m_bGuardianMode ? CuZRPClientUserManager::instance()->getGuardianRoleId() : 0;
    m_pGuardian->setVisible(m_bGuardianMode);
    m_form.remark->setVisible(!m_bGuardianMode);
    connect(m_form.close, &QPushButton::clicked, this, &FormAddPersonInfo::doCancel);
    connect(m_form.typeButton, &QPushButton::clicked, this, &FormAddPersonInfo::slotPersonType);
    connect(ZrpClient::instance(), &ZrpClient::signalPersonTypeChanged, this,
            &FormAddPersonInfo::getPersonType);
    connect(m_pValidTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormAddPersonInfo::slot_ValidTimeIndexChanged);
    m_pCustomLabel->hide();
    m_pCustomTime->hide();
    retranslateTexts();
    QAction *calendar = nullptr;
    m_pCalendar = PeriodCalendar::attach(m_pCustomTime, this, &calendar);
    connect(calendar, &QAction::triggered, this, &FormAddPersonInfo::slot_ShowKtCalendarWidget);
    connect(m_pCalendar, &CalendarWidget::signalDataTimeChanged, this,
            &FormAddPersonInfo::slot_CalendarChanged);
    const QDateTime now = QDateTime::currentDateTime();
    slot_CalendarChanged(QDateTime(now.date().addDays(-1), QTime(0, 0, 0)), now);
    for (PersonPixmapLabel *slot : qAsConst(m_mapSlots))
        connect(slot, &PersonPixmapLabel::delPixmap, this, &FormAddPersonInfo::slot_delPixmap);
    updateAddSlot();
    if (m_bGuardianMode) {
        organizeGuardianCombobox();
        connect(CuZRPClientUserManager::instance(), &CuZRPClientUserManager::sig_updateUserList,
                this, &FormAddPersonInfo::organizeGuardianCombobox);
        if (parentWidget() &&
            parentWidget()->metaObject()->indexOfSignal("signalImportFinish()") >= 0)
            connect(parentWidget(), SIGNAL(signalImportFinish()), this,
                    SLOT(organizeGuardianCombobox()));
    }
    m_form.name->installEventFilter(this);
    m_form.idCard->installEventFilter(this);
    m_form.remark->installEventFilter(this);
}

void FormAddPersonInfo::retranslateTexts()
{
    m_form.retranslate(m_bGuardianMode ? "TK_GuardianAccount" : "TK_Remark");
    m_pValidLabel->setText(faceTr("TK_ValidTime"));
    m_pCustomLabel->setText(faceTr("TK_CustomTime"));
    m_pSelectImage->setText(faceTr("TK_SelectFile"));
    m_pFastCamera->setText(faceTr("TK_FastCamera"));
    m_form.fillChoices(true);
    const int valid = m_pValidTime->currentIndex();
    m_pValidTime->clear();
    m_pValidTime->addItem(faceTr("TK_PermanentValidity"));
    m_pValidTime->addItem(faceTr("TK_Custom"));
    m_pValidTime->setCurrentIndex(qMax(0, valid));
    QFont font = m_pCustomTime->font();
    font.setLetterSpacing(QFont::PercentageSpacing, 85);
    m_pCustomTime->setFont(font);
}

// ---- libraries and types ----

void FormAddPersonInfo::doAfterWidgetShow()
{
    loadLibraries();
}

void FormAddPersonInfo::loadLibraries()
{
    // The type chosen before the reload stays; the one of the person the dialog opened with
    // otherwise.
    if (!reloadChoices(mobjLibName, "FormAddPersonInfo") && m_loaded)
        m_form.selectType(m_loaded->get_archive_type_code());
    if (m_loaded)
        m_form.showCertificateType(m_loaded->get_certificate_type());
    m_pBusy->stopLoadding();
}

void FormAddPersonInfo::getPersonType()
{
    m_form.loadTypes(false);
}

// ---- guardians ----

void FormAddPersonInfo::organizeGuardianCombobox()
{
    m_pGuardian->clear();
    m_vecGuardians.clear();
    m_listGuardians.clear();
    CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
    std::vector<ParlexUser> all;
    std::vector<ParlexUser> page;
    if (!users->getUsers(1, 50, page)) {
        setTips(faceTr("TK_GetUserFailed") + users->getErrorString(), 2);
        return;
    }
    all = page;
    const int pages = users->getPageInfo().pageCount;
    for (int p = 2; p <= pages; ++p) {
        if (!users->getUsers(p, 50, page)) {
            setTips(faceTr("TK_GetUserFailed") + users->getErrorString(), 2);
            return;
        }
        all.insert(all.end(), page.begin(), page.end());
    }
    QMap<QString, ParlexUser> byName;
    for (const ParlexUser &u : all) {
        if (m_nGuardianRoleId < 0 || u.get_role_id() != m_nGuardianRoleId)
            continue;
        m_vecGuardians.push_back(u);
        byName.insert(QString::fromStdString(ZRP_TransDecrypt(u.get_user_name())), u);
    }
    QStringList names = byName.keys();
    QCollator collator(QLocale(QLocale::Chinese, QLocale::AnyCountry));
    std::sort(names.begin(), names.end(), collator);
    for (const QString &name : qAsConst(names)) {
        m_listGuardians.append({name, byName.value(name)});
        m_pGuardian->addItem(name, QVariant::fromValue(byName.value(name)));
    }
    m_pGuardian->setCurrentIndex(-1);
}

// ---- opening ----

void FormAddPersonInfo::setPersonId(int personId, const QString &libraryCode)
{
    KtLoaddingWidget busy(parentWidget() && parentWidget()->parentWidget()
                                  ? parentWidget()->parentWidget()
                                  : parentWidget(),
                          false);
    busy.startLoadding();
    m_nPersonId = personId < 0 ? -99999 : personId;
    mobjLibName = libraryCode;
    // Libraries already loaded (a dialog opened before): the person's library is chosen now.
    // One the list does not hold yet leaves no library chosen, so the reload after showing
    // chooses it rather than keeping the library of the dialog's previous use.
    if (!m_form.selectLibrary(m_pLibTree, mobjLibName, "FormAddPersonInfo") &&
        !mobjLibName.isEmpty() && m_pLibTree) {
        m_pLibTree->setCurrentIndex(QModelIndex());
        m_form.lib->setCurrentIndex(-1);
    }
    m_form.showMode(this, m_nPersonId < 1);
    if (m_nPersonId < 1) {
        m_pGuardian->setCurrentIndex(-1);
        // A dialog that last edited a person offers nothing of that person for a new one (a
        // record loaded to be moved in as a new person stays).
        if (m_loaded && !m_bDeleteBeforeAdd)
            forgetLoadedPerson();
    }
    m_form.clearPrompts();
    if (QLineEdit *typed = m_pGuardian->lineEdit()) {
        typed->setPlaceholderText(QString());
        markRefusedInput(typed, QString());
    }
    showInCenter();
    busy.stopLoadding();
}

void FormAddPersonInfo::setPersonInfo(const ParlexArchive &record,
                                      const std::vector<std::string> &faceImages,
                                      bool deleteBeforeAdd, bool deleteByLoadedId)
{
    m_bDeleteByLoadedId = deleteByLoadedId;
    m_bDeleteBeforeAdd = deleteBeforeAdd;
    m_loaded = record;
    m_objWorking = record;
    m_nPersonId = m_nLoadedId = record.get_id();
    clearPictures();
    // Every field shows this person's value, or nothing where the person has none: nothing of
    // the person shown before stays (and is saved onto this one).
    m_form.name->setText(QString::fromStdString(record.get_name()));
    m_form.showBirthday(record.get_birthday());
    m_form.remark->setText(QString::fromStdString(record.get_address()));
    m_form.idCard->setText(QString::fromStdString(record.get_certificate_no()));
    // Types already loaded (a dialog opened before): the person's type is chosen now, or none
    // (the reload after showing then chooses the person's).
    m_form.type->setCurrentIndex(m_form.type->findData(record.get_archive_type_code()));
    m_form.showGender(record.get_gender());
    m_form.showCertificateType(record.get_certificate_type());
    // The person's own guardian: a listed account is chosen, any other is shown as typed, so
    // the account of the person edited before never carries over.
    const QString guardian = QString::fromStdString(ZRP_TransDecrypt(record.get_OutGuardian()));
    int listed = -1;
    for (int i = 0; i < m_pGuardian->count(); ++i)
        if (m_pGuardian->itemText(i) == guardian)
            listed = i;
    m_pGuardian->setCurrentIndex(listed);
    if (listed < 0)
        m_pGuardian->setEditText(guardian);
    m_vecLoadedImages = faceImages;
    for (int i = 0; i < int(faceImages.size()); ++i)
        downloadPicture(i + 1, faceImages.at(size_t(i)));
    const QString begin = QString::fromStdString(record.get_valid_time_begin());
    const QString end = QString::fromStdString(record.get_valid_time_end());
    m_pCustomTime->setText(begin + QLatin1Char('~') + end);
    if (PersonLibraryRules::isPermanent(begin, end)) {
        m_pValidTime->setCurrentIndex(0);
        slot_ValidTimeIndexChanged(0);
        const QDateTime now = QDateTime::currentDateTime();
        slot_CalendarChanged(now.addDays(-1), now);
    } else {
        m_pValidTime->setCurrentIndex(1);
        slot_ValidTimeIndexChanged(1);
    }
    m_form.markStoredValues(m_bGuardianMode ? m_pGuardian->lineEdit() : nullptr);
}

void FormAddPersonInfo::forgetLoadedPerson()
{
    m_loaded.reset();
    m_objWorking = ParlexArchive();
    m_nLoadedId = -99999;
    m_vecLoadedImages.clear();
    m_bDeleteBeforeAdd = false;
    m_bDeleteByLoadedId = false;
    clearInputs();
    m_form.birthday->setDate(PersonFormFields::defaultBirthday());
    m_form.gender->setCurrentIndex(0);
    m_pValidTime->setCurrentIndex(0);
    slot_ValidTimeIndexChanged(0);
}

// ---- pictures ----

void FormAddPersonInfo::downloadPicture(int index, const std::string &remote)
{
    if (remote.empty()) {
        setTips(faceTr("TK_DownloadFailed"), 2);
        return;
    }
    const QString name = QString::fromStdString(remote);
    const QString local = PictureCachePath::forPlatform(name);
    if (local.isEmpty()) {
        setTips(faceTr("TK_DownloadFailed"), 2);
        return;
    }
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()), {{local, name}}, 0, this, nullptr,
              index);
    const int id = FileTransThread::instance()->addTransTask(task);
    if (id == FileTransThread::kRefused) {
        setTips(faceTr("TK_DownloadFailed"), 2);
        return;
    }
    m_mapDownloads.insert(id, index);
    if (PersonPixmapLabel *slot = m_mapSlots.value(index)) {
        slot->setRemoteName(name);
        slot->setPicturePath(local);
    }
}

bool FormAddPersonInfo::showPicture(PersonPixmapLabel *slot, const QString &path)
{
    QImage image;
    if (!image.load(path)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            image.loadFromData(file.readAll());
    }
    if (image.isNull()) {
        setTips(faceTr("TK_LoadFailed"), 3);
        return false;
    }
    slot->setPixmap(QPixmap::fromImage(
            image.scaled(slot->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

int FormAddPersonInfo::addSlotIndex() const
{
    for (auto it = m_mapSlots.cbegin(); it != m_mapSlots.cend(); ++it)
        if (it.value()->isEmptySlot())
            return it.key();
    return -1;
}

void FormAddPersonInfo::updateAddSlot()
{
    for (PersonPixmapLabel *slot : qAsConst(m_mapSlots)) {
        slot->setShowState(false);
        disconnect(slot, &PersonPixmapLabel::choicePath, this, &FormAddPersonInfo::slot_choicePath);
    }
    if (PersonPixmapLabel *slot = m_mapSlots.value(addSlotIndex())) {
        slot->setShowState(true);
        connect(slot, &PersonPixmapLabel::choicePath, this, &FormAddPersonInfo::slot_choicePath);
    }
}

void FormAddPersonInfo::clearPictures()
{
    for (PersonPixmapLabel *slot : qAsConst(m_mapSlots)) {
        slot->setPicturePath(QString());
        slot->setRemoteName(QString());
        slot->setPixmap(QPixmap());
    }
    // Transfers of the pictures cleared here no longer show in a slot.
    m_mapDownloads.clear();
    updateAddSlot();
}

bool FormAddPersonInfo::addPersonPicture(QString path)
{
    if (path.isEmpty())
        return false;
    PersonPixmapLabel *slot = m_mapSlots.value(addSlotIndex());
    if (!slot) {
        updateAddSlot();
        return true;
    }
    if (!showPicture(slot, path))
        return false;
    slot->setPicturePath(path);
    slot->setRemoteName(QString());
    updateAddSlot();
    return true;
}

void FormAddPersonInfo::slot_choicePath()
{
    const QString title = faceTr("TK_OpenFile");
    const QString filter = QStringLiteral("*.png *.jpg *.bmp");
    const QStringList files = fileChooser()
            ? fileChooser()(this, title, filter)
            : FileDialogFolder::openFiles(this, FileDialogFolder::Picture, title, filter);
    for (QString file : files) {
        file.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (file.isEmpty())
            continue;
        PersonPixmapLabel *slot = m_mapSlots.value(addSlotIndex());
        if (!slot)
            continue;
        if (!showPicture(slot, file))
            return;
        slot->setPicturePath(file);
        slot->setRemoteName(QString());
    }
    updateAddSlot();
}

void FormAddPersonInfo::on_pushButtonSelectImage_clicked()
{
    slot_choicePath();
}

void FormAddPersonInfo::slot_delPixmap(int p_nIndex)
{
    PersonPixmapLabel *slot = m_mapSlots.value(p_nIndex);
    if (!slot)
        return;
    slot->setPixmap(QPixmap());
    slot->setPicturePath(QString());
    slot->setRemoteName(QString());
    slot->deleteButton()->hide();
    // A download still under way for this slot must not refill it.
    for (auto it = m_mapDownloads.begin(); it != m_mapDownloads.end();)
        it = it.value() == p_nIndex ? m_mapDownloads.erase(it) : std::next(it);
    updateAddSlot();
}

void FormAddPersonInfo::on_pushButtonFastCamera_clicked()
{
    // One capture dialog per form, made at the first press.
    auto *camera = findChild<FastCamera *>(QString(), Qt::FindDirectChildrenOnly);
    if (!camera) {
        camera = new FastCamera(this);
        connect(camera, &FastCamera::sigScreenShotFinish, this,
                &FormAddPersonInfo::slotScreenShotFinish);
    }
    camera->startCameras();
    camera->move(pos());
}

void FormAddPersonInfo::slotScreenShotFinish(QString picPathA, QString picPathB, QString picPathC)
{
    QStringList paths;
    for (const QString &p : {picPathA, picPathB, picPathC})
        if (!p.isEmpty())
            paths << p;
    if (paths.isEmpty())
        return;
    int n = 0;
    for (PersonPixmapLabel *slot : qAsConst(m_mapSlots))
        if (!slot->isEmptySlot())
            ++n;
    while (kSlots - n < paths.size() && n > 0) {
        slot_delPixmap(n);
        --n;
    }
    for (const QString &p : qAsConst(paths))
        addPersonPicture(p);
}

bool FormAddPersonInfo::isPersonFaceChanged()
{
    int filled = 0;
    for (PersonPixmapLabel *slot : qAsConst(m_mapSlots)) {
        if (slot->isEmptySlot())
            continue;
        ++filled;
        if (slot->remoteName().isEmpty())
            return true;
    }
    return filled != int(m_vecLoadedImages.size());
}

bool FormAddPersonInfo::isPersonGroupChanged(ParlexArchive &person)
{
    return !m_loaded || m_loaded->get_archive_group_id() != person.get_archive_group_id();
}

std::vector<std::string> FormAddPersonInfo::slotRemoteNames() const
{
    std::vector<std::string> names;
    for (PersonPixmapLabel *slot : m_mapSlots)
        if (!slot->isEmptySlot() && !slot->remoteName().isEmpty())
            names.push_back(slot->remoteName().toStdString());
    return names;
}

// ---- validity ----

void FormAddPersonInfo::slot_ValidTimeIndexChanged(int index)
{
    m_pCustomLabel->setVisible(index != 0);
    m_pCustomTime->setVisible(index != 0);
}

void FormAddPersonInfo::slot_CalendarChanged(QDateTime startTime, QDateTime stopTime)
{
    PeriodCalendar::setPeriod(m_pCustomTime, startTime, stopTime);
}

void FormAddPersonInfo::slot_ShowKtCalendarWidget(bool state)
{
    Q_UNUSED(state)
    PeriodCalendar::showUnder(m_pCalendar, m_pCustomTime);
}

// ---- checks ----

bool FormAddPersonInfo::checkLineEditInput(QLineEdit *edit, QString &error)
{
    return m_form.checkInput(edit, error, m_pGuardian->lineEdit());
}

bool FormAddPersonInfo::checkInputs()
{
    const bool number = checkLineEdit(m_form.idCard);
    const bool name = checkLineEdit(m_form.name);
    const bool third = m_bGuardianMode
            ? (m_pGuardian->lineEdit() ? checkLineEdit(m_pGuardian->lineEdit()) : true)
            : checkLineEdit(m_form.remark);
    return number && name && third;
}

// ---- saving ----

void FormAddPersonInfo::savePerson()
{
    const QString guardian = m_pGuardian->currentText().trimmed();
    // The person goes to the library the operator chose: never a silent library 1.
    int library = -1;
    if (!beginSave(library))
        return;
    PersonFormFields::apply(m_objWorking, m_form.values());
    m_objWorking.set_archive_group_id(library);
    m_objWorking.set_archive_type_code(m_form.type->currentData().toInt());
    m_objWorking.set_id(m_nPersonId);
    m_objWorking.set_OutGuardian(guardian.toStdString());
    if (m_pValidTime->currentIndex() != 0) {
        const QStringList parts = m_pCustomTime->text().split(QLatin1Char('~'));
        if (parts.size() > 1) {
            m_objWorking.set_valid_time_begin(parts.at(0).toStdString());
            m_objWorking.set_valid_time_end(parts.at(1).toStdString());
        }
    } else {
        m_objWorking.set_valid_time_begin(PersonLibraryRules::permanentText().toStdString());
        m_objWorking.set_valid_time_end(PersonLibraryRules::permanentText().toStdString());
    }
    if (m_nPersonId >= 1) {
        if (isPersonFaceChanged())
            uploadPictures();
        else
            slotModifyPerson(m_objWorking);
        return;
    }
    // A new person needs a picture in any of the slots, not necessarily the first.
    const bool anyPicture =
            std::any_of(m_mapSlots.cbegin(), m_mapSlots.cend(),
                        [](PersonPixmapLabel *slot) { return !slot->isEmptySlot(); });
    if (!anyPicture) {
        setTips(faceTr("TK_PictrueEmpty"), 2);
        finishSave();
        return;
    }
    uploadPictures();
}

void FormAddPersonInfo::uploadPictures()
{
    QList<FileTransTask::FilePair> files;
    m_mapPendingRemotes.clear();
    int pictures = 0;
    for (auto it = m_mapSlots.cbegin(); it != m_mapSlots.cend(); ++it) {
        PersonPixmapLabel *slot = it.value();
        if (slot->isEmptySlot())
            continue;
        ++pictures;
        QString local;
        QString remote;
        if (!PersonFormFields::stagePicture(slot->picturePath(), local, remote))
            continue;
        files.append({local, remote});
        m_mapPendingRemotes.insert(it.key(), remote);
    }
    if (pictures == 0 || files.isEmpty()) {
        setTips(faceTr("TK_UploadFailed"), 2);
        finishSave();
        return;
    }
    const int id = PersonFormFields::startUpload(files, this);
    if (id == FileTransThread::kRefused) {
        setTips(faceTr("TK_UploadFailed"), 2);
        finishSave();
        return;
    }
    m_nUploadTaskId = id;
}

void FormAddPersonInfo::processTransEvent(FileTransStateEvent *event)
{
    if (event->m_nTransType == 1) {
        if (event->m_nTaskId != m_nUploadTaskId)
            return;
        if (event->m_nProgress == -1) {
            qWarning() << "FormAddPersonInfo::processTransEvent upload  fail ";
            m_nUploadTaskId = -1;
            setTips(faceTr("TK_UploadFailed"), 3);
            finishSave();
            return;
        }
        if (!event->m_bSuccess)
            return;
        m_nUploadTaskId = -1;
        // Every file is on the platform: the slots take their new names.
        for (auto it = m_mapPendingRemotes.cbegin(); it != m_mapPendingRemotes.cend(); ++it)
            if (PersonPixmapLabel *slot = m_mapSlots.value(it.key()))
                slot->setRemoteName(it.value());
        m_mapPendingRemotes.clear();
        if (m_nPersonId > 0)
            slotModifyPerson(m_objWorking);
        else
            slotAddPerson(m_objWorking);
        return;
    }
    // A download carries the slot it is for.
    if (!m_mapDownloads.contains(event->m_nTaskId))
        return;
    const int index = m_mapDownloads.value(event->m_nTaskId);
    if (event->m_nProgress == -1) {
        qWarning() << "FormAddPersonInfo::processTransEvent download  fail ";
        m_mapDownloads.remove(event->m_nTaskId);
        updateAddSlot();
        setTips(faceTr("TK_DownloadFailed"), 3);
        return;
    }
    if (!event->m_bSuccess)
        return;
    m_mapDownloads.remove(event->m_nTaskId);
    if (PersonPixmapLabel *slot = m_mapSlots.value(index))
        if (!slot->isEmptySlot())
            showPicture(slot, slot->picturePath());
    updateAddSlot();
}

void FormAddPersonInfo::slotAddPerson(ParlexArchive &person)
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ParlexAddArchiveRequestMessage request;
    ParlexArchive added = person;
    added.set_id(-99999);
    request.setArchive(added);
    for (const std::string &name : slotRemoteNames())
        request.addArchiveImage(name);
    ParlexAddArchiveResponseMessage response;
    if (!ai->addArchive(request, response)) {
        setTips(faceTr("TK_AddFailed") + ai->getErrorString(), 3);
        finishSave();
        return;
    }
    // Moving a record in: its old record goes only once the person is added.
    if (m_bDeleteBeforeAdd) {
        const int old = m_bDeleteByLoadedId ? m_nLoadedId : person.get_id();
        m_bDeleteByLoadedId = false;
        if (old > 0) {
            ParlexDelArchiveRequestMessage del;
            del.id_list = {old};
            if (!ai->deleteArchive(del)) {
                qWarning() << "FormAddPersonInfo slotAddPerson del fail" << ai->getErrorString();
                setTips(faceTr("TK_DeleteFailed") + ai->getErrorString(), 2);
            }
        }
    }
    finishSave();
    clearInputs();
    if (m_bCloseAfterSave)
        closeDialog();
    emit signalAddPerson();
}

void FormAddPersonInfo::slotModifyPerson(ParlexArchive &person)
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    // One request, also when the library changed: the platform moves the person, so a
    // refusal leaves it where it was and nothing is lost or doubled.
    ParlexModifyArchiveRequestMessage request;
    request.setArchive(person);
    for (const std::string &name : slotRemoteNames())
        request.addArchiveImage(name);
    if (!ai->modifyArchive(request)) {
        setTips(faceTr("TK_ModifyFailed") + QStringLiteral(": ") + ai->getErrorString(), 3);
        finishSave();
        return;
    }
    finishSave();
    emit signalModifyPerson();
    clearInputs();
    if (m_bCloseAfterSave)
        closeDialog();
}

void FormAddPersonInfo::clearInputs()
{
    m_form.clearTexts();
    clearPictures();
}
