/*
 * Runs the dialog that creates a holiday or edits an existing one. The constructor builds the
 * widgets by hand, and showMode then prepares them for one of the two uses. To edit, a caller
 * first loads the record with setHoliday, because showMode(1) changes only the title and icon and
 * leaves the fields as they are. On OK the name and dates are checked, packed into one record and
 * sent through the attendance manager. The id held in m_nId decides between an add and a modify
 * request, and updateHolidays is emitted only after the server call has succeeded.
 */
#include "pages/attendance/settings/AddHolidaysWidget.h"

#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"

#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kHolidayNameMax = 20;
// Used both to read the stored times and to write them back, so the two directions stay in step. A
// stored text has to match it in full, time part included, to give a date.
const QString kHolidayTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
} // namespace

AddHolidaysWidget::AddHolidaysWidget(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("AddHolidaysWidget"));
    resize(468, 269);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QHBoxLayout();
    makeAttendanceTitleLabels(this, logoLabel, titleLabel);
    titleLabel->setMaximumHeight(40);
    pushButtonClose = attendanceCloseButton(this);
    title->addWidget(logoLabel);
    title->addWidget(titleLabel, 1);
    title->addWidget(pushButtonClose);
    layout->addLayout(title);
    auto *grid = new QGridLayout();
    holidaysNameLabel = attendanceLabel(this, "holidaysNameLabel");
    holidaysNameLineEdit = new QLineEdit(this);
    holidaysNameLineEdit->setObjectName(QStringLiteral("holidaysNameLineEdit"));
    startDateLabel = attendanceLabel(this, "startDateLabel");
    startDateEdit = new QDateEdit(this);
    startDateEdit->setObjectName(QStringLiteral("startDateEdit"));
    endDateLabel = attendanceLabel(this, "endDateLabel");
    endDateEdit = new QDateEdit(this);
    endDateEdit->setObjectName(QStringLiteral("endDateEdit"));
    grid->addWidget(holidaysNameLabel, 0, 0);
    grid->addWidget(holidaysNameLineEdit, 0, 1);
    grid->addWidget(startDateLabel, 1, 0);
    grid->addWidget(startDateEdit, 1, 1);
    grid->addWidget(endDateLabel, 2, 0);
    grid->addWidget(endDateEdit, 2, 1);
    // The casts are needed because a braced list of different pointer types gives the loop no
    // common element type to deduce.
    for (QWidget *w : {static_cast<QWidget *>(holidaysNameLineEdit),
                       static_cast<QWidget *>(startDateEdit), static_cast<QWidget *>(endDateEdit)})
        w->setMinimumSize(80, 30);
    layout->addLayout(grid);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    layout->addWidget(line);
    auto *buttons = new QHBoxLayout();
    surePushButton = new QPushButton(this);
    surePushButton->setObjectName(QStringLiteral("surePushButton"));
    cancelPushButton = new QPushButton(this);
    cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));
    buttons->addStretch(1);
    for (QPushButton *b : {surePushButton, cancelPushButton}) {
        b->setFixedSize(80, 28);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // The slots are connected by hand although their names follow Qt's on_<object>_<signal>
    // pattern. Calling connectSlotsByName as well would connect OK a second time.
    connect(surePushButton, &QPushButton::clicked, this,
            &AddHolidaysWidget::on_surePushButton_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this,
            &AddHolidaysWidget::on_cancelPushButton_clicked);
    connect(pushButtonClose, &QPushButton::clicked, this,
            &AddHolidaysWidget::on_pushButtonClose_clicked);
    // Only OK is handed over; Cancel and the close button are not part of the submit. It has to
    // exist before the first click, since the submit slot opens its scope on it.
    m_pSubmit = new SubmitWait(this, {surePushButton});
    // Comes last because it styles and labels the widgets created above. Called from a
    // constructor, the virtual call runs this class's own version.
    initForm();
}

AddHolidaysWidget::~AddHolidaysWidget() = default;

void AddHolidaysWidget::initForm()
{
    for (QDateEdit *e : {startDateEdit, endDateEdit}) {
        e->setCalendarPopup(true);
        e->setDate(QDate::currentDate());
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QPushButton *b : {surePushButton, cancelPushButton})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    retranslateTexts();
}

// The title comes from m_titleKey, not from a fixed text, so running this again keeps the title of
// the mode shown last.
void AddHolidaysWidget::retranslateTexts()
{
    titleLabel->setText(attendanceTr(m_titleKey));
    holidaysNameLabel->setText(attendanceTr("TK_HolidayName"));
    startDateLabel->setText(attendanceTr("TK_StartTime"));
    endDateLabel->setText(attendanceTr("TK_EndTime"));
    surePushButton->setText(attendanceTr("TK_OK"));
    cancelPushButton->setText(attendanceTr("TK_Cancel"));
}

QString AddHolidaysWidget::titleText() const
{
    return titleLabel->text();
}

