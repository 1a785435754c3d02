/*
 * Builds a modal dialog with a table of four scheme rows and turns each change of a control into a
 * signal carrying the whole row. The constructor makes the fixed widgets, then initForm fills the
 * table and connects the controls found in m_vecRows. Methods number the schemes 1 to 4, while
 * arrays and the emitted id run from 0 to 3. setSchemeParam fills a row and remembers the segment
 * in m_objKept; rowDiffers compares the two, and slot_clear restores the rows that differ. Box
 * indexes double as values: the hour is the index, the minute is the index times ten.
 */
#include "pages/devconfig/image/SensorSchemeWidget.h"

#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/image/SensorValueTexts.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"

#include "app/i18n/AppLanguageTr.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/helpers/ButtonStateSwitch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Indexed by row, so scheme 1 uses entry 0. The order must match the slot tables in
// connectTimeControls.
const char *const kSchemeKeys[] = {"TK_SchemeOne", "TK_SchemeTwo", "TK_SchemeThree",
                                   "TK_SchemeFour"};
} // namespace

SensorSchemeWidget::SensorSchemeWidget(QWidget *parent)
    : KtDialog(parent)
{
    // Queued connections and QVariant can carry the segment of signal_TimeSegmentChanged only if
    // its type is registered.
    qRegisterMetaType<ParlexTimeSegmentParam>("ParlexTimeSegmentParam");
    buildForm();
    setWindowModality(Qt::ApplicationModal);
    // Needs the widgets from buildForm. Called from a constructor, it runs this class's initForm
    // even if a subclass overrides it.
    initForm();
}

int SensorSchemeWidget::minuteToIndex(int minute)
{
    return SensorValueTexts::minuteToIndex(minute);
}

QString SensorSchemeWidget::minuteText(int minute)
{
    return SensorValueTexts::minuteText(minute);
}

// Creates the widgets without texts or connections, which initForm adds. The dialog is their
// parent, so Qt deletes them with it.
void SensorSchemeWidget::buildForm()
{
    setObjectName(QStringLiteral("SensorSchemeWidget"));
    resize(474, 281);
    auto *vertical = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_pShemeText = new QLabel(this);
    m_pShemeText->setObjectName(QStringLiteral("ShemeText"));
    m_pShemeText->setMinimumWidth(80);
    m_pShemeText->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    top->addWidget(m_pShemeText);
    top->addStretch();
    m_pCloseButton = new QPushButton(this);
    m_pCloseButton->setObjectName(QStringLiteral("CloseButton"));
    m_pCloseButton->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    top->addWidget(m_pCloseButton);
    vertical->addLayout(top);
    m_pTableWidget = new QTableWidget(4, 4, this);
    m_pTableWidget->setObjectName(QStringLiteral("tableWidget"));
    m_pTableWidget->setStyleSheet(QStringLiteral("gridline-color: rgb(63, 65, 71);"));
    vertical->addWidget(m_pTableWidget);
    m_pPromptText = new QLabel(this);
    m_pPromptText->setObjectName(QStringLiteral("PromptText"));
    vertical->addWidget(m_pPromptText);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    m_pOKButton = new QPushButton(this);
    m_pOKButton->setObjectName(QStringLiteral("OKButton"));
    m_pClearButton = new QPushButton(this);
    m_pClearButton->setObjectName(QStringLiteral("ClearButton"));
    bottom->addWidget(m_pOKButton);
    bottom->addWidget(m_pClearButton);
    vertical->addLayout(bottom);
}

