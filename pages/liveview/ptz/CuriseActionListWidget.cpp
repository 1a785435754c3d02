/*
 * Edits the steps of patrol tours: a combo box picks the tour, a table lists its presets and dwell
 * times, and buttons add, delete and move steps. setData delivers presets and tours, and getData
 * hands back the selected tour. Edits go at once into m_vecWorking, while m_vecSaved keeps the
 * last accepted state, which returns when another tour is picked. Table row, step index and combo
 * index must stay in step, because every edit finds its target through the current row and
 * selectedCruise. The row being edited carries a combo box and a line edit as cell widgets; the
 * items beneath hold the texts.
 */
#include "pages/liveview/ptz/CuriseActionListWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "platform/parlex/generated/ParlexPtzMeta.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// setTableHeight also contains 38 and 144, which are this height plus 2 and four times this
// height, so they have to change together with it.
constexpr int kRowHeight = 36;
constexpr int kNoValue = -99999;

QString trText(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

} // namespace

CuriseActionListWidget::CuriseActionListWidget(QWidget *parent)
    : PTZActionWidget(parent)
{
    PTZPresetInfo::registerMetaTypes();
    setObjectName(QStringLiteral("CuriseActionListWidget"));
    resize(492, 381);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    // Removes the side margins only; top and bottom keep the values the layout already has.
    layout->setContentsMargins(0, layout->contentsMargins().top(), 0,
                               layout->contentsMargins().bottom());
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setContentsMargins(0, 0, 10, 0);
    m_pComboCruise = new QComboBox(this);
    m_pComboCruise->setObjectName(QStringLiteral("comboBoxCruise"));
    m_pLineCruise = new QLineEdit(this);
    m_pLineCruise->setObjectName(QStringLiteral("lineEditCruise"));
    top->addWidget(m_pComboCruise, 2);
    top->addWidget(m_pLineCruise, 3);
    layout->addLayout(top);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto button = [this, buttons](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(40, 40);
        buttons->addWidget(b);
        return b;
    };
    m_pButtonUp = button("PtzButtonUpMoveItem");
    m_pButtonDown = button("PtzButtonDownMoveItem");
    m_pButtonAdd = button("PtzButtonAddItem");
    m_pButtonSub = button("PtzButtonSubItem");
    buttons->addStretch();
    layout->addLayout(buttons);
    m_pTable = new QTableWidget(this);
    m_pTable->setObjectName(QStringLiteral("tableWidgetPresetList"));
    m_pTable->setStyleSheet(QStringLiteral("gridline-color: rgb(63, 65, 71);"));
    layout->addWidget(m_pTable);
}

CuriseActionListWidget::~CuriseActionListWidget() = default;

// Prepares the table with one blank row and connects the controls. Unique connections allow a
// second call without slots running twice.
void CuriseActionListWidget::initForm()
{
    retranslateTexts();
    m_pTable->setColumnCount(2);
    m_pTable->setRowCount(1);
    // Repeated because the header labels are set only once the table has its two columns, which
    // the first call may not have found.
    retranslateTexts();
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pTable->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_pTable->verticalHeader()->hide();
    // Both cells need items: the move and change slots use item() without testing for null.
    for (int c = 0; c < 2; ++c)
        if (!m_pTable->item(0, c))
            m_pTable->setItem(0, c, new QTableWidgetItem());
    setTableHeight(0);
    connect(m_pTable, &QTableWidget::currentItemChanged, this,
            &CuriseActionListWidget::slot_currentItemChanged, Qt::UniqueConnection);
    // With a single blank row there is nothing to move or delete.
    m_pButtonUp->setEnabled(false);
    m_pButtonDown->setEnabled(false);
    m_pButtonSub->setEnabled(false);
    m_pComboCruise->setEnabled(true);
    m_pComboCruise->clear();
    connect(m_pButtonUp, &QPushButton::clicked, this, &CuriseActionListWidget::slot_upPos,
            Qt::UniqueConnection);
    connect(m_pButtonDown, &QPushButton::clicked, this, &CuriseActionListWidget::slot_downPos,
            Qt::UniqueConnection);
    connect(m_pButtonAdd, &QPushButton::clicked, this, &CuriseActionListWidget::slot_addItem,
            Qt::UniqueConnection);
    connect(m_pButtonSub, &QPushButton::clicked, this, &CuriseActionListWidget::slot_subtractItem,
            Qt::UniqueConnection);
    connect(m_pLineCruise, &QLineEdit::editingFinished, this,
            &CuriseActionListWidget::slot_lineEditCruiseChanged, Qt::UniqueConnection);
    connect(m_pComboCruise, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CuriseActionListWidget::slot_presetIndexChanged, Qt::UniqueConnection);
}

