/*
 * Moves a channel's measuring rules between the device reply, the table and the shapes on the
 * preview. A reply fills both the table, which then holds the operator's edits, and m_vecRules,
 * the working copy that keeps the points, for which the table has no cell. The two are matched by
 * row index, so their order must stay the same. Selecting a row or changing its area type resets
 * the preview's drawing for that type. getAreaInfo finally joins table, working copy and drawn
 * shape into one parameter set. Without a preview the table still works and the drawing steps are
 * skipped.
 */
#include "pages/devconfig/thermal/ThermalAreaConfigureWiget.h"

#include "media/configpreview/ConfigVideoWin.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/thermal/KtThermalTableView.h"
#include "pages/devconfig/thermal/ThermalAreaRules.h"
#include "widgets/dialog/KtLoaddingWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Draw modes of the shape overlay for the area types a rule can have.
int drawModeOf(int areaType)
{
    // A result of 0 means there is no shape to draw by hand: the rectangle and unknown types end
    // there, and prepareDrawing then sets no mode. A polygon (4) gives 104.
    switch (areaType) {
    case thermal_area_rules::Point:
        return 101;
    case thermal_area_rules::Line:
        return 102;
    case thermal_area_rules::Polygon:
        return 104;
    default:
        return 0;
    }
}

// Holds the translation key instead of the caption, so that retranslateTexts can build the headers
// again in the current language.
struct AreaColumn
{
    const char *key;
    double ratio;
};
// The order is that of the cells in rulesToRows and rowsToRules, and the slots below address
// columns 2, 3, 4 and 6 by number, so a moved column must be changed in all these places. The
// ratios add up to 1.00. An entry too few would still compile and leave a null key.
const AreaColumn kAreaColumns[thermal_area_rules::kColumns] = {
        {"TK_Use", 0.10},           {"TK_OrgaName", 0.10},         {"TK_Type", 0.10},
        {"TK_AlarmType", 0.15},     {"TK_WarningValue", 0.07},     {"TK_AlarmValue", 0.07},
        {"TK_AlarmValueMax", 0.10}, {"TK_TargetEmissivity", 0.10}, {"TK_Distance", 0.13},
        {"TK_Alarm", 0.08}};

} // namespace

ThermalAreaConfigureWiget::ThermalAreaConfigureWiget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ThermalAreaConfigureWiget"));
    resize(354, 362);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *block = new QVBoxLayout();
    auto *heading = new QHBoxLayout();
    heading->setObjectName(QStringLiteral("horizontalLayout"));
    heading->setContentsMargins(0, 0, 0, 0);
    m_pMeasureText = new QLabel(this);
    m_pMeasureText->setObjectName(QStringLiteral("MeasureText"));
    m_pMeasureModeText = new QLabel(this);
    m_pMeasureModeText->setObjectName(QStringLiteral("MeasureModeText"));
    heading->addWidget(m_pMeasureText);
    heading->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    heading->addWidget(m_pMeasureModeText);
    heading->addStretch(1);
    m_pTable = new KtThermalTableView(this);
    m_pTable->setObjectName(QStringLiteral("widget"));
    block->addLayout(heading, 1);
    block->addWidget(m_pTable, 10);
    auto *explain = new QHBoxLayout();
    explain->setObjectName(QStringLiteral("horizontalLayout_2"));
    explain->setSpacing(6);
    m_pExplainText = new QLabel(this);
    m_pExplainText->setObjectName(QStringLiteral("ExplainText"));
    m_pExplainText->setMinimumSize(80, 28);
    explain->addWidget(m_pExplainText);
    explain->addStretch(1);
    outer->addLayout(block, 20);
    outer->addLayout(explain, 1);
    // Comes last because it writes to the labels and connects the table created above. Called from
    // the constructor, it runs this class's version even when a derived class overrides it.
    initForm();
}

ThermalAreaConfigureWiget::~ThermalAreaConfigureWiget() = default;