// Returns a cell holding an hour box and a minute box, and hands both back through the reference
// arguments. A null pointer gets a new, filled box; a box passed in keeps its items and is only
// moved into the new cell.
QWidget *SensorSchemeWidget::timeCell(QComboBox *&hour, QComboBox *&minute)
{
    auto *cell = new QWidget(m_pTableWidget);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(3, 1, 3, 1);
    layout->setSpacing(1);
    if (!hour) {
        hour = new QComboBox(cell);
        // Adding 0 to 24 in order makes the index equal the hour, which the methods that fill and
        // read a row rely on. With 24 on offer, a segment can run to the end of the day, such as
        // 18:00 to 24:00.
        for (int h = 0; h <= 24; ++h)
            hour->addItem(SensorValueTexts::hourText(h));
    }
    if (!minute) {
        minute = new QComboBox(cell);
        // Six entries in steps of ten, so index 3 is minute 30. Another step would also have to
        // change minuteToIndex and the places that multiply the index by 10.
        for (int m = 0; m <= 50; m += 10)
            minute->addItem(minuteText(m));
    }
    layout->addWidget(hour, 1);
    layout->addWidget(new QLabel(QStringLiteral(":"), cell));
    layout->addWidget(minute, 1);
    return cell;
}

void SensorSchemeWidget::buildTable()
{
    // Rows are built once. A second pass would append rows 4 to 7, which have no name key and no
    // slots.
    if (!m_vecRows.isEmpty())
        return;
    m_pTableWidget->verticalHeader()->hide();
    // A disabled header ignores the mouse, so the operator can't resize the columns.
    m_pTableWidget->horizontalHeader()->setEnabled(false);
    m_pTableWidget->horizontalHeader()->setStretchLastSection(true);
    m_pTableWidget->verticalHeader()->setStretchLastSection(true);
    m_pTableWidget->horizontalHeader()->setDefaultSectionSize(110);
    m_pTableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < 4; ++row) {
        Row r;
        r.name = new QLabel(devConfigTr(kSchemeKeys[row]), m_pTableWidget);
        r.name->setEnabled(false);
        r.name->setAlignment(Qt::AlignCenter);
        r.name->setStyleSheet(
                QStringLiteral("background-color: rgb(39, 42, 51); color: rgb(118, 121, 124);"));
        // The pointers in a new Row are null, so timeCell creates the boxes and stores them in r.
        r.startCell = timeCell(r.startHour, r.startMinute);
        r.endCell = timeCell(r.endHour, r.endMinute);
        r.toggle = new KtSwitchControl(m_pTableWidget);
        // The table takes ownership of its cell widgets. Row only keeps plain pointers, which stay
        // valid while those cells remain in the table.
        m_pTableWidget->setCellWidget(row, 0, r.name);
        m_pTableWidget->setCellWidget(row, 1, r.startCell);
        m_pTableWidget->setCellWidget(row, 2, r.endCell);
        m_pTableWidget->setCellWidget(row, 3, r.toggle);
        m_vecRows.append(r);
    }
}

void SensorSchemeWidget::initForm()
{
    retranslateTexts();
    // Must come before connectTimeControls, which would otherwise find no rows to connect.
    buildTable();
    retranslateTexts();
    connectTimeControls();
    connect(m_pCloseButton, &QPushButton::clicked, this, &SensorSchemeWidget::slot_close);
    connect(m_pOKButton, &QPushButton::clicked, this, &SensorSchemeWidget::slot_ok);
    connect(m_pClearButton, &QPushButton::clicked, this, &SensorSchemeWidget::slot_clear);
}

void SensorSchemeWidget::retranslateTexts()
{
    m_pShemeText->setText(devConfigTr("TK_TimeSegment"));
    m_pOKButton->setText(devConfigTr("TK_OK"));
    // The button held in m_pClearButton reads Cancel, and its slot restores the rows instead of
    // emptying them.
    m_pClearButton->setText(devConfigTr("TK_Cancel"));
    m_pPromptText->setText(devConfigTr("TK_SchemePrompt"));
    m_pTableWidget->setHorizontalHeaderLabels({devConfigTr("TK_Sheme"), devConfigTr("TK_StartTime"),
                                               devConfigTr("TK_EndTime"),
                                               devConfigTr("TK_Operation")});
    // Bounded by the rows that exist, so the call made before buildTable sets only the fixed
    // texts.
    for (int row = 0; row < m_vecRows.size(); ++row)
        m_vecRows[row].name->setText(devConfigTr(kSchemeKeys[row]));
}