void CuriseActionListWidget::retranslateTexts()
{
    m_pButtonUp->setToolTip(trText("TK_UpMove"));
    m_pButtonDown->setToolTip(trText("TK_DownMove"));
    m_pButtonAdd->setToolTip(trText("TK_Add"));
    m_pButtonSub->setToolTip(trText("TK_Delete"));
    if (m_pTable->columnCount() == 2)
        m_pTable->setHorizontalHeaderLabels({trText("TK_Preset"), trText("TK_Time")});
}

void CuriseActionListWidget::resizeEvent(QResizeEvent *event)
{
    PTZActionWidget::resizeEvent(event);
    const int w = m_pTable->width() / 3 - 10;
    m_pTable->setColumnWidth(0, 2 * w);
    m_pTable->setColumnWidth(1, w);
}

// Fits the table to its rows, up to four. No rows gives the header plus 38, room for the one blank
// row; three rows give the header plus 2 + 3 * 36 = 110. From five rows on the height stays at the
// header plus 144 and the table scrolls.
void CuriseActionListWidget::setTableHeight(int rows)
{
    const int header = m_pTable->horizontalHeader()->height();
    if (rows <= 0)
        m_pTable->setFixedHeight(header + 38);
    else if (rows <= 4)
        m_pTable->setFixedHeight(header + 2 + kRowHeight * rows);
    else
        m_pTable->setFixedHeight(header + 144);
}

// Returns a pointer into m_vecWorking, or null if the combo index has no tour behind it. The
// pointer must not be kept across an assignment to m_vecWorking, as in setData or
// slot_presetIndexChanged.
ParlexTour *CuriseActionListWidget::selectedCruise()
{
    const int i = m_pComboCruise->currentIndex();
    if (i < 0 || i >= int(m_vecWorking.size()))
        return nullptr;
    return &m_vecWorking[size_t(i)];
}

// Limits a dwell time to 0..255 and falls back to 5: "300" and "-1" become "5", "12" stays. The
// plus sign needs its own test because toInt reads "+7" as a valid 7. Text that is no number, such
// as an empty field, passes unchanged.
QString CuriseActionListWidget::checkedTime(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (text.contains(QLatin1Char('+')) || (ok && (v < 0 || v > 255)))
        return QStringLiteral("5");
    return text;
}

// The key selects the meaning of value: -100 brings the preset list, -1 is ignored, and otherwise
// value is the tour list and key the index of the tour to select.
void CuriseActionListWidget::setData(const int &key, const QVariant &value)
{
    if (!value.isValid() || key == -1)
        return;
    if (key == -100) {
        m_listPresets = value.value<presetList>();
        return;
    }
    m_vecWorking = value.value<ParlexTourList>();
    // Both copies start out equal, so picking another tour first returns to exactly this state.
    m_vecSaved = m_vecWorking;
    // The combo goes first: refreshStepTable uses the step count and the selected index that are
    // set there.
    refreshCruiseCombo(key);
    refreshStepTable();
}

