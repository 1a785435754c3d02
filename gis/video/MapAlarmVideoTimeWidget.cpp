/*
 * Lets the operator pick a start and an end time and reports both in one signal when confirmed.
 * The constructor builds the form and initForm then fills in the last day, sets the limits and
 * connects both editors to slotAdjustDatetime. From then on a change of one end, by hand or
 * through setDateTimes, can move the other. Confirming emits the pair and closes; the cancel and
 * close buttons only close.
 */
#include "gis/video/MapAlarmVideoTimeWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {
const QString kPickerFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

MapAlarmVideoTimeWidget::MapAlarmVideoTimeWidget(QWidget *parent)
    : KtDialog(parent)
    , m_fnNow([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("MapAlarmVideoTimeWidget"));
    resize(327, 221);
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout_4"));
    main->setSpacing(9);
    auto *title = new QHBoxLayout;
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pButtonClose = new QPushButton(this);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(m_pLabelTitle);
    title->addStretch(1);
    title->addWidget(m_pButtonClose);
    main->addLayout(title);
    auto *middle = new QVBoxLayout;
    m_pLabelStart = new QLabel(this);
    m_pLabelStart->setObjectName(QStringLiteral("labelStartTime"));
    m_pEditStart = new QDateTimeEdit(this);
    m_pEditStart->setObjectName(QStringLiteral("dateTimeEditStart"));
    m_pLabelEnd = new QLabel(this);
    m_pLabelEnd->setObjectName(QStringLiteral("labelEndTime"));
    m_pEditEnd = new QDateTimeEdit(this);
    m_pEditEnd->setObjectName(QStringLiteral("dateTimeEditEnd"));
    middle->addWidget(m_pLabelStart);
    middle->addWidget(m_pEditStart);
    middle->addWidget(m_pLabelEnd);
    middle->addWidget(m_pEditEnd);
    main->addLayout(middle, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pButtonOk = new QPushButton(this);
    m_pButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_pButtonOk->setMinimumWidth(80);
    m_pButtonCancel = new QPushButton(this);
    m_pButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_pButtonCancel->setMinimumWidth(80);
    buttons->addWidget(m_pButtonOk);
    buttons->addWidget(m_pButtonCancel);
    main->addLayout(buttons);
    connect(m_pButtonOk, &QPushButton::clicked, this,
            &MapAlarmVideoTimeWidget::on_pushButtonOk_clicked);
    connect(m_pButtonCancel, &QPushButton::clicked, this,
            &MapAlarmVideoTimeWidget::on_pushButtonCancel_clicked);
    connect(m_pButtonClose, &QPushButton::clicked, this,
            &MapAlarmVideoTimeWidget::on_pushButtonClose_clicked);
    hide();
    initForm();
}

void MapAlarmVideoTimeWidget::initForm()
{
    const QDateTime now = m_fnNow();
    for (QDateTimeEdit *edit : {m_pEditStart, m_pEditEnd}) {
        edit->setDisplayFormat(kPickerFormat);
        // calendarWidget() returns null unless the popup is on and the format shows a date, so
        // both are set before the calendars are styled below.
        edit->setCalendarPopup(true);
    }
    // Both editors get their first values before the signals are connected, so this filling does
    // not run slotAdjustDatetime.
    m_pEditStart->setDateTime(now.addDays(-1));
    for (QDateTimeEdit *edit : {m_pEditStart, m_pEditEnd}) {
        QCalendarWidget *calendar = edit->calendarWidget();
        if (!calendar)
            continue;
        // Starts from Monday's format so that Saturday and Sunday differ from a working day in
        // their text colour only.
        QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Monday);
        weekend.setForeground(QColor(QStringLiteral("#CCCCCC")));
        calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
        calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    }
    m_pEditEnd->setDateTime(now);
    connect(m_pEditStart, &QDateTimeEdit::dateTimeChanged, this,
            &MapAlarmVideoTimeWidget::slotAdjustDatetime);
    connect(m_pEditEnd, &QDateTimeEdit::dateTimeChanged, this,
            &MapAlarmVideoTimeWidget::slotAdjustDatetime);
    m_pEditStart->setMaximumDateTime(now.addDays(1));
    m_pEditEnd->setMaximumDateTime(now.addDays(1));
    BaseHelper::setWidgetStyle(m_pButtonCancel, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pButtonOk, BaseHelper::StyleDefaultButton);
    retranslateTexts();
}

