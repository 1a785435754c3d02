/*
 * Builds the plate form, fills it for adding, editing or viewing, and turns its fields into one
 * add or modify request. The id given to setPlateId decides between the two requests, while the
 * record id that a modification sends comes from setLicensePlateInfo, so an edit needs both calls.
 * Refreshing the combo boxes rebuilds the library tree, selects the remembered library again and
 * puts the validity back to permanent. Both save buttons end in saveLicensePlate, which reads
 * everything from the widgets and closes the dialog only when m_bCloseAfterSave is set.
 */
#include "pages/plates/AddLicensePlateInfo.h"

#include "app/style/BaseHelper.h"
#include "pages/plates/PlateRules.h"
#include "pages/plates/PlatesTr.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/calendar/PeriodCalendar.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/combo/LibraryTreeCombo.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// The whole form is built in every mode, and the flags only decide what is visible and enabled.
// View mode replaces the library and validity boxes by disabled text fields. Flags combine: 6 (2 +
// 4) gives a read-only dialog without the save button.
AddLicensePlateInfo::AddLicensePlateInfo(QWidget *parent, int flags, bool showCustomTime)
    : PlateDialog(parent)
    , m_bShowCustomTime(showCustomTime)
    , m_nFlags(flags)
{
    buildForm();
    const bool view = flags & ViewMode;
    m_pSaveNew->setVisible(!view);
    for (QWidget *w : {static_cast<QWidget *>(m_pPlate), static_cast<QWidget *>(m_pValidity),
                       static_cast<QWidget *>(m_pCustomTime), static_cast<QWidget *>(m_pNote)})
        w->setEnabled(!view);
    m_pLibLabel->setVisible(!view);
    m_pLibBox->setVisible(!view);
    m_pValidityLabel->setVisible(!view);
    m_pValidity->setVisible(!view);
    m_pLibNameLabel->setVisible(view);
    m_pLibName->setVisible(view);
    m_pLibName->setEnabled(false);
    m_pValidityTextLabel->setVisible(view);
    m_pValidityText->setVisible(view);
    m_pValidityText->setEnabled(false);
    m_pSave->setVisible(!(flags & NoSave));
    m_pCancel->setVisible(!(flags & NoCancel));
    // Comes last because it works on the widgets made by buildForm and settles the visibility of
    // the custom time row.
    initForm();
}

AddLicensePlateInfo::~AddLicensePlateInfo()
{
    // The dialog deletes the tree itself; when no tree was built the pointer is null and the
    // delete does nothing.
    delete m_pLibTreeView;
}