// Rebuilds the entries from m_vecWorking, for example "1 Night" for a first tour named Night, and
// selects sel.
void CuriseActionListWidget::refreshCruiseCombo(int sel)
{
    // clear() and setCurrentIndex() change the index. With the slot connected,
    // slot_presetIndexChanged would copy m_vecSaved over m_vecWorking and lose an edit such as the
    // new name that slot_lineEditCruiseChanged has just stored.
    disconnect(m_pComboCruise, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &CuriseActionListWidget::slot_presetIndexChanged);
    m_pComboCruise->clear();
    for (size_t i = 0; i < m_vecWorking.size(); ++i)
        m_pComboCruise->addItem(QString::number(i + 1) + QLatin1Char(' ') +
                                QString::fromStdString(m_vecWorking[i].get_name()));
    const bool valid = sel >= 0 && sel < int(m_vecWorking.size());
    if (valid && !m_vecWorking[size_t(sel)].get_point_list().empty())
        m_nStepCount = int(m_vecWorking[size_t(sel)].get_point_list().size());
    if (sel >= 0 && sel < m_pComboCruise->count())
        m_pComboCruise->setCurrentIndex(sel);
    m_pLineCruise->setText(valid ? QString::fromStdString(m_vecWorking[size_t(sel)].get_name())
                                 : QString());
    connect(m_pComboCruise, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CuriseActionListWidget::slot_presetIndexChanged);
}

// Rebuilds the rows from the selected tour and m_nStepCount, which the caller has to set
// beforehand.
void CuriseActionListWidget::refreshStepTable()
{
    // Keeps slot_currentItemChanged from opening editors or changing steps while the rows are
    // being replaced.
    const QSignalBlocker block(m_pTable);
    if (m_pTable->currentRow() >= 0)
        removeCellEditors(m_pTable->currentRow());
    m_pTable->clearContents();
    // A tour without steps is shown as one blank row, not as an empty table; slot_addItem uses
    // that row for the first step.
    if (m_nStepCount <= 0) {
        m_pLineCruise->clear();
        m_pTable->setRowCount(1);
        m_pTable->setItem(0, 0, new QTableWidgetItem());
        m_pTable->setItem(0, 1, new QTableWidgetItem());
        setTableHeight(0);
        return;
    }
    m_pTable->setRowCount(m_nStepCount);
    setTableHeight(m_nStepCount);
    const ParlexTour *cruise = selectedCruise();
    for (int i = 0; i < m_nStepCount; ++i) {
        QString name;
        QString time;
        // A row beyond the stored steps stays blank instead of reading past the end of the list.
        if (cruise && i < int(cruise->get_point_list().size())) {
            name = QString::fromStdString(cruise->get_point_list()[size_t(i)].preset_name);
            time = QString::number(cruise->get_point_list()[size_t(i)].dwell_time);
        }
        m_pTable->setItem(i, 0, new QTableWidgetItem(name));
        m_pTable->setItem(i, 1, new QTableWidgetItem(time));
    }
    if (cruise)
        m_pLineCruise->setText(QString::fromStdString(cruise->get_name()));
    // A negative limit means no limit. With a limit of 8, seven steps leave the button on and
    // eight switch it off.
    m_pButtonAdd->setEnabled(m_nStepLimit < 0 || m_nStepCount < m_nStepLimit);
}

// Accepts any row, including the -1 that currentRow() gives when nothing is current.
void CuriseActionListWidget::removeCellEditors(int row)
{
    if (row < 0 || row >= m_pTable->rowCount())
        return;
    m_pTable->removeCellWidget(row, 0);
    m_pTable->removeCellWidget(row, 1);
}