void ThermalAreaConfigureWiget::initForm()
{
    retranslateTexts();
    // Qt::UniqueConnection lets initForm run again without a slot being called twice for one
    // signal.
    connect(m_pTable, &KtThermalTableView::sendSelectionChanged, this,
            &ThermalAreaConfigureWiget::slot_SelectRowIndex, Qt::UniqueConnection);
    connect(m_pTable, &KtThermalTableView::sendSelectShapeIndex, this,
            &ThermalAreaConfigureWiget::slot_SelectShapeIndex, Qt::UniqueConnection);
    connect(this, &ThermalAreaConfigureWiget::sendItemEnableStatus, m_pTable,
            &KtThermalTableView::slot_changeItemEnableStatus, Qt::UniqueConnection);
}

void ThermalAreaConfigureWiget::showMeasureMode()
{
    // Indexed by the mode itself, so the bounds check must match the array: mode 1 shows
    // TK_Preset, while the initial -99999 is never used as an index.
    const char *keys[] = {"TK_General", "TK_Preset", "TK_FaceTemp"};
    if (m_nMeasureMode >= 0 && m_nMeasureMode <= 2)
        m_pMeasureModeText->setText(devConfigTr(keys[m_nMeasureMode]));
}

void ThermalAreaConfigureWiget::retranslateTexts()
{
    setWindowTitle(QCoreApplication::translate("ThermalAreaConfigureWiget", "Form"));
    m_pExplainText->setText(devConfigTr("TK_Explain"));
    m_pMeasureText->setText(devConfigTr("TK_CurrentMeasureMode") + QStringLiteral(":"));
    if (m_nMeasureMode >= 0 && m_nMeasureMode <= 2)
        showMeasureMode();
    else
        m_pMeasureModeText->clear();
    QList<KtThermalTableView::Header> headers;
    for (const AreaColumn &c : kAreaColumns)
        headers << KtThermalTableView::Header(devConfigTr(c.key), c.ratio);
    // The rows are read back first, so that the operator's unsaved edits stay.
    QList<KtThermalRow> rows = m_pTable->getTableData();
    m_pTable->setTableHeader(headers, false);
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].size() < thermal_area_rules::kColumns)
            continue;
        // The item captions are translated texts and have to be rebuilt; the chosen key sits in
        // the cell's text and survives. Only row 0 gets the rectangle item, as in rulesToRows.
        rows[r][2].items = thermal_area_rules::areaTypeItems(r == 0);
        rows[r][3].items = thermal_area_rules::alarmTypeItems();
    }
    if (rows.isEmpty())
        return;
    // Lives on the stack, so it lasts through the refill and is destroyed when the function
    // returns.
    KtLoaddingWidget spinner(this);
    spinner.startLoadding();
    m_pTable->setTableData(rows);
}

void ThermalAreaConfigureWiget::setVideoWin(ConfigVideoWin *preview)
{
    // Not owned. The QPointer turns null when the host destroys the window, which is why each use
    // tests it first.
    m_pVideoWin = preview;
}

void ThermalAreaConfigureWiget::setAreaInfo(const ParlexGetThermalAreaInfoResponseMessage &response)
{
    const std::vector<ParlexThermalTemperatureParam> &groups = response.getRuleGroups();
    if (groups.empty()) {
        // No rules: none of the channel shown before stays, and none is saved as this one's.
        m_nMeasureMode = -99999;
        // The same value as the members' initial one, meaning that no preset is known.
        m_nPresetId = -99999;
        m_vecRules.clear();
        m_pMeasureModeText->clear();
        if (m_pVideoWin)
            m_pVideoWin->clearRegion(true);
        m_pTable->setTableData({});
        return;
    }
    // Only the first group is shown and kept; further groups of the reply are not used.
    const ParlexThermalTemperatureParam &first = groups.front();
    m_nMeasureMode = first.get_measure_mode();
    m_nPresetId = first.get_preset_id();
    // Replaced before the table is filled, so that a slot triggered by the refill would look up
    // the new rules and not those of the previous channel.
    m_vecRules = first.get_rules();
    showMeasureMode();
    if (m_pVideoWin)
        m_pVideoWin->clearRegion(true);
    m_pTable->setTableData(thermal_area_rules::rulesToRows(m_vecRules));
}