void MapAlarmVideoTimeWidget::applyLocale()
{
    const QLocale locale(AppTranslationHelper::localeNameOf(
            AppTranslationHelper::instance()->currentLanguageId()));
    // Only the language is kept and the country is left to Qt, so the editors and their calendars
    // do not follow the region part of the locale name.
    const QLocale language(locale.language(), QLocale::AnyCountry);
    for (QDateTimeEdit *edit : {m_pEditStart, m_pEditEnd}) {
        edit->setLocale(language);
        // The popup calendar is a widget of its own and gets the locale separately.
        if (QCalendarWidget *calendar = edit->calendarWidget())
            calendar->setLocale(language);
    }
}

void MapAlarmVideoTimeWidget::retranslateTexts()
{
    applyLocale();
    m_pLabelStart->setText(AppLanguageTr::text(QStringLiteral("TK_StartTime")));
    m_pLabelEnd->setText(AppLanguageTr::text(QStringLiteral("TK_EndTime")));
    m_pButtonCancel->setText(AppLanguageTr::text(QStringLiteral("TK_Cancel")));
    m_pButtonOk->setText(AppLanguageTr::text(QStringLiteral("TK_Confirm")));
    m_pLabelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_SelectTime")));
}

bool MapAlarmVideoTimeWidget::setDateTimes(const QDateTime &start, const QDateTime &end)
{
    // One invalid time rejects the pair before either editor is touched.
    if (!start.isValid() || !end.isValid())
        return false;
    // Each call can run slotAdjustDatetime. Setting the start may move the old end for a moment,
    // but the second call then puts the wanted end in. For a pair less than 28 days apart, that
    // second step leaves the start alone.
    m_pEditStart->setDateTime(start);
    m_pEditEnd->setDateTime(end);
    return true;
}

void MapAlarmVideoTimeWidget::slotAdjustDatetime(QDateTime datetime)
{
    // The limit moves with the clock, so it is renewed on each change; a dialog that stays alive
    // for days would otherwise keep the limit of the day it was built.
    const QDateTime max = m_fnNow().addDays(1);
    m_pEditStart->setMaximumDateTime(max);
    m_pEditEnd->setMaximumDateTime(max);
    // sender() tells which end was changed, and the other one gives way. This works only when the
    // slot is run by a signal; on a direct call neither branch need apply.
    if (sender() == m_pEditStart) {
        // daysTo counts dates and not hours: 23:00 to 01:00 on the next day is 1.
        const qint64 days = datetime.daysTo(m_pEditEnd->dateTime());
        if (days < 0 || days > 28)
            m_pEditEnd->setDateTime(datetime.addMonths(1));
    } else if (sender() == m_pEditEnd) {
        const qint64 days = m_pEditStart->dateTime().daysTo(datetime);
        if (days < 0 || days > 28)
            m_pEditStart->setDateTime(datetime.addMonths(-1));
    }
}

void MapAlarmVideoTimeWidget::doConfirm()
{
    // The times go out before the dialog closes, so directly connected receivers have run by then.
    emit timeSelected(m_pEditStart->dateTime(), m_pEditEnd->dateTime());
    close();
}

void MapAlarmVideoTimeWidget::doCancel()
{
    close();
}

void MapAlarmVideoTimeWidget::on_pushButtonOk_clicked()
{
    doConfirm();
}

void MapAlarmVideoTimeWidget::on_pushButtonClose_clicked()
{
    close();
}

void MapAlarmVideoTimeWidget::on_pushButtonCancel_clicked()
{
    close();
}