// Puts a preset combo box and a time field over the cells of one row, fills them from the items
// and the stored step, and gives blank cells a starting value.
void CuriseActionListWidget::openCellEditors(int row)
{
    if (row < 0 || row >= m_pTable->rowCount())
        return;
    for (int c = 0; c < 2; ++c)
        if (!m_pTable->item(row, c))
            m_pTable->setItem(row, c, new QTableWidgetItem());
    QTableWidgetItem *nameItem = m_pTable->item(row, 0);
    QTableWidgetItem *timeItem = m_pTable->item(row, 1);
    // Leaves 2 pixels above and below the editor, matching the margins of its box: a 36 pixel row
    // gives 32.
    const int h = qMax(10, m_pTable->rowHeight(row) - 4);

    // Created without a parent; setCellWidget passes the box to the table, and removeCellWidget
    // disposes of it with its editor.
    auto *nameBox = new QWidget();
    auto *nameLayout = new QHBoxLayout(nameBox);
    nameLayout->setContentsMargins(2, 2, 2, 2);
    auto *combo = new QComboBox(nameBox);
    combo->setFixedHeight(h);
    nameLayout->addWidget(combo);
    if (!m_listPresets.isEmpty()) {
        for (const PTZPresetInfo &p : qAsConst(m_listPresets))
            combo->addItem(p.name);
        // A blank name takes the first preset, which is also the entry a freshly filled combo box
        // shows.
        if (nameItem->text().isEmpty())
            nameItem->setText(m_listPresets.first().name);
        combo->setCurrentText(nameItem->text());
    }

    auto *timeBox = new QWidget();
    auto *timeLayout = new QHBoxLayout(timeBox);
    timeLayout->setContentsMargins(2, 2, 2, 2);
    auto *edit = new QLineEdit(timeBox);
    edit->setFixedHeight(h);
    edit->setValidator(new QIntValidator(0, 255, edit));
    timeLayout->addWidget(edit);
    if (!m_vecWorking.empty()) {
        const ParlexTour *cruise = selectedCruise();
        // The field shows the stored dwell time only if this row has a step with the same preset
        // name. A row just added by slot_addItem has no step yet: with three steps stored, row 3
        // is past the end and the field keeps 5.
        QString time = QStringLiteral("5");
        if (!cruise || cruise->get_point_list().empty() || nameItem->text().isEmpty()) {
            timeItem->setText(time);
        } else if (row < int(cruise->get_point_list().size()) &&
                   QString::fromStdString(cruise->get_point_list()[size_t(row)].preset_name) ==
                           nameItem->text()) {
            time = QString::number(cruise->get_point_list()[size_t(row)].dwell_time);
        }
        edit->setText(time);
        if (timeItem->text().isEmpty())
            timeItem->setText(time);
    }
    m_pTable->setCellWidget(row, 0, nameBox);
    m_pTable->setCellWidget(row, 1, timeBox);
    m_pTable->selectRow(row);
    // Connected after the editors are filled, so setting the starting values is not taken for an
    // edit and written back to the tour.
    connect(combo, &QComboBox::currentTextChanged, this,
            &CuriseActionListWidget::slot_presetComboboxChanged);
    connect(edit, &QLineEdit::textChanged, this, &CuriseActionListWidget::slot_timeComboboxChanged);
}

// Moves the editors along with the current row: those of the previous row go first, then the new
// row gets its own.
void CuriseActionListWidget::slot_currentItemChanged(QTableWidgetItem *current,
                                                     QTableWidgetItem *previous)
{
    if (previous && previous->row() >= 0)
        removeCellEditors(previous->row());
    if (!current)
        return;
    const int r = current->row();
    // In a table of three rows, row 0 can only move down and row 2 only up; a single row can do
    // neither.
    m_pButtonUp->setEnabled(r != 0);
    m_pButtonDown->setEnabled(r != m_pTable->rowCount() - 1);
    openCellEditors(r);
    ParlexTour *cruise = selectedCruise();
    if (current->text().isEmpty() && cruise) {
        ST_TourPoint p;
        if (!m_listPresets.isEmpty()) {
            p.preset_number = m_listPresets.first().number;
            p.preset_name = m_listPresets.first().name.toStdString();
            p.dwell_time = 5;
        } else {
            p.preset_number = kNoValue;
            p.dwell_time = kNoValue;
        }
        p.fourth_integer = kNoValue;
        cruise->set_point_list({p});
    }
    m_pButtonSub->setEnabled(m_nStepCount > 1);
}

