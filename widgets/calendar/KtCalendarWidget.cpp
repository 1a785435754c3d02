/*
 * Builds a window with two columns, each a calendar above a time edit, and turns what they hold
 * into a start and a stop on confirm. The constructor creates the widgets, then applies the show
 * mode, locale and texts; a later mode change goes through the same visibility step. Confirming
 * reads the editors whether visible or not, so a hidden time edit still supplies the start time it
 * was last given. Clicks arrive through slots connected by object name, and dragging is done here
 * because the window has no frame.
 */
#include "widgets/calendar/KtCalendarWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QVBoxLayout>

KtCalendarWidget::KtCalendarWidget(QWidget *parent)
    : BaseWidget(parent)
    , m_fnNow([] { return QDateTime::currentDateTime(); })
{
    // Must come before initForm(), which dereferences the child widgets created here.
    buildForm();
    initForm();
    // Qt::Tool makes this a separate window even when it has a parent, so move() takes screen
    // coordinates.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
}

KtCalendarWidget::~KtCalendarWidget() = default;

void KtCalendarWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KtCalendarWidget"));
    resize(671, 454);
    setWindowTitle(QStringLiteral("Form"));

    auto *outer = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout();
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelSelectTimeSegment"));
    titleRow->addWidget(m_pLabelTitle);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pButtonClose = new QPushButton(this);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    titleRow->addWidget(m_pButtonClose);
    outer->addLayout(titleRow);

    auto *calendars = new QHBoxLayout();
    calendars->setSpacing(10);
    // The reference parameters let one lambda fill the member pointers of either column.
    auto makeColumn = [this, calendars](const char *calendarName, const char *editName,
                                        QCalendarWidget *&calendar, QTimeEdit *&edit) {
        auto *column = new QVBoxLayout();
        calendar = new QCalendarWidget(this);
        calendar->setObjectName(QString::fromLatin1(calendarName));
        column->addWidget(calendar);
        edit = new QTimeEdit(this);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        edit->setCalendarPopup(false);
        column->addWidget(edit);
        calendars->addLayout(column);
    };
    makeColumn("calendarWidgetStart", "timeEditStart", m_pCalendarStart, m_pTimeEditStart);
    makeColumn("calendarWidgetStop", "timeEditStop", m_pCalendarStop, m_pTimeEditStop);
    outer->addLayout(calendars);

    auto *buttons = new QHBoxLayout();
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pButtonConfirm = new QPushButton(this);
    m_pButtonConfirm->setObjectName(QStringLiteral("pushButtonConfirm"));
    m_pButtonConfirm->setMinimumSize(80, 28);
    buttons->addWidget(m_pButtonConfirm);
    outer->addLayout(buttons);

    // Pairs slots such as on_pushButtonClose_clicked with children by object name. The children
    // must exist and be named before this call, and renaming a button or its slot alone breaks the
    // link.
    QMetaObject::connectSlotsByName(this);
}

void KtCalendarWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pLabelTitle, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(m_pButtonConfirm, BaseHelper::StyleDefaultButton);
    const QDate today = QDate::currentDate();
    for (QCalendarWidget *calendar : {m_pCalendarStart, m_pCalendarStop}) {
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setMaximumDate(today);
    }
    applyShowMode();
    applyLocale();
    hide();
    retranslateTexts();
}

void KtCalendarWidget::setShowMode(int mode)
{
    if (mode == m_nShowMode)
        return;
    m_nShowMode = mode;
    applyShowMode();
}

void KtCalendarWidget::applyShowMode()
{
    QTextCharFormat weekend;
    weekend.setForeground(QColor(QStringLiteral("#CCCCCC")));
    for (QCalendarWidget *calendar : {m_pCalendarStart, m_pCalendarStop}) {
        calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
        calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    }
    // The start calendar is never hidden here. A mode outside 0 to 3 is stored but leaves the
    // visibility as the previous mode set it.
    switch (m_nShowMode) {
    case 0:
        m_pCalendarStop->setVisible(true);
        m_pTimeEditStart->setVisible(true);
        m_pTimeEditStop->setVisible(true);
        break;
    case 1:
    case 2:
        m_pCalendarStop->setVisible(true);
        m_pTimeEditStart->setVisible(false);
        m_pTimeEditStop->setVisible(false);
        break;
    case 3:
        m_pCalendarStop->setVisible(false);
        m_pTimeEditStart->setVisible(false);
        m_pTimeEditStop->setVisible(false);
        break;
    default:
        break;
    }
}

void KtCalendarWidget::applyLocale()
{
    const QLocale locale = AppTranslationHelper::instance()->currentLocale();
    m_pCalendarStart->setLocale(locale);
    m_pCalendarStop->setLocale(locale);
}

void KtCalendarWidget::setDateTime(const QDateTime &start, const QDateTime &stop)
{
    m_pCalendarStart->setSelectedDate(start.date());
    m_pTimeEditStart->setTime(start.time());
    m_pCalendarStop->setSelectedDate(stop.date());
    m_pTimeEditStop->setTime(stop.time());
    show();
}

// Applies the locale again along with the texts, so the month and weekday names in the calendars
// change with the language.
void KtCalendarWidget::retranslateTexts()
{
    m_pLabelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_SelectTimeSegment")));
    m_pButtonConfirm->setText(AppLanguageTr::text(QStringLiteral("TK_Confirm")));
    applyLocale();
}

void KtCalendarWidget::doConfirm()
{
    on_pushButtonConfirm_clicked();
}

void KtCalendarWidget::on_pushButtonClose_clicked()
{
    close();
}

void KtCalendarWidget::on_pushButtonConfirm_clicked()
{
    const QDateTime start(m_pCalendarStart->selectedDate(), m_pTimeEditStart->time(),
                          Qt::LocalTime);
    QDateTime stop(m_pCalendarStop->selectedDate(), m_pTimeEditStop->time(), Qt::LocalTime);
    // Mode 3 ignores the stop editors. With 3 May selected and the clock at 14:20, the stop
    // becomes 3 May 14:59:59. The hour comes from the clock even when the selected day is in the
    // past.
    if (m_nShowMode == 3)
        stop = QDateTime(start.date(), QTime(m_fnNow().time().hour(), 59, 59), Qt::LocalTime);
    // The comparison is strict, so an equal start and stop is refused too. On refusal nothing is
    // emitted and the window stays open with its values for correction.
    if (start < stop) {
        emit signalDataTimeChanged(start, stop);
        close();
        return;
    }
    setTips(AppLanguageTr::text(QStringLiteral("TK_InvalidTime")), 2);
}

void KtCalendarWidget::mousePressEvent(QMouseEvent *event)
{
    // Keeps the distance from the window's corner to the cursor. A press at (130, 110) on a window
    // at (100, 100) stores (30, 10); moving the cursor to (150, 140) then puts the window at (120,
    // 130).
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    BaseWidget::mousePressEvent(event);
}

void KtCalendarWidget::mouseMoveEvent(QMouseEvent *event)
{
    // A move event reports held buttons through buttons(); button() is always Qt::NoButton for it.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPos() - m_dragOffset);
    BaseWidget::mouseMoveEvent(event);
}

#include "moc_KtCalendarWidget.cpp"