// Writes to `out` only when every check has passed; on a failure the caller's object stays as it
// was.
int ThermalAreaConfigureWiget::getAreaInfo(ParlexThermalTemperatureParam &out)
{
    const QModelIndex current = m_pTable->currentIndex();
    // With no selection, -1 matches no rule index, so checkRules takes no drawn shape and the
    // rules get their points from m_vecRules.
    const int row = current.isValid() ? current.row() : -1;
    std::vector<QPolygonF> shapes;
    if (m_pVideoWin)
        m_pVideoWin->getPolygons(shapes);
    std::vector<ThermalAreaRule> rules = thermal_area_rules::rowsToRules(m_pTable->getTableData());
    // Needed for more than the verdict: the rules read from the table have no points until this
    // call fills them in. It also stores the drawn points in m_vecRules.
    const int result = thermal_area_rules::checkRules(rules, m_vecRules, row, shapes);
    if (result != thermal_area_rules::Ok)
        return result;
    // Mode 1 is the preset mode, which needs a preset; -1 counts as none. Tested after the rules,
    // so a rule failure is reported first.
    if (m_nMeasureMode == 1 && m_nPresetId == -1)
        return thermal_area_rules::PresetMissing;
    out.set_measure_mode(m_nMeasureMode);
    out.set_preset_id(m_nPresetId);
    out.set_rules(rules);
    return thermal_area_rules::Ok;
}

void ThermalAreaConfigureWiget::prepareDrawing(int areaType)
{
    if (!m_pVideoWin)
        return;
    // Clearing comes before the mode test, so that an old shape also goes when the new type has no
    // draw mode.
    m_pVideoWin->clearRegion(true);
    const int mode = drawModeOf(areaType);
    if (mode != 0)
        m_pVideoWin->setDrawMode(mode);
}

void ThermalAreaConfigureWiget::slot_SelectRowIndex()
{
    const QModelIndex current = m_pTable->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    // Skips no selection (-1) and the first row, whose rectangle is not drawn here; the upper
    // bound protects the m_vecRules index below.
    if (row <= 0 || row >= int(m_vecRules.size()))
        return;
    KtTableThrmalData cell;
    // The type comes from the table, so an unsaved change of the combo box decides the draw mode:
    // a text of "4" sets 104. The points below come from the working rule.
    m_pTable->getCellData(row, 2, cell);
    prepareDrawing(cell.text.toInt());
    const ThermalAreaRule &rule = m_vecRules[size_t(row)];
    if (!m_pVideoWin || rule.get_enable() == 0)
        return;
    QPolygonF shape;
    for (const std::pair<int, int> &p : rule.get_points())
        shape << QPointF(p.first, p.second);
    // Showing the stored points matters for saving too: checkRules takes the selected rule's shape
    // from the preview and returns NothingDrawn when there is none.
    m_pVideoWin->setPolygons({shape});
}

void ThermalAreaConfigureWiget::slot_SelectShapeIndex(int p_nRow, int p_nColumn, int p_nIndex)
{
    // p_nIndex is the item's key, not its position in the list, so it can be used directly as an
    // area or alarm type.
    if (p_nColumn == 2) {
        if (p_nRow != 0 && p_nRow < int(m_vecRules.size()))
            prepareDrawing(p_nIndex);
    } else if (p_nColumn == 3) {
        // A section alarm (key 2) uses the upper alarm value in column 6 and no warning value in
        // column 4; the other types do the reverse. rulesToRows sets the same state when a row is
        // built.
        emit sendItemEnableStatus(p_nRow, 6, p_nIndex == thermal_area_rules::SectionAlarm);
        emit sendItemEnableStatus(p_nRow, 4, p_nIndex != thermal_area_rules::SectionAlarm);
    }
}