// Appends a step with the first preset and a dwell time of 5, in the table and in the selected
// tour.
void CuriseActionListWidget::slot_addItem()
{
    // setCurrentCell below would otherwise run slot_currentItemChanged, which opens editors too
    // and can write a step of its own when the cell is blank. This slot does that work itself,
    // including the buttons.
    disconnect(m_pTable, &QTableWidget::currentItemChanged, this,
               &CuriseActionListWidget::slot_currentItemChanged);
    ParlexTour *cruise = selectedCruise();
    const bool empty = !cruise || cruise->get_point_list().empty();
    // A tour without steps already shows a blank row 0, so that row gets the editors and none is
    // inserted.
    if (empty) {
        m_pTable->setCurrentCell(0, 0);
        openCellEditors(0);
    } else {
        m_nStepCount = m_pTable->rowCount();
        // With the slot disconnected, the editors of the row left behind have to be removed here.
        removeCellEditors(m_pTable->currentRow());
        const int row = m_pTable->rowCount();
        m_pTable->insertRow(row);
        m_pTable->setItem(row, 0,
                          new QTableWidgetItem(m_listPresets.isEmpty()
                                                       ? QString()
                                                       : m_listPresets.first().name));
        m_pTable->setItem(row, 1, new QTableWidgetItem(QStringLiteral("5")));
        m_pTable->scrollToBottom();
        setTableHeight(m_pTable->rowCount());
        m_pTable->setCurrentCell(row, 0);
        openCellEditors(row);
        m_pButtonSub->setEnabled(true);
        m_pButtonUp->setEnabled(row != 0);
        // The new row is the last one, so it cannot move down.
        m_pButtonDown->setEnabled(false);
    }
    if (cruise) {
        ST_TourPoint p;
        // Without presets the step is stored with number 0 and an empty name.
        p.preset_number = m_listPresets.isEmpty() ? 0 : m_listPresets.first().number;
        p.preset_name =
                m_listPresets.isEmpty() ? std::string() : m_listPresets.first().name.toStdString();
        p.dwell_time = 5;
        p.fourth_integer = 0;
        // The steps are edited in a copy and put back with set_point_list, as in the other edits
        // below.
        std::vector<ST_TourPoint> steps = cruise->get_point_list();
        steps.push_back(p);
        cruise->set_point_list(steps);
    }
    if (empty)
        m_nStepCount = cruise ? int(cruise->get_point_list().size()) : m_nStepCount;
    else if (m_nStepLimit >= 0 && m_pTable->rowCount() >= m_nStepLimit)
        m_pButtonAdd->setEnabled(false);
    connect(m_pTable, &QTableWidget::currentItemChanged, this,
            &CuriseActionListWidget::slot_currentItemChanged, Qt::UniqueConnection);
}

