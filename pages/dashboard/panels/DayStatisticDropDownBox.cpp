/*
 * Builds a small pop-up list of two radio buttons and a check box, and turns their state changes
 * into signals for the owner. A change by the user or by a setter takes the same path: the
 * button's toggled signal, a slot connected by object name, then the box's own signal. Showing and
 * hiding is driven from outside through followLabel and hideOnFocusOut, which both go by the focus
 * of the scroll area.
 */
#include "pages/dashboard/panels/DayStatisticDropDownBox.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/dashboard/panels/OptionalLabel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QHBoxLayout *indented(QWidget *w)
{
    auto *row = new QHBoxLayout;
    row->addSpacing(10);
    row->addWidget(w);
    return row;
}

} // namespace

DayStatisticDropDownBox::DayStatisticDropDownBox(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("DayStatisticDropDownBox"));
    resize(150, 120);
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // Of the widgets made here, only the scroll area accepts focus, by click; the box, the
    // contents and the buttons refuse it. Its focus therefore shows that the user is working in
    // the list.
    m_scrollArea->setFocusPolicy(Qt::ClickFocus);
    m_scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 148, 118);
    contents->setFocusPolicy(Qt::NoFocus);
    auto *inner = new QVBoxLayout(contents);
    inner->setContentsMargins(0, inner->contentsMargins().top(), 0,
                              inner->contentsMargins().bottom());
    m_radioButtonAlarm = new QRadioButton(contents);
    m_radioButtonAlarm->setObjectName(QStringLiteral("radioButtonAlarm"));
    m_radioButtonAlarm->setFocusPolicy(Qt::NoFocus);
    m_radioButtonAlarm->setChecked(true);
    m_radioButtonPersonCar = new QRadioButton(contents);
    m_radioButtonPersonCar->setObjectName(QStringLiteral("radioButtonPersonCar"));
    m_radioButtonPersonCar->setFocusPolicy(Qt::NoFocus);
    auto *line = new QFrame(contents);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    m_checkBoxAutoSwitch = new QCheckBox(contents);
    m_checkBoxAutoSwitch->setObjectName(QStringLiteral("checkBoxAutoSwitch"));
    m_checkBoxAutoSwitch->setFocusPolicy(Qt::NoFocus);
    m_checkBoxAutoSwitch->setChecked(true);
    inner->addLayout(indented(m_radioButtonAlarm));
    inner->addLayout(indented(m_radioButtonPersonCar));
    inner->addWidget(line);
    inner->addLayout(indented(m_checkBoxAutoSwitch));
    m_scrollArea->setWidget(contents);
    layout->addWidget(m_scrollArea);
    // The slots are found through the object names set above, so renaming a button cuts its
    // signal. The contents must already sit in the scroll area, since only descendants of the box
    // are searched.
    QMetaObject::connectSlotsByName(this);
    initForm();
}

void DayStatisticDropDownBox::initForm()
{
    retranslateTexts();
    m_checkBoxAutoSwitch->setChecked(true);
}

void DayStatisticDropDownBox::retranslateTexts()
{
    m_radioButtonAlarm->setText(AppLanguageTr::text(m_firstKey));
    m_radioButtonPersonCar->setText(AppLanguageTr::text(m_secondKey));
    m_checkBoxAutoSwitch->setText(AppLanguageTr::text(QStringLiteral("TK_AutoSwitch")));
}

void DayStatisticDropDownBox::setItemTexts(const QString &firstKey, const QString &secondKey)
{
    // The keys are kept, not the texts, so that a later retranslateTexts can look them up again in
    // the new language.
    m_firstKey = firstKey;
    m_secondKey = secondKey;
    retranslateTexts();
}

void DayStatisticDropDownBox::setAutoSwitchChecked(bool checked)
{
    m_checkBoxAutoSwitch->setChecked(checked);
}

void DayStatisticDropDownBox::setFirstChecked(bool checked)
{
    // False has no effect on the checked button: Qt keeps one of the two exclusive siblings
    // checked, so the choice moves only by checking the other.
    m_radioButtonAlarm->setChecked(checked);
}

void DayStatisticDropDownBox::setSecondChecked(bool checked)
{
    m_radioButtonPersonCar->setChecked(checked);
}

void DayStatisticDropDownBox::on_radioButtonAlarm_toggled(bool checked)
{
    // One change of choice toggles both buttons, one off and one on; only the one switched on
    // reports.
    if (checked)
        emit sig_radioButtonAlarmClicked();
}

void DayStatisticDropDownBox::on_radioButtonPersonCar_toggled(bool checked)
{
    if (checked)
        emit sig_radioButtonPersonCarClicked();
}

void DayStatisticDropDownBox::on_checkBoxAutoSwitch_toggled(bool checked)
{
    emit sig_checkBoxAutoSwitchClicked(checked);
}

void DayStatisticDropDownBox::followLabel(OptionalLabel *label, bool open)
{
    if (open) {
        show();
        raise();
        return;
    }
    // The label also reports a close when it loses the focus, as on a click into this list. Hiding
    // then would take the box away under that click.
    if (m_scrollArea->hasFocus())
        label->m_bOpen = true;
    else
        hide();
}

bool DayStatisticDropDownBox::hideOnFocusOut(QObject *watched, QEvent *event)
{
    // The box installs no filter itself; the caller's event filter has to pass the scroll area's
    // events in.
    if (watched != m_scrollArea || event->type() != QEvent::FocusOut)
        return false;
    hide();
    return true;
}