// Mode 0 empties the form for a new holiday; any other value keeps the fields and the id that
// setHoliday stored.
void AddHolidaysWidget::showMode(int mode)
{
    m_nMode = mode;
    if (mode == 0) {
        m_titleKey = "TK_AddHolidays";
        logoLabel->setStyleSheet(
                QStringLiteral("QLabel{image: url(:/images/default/devmanage/add_16.png);}"));
        holidaysNameLineEdit->clear();
        holidaysNameLineEdit->setPlaceholderText(QString());
        // A new holiday starts today, not on the dates of the one edited before.
        startDateEdit->setDate(QDate::currentDate());
        endDateEdit->setDate(QDate::currentDate());
        // Without this reset, adding after holiday 7 was edited would send id 7 in a modify
        // request and overwrite that holiday.
        m_nId = kNewHolidayId;
    } else {
        m_titleKey = "TK_MotifyHolidays";
        logoLabel->setStyleSheet(
                QStringLiteral("QLabel{image: url(:/images/default/devmanage/edit_16.png);}"));
    }
    titleLabel->setText(attendanceTr(m_titleKey));
    // The reason a name was refused the time before is not this holiday's.
    markRefusedInput(holidaysNameLineEdit, QString());
    showInCenter();
}

// Storing the record's id here is what later turns OK into a modify request.
void AddHolidaysWidget::setHoliday(const ParlexAttendanceHoliday &h)
{
    m_nId = h.get_id();
    holidaysNameLineEdit->setText(QString::fromStdString(h.get_holiday_name()));
    holidaysNameLineEdit->setPlaceholderText(QString());
    // Only the date part is kept. A stored time of 08:30:00 is dropped here and goes back as
    // 00:00:00 when the holiday is saved.
    startDateEdit->setDate(
            QDateTime::fromString(QString::fromStdString(h.get_start_time()), kHolidayTimeFormat)
                    .date());
    endDateEdit->setDate(
            QDateTime::fromString(QString::fromStdString(h.get_end_time()), kHolidayTimeFormat)
                    .date());
}

// Returns true when the input is acceptable and otherwise puts the reason into error. Edits other
// than the name field have no rule and pass.
bool AddHolidaysWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    if (edit != holidaysNameLineEdit)
        return true;
    const QString name = edit->text();
    if (name.isEmpty()) {
        error = attendanceTr("TK_NameEmpty");
        return false;
    }
    // The two helpers answer in opposite senses: this one returns true when it has found something
    // to refuse, while checkStringLength returns true when the name fits.
    if (checkSpecialChar(name, error))
        return false;
    // The lower bound of 0 plays no part, since an empty name has already been refused above with
    // its own message.
    return checkStringLength(name, error, 0, kHolidayNameMax);
}

void AddHolidaysWidget::on_surePushButton_clicked()
{
    // The scope needs a name so that it lives until the slot returns; each return below then ends
    // the wait. When it does not start, nothing is checked or sent.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    if (!checkLineEdit(holidaysNameLineEdit))
        return;
    // Equal dates pass, so the 5th to the 5th is a one-day holiday, while the 5th to the 4th is
    // refused.
    if (endDateEdit->date() < startDateEdit->date()) {
        setTips(attendanceTr("TK_StartDateGreaterThanEndDate"), 2);
        return;
    }
    ParlexAttendanceHoliday h;
    h.set_start_time(QDateTime(startDateEdit->date(), QTime(0, 0))
                             .toString(kHolidayTimeFormat)
                             .toStdString());
    // The end is the midnight that begins the last day, not the one that closes it. A one-day
    // holiday therefore sends the same text for start and end.
    h.set_end_time(
            QDateTime(endDateEdit->date(), QTime(0, 0)).toString(kHolidayTimeFormat).toStdString());
    h.set_holiday_name(holidaysNameLineEdit->text().toStdString());
    h.set_id(m_nId);
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    // A refused request returns early, which leaves the dialog open with the typed values for
    // another try.
    if (m_nId == kNewHolidayId) {
        ParlexAddAttendanceHolidaysRequestMessage request;
        request.setAttendanceHoliday(h);
        ParlexAddAttendanceHolidaysResponseMessage response;
        if (!manager->addAttendanceHolidays(request, response)) {
            setTips(AppLanguageTr::withReason(attendanceTr("TK_AddHolidaysFailed"),
                                              manager->getErrorString()),
                    2);
            return;
        }
        setTips(attendanceTr("TK_AddHolidaysSuccess"), 1);
    } else {
        ParlexSetAttendanceHolidaysRequestMessage request;
        request.setAttendanceHoliday(h);
        ParlexSetAttendanceHolidaysResponseMessage response;
        if (!manager->setAttendanceHolidays(request, response)) {
            setTips(AppLanguageTr::withReason(attendanceTr("TK_ModifyHolidaysFailed"),
                                              manager->getErrorString()),
                    2);
            return;
        }
        setTips(attendanceTr("TK_ModifyHolidaysSuccess"), 1);
    }
    // Emitted before closing and on success alone, for additions and changes alike, so a listener
    // need not tell the two apart.
    emit updateHolidays();
    closeDialog();
}

void AddHolidaysWidget::on_cancelPushButton_clicked()
{
    closeDialog();
}

void AddHolidaysWidget::on_pushButtonClose_clicked()
{
    closeDialog();
}

// Takes the same way as a click on OK, so the checks and the submit guard apply here too.
void AddHolidaysWidget::doConfirm()
{
    on_surePushButton_clicked();
}

void AddHolidaysWidget::doCancel()
{
    closeDialog();
}