// Deletes the current row and the step with the same index, so the rows after it still match their
// steps.
void CuriseActionListWidget::slot_subtractItem()
{
    const int r = m_pTable->currentRow();
    if (r < 0) {
        KtMessageBoxFlowDownWidget::showMessage(trText("TK_SeletePersonfaceToDelete"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    const int before = m_pTable->rowCount();
    removeCellEditors(r);
    {
        // Removing the row changes the current cell. An open slot_currentItemChanged would fill
        // editors while the tour still contains the deleted step, so the row numbers would not
        // match the step list.
        const QSignalBlocker block(m_pTable);
        m_pTable->removeRow(r);
    }
    setTableHeight(m_pTable->rowCount());
    ParlexTour *cruise = selectedCruise();
    if (cruise && r < int(cruise->get_point_list().size())) {
        std::vector<ST_TourPoint> steps = cruise->get_point_list();
        steps.erase(steps.begin() + r);
        cruise->set_point_list(steps);
    }
    // Two rows before means one is left, which can be neither deleted nor moved.
    if (before == 2) {
        m_pButtonSub->setEnabled(false);
        m_pButtonDown->setEnabled(false);
        m_pButtonUp->setEnabled(false);
    }
    // Room below the limit again after slot_addItem or refreshStepTable had switched the button
    // off.
    if (m_nStepLimit < 0 || m_pTable->rowCount() < m_nStepLimit)
        m_pButtonAdd->setEnabled(true);
    m_nStepCount = m_pTable->rowCount();
}

// Swaps the current step with its neighbour: direction 0 means up, any other value down. At the
// edges nothing happens, for example row 0 moved up gives n = -1.
void CuriseActionListWidget::moveStep(int direction)
{
    const int r = m_pTable->currentRow();
    const int n = direction == 0 ? r - 1 : r + 1;
    if (r < 0 || n < 0 || n >= m_pTable->rowCount())
        return;
    ParlexTour *cruise = selectedCruise();
    if (cruise && r < int(cruise->get_point_list().size()) &&
        n < int(cruise->get_point_list().size())) {
        // The tour is changed before the current cell moves, because openCellEditors compares the
        // cell's name with the stored step to find the dwell time.
        std::vector<ST_TourPoint> steps = cruise->get_point_list();
        ST_TourPoint &a = steps[size_t(r)];
        ST_TourPoint &b = steps[size_t(n)];
        std::swap(a.preset_number, b.preset_number);
        std::swap(a.preset_name, b.preset_name);
        std::swap(a.dwell_time, b.dwell_time);
        cruise->set_point_list(steps);
    }
    // The editors show the old texts, so they are dropped before the items are swapped.
    removeCellEditors(r);
    for (int c = 0; c < 2; ++c) {
        const QString t = m_pTable->item(r, c)->text();
        m_pTable->item(r, c)->setText(m_pTable->item(n, c)->text());
        m_pTable->item(n, c)->setText(t);
    }
    // The selection follows the moved step; this runs slot_currentItemChanged, which opens the
    // editors at the new place and sets the move buttons.
    m_pTable->setCurrentCell(n, 0);
}

void CuriseActionListWidget::slot_upPos()
{
    moveStep(0);
}

void CuriseActionListWidget::slot_downPos()
{
    moveStep(1);
}

// Writes the chosen preset into the cell and the step of the current row.
void CuriseActionListWidget::slot_presetComboboxChanged(const QString &text)
{
    const int r = m_pTable->currentRow();
    if (r < 0)
        return;
    m_pTable->item(r, 0)->setText(text);
    // The combo box delivers only a name, so the number is looked up. Of several presets with the
    // same name the first one counts, and an unknown name gives 0.
    int number = 0;
    for (const PTZPresetInfo &p : qAsConst(m_listPresets)) {
        if (p.name == text) {
            number = p.number;
            break;
        }
    }
    ParlexTour *cruise = selectedCruise();
    if (cruise && r < int(cruise->get_point_list().size())) {
        std::vector<ST_TourPoint> steps = cruise->get_point_list();
        steps[size_t(r)].preset_name = text.toStdString();
        steps[size_t(r)].preset_number = number;
        cruise->set_point_list(steps);
    }
}

// Writes the corrected time into the cell and the step of the current row.
void CuriseActionListWidget::slot_timeComboboxChanged(const QString &text)
{
    const int r = m_pTable->currentRow();
    const QString value = checkedTime(text);
    // Setting the text runs this slot a second time. "300" becomes "5", and the nested call finds
    // "5" unchanged, so it ends there.
    if (auto *edit = qobject_cast<QLineEdit *>(sender()))
        if (edit->text() != value)
            edit->setText(value);
    if (r < 0)
        return;
    m_pTable->item(r, 1)->setText(value);
    ParlexTour *cruise = selectedCruise();
    if (cruise && r < int(cruise->get_point_list().size())) {
        std::vector<ST_TourPoint> steps = cruise->get_point_list();
        // An empty field is stored as 0, which is what toInt gives for it.
        steps[size_t(r)].dwell_time = value.toInt();
        cruise->set_point_list(steps);
    }
}

// Renames the selected tour in m_vecWorking; an empty text or a missing tour leaves the name as it
// was. The combo is rebuilt because its entries contain the names.
void CuriseActionListWidget::slot_lineEditCruiseChanged()
{
    const QString text = m_pLineCruise->text();
    ParlexTour *cruise = selectedCruise();
    if (text.isEmpty() || !cruise)
        return;
    cruise->set_name(text.toStdString());
    refreshCruiseCombo(m_pComboCruise->currentIndex());
}

// Picking a tour drops all edits since the last setData, getData or clearData: steps changed in
// tour 0 are gone once tour 1 is chosen without a getData in between.
void CuriseActionListWidget::slot_presetIndexChanged(int index)
{
    m_vecWorking = m_vecSaved;
    if (index < 0 || index >= int(m_vecWorking.size()))
        return;
    const auto steps = int(m_vecWorking[size_t(index)].get_point_list().size());
    // -1 stands for a tour without steps and makes refreshStepTable show the blank row.
    m_nStepCount = steps > 0 ? steps : -1;
    refreshStepTable();
}

// Accepts the edits and returns a copy of the selected tour, with its combo index in index if that
// is not null. A tour without steps gives a warning, -1 and an invalid QVariant, and m_vecSaved
// stays unchanged.
QVariant CuriseActionListWidget::getData(int *index)
{
    int i = m_pComboCruise->currentIndex();
    ParlexTour copy;
    if (i >= 0 && i < int(m_vecWorking.size()))
        copy = m_vecWorking[size_t(i)];
    // Nothing typed is lost with the editors, as the change slots have already stored each change.
    removeCellEditors(m_pTable->currentRow());
    m_pTable->clearSelection();
    if (copy.get_point_list().empty()) {
        if (index)
            *index = -1;
        KtMessageBoxFlowDownWidget::showMessage(trText("TK_SetCruiseInfo"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return QVariant();
    }
    // A nameless tour is named after its position: index 2 gives the translated word followed by
    // 3. The name goes into the copy and into m_vecWorking, so the returned tour and the list
    // agree.
    if (copy.get_name().empty()) {
        const std::string name = (trText("TK_Cruise") + QString::number(i + 1)).toStdString();
        copy.set_name(name);
        m_vecWorking[size_t(i)].set_name(name);
        refreshCruiseCombo(i);
    }
    m_vecSaved = m_vecWorking;
    if (index)
        *index = i;
    return QVariant::fromValue(copy);
}

// Empties the selected tour but keeps its place in the list, so the indexes of the others do not
// shift. The result is accepted at once, and picking another tour does not bring the old steps
// back.
void CuriseActionListWidget::clearData()
{
    const int i = m_pComboCruise->currentIndex();
    if (ParlexTour *cruise = selectedCruise()) {
        cruise->set_name(std::string());
        cruise->set_point_list({});
    }
    m_vecSaved = m_vecWorking;
    refreshCruiseCombo(i);
    // Has to be set here, since refreshCruiseCombo leaves the count alone for a tour without
    // steps.
    m_nStepCount = -1;
    refreshStepTable();
    m_pButtonSub->setEnabled(false);
}

// A negative count lifts the limit. The add button is not touched here; it follows at the next
// table refresh, addition or deletion.
void CuriseActionListWidget::setMaxCount(int count)
{
    m_nStepLimit = count;
}

int CuriseActionListWidget::currentIndex()
{
    return 0;
}

#include "moc_CuriseActionListWidget.cpp"