// Ties the four boxes and the switch of a row to the slots of its scheme. There is a slot per
// scheme because the signals carry an index or a state, but not the row they come from.
void SensorSchemeWidget::connectTimeControls()
{
    void (SensorSchemeWidget::*const timeSlots[])(int) = {
            &SensorSchemeWidget::slot_Scheme1TimeChanged,
            &SensorSchemeWidget::slot_Scheme2TimeChanged,
            &SensorSchemeWidget::slot_Scheme3TimeChanged,
            &SensorSchemeWidget::slot_Scheme4TimeChanged};
    void (SensorSchemeWidget::*const switchSlots[])(bool) = {
            &SensorSchemeWidget::slot_Switch1Changed, &SensorSchemeWidget::slot_Switch2Changed,
            &SensorSchemeWidget::slot_Switch3Changed, &SensorSchemeWidget::slot_Switch4Changed};
    for (int row = 0; row < m_vecRows.size(); ++row) {
        const Row &r = m_vecRows.at(row);
        for (QComboBox *box : {r.startHour, r.startMinute, r.endHour, r.endMinute})
            connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, timeSlots[row]);
        connect(r.toggle, &KtSwitchControl::toggled, this, switchSlots[row]);
    }
}

void SensorSchemeWidget::disconnectTimeControls()
{
    for (const Row &r : qAsConst(m_vecRows)) {
        // The list type is spelled out because boxes and switch are different classes that need
        // QObject as their common base. The null signal and slot cut everything from the control
        // to this dialog and leave other receivers connected.
        for (QObject *control : std::initializer_list<QObject *> {r.startHour, r.startMinute,
                                                                  r.endHour, r.endMinute, r.toggle})
            disconnect(control, nullptr, this, nullptr);
    }
}

// Disabling a cell also disables the two boxes inside it. This blocks only the operator:
// setSchemeParam can still fill the rows in any mode.
void SensorSchemeWidget::setSchemeSwitchMode(int mode)
{
    m_nSwitchMode = mode;
    for (const Row &r : qAsConst(m_vecRows)) {
        r.startCell->setEnabled(mode == 0);
        r.endCell->setEnabled(mode == 0);
        r.toggle->setEnabled(mode == 0);
    }
}

// Fills a row and keeps the segment as the state Cancel returns to. The boxes are connected by
// now, so each one whose index changes emits the row at once: going from a start of 08:00 to 09:30
// reports 09:00 first, then 09:30.
void SensorSchemeWidget::setSchemeParam(int scheme, const ParlexTimeSegmentParam &segment)
{
    if (scheme < 1 || scheme > 4)
        return;
    m_objKept[scheme - 1] = segment;
    const Row &r = m_vecRows.at(scheme - 1);
    r.startHour->setCurrentIndex(segment.get_start_hour());
    r.startMinute->setCurrentIndex(minuteToIndex(segment.get_start_minute()));
    r.endHour->setCurrentIndex(segment.get_end_hour());
    r.endMinute->setCurrentIndex(minuteToIndex(segment.get_end_minute()));
    r.toggle->setToggle(segment.get_use() != 0);
}

// Starts from a default segment, which is also what the caller gets for a scheme outside 1 to 4.
ParlexTimeSegmentParam SensorSchemeWidget::rowSegment(int scheme) const
{
    ParlexTimeSegmentParam segment;
    getSchemeParam(segment, scheme);
    return segment;
}