void AddLicensePlateInfo::buildForm()
{
    setObjectName(QStringLiteral("AddLicensePlateInfo"));
    resize(513, 370);
    auto *outer = new QVBoxLayout(this);
    buildTitleRow(outer);
    outer->addSpacing(18);

    auto *grid = new QGridLayout();
    grid->setContentsMargins(30, 0, 30, 0);
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumHeight(30);
        return e;
    };
    m_pPlateLabel = label("libNameLabel");
    m_pPlate = edit("lineEditLibName");
    m_pLibLabel = label("labelPlateLib");
    m_pLibBox = new KtComboBoxWithTree(this);
    m_pLibBox->setObjectName(QStringLiteral("comboBoxPlateLib"));
    m_pLibBox->setMinimumHeight(30);
    m_pLibNameLabel = label("label");
    m_pLibName = edit("lineEdit");
    m_pValidityLabel = label("labelValidTime");
    m_pValidity = new QComboBox(this);
    m_pValidity->setObjectName(QStringLiteral("comboBox"));
    m_pValidity->setMinimumHeight(30);
    m_pValidityTextLabel = label("label_2");
    m_pValidityText = edit("lineEdit_2");
    m_pCustomTimeLabel = label("customTimeLabel");
    m_pCustomTime = edit("lineEditCustomTime");
    m_pNoteLabel = label("labelLibId");
    m_pNote = edit("lineEditNote");
    // The editable and the read-only variant of a field each have their own row. A grid row whose
    // widgets are all hidden takes no space, so switching variants leaves no gap.
    const QList<QPair<QWidget *, QWidget *>> rows {{m_pPlateLabel, m_pPlate},
                                                   {m_pLibLabel, m_pLibBox},
                                                   {m_pLibNameLabel, m_pLibName},
                                                   {m_pValidityLabel, m_pValidity},
                                                   {m_pValidityTextLabel, m_pValidityText},
                                                   {m_pCustomTimeLabel, m_pCustomTime},
                                                   {m_pNoteLabel, m_pNote}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(rows.at(i).first, i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    outer->addLayout(grid);
    m_pDisplay = label("displayLabel");
    outer->addWidget(m_pDisplay);
    outer->addSpacing(18);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buildButtons();
    for (QPushButton *b : {m_pSaveNew, m_pSave, m_pCancel})
        buttons->addWidget(b);
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(m_pSave, &QPushButton::clicked, this, &AddLicensePlateInfo::on_savePushButton_clicked);
    connect(m_pSaveNew, &QPushButton::clicked, this,
            &AddLicensePlateInfo::on_saveNewPushButton_clicked);
    connect(m_pCancel, &QPushButton::clicked, this,
            &AddLicensePlateInfo::on_cancelPushButton_clicked);
    // Covers a choice made by the user in the box; selectLibrary updates the buttons itself.
    connect(m_pLibBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { updateSaveEnabled(); });
}

void AddLicensePlateInfo::initForm()
{
    // Until setPlateId supplies an id of 1 or more, the dialog adds a plate.
    m_nPlateId = -1;
    m_pDisplay->hide();
    m_pCustomTimeLabel->hide();
    m_pCustomTime->hide();
    retranslateTexts();
    QAction *calendar = nullptr;
    m_pCalendarWidget = PeriodCalendar::attach(m_pCustomTime, this, &calendar);
    connect(calendar, &QAction::triggered, this, &AddLicensePlateInfo::slot_ShowKtCalendarWidget);
    connect(m_pCalendarWidget, &CalendarWidget::signalDataTimeChanged, this,
            &AddLicensePlateInfo::slot_CalendarChanged);
    const QDateTime now = QDateTime::currentDateTime();
    // The default period starts at midnight of the previous day: opened at 15:30, it runs from
    // yesterday 00:00:00 to today 15:30.
    slot_CalendarChanged(QDateTime(now.date().addDays(-1), QTime(0, 0, 0)), now);
    refreshComboBoxes();
}

void AddLicensePlateInfo::retranslateTexts()
{
    m_pPlateLabel->setText(plateTr("TK_LicensePlate"));
    m_pLibLabel->setText(plateTr("TK_LicensePlateLib"));
    m_pLibNameLabel->setText(plateTr("TK_LicensePlateLib"));
    m_pValidityLabel->setText(plateTr("TK_ValidTime"));
    m_pValidityTextLabel->setText(plateTr("TK_ValidTime"));
    m_pCustomTimeLabel->setText(plateTr("TK_CustomTime"));
    m_pNoteLabel->setText(plateTr("TK_remark"));
    m_pSaveNew->setText(plateTr("TK_SaveAndNew"));
    m_pSave->setText(plateTr("TK_Save"));
    m_pCancel->setText(plateTr("TK_Cancel"));
    m_pTitle->setText(plateTr("TK_AddLicensePlateInfo"));
    // initForm calls this before the validity box has items, so they are renamed only once both
    // exist. Renaming in place keeps the current choice.
    if (m_pValidity->count() == 2) {
        m_pValidity->setItemText(0, plateTr("TK_PermanentValidity"));
        m_pValidity->setItemText(1, plateTr("TK_Custom"));
    }
}

void AddLicensePlateInfo::refreshComboBoxes()
{
    // Clearing the box and adding the first item both change the current index. With the slot
    // still connected, each refill would switch the custom time row on or off; here
    // m_bShowCustomTime decides instead.
    disconnect(m_pValidity, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &AddLicensePlateInfo::slot_ValidTimeIndexChanged);
    m_pValidity->clear();
    m_pValidity->addItem(plateTr("TK_PermanentValidity"));
    m_pValidity->addItem(plateTr("TK_Custom"));
    m_pCustomTimeLabel->setVisible(m_bShowCustomTime);
    m_pCustomTime->setVisible(m_bShowCustomTime);
    connect(m_pValidity, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddLicensePlateInfo::slot_ValidTimeIndexChanged);

    const QVector<Node> nodes = ZRPClientAIManager::instance()->getLicensePlateGroupTreeNodes();
    // The old tree goes in and the returned one takes its place, so the old pointer must not be
    // used afterwards. A null result hides the library box and its label.
    m_pLibTreeView = LibraryTreeCombo::rebuild(m_pLibBox, m_pLibTreeView, nodes);
    const bool view = m_nFlags & ViewMode;
    m_pLibBox->setVisible(!view && m_pLibTreeView);
    m_pLibLabel->setVisible(!view && m_pLibTreeView);
    // A remembered id of 0 means that no library was given, and the first node is selected. Taking
    // the first node needs a non-empty list, so this relies on rebuild returning no tree for an
    // empty one.
    if (m_pLibTreeView)
        selectLibrary(m_nLibId == 0 ? nodes.first().id : m_nLibId);
    updateSaveEnabled();
}

bool AddLicensePlateInfo::selectLibrary(int libraryId)
{
    const bool chosen = LibraryTreeCombo::select(m_pLibBox, m_pLibTreeView, libraryId);
    // Needed even when the selection fails or leaves the row as it was, since the box then reports
    // no change.
    updateSaveEnabled();
    return chosen;
}

int AddLicensePlateInfo::getSelectedGroupId() const
{
    return LibraryTreeCombo::selectedId(m_pLibBox, m_pLibTreeView);
}

void AddLicensePlateInfo::updateSaveEnabled()
{
    // Both -1 and 0 count as no library. The tooltip then tells the user why saving is disabled.
    const bool chosen = getSelectedGroupId() > 0;
    m_pSave->setEnabled(chosen);
    m_pSaveNew->setEnabled(chosen);
    m_pSave->setToolTip(chosen ? QString() : plateTr("TK_ChooseLicensePlateLib"));
}

void AddLicensePlateInfo::setLibraryId(int libraryId)
{
    m_nLibId = libraryId;
    // This also sets the validity back to permanent, so a library id given after
    // setLicensePlateInfo discards the validity shown for that plate.
    refreshComboBoxes();
}

void AddLicensePlateInfo::setPlateId(int plateId, int, QString)
{
    m_nPlateId = plateId;
    // Any id below 1 means add, which selects the title and offers "save and new"; an edit hides
    // that button. The other two parameters are ignored.
    const bool add = plateId < 1;
    showTitle(add, "TK_AddLicensePlateInfo", "TK_EditLicensePlateInfo");
    m_pSaveNew->setVisible(add && !(m_nFlags & ViewMode));
    showInCenter();
}

void AddLicensePlateInfo::setLicensePlateInfo(const ParlexArchive &plate)
{
    m_nArchiveId = plate.get_id();
    // An edited plate shows and keeps its own library, whatever the page has selected.
    if (plate.get_archive_group_id() > 0)
        m_nLibId = plate.get_archive_group_id();
    m_pPlate->setText(QString::fromStdString(plate.get_name()));
    m_pNote->setText(QString::fromStdString(plate.get_address()));
    const QString begin = QString::fromStdString(plate.get_valid_time_begin());
    const QString end = QString::fromStdString(plate.get_valid_time_end());
    m_pCustomTime->setText(begin + QLatin1Char('~') + end);
    // Has to run after m_nLibId is set, so that the plate's library gets selected, and before the
    // validity is chosen below, because it resets that box.
    refreshComboBoxes();
    if (PlateRules::isPermanent(begin, end)) {
        m_pValidityText->setText(plateTr("TK_PermanentValidity"));
        m_pValidity->setCurrentIndex(0);
        // The refresh has already made row 0 current, so setCurrentIndex(0) emits nothing and the
        // row must be hidden here; otherwise it would stay visible when m_bShowCustomTime is set.
        m_pCustomTimeLabel->hide();
        m_pCustomTime->hide();
        const QDateTime now = QDateTime::currentDateTime();
        // Replaces the permanent text in the field with the last 24 hours, so a switch to the
        // custom validity starts from a real period.
        slot_CalendarChanged(now.addSecs(-24 * 3600), now);
    } else {
        m_pValidityText->setText(begin + QLatin1Char('~') + end);
        m_pValidity->setCurrentIndex(1);
        m_pCustomTimeLabel->show();
        m_pCustomTime->show();
    }
}

void AddLicensePlateInfo::setLibraryName(const QString &name)
{
    m_pLibName->setText(name);
}

void AddLicensePlateInfo::setTitleText(const QString &text)
{
    m_pTitle->setText(text);
}

bool AddLicensePlateInfo::checkLineEditInput(QLineEdit *edit, QString &error)
{
    // The plate text is checked even when empty, while the other fields may be left empty and are
    // then accepted without touching the error text.
    if (edit == m_pPlate) {
        error = PlateRules::plateTextError(edit->text());
        return error.isEmpty();
    }
    if (edit->text().isEmpty())
        return true;
    error = PlateRules::remarkError(edit->text());
    return error.isEmpty();
}

void AddLicensePlateInfo::on_savePushButton_clicked()
{
    // doConfirm also leads here, without a click on the button, so hiding the button alone would
    // not stop a save.
    if (m_nFlags & (ViewMode | NoSave))
        return;
    if (!checkLineEdit(m_pPlate))
        return;
    m_bCloseAfterSave = true;
    saveLicensePlate();
}

void AddLicensePlateInfo::on_saveNewPushButton_clicked()
{
    if (m_nFlags & ViewMode)
        return;
    if (!checkLineEdit(m_pPlate))
        return;
    // Must be set before saving, because resetAfterSave reads it within the same call.
    m_bCloseAfterSave = false;
    saveLicensePlate();
    // Prepares the boxes for the next plate: the validity returns to permanent and the library to
    // the remembered one, or to the first node if none was given.
    refreshComboBoxes();
}

void AddLicensePlateInfo::doConfirm()
{
    on_savePushButton_clicked();
}

void AddLicensePlateInfo::doCancel()
{
    on_cancelPushButton_clicked();
}

void AddLicensePlateInfo::on_cancelPushButton_clicked()
{
    clearInput();
    closeDialog();
}

// Library, validity and period keep their values; only the texts belonging to one plate are
// emptied.
void AddLicensePlateInfo::clearInput()
{
    m_pPlate->clear();
    m_pDisplay->clear();
    m_pNote->clear();
}

bool AddLicensePlateInfo::saveLicensePlate()
{
    // Held in a named variable so that it lasts until the function returns, on every path.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return false; // the plate is on its way
    const int library = getSelectedGroupId();
    // Checked again here because doConfirm can reach this point while the save buttons are
    // disabled.
    if (library < 1) {
        setTips(plateTr("TK_ChooseLicensePlateLib"), 2);
        return false;
    }
    const QString remarkProblem = PlateRules::remarkError(m_pNote->text());
    if (!remarkProblem.isEmpty()) {
        setTips(remarkProblem, 2);
        return false;
    }
    // Both ends start as the permanent text. Only row 1, the custom validity, replaces them with
    // the period parsed from the field, and text that cannot be parsed stops the save.
    QString begin = PlateRules::permanentText();
    QString end = begin;
    if (m_pValidity->currentIndex() == 1 &&
        !PlateRules::parseValidityCell(m_pCustomTime->text(), begin, end)) {
        setTips(plateTr("TK_InvalidValidityText"), 2);
        return false;
    }
    ParlexArchive record =
            PlateRules::plateRecord(m_pPlate->text(), library, m_pNote->text(), begin, end);
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    setButtonEnable(false);
    bool ok = false;
    if (m_nPlateId < 1) {
        ParlexAddArchiveRequestMessage request;
        request.setArchive(record);
        ParlexAddArchiveResponseMessage response;
        ok = ai->addArchive(request, response);
        if (ok) {
            // Sent before the fields are cleared, so a directly connected slot can still read the
            // input. After a failure the input stays in place for another try.
            emit signalAddLicensePlateInfo();
            resetAfterSave();
        } else {
            setTips(AppLanguageTr::withReason(plateTr("TK_AddFailed"), ai->getErrorString()), 3);
        }
    } else {
        // One modification carries a change of library as well: the plate is never
        // deleted before its new record exists.
        record.set_id(m_nArchiveId);
        ParlexModifyArchiveRequestMessage request;
        request.setArchive(record);
        ok = ai->modifyArchive(request);
        if (ok) {
            emit signalModifyLicensePlateInfo();
            resetAfterSave();
        } else {
            setTips(AppLanguageTr::withReason(plateTr("TK_ModifyFailed"), ai->getErrorString()), 3);
        }
    }
    setButtonEnable(true);
    return ok;
}

void AddLicensePlateInfo::resetAfterSave()
{
    clearInput();
    if (m_bCloseAfterSave)
        closeDialog();
}

void AddLicensePlateInfo::slot_ValidTimeIndexChanged(int index)
{
    // Row 0 is the permanent validity, the one choice without a period.
    m_pCustomTimeLabel->setVisible(index != 0);
    m_pCustomTime->setVisible(index != 0);
}

void AddLicensePlateInfo::slot_CalendarChanged(QDateTime begin, QDateTime end)
{
    // The line edit is the only place where the dialog keeps the period; saveLicensePlate parses
    // it back from that text.
    PeriodCalendar::setPeriod(m_pCustomTime, begin, end);
}

void AddLicensePlateInfo::slot_ShowKtCalendarWidget(bool)
{
    PeriodCalendar::showUnder(m_pCalendarWidget, m_pCustomTime);
}