void SensorSchemeWidget::getSchemeParam(ParlexTimeSegmentParam &out, int scheme) const
{
    if (scheme < 1 || scheme > 4 || m_vecRows.size() < scheme)
        return;
    const Row &r = m_vecRows.at(scheme - 1);
    out.set_use(r.toggle->isToggled() ? 1 : 0);
    out.set_start_hour(r.startHour->currentIndex());
    // Reverses minuteToIndex: index 4 becomes minute 40.
    out.set_start_minute(r.startMinute->currentIndex() * 10);
    out.set_end_hour(r.endHour->currentIndex());
    out.set_end_minute(r.endMinute->currentIndex() * 10);
}

// Sends what the controls show now, with a zero-based id, so scheme 3 goes out as 2. m_objKept
// stays as it was, so Cancel can still undo the change.
void SensorSchemeWidget::emitRow(int scheme)
{
    emit signal_TimeSegmentChanged(scheme - 1, rowSegment(scheme));
}

// Compares the controls with the kept segment in the segment's own units. The switch is compared
// as on or off, so any nonzero kept value equals a switch that is on. The caller must keep the
// scheme within 1 to 4.
bool SensorSchemeWidget::rowDiffers(int scheme) const
{
    const ParlexTimeSegmentParam &kept = m_objKept[scheme - 1];
    const Row &r = m_vecRows.at(scheme - 1);
    return (r.toggle->isToggled() ? 1 : 0) != (kept.get_use() != 0 ? 1 : 0) ||
            r.startHour->currentIndex() != kept.get_start_hour() ||
            r.startMinute->currentIndex() * 10 != kept.get_start_minute() ||
            r.endHour->currentIndex() != kept.get_end_hour() ||
            r.endMinute->currentIndex() * 10 != kept.get_end_minute();
}

void SensorSchemeWidget::slot_close(bool checked)
{
    Q_UNUSED(checked)
    close();
}

void SensorSchemeWidget::slot_ok(bool checked)
{
    Q_UNUSED(checked)
}

// Restores and reports only rows that differ: if that is scheme 2 alone, only id 1 is emitted. The
// dialog stays open.
void SensorSchemeWidget::slot_clear(bool checked)
{
    Q_UNUSED(checked)
    const ButtonStateSwitch busy(m_pClearButton);
    for (int scheme = 1; scheme <= 4; ++scheme) {
        if (!rowDiffers(scheme))
            continue;
        setSchemeParam(scheme, m_objKept[scheme - 1]);
        // Comes after the refill, so the last report for the row holds the complete restored
        // segment, whatever the boxes emitted on the way.
        emitRow(scheme);
    }
}

// The index isn't needed, because emitRow reads all controls of the row, including the box that
// has just changed.
void SensorSchemeWidget::slot_Scheme1TimeChanged(int index)
{
    Q_UNUSED(index)
    emitRow(1);
}

void SensorSchemeWidget::slot_Scheme2TimeChanged(int index)
{
    Q_UNUSED(index)
    emitRow(2);
}

void SensorSchemeWidget::slot_Scheme3TimeChanged(int index)
{
    Q_UNUSED(index)
    emitRow(3);
}

void SensorSchemeWidget::slot_Scheme4TimeChanged(int index)
{
    Q_UNUSED(index)
    emitRow(4);
}

// Like the time slots, sends the whole row and reads the state back from the switch instead of
// using the argument.
void SensorSchemeWidget::slot_Switch1Changed(bool on)
{
    Q_UNUSED(on)
    emitRow(1);
}

void SensorSchemeWidget::slot_Switch2Changed(bool on)
{
    Q_UNUSED(on)
    emitRow(2);
}

void SensorSchemeWidget::slot_Switch3Changed(bool on)
{
    Q_UNUSED(on)
    emitRow(3);
}

void SensorSchemeWidget::slot_Switch4Changed(bool on)
{
    Q_UNUSED(on)
    emitRow(4);
}

void SensorSchemeWidget::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the border drawn below stays on top.
    KtDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(50, 52, 60));
    // A one-pixel outline reaches one pixel beyond the given width and height. At 474 by 281 the
    // rectangle is 473 by 280, which keeps the right and bottom edges inside the dialog.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
