/*
 * Edits the texts laid over a video picture: time, device name and custom lines, each with a check
 * box here and a movable label on the preview. setOSDAbility() has to come first, since it fills
 * the combo boxes and sets the item limit that setOSDParam() relies on. setOSDParam() turns the
 * records into rows and labels, and getOSDParam() turns them back into records. Rows and labels
 * are tied together by an id that keys m_mapCheckBoxes, m_mapEdits, m_mapButtons and m_mapLabels.
 * Records hold positions in percent of the picture, labels hold pixels, and m_objLastBox remembers
 * the picture's box the labels were last placed in.
 */
#include "pages/devconfig/osd/OSDParamWidget.h"

#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/osd/OsdMoveWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "media/configpreview/ConfigVideoWin.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {
// One selectable colour: the text key and icon for the combo box and the red, green and blue
// values for the records.
struct OsdColour
{
    const char *key;
    const char *icon;
    int red;
    int green;
    int blue;
};

// The index in this table is also the index in the colour box, because applyAbility() adds the
// items in this order. colorToRgb() and colorIndex() rely on that.
const OsdColour kColours[] = {
        {"TK_Black", ":/images/default/devconfig/black.png", 0, 0, 0},
        {"TK_Red", ":/images/default/devconfig/red.png", 255, 0, 0},
        {"TK_DarkOrange", ":/images/default/devconfig/drakOrange.png", 255, 100, 0},
        {"TK_Yellow", ":/images/default/devconfig/yellow.png", 255, 255, 0},
        {"TK_Green", ":/images/default/devconfig/green.png", 0, 255, 0},
        {"TK_Cyan", ":/images/default/devconfig/cyan.png", 0, 255, 255},
        {"TK_Blue", ":/images/default/devconfig/bule.png", 0, 0, 255},
        {"TK_Purple", ":/images/default/devconfig/purple.png", 255, 0, 255}};
constexpr int kColourCount = int(sizeof(kColours) / sizeof(kColours[0]));
// Font codes in the order of the items small, mid and big, so code 32 belongs to index 1. The
// checks against 3 in this code have to follow if an entry is added.
constexpr int kFontCodes[] = {16, 32, 64};

const char *const kAddStyle = "image: url(:/images/default/liveview/ptz_plus.png)";
const char *const kRemoveStyle = "image: url(:/images/default/liveview/ptz_minus.png)";

// Returns -1 for a code without an item, which setOSDParam() takes as a reason to leave the box
// alone.
int fontIndexOf(int code)
{
    for (int i = 0; i < 3; ++i)
        if (kFontCodes[i] == code)
            return i;
    return -1;
}
} // namespace

OSDParamWidget::OSDParamWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

void OSDParamWidget::buildForm()
{
    setObjectName(QStringLiteral("OSDParamWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_pScrollArea->setWidgetResizable(true);
    // Created without a parent; setWidget() below hands it to the scroll area, which then owns it.
    m_pScrollContents = new QWidget;
    m_pScrollContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *vertical = new QVBoxLayout(m_pScrollContents);

    // Rows 0 to 2 are fixed: time, name and the first custom line. addCustomRow() adds the others
    // below them.
    m_pItemGrid = new QGridLayout;
    m_pItemGrid->setObjectName(QStringLiteral("gridLayout"));
    m_pTime = new QCheckBox(m_pScrollContents);
    m_pTime->setObjectName(QStringLiteral("Time"));
    m_pItemGrid->addWidget(m_pTime, 0, 0);
    m_pName = new QCheckBox(m_pScrollContents);
    m_pName->setObjectName(QStringLiteral("Name"));
    m_pItemGrid->addWidget(m_pName, 1, 0);
    m_pCustom = new QCheckBox(m_pScrollContents);
    m_pCustom->setObjectName(QStringLiteral("Custom"));
    m_pItemGrid->addWidget(m_pCustom, 2, 0);
    m_pBaselineEdit = new QLineEdit(m_pScrollContents);
    m_pBaselineEdit->setObjectName(QStringLiteral("BaselineEdit"));
    m_pItemGrid->addWidget(m_pBaselineEdit, 2, 1);
    m_pAddButton = new QPushButton(m_pScrollContents);
    m_pAddButton->setObjectName(QStringLiteral("AddButton"));
    m_pAddButton->setFixedWidth(30);
    m_pItemGrid->addWidget(m_pAddButton, 2, 2);
    vertical->addLayout(m_pItemGrid);

    m_pLine4 = new QFrame(m_pScrollContents);
    m_pLine4->setObjectName(QStringLiteral("line_4"));
    m_pLine4->setFrameShape(QFrame::HLine);
    m_pLine4->setFrameShadow(QFrame::Sunken);
    vertical->addWidget(m_pLine4);

    m_pSettingsGrid = new QGridLayout;
    m_pSettingsGrid->setObjectName(QStringLiteral("gridLayout_3"));
    m_pAlignmentText = new QLabel(m_pScrollContents);
    m_pAlignmentText->setObjectName(QStringLiteral("AlignmentText"));
    m_pAlignmentScheme = new QComboBox(m_pScrollContents);
    m_pAlignmentScheme->setObjectName(QStringLiteral("AlignmentScheme"));
    // Kept in a member because initForm() collapses it together with the hidden alignment row. The
    // grid owns it.
    m_pAlignmentSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pSettingsGrid->addWidget(m_pAlignmentText, 0, 0);
    m_pSettingsGrid->addWidget(m_pAlignmentScheme, 0, 1);
    m_pSettingsGrid->addItem(m_pAlignmentSpacer, 0, 4);
    m_pTimeFormatText = new QLabel(m_pScrollContents);
    m_pTimeFormatText->setObjectName(QStringLiteral("TimeFormatText"));
    m_pTimeFormat = new QComboBox(m_pScrollContents);
    m_pTimeFormat->setObjectName(QStringLiteral("TimeFormat"));
    m_pSettingsGrid->addWidget(m_pTimeFormatText, 1, 0);
    m_pSettingsGrid->addWidget(m_pTimeFormat, 1, 1, 1, 3);
    m_pCharactersText = new QLabel(m_pScrollContents);
    m_pCharactersText->setObjectName(QStringLiteral("CharactersText"));
    m_pCharactersFont = new QComboBox(m_pScrollContents);
    m_pCharactersFont->setObjectName(QStringLiteral("CharactersFont"));
    m_pFontTransparent = new QComboBox(m_pScrollContents);
    m_pFontTransparent->setObjectName(QStringLiteral("FontTransparent"));
    m_pFontColor = new QComboBox(m_pScrollContents);
    m_pFontColor->setObjectName(QStringLiteral("FontColor"));
    m_pSettingsGrid->addWidget(m_pCharactersText, 2, 0);
    m_pSettingsGrid->addWidget(m_pCharactersFont, 2, 1);
    m_pSettingsGrid->addWidget(m_pFontTransparent, 2, 2);
    m_pSettingsGrid->addWidget(m_pFontColor, 2, 3);
    vertical->addLayout(m_pSettingsGrid);
    m_pBrigthBackCharacters = new QCheckBox(m_pScrollContents);
    m_pBrigthBackCharacters->setObjectName(QStringLiteral("BrigthBackCharacters"));
    vertical->addWidget(m_pBrigthBackCharacters);
    vertical->addStretch();
    m_pScrollArea->setWidget(m_pScrollContents);
    // The scroll area makes its content paint the window colour; the page keeps the theme's.
    m_pScrollContents->setAutoFillBackground(false);
    outer->addWidget(m_pScrollArea);
}

// Expects the widgets from buildForm(). The connections are made here once; a second run would
// double them, and one click on the add button would then add two rows.
void OSDParamWidget::initForm()
{
    m_pAddButton->setStyleSheet(QString::fromLatin1(kAddStyle));
    m_pAlignmentText->hide();
    m_pAlignmentScheme->hide();
    m_pAlignmentSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_mapLabels.clear();
    m_mapCheckBoxes.clear();
    m_vecPending.clear();
    retranslateTexts();
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollContents->setMinimumHeight(2000);
    connect(m_pAddButton, &QPushButton::clicked, this, &OSDParamWidget::slot_addOsdItem);
    // The check boxes are connected through clicked, so setChecked() in setOSDParam() and
    // clearOSDItems() does not run these slots.
    connect(m_pCustom, &QCheckBox::clicked, this, &OSDParamWidget::slot_customBase);
    connect(m_pTime, &QCheckBox::clicked, this, &OSDParamWidget::slot_time);
    connect(m_pName, &QCheckBox::clicked, this, &OSDParamWidget::slot_name);
    connect(m_pBaselineEdit, &QLineEdit::textChanged, this, &OSDParamWidget::slot_lineEditChanged);
    BaseHelper::setWidgetStyle(m_pLine4, BaseHelper::StyleFrameCutLine);
}

void OSDParamWidget::retranslateTexts()
{
    m_pTime->setText(devConfigTr("TK_Time"));
    m_pName->setText(devConfigTr("TK_DevName"));
    m_pCustom->setText(devConfigTr("TK_Custom"));
    m_pAlignmentText->setText(devConfigTr("TK_AlignmentScheme"));
    m_pTimeFormatText->setText(devConfigTr("TK_TimeFormat"));
    m_pCharactersText->setText(devConfigTr("TK_Characters"));
    m_pBrigthBackCharacters->setText(devConfigTr("TK_BrigthBackCharacters"));
    // The extra rows exist only at run time, so their captions are renewed through the map.
    for (QCheckBox *box : qAsConst(m_mapCheckBoxes))
        box->setText(devConfigTr("TK_Custom"));
}

// ---- coordinates ----

QPoint OSDParamWidget::toPixels(int x, int y, const QRect &box)
{
    // Adding 0.5 before the cut to int rounds to the nearest pixel. In a box at (10, 20) of 640 by
    // 360, 50 and 25 percent give 330.5 and 110.5, hence the pixel (330, 110).
    return QPoint(int(double(box.width()) / 100.0 * x + 0.5 + double(box.x())),
                  int(double(box.height()) / 100.0 * y + 0.5 + double(box.y())));
}

// Reverse of toPixels(), rounded to whole percents. In a box at (10, 20) of 640 by 360, the pixel
// (330, 110) gives 320 / 6.4 = 50 and 90 / 3.6 = 25. The box must have a width and height above
// zero, which labelPercent() and replaceLabels() check before they call.
QPoint OSDParamWidget::toPercent(const QPoint &topLeft, const QRect &box)
{
    const float x = float(topLeft.x() - box.x()) / (float(box.width()) / 100.0f) + 0.5f;
    const float y = float(topLeft.y() - box.y()) / (float(box.height()) / 100.0f) + 0.5f;
    return QPoint(int(x), int(y));
}

QPoint OSDParamWidget::toPixels(int x, int y, int width, int height)
{
    return toPixels(x, y, QRect(PreviewOffset, PreviewOffset, width, height));
}

QPoint OSDParamWidget::toPercent(const QPoint &topLeft, int width, int height)
{
    return toPercent(topLeft, QRect(PreviewOffset, PreviewOffset, width, height));
}

// Without a preview the page itself stands in for the picture.
QSize OSDParamWidget::previewSize() const
{
    return m_pVideoWidget ? m_pVideoWidget->size() : size();
}

// Gives the picture's rectangle in the coordinates of the widget the labels are children of, so
// that it can be compared with label->pos() directly.
QRect OSDParamWidget::pictureBox() const
{
    const QWidget *labels = m_pMoveWidgetParent ? m_pMoveWidgetParent.data() : this;
    // A configuration preview knows where its picture lies: letterboxed, the labels stand
    // on the picture, not in the bands beside it.
    if (const auto *preview = qobject_cast<const ConfigVideoWin *>(m_pVideoWidget.data())) {
        const QRect box = preview->videoBox();
        // The preview and the labels' parent may be different widgets, so the corner goes through
        // global coordinates; the size needs no mapping.
        return QRect(labels->mapFromGlobal(preview->mapToGlobal(box.topLeft())), box.size());
    }
    return QRect(QPoint(PreviewOffset, PreviewOffset), previewSize());
}

// Position of a label as the records store it. An empty picture box gives (0, 0) instead of a
// division by zero.
QPoint OSDParamWidget::labelPercent(const OsdMoveWidget *label) const
{
    const QRect box = pictureBox();
    if (box.width() <= 0 || box.height() <= 0)
        return QPoint();
    return toPercent(label->pos(), box);
}

void OSDParamWidget::placeLabel(OsdMoveWidget *label, const ParlexOSD &record)
{
    label->setFontSize(record.get_font_size());
    label->move(toPixels(record.get_x(), record.get_y(), pictureBox()));
}

// Makes preview the widget the labels are measured against, and detaches from the one before so
// that its events no longer move them. A null preview just detaches.
void OSDParamWidget::setVideoWidget(QWidget *preview)
{
    if (m_pVideoWidget) {
        m_pVideoWidget->removeEventFilter(this);
        if (auto *old = qobject_cast<ConfigVideoWin *>(m_pVideoWidget.data()))
            disconnect(old, &ConfigVideoWin::videoBoxChanged, this, nullptr);
    }
    m_pVideoWidget = preview;
    if (preview)
        preview->installEventFilter(this);
    // The labels follow the picture's box wherever it goes (the stream's size known, the
    // picture stretched).
    if (auto *video = qobject_cast<ConfigVideoWin *>(preview))
        connect(video, &ConfigVideoWin::videoBoxChanged, this, [this] {
            const QRect box = pictureBox();
            // The old box has to be read before it is overwritten, as it is what the present pixel
            // positions refer to.
            replaceLabels(m_objLastBox, box);
            m_objLastBox = box;
        });
}

// ---- ability ----

QString OSDParamWidget::alphaText(int value)
{
    switch (value) {
    case 0:
        return devConfigTr("TK_Lucency");
    case 16:
        return devConfigTr("TK_Translucency");
    case 32:
        return devConfigTr("TK_SubTranslucency");
    case 48:
        return devConfigTr("TK_Opaque");
    default:
        return QString();
    }
}

QString OSDParamWidget::colorText(int index)
{
    return index >= 0 && index < kColourCount ? devConfigTr(kColours[index].key) : QString();
}

// An index outside the table, such as the -1 of a box without a selection, gives black.
void OSDParamWidget::colorToRgb(int index, int &red, int &green, int &blue)
{
    if (index < 0 || index >= kColourCount) {
        red = green = blue = 0;
        return;
    }
    red = kColours[index].red;
    green = kColours[index].green;
    blue = kColours[index].blue;
}

// Needs an exact match of all three values. A colour that is not in the table falls back to index
// 0, which is black.
int OSDParamWidget::colorIndex(int red, int green, int blue)
{
    for (int i = 0; i < kColourCount; ++i)
        if (kColours[i].red == red && kColours[i].green == green && kColours[i].blue == blue)
            return i;
    return 0;
}

void OSDParamWidget::setOSDAbility(const ParlexGetOSDAbilityResponseMessage &ability)
{
    m_objAbility = ability;
    m_nMaxItems = ability.maximum_number_of_osd_items;
    applyAbility();
}

// Rebuilds the combo boxes from m_objAbility. Selections are lost in the process, so a reply has
// to be shown after this, not before.
void OSDParamWidget::applyAbility()
{
    // Everything is enabled first; otherwise a control disabled by an earlier ability would stay
    // disabled under a new one.
    for (QWidget *w : std::initializer_list<QWidget *> {
                 m_pTimeFormat, m_pCharactersFont, m_pFontTransparent, m_pFontColor,
                 m_pBrigthBackCharacters, m_pTimeFormatText, m_pCharactersText})
        w->setEnabled(true);
    const auto &formats = m_objAbility.time_format_ability.get_time_formats();
    const auto &fonts = m_objAbility.font_ability;
    {
        disconnect(m_pTimeFormat, nullptr, this, nullptr);
        m_pTimeFormat->clear();
        for (const ParlexTimeFormatType &format : formats)
            m_pTimeFormat->addItem(QString::fromStdString(format.get_name()));
        connect(m_pTimeFormat, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &OSDParamWidget::slot_timeFormatChanged);
    }
    {
        // Clearing and refilling changes the current index. If still connected,
        // slot_fontSizeChanged() would run in between and set every label to the size of the first
        // item.
        disconnect(m_pCharactersFont, nullptr, this, nullptr);
        m_pCharactersFont->clear();
        // The order has to match kFontCodes.
        m_pCharactersFont->addItems(
                {devConfigTr("TK_Small"), devConfigTr("TK_Mid"), devConfigTr("TK_Big")});
        connect(m_pCharactersFont, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &OSDParamWidget::slot_fontSizeChanged);
    }
    {
        disconnect(m_pFontTransparent, nullptr, this, nullptr);
        m_pFontTransparent->clear();
        for (int value : fonts.get_transparency_values())
            m_pFontTransparent->addItem(alphaText(value));
        connect(m_pFontTransparent, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &OSDParamWidget::slot_fontAplhaChanged);
    }
    m_pFontColor->clear();
    for (int i = 0; i < kColourCount; ++i)
        m_pFontColor->addItem(QIcon(QString::fromLatin1(kColours[i].icon)), colorText(i));

    // A list whose first entry is -2 disables its control. getOSDParam() looks at the enabled
    // state of the time format and transparency boxes and leaves those values in the records as
    // they are.
    if (!formats.empty() && formats.front().get_code() == -2) {
        m_pTimeFormat->setEnabled(false);
        m_pTimeFormatText->setEnabled(false);
    }
    if (!fonts.get_font_sizes().empty() && fonts.get_font_sizes().front() == -2) {
        m_pCharactersFont->setEnabled(false);
        m_pBrigthBackCharacters->setEnabled(false);
        m_pCharactersText->setEnabled(false);
    }
    if (!fonts.get_transparency_values().empty() && fonts.get_transparency_values().front() == -2)
        m_pFontTransparent->setEnabled(false);
    if (!fonts.get_font_colours().empty() && fonts.get_font_colours().front().get_int_1() == -2)
        m_pFontColor->setEnabled(false);
}

// ---- showing a reply ----

void OSDParamWidget::clearOSDItems()
{
    for (OsdMoveWidget *label : qAsConst(m_mapLabels)) {
        label->close();
        label->deleteLater();
    }
    m_mapLabels.clear();
    for (auto it = m_mapCheckBoxes.cbegin(); it != m_mapCheckBoxes.cend(); ++it) {
        // The first custom row belongs to the page and is reused, so only its entries in the maps
        // go.
        if (it.value() == m_pCustom)
            continue;
        it.value()->close();
        it.value()->deleteLater();
        if (QLineEdit *edit = m_mapEdits.value(it.key()))
            edit->deleteLater();
        if (QPushButton *button = m_mapButtons.value(it.key()))
            button->deleteLater();
    }
    // The maps are emptied before m_pBaselineEdit->clear() below. Its textChanged signal then
    // finds no id in slot_lineEditChanged() and does nothing.
    m_mapCheckBoxes.clear();
    m_mapEdits.clear();
    m_mapButtons.clear();
    m_vecPending.clear();
    m_pTime->setChecked(false);
    m_pName->setEnabled(true);
    m_pName->setChecked(false);
    m_pCustom->setChecked(false);
    m_pBaselineEdit->clear();
    m_pAddButton->setEnabled(true);
    // With fewer than four items allowed, the name cannot be switched on. applyOSDItem() reads
    // this state too.
    if (m_nMaxItems < 4)
        m_pName->setEnabled(false);
}

// Shows time and name records at once but only collects custom ones in m_vecPending, as their rows
// depend on how many there are.
void OSDParamWidget::applyOSDItem(const ParlexOSD &record)
{
    switch (record.get_type()) {
    case TypeName:
        // A disabled record creates no label. Its position is not lost: getOSDParam() writes a
        // position only where a label exists and otherwise keeps the one in the record.
        if (record.get_enable()) {
            slot_name(true);
            m_pName->setChecked(true);
        }
        if (OsdMoveWidget *label = m_mapLabels.value(NameId))
            placeLabel(label, record);
        break;
    case TypeTime:
        if (record.get_enable()) {
            slot_time(true);
            m_pTime->setChecked(true);
        }
        if (OsdMoveWidget *label = m_mapLabels.value(TimeId))
            placeLabel(label, record);
        break;
    case TypeCustom:
        // Custom records without text are skipped. While the name box is enabled, two items are
        // set aside for time and name: a limit of 8 lets 6 custom records through.
        if (!record.get_text().empty() &&
            (!m_pName->isEnabled() || m_vecPending.size() < m_nMaxItems - 2))
            m_vecPending.append(record);
        break;
    default:
        break;
    }
}

// Shows a reply in steps that build on each other: clear, collect, create rows, create labels,
// place them, then set the shared settings. An empty reply changes nothing.
void OSDParamWidget::setOSDParam(const ParlexGetOSDResponseMessage &reply)
{
    const std::vector<ParlexOSD> &records = reply.osd_list;
    if (records.empty())
        return;
    // getOSDParam() starts from this copy, so values that the page does not edit survive the round
    // trip.
    m_objKeptReply = reply;
    clearOSDItems();
    for (const ParlexOSD &record : records)
        applyOSDItem(record);

    for (int i = 0; i < m_vecPending.size(); ++i) {
        const ParlexOSD &record = m_vecPending.at(i);
        const int id = record.get_id();
        const QString text = QString::fromStdString(record.get_text());
        // The first custom record takes over the fixed row with its add button; each further one
        // gets a row of its own with a remove button.
        if (i == 0) {
            m_mapCheckBoxes.insert(id, m_pCustom);
            m_mapEdits.insert(id, m_pBaselineEdit);
            m_mapButtons.insert(id, m_pAddButton);
            m_pBaselineEdit->setText(text);
        } else {
            addCustomRow(id, text);
        }
    }
    for (const ParlexOSD &record : qAsConst(m_vecPending)) {
        const int id = record.get_id();
        // The label comes up hidden at a provisional place; placeLabel() moves it once all labels
        // exist.
        createCustomMoveWidget(id, QString::fromStdString(record.get_text()));
        if (record.get_enable()) {
            if (OsdMoveWidget *label = m_mapLabels.value(id))
                label->show();
            if (QCheckBox *box = m_mapCheckBoxes.value(id))
                box->setChecked(true);
        }
    }
    // The fixed row still needs an id without custom records. Otherwise text typed into it would
    // belong to no row, and getOSDParam() would return without a result.
    if (m_vecPending.isEmpty()) {
        m_mapCheckBoxes.insert(FirstCustomId, m_pCustom);
        m_mapEdits.insert(FirstCustomId, m_pBaselineEdit);
        m_mapButtons.insert(FirstCustomId, m_pAddButton);
        m_pBaselineEdit->clear();
    }
    for (const ParlexOSD &record : qAsConst(m_vecPending))
        if (OsdMoveWidget *label = m_mapLabels.value(record.get_id()))
            placeLabel(label, record);

    const ParlexOSD &first = records.front();
    // Time formats count from 1 and the box from 0, so format 1 selects index 0. getOSDParam()
    // adds the 1 again.
    m_pTimeFormat->setCurrentIndex(first.get_time_format() - 1);
    int fontCode = -1;
    bool haveTime = false;
    // The font size is taken from the time record, or from the last custom one if there is none. A
    // code not in kFontCodes leaves the selection as it is.
    for (const ParlexOSD &record : records) {
        if (record.get_id() == TimeId) {
            fontCode = record.get_font_size();
            haveTime = true;
        }
    }
    if (!haveTime && !m_vecPending.isEmpty())
        fontCode = m_vecPending.last().get_font_size();
    // If this changes the index, slot_fontSizeChanged() gives all labels the one size, replacing
    // what placeLabel() set per record.
    if (fontIndexOf(fontCode) >= 0)
        m_pCharactersFont->setCurrentIndex(fontIndexOf(fontCode));
    switch (first.get_transparency()) {
    case 0:
    case 16:
    case 32:
    case 48:
        // 32 / 16 selects index 2. This holds as long as the box lists 0, 16, 32 and 48 in that
        // order.
        m_pFontTransparent->setCurrentIndex(first.get_transparency() / 16);
        break;
    default:
        break;
    }
    m_pBrigthBackCharacters->setChecked(first.get_bright_background());
    m_pFontColor->setCurrentIndex(colorIndex(first.get_red(), first.get_green(), first.get_blue()));
    // Two of the items are time and name. With a limit of 8, the sixth custom row, counting the
    // fixed one, disables the add button.
    if (m_mapCheckBoxes.size() >= m_nMaxItems - 2)
        m_pAddButton->setEnabled(false);
    // The labels now stand in this box; the next size change converts their positions from it.
    m_objLastBox = pictureBox();
}

// ---- building the records to send ----

void OSDParamWidget::getOSDParam(std::vector<ParlexOSD> &out)
{
    // Works on a copy, so an early return further down leaves both out and the kept reply
    // unchanged.
    std::vector<ParlexOSD> records = m_objKeptReply.osd_list;
    // Fills up to the item limit, so that rows added by the user find a record to go into.
    while (int(records.size()) < m_nMaxItems)
        records.emplace_back();
    int red = 0;
    int green = 0;
    int blue = 0;
    colorToRgb(m_pFontColor->currentIndex(), red, green, blue);
    const int fontIndex = m_pCharactersFont->currentIndex();
    const int fontCode = fontIndex >= 0 && fontIndex < 3 ? kFontCodes[fontIndex] : 16;
    // Resets each record to a disabled custom one with the shared settings; the steps below then
    // fill in those in use. A custom row the user removed thus ends up disabled and without text.
    for (ParlexOSD &record : records) {
        record.set_enable(false);
        if (record.get_type() != TypeName && record.get_type() != TypeTime)
            record.setPlainText(std::string());
        record.set_red(red);
        record.set_green(green);
        record.set_blue(blue);
        record.set_font_size(fontCode);
        record.set_second_font_size(fontCode);
        record.set_bright_background(m_pBrigthBackCharacters->isChecked());
        record.set_type(TypeCustom);
        if (m_pTimeFormat->isEnabled())
            record.set_time_format(m_pTimeFormat->currentIndex() + 1);
        // The reverse of the division in setOSDParam(): index 3 becomes 48.
        if (m_pFontTransparent->isEnabled())
            record.set_transparency(m_pFontTransparent->currentIndex() * 16);
    }
    // Overwrites a position only if the id has a label; without one, the record keeps its own.
    auto placeFrom = [this](ParlexOSD &record, int id) {
        if (const OsdMoveWidget *label = m_mapLabels.value(id)) {
            const QPoint percent = labelPercent(label);
            record.set_x(percent.x());
            record.set_y(percent.y());
        }
    };
    // Places in the list are fixed: record 0 is the time and record 2 the name. A list of two or
    // fewer has no room for the name.
    if (!records.empty()) {
        ParlexOSD &time = records[0];
        time.set_enable(m_pTime->isChecked());
        time.set_type(TypeTime);
        time.setPlainText(std::string());
        placeFrom(time, TimeId);
    }
    if (records.size() > 2) {
        ParlexOSD &name = records[2];
        name.set_enable(m_pName->isChecked());
        name.set_type(TypeName);
        name.setPlainText(std::string());
        placeFrom(name, NameId);
    }
    // The fixed row has no id before a reply with records is shown, unless slot_customBase() has
    // registered it. out is then left as the caller passed it.
    const int ownId = idOfCheckBox(m_pCustom);
    if (ownId < 1)
        return;
    QList<int> order {ownId};
    for (int id : m_mapCheckBoxes.keys())
        if (id != ownId)
            order.append(id);
    for (int id : qAsConst(order)) {
        // The row with id n writes to record n - 1, so id 4 fills records[3]. Ids beyond the end
        // of the list are skipped.
        if (id > int(records.size()))
            continue;
        ParlexOSD &record = records[size_t(id - 1)];
        record.set_enable(m_mapCheckBoxes.value(id)->isChecked());
        record.set_type(TypeCustom);
        record.setPlainText(rowText(id).toStdString());
        placeFrom(record, id);
    }
    out = records;
    // The next call starts from what was just built, not from the reply as it arrived.
    m_objKeptReply.osd_list = records;
}

// ---- rows and labels ----

int OSDParamWidget::idOfCheckBox(const QObject *box) const
{
    for (auto it = m_mapCheckBoxes.cbegin(); it != m_mapCheckBoxes.cend(); ++it)
        if (it.value() == box)
            return it.key();
    return -1;
}

int OSDParamWidget::idOfEdit(const QObject *edit) const
{
    for (auto it = m_mapEdits.cbegin(); it != m_mapEdits.cend(); ++it)
        if (it.value() == edit)
            return it.key();
    return -1;
}

int OSDParamWidget::idOfButton(const QObject *button) const
{
    for (auto it = m_mapButtons.cbegin(); it != m_mapButtons.cend(); ++it)
        if (it.value() == button)
            return it.key();
    return -1;
}

// The fixed row is read straight from its edit, because slot_customBase() may have registered its
// check box without an entry in m_mapEdits.
QString OSDParamWidget::rowText(int id) const
{
    if (m_mapCheckBoxes.value(id) == m_pCustom)
        return m_pBaselineEdit->text();
    const QLineEdit *edit = m_mapEdits.value(id);
    return edit ? edit->text() : QString();
}

// The fallback counts only when the box has no selection. A fallback of 0 makes createLabel()
// leave the label's own font size.
int OSDParamWidget::currentFontCode(int fallback) const
{
    const int index = m_pCharactersFont->currentIndex();
    return index >= 0 && index < 3 ? kFontCodes[index] : fallback;
}

// Creates a hidden label and registers it under id. Callers first make sure that the id has none,
// since insert() would replace the entry and leave the old label on screen.
OsdMoveWidget *OSDParamWidget::createLabel(int id, const QString &text, int fontCode)
{
    QWidget *parent = m_pMoveWidgetParent ? m_pMoveWidgetParent.data() : this;
    auto *label = new OsdMoveWidget(parent);
    label->setId(id);
    label->setText(text);
    if (fontCode > 0)
        label->setFontSize(fontCode);
    label->setVideoWidget(m_pVideoWidget);
    // Passes a function rather than a rectangle, so the label can ask for the box as it is at that
    // moment.
    label->setBoxSource([this] { return pictureBox(); });
    label->hide();
    m_mapLabels.insert(id, label);
    return label;
}

void OSDParamWidget::addCustomRow(int id, const QString &text)
{
    auto *box = new QCheckBox(devConfigTr("TK_Custom"), m_pScrollContents);
    // The text is set before the connection below is made, so it does not run
    // slot_lineEditChanged().
    auto *edit = new QLineEdit(text, m_pScrollContents);
    auto *button = new QPushButton(m_pScrollContents);
    button->setFixedWidth(30);
    button->setStyleSheet(QString::fromLatin1(kRemoveStyle));
    // rowCount() does not shrink when widgets go, so a new row lands below all earlier ones, even
    // after removals.
    const int row = m_pItemGrid->rowCount();
    m_pItemGrid->addWidget(box, row, 0);
    m_pItemGrid->addWidget(edit, row, 1);
    m_pItemGrid->addWidget(button, row, 2);
    m_mapCheckBoxes.insert(id, box);
    m_mapEdits.insert(id, edit);
    m_mapButtons.insert(id, button);
    connect(box, &QCheckBox::clicked, this, &OSDParamWidget::slot_customBase);
    connect(edit, &QLineEdit::textChanged, this, &OSDParamWidget::slot_lineEditChanged);
    connect(button, &QPushButton::clicked, this, &OSDParamWidget::slot_subOsdItem);
}

void OSDParamWidget::createCustomMoveWidget(int id, const QString &text)
{
    // A label that exists is kept with its text and place and only hidden; the caller decides when
    // to show it.
    if (OsdMoveWidget *label = m_mapLabels.value(id)) {
        label->hide();
        return;
    }
    OsdMoveWidget *label = createLabel(id, text, currentFontCode(0));
    // The random height, 0 to 299, spreads labels that start from the same left edge.
    label->move(50, int(QRandomGenerator::global()->bounded(300)));
}

void OSDParamWidget::showEmptyTextMessage()
{
    // The dialog is created on first use and then reused; the page is its parent and owns it.
    if (!m_pMessageDialog)
        m_pMessageDialog = new KtMessageDialog(this);
    m_pMessageDialog->showMessage(QStringLiteral("OSD"), devConfigTr("TK_TitleNotBeEmpty"), 0);
}

void OSDParamWidget::slot_addOsdItem(bool checked)
{
    Q_UNUSED(checked)
    if (m_mapCheckBoxes.size() >= m_nMaxItems - 2)
        return;
    // One past the highest id in use, so a gap left by a removed row is not filled. Without rows
    // it starts at FirstCustomId, and NameId is stepped over because the name label uses it in
    // m_mapLabels.
    int id = (m_mapCheckBoxes.isEmpty() ? FirstCustomId - 1 : m_mapCheckBoxes.lastKey()) + 1;
    if (id == NameId)
        id = NameId + 1;
    addCustomRow(id, QString());
    if (m_mapCheckBoxes.size() >= m_nMaxItems - 2)
        m_pAddButton->setEnabled(false);
}

void OSDParamWidget::slot_subOsdItem(bool checked)
{
    Q_UNUSED(checked)
    const int id = idOfButton(sender());
    // The fixed row is registered with the add button, and it must not be removed.
    if (id < 0 || m_mapButtons.value(id) == m_pAddButton)
        return;
    // take() drops the entries at once, so no other slot finds the widgets. deleteLater() is
    // needed because the button is still emitting the signal that led here.
    if (OsdMoveWidget *label = m_mapLabels.take(id))
        label->deleteLater();
    if (QCheckBox *box = m_mapCheckBoxes.take(id))
        box->deleteLater();
    if (QLineEdit *edit = m_mapEdits.take(id))
        edit->deleteLater();
    if (QPushButton *button = m_mapButtons.take(id))
        button->deleteLater();
    if (!m_pAddButton->isEnabled())
        m_pAddButton->setEnabled(true);
}

// Runs on a click and from applyOSDItem(). The label is created on first use and afterwards only
// shown or hidden, so it keeps the place the user gave it.
void OSDParamWidget::slot_time(bool checked)
{
    OsdMoveWidget *label = m_mapLabels.value(TimeId);
    if (!label) {
        label = createLabel(TimeId, devConfigTr("TK_Time"), currentFontCode(16));
        if (m_pVideoWidget)
            label->move(pictureBox().topLeft());
    }
    label->setVisible(checked);
}

void OSDParamWidget::slot_name(bool checked)
{
    OsdMoveWidget *label = m_mapLabels.value(NameId);
    if (!label) {
        label = createLabel(NameId, devConfigTr("TK_DevName"), currentFontCode(0));
        // Starting place only; applyOSDItem() moves the label when a record gives a position.
        label->move(50, 120);
    }
    label->setVisible(checked);
}

// Serves the fixed custom box and those of the added rows; sender() tells which one was clicked.
void OSDParamWidget::slot_customBase(bool checked)
{
    auto *box = qobject_cast<QCheckBox *>(sender());
    if (!box)
        return;
    // No row is registered yet, so the fixed one is registered here if it has text. An empty text
    // takes the tick back and asks for one.
    if (m_mapCheckBoxes.isEmpty()) {
        if (m_pBaselineEdit->text().isEmpty()) {
            m_pCustom->setChecked(false);
            showEmptyTextMessage();
            return;
        }
        m_mapCheckBoxes.insert(FirstCustomId, m_pCustom);
        createCustomMoveWidget(FirstCustomId, m_pBaselineEdit->text());
        m_mapLabels.value(FirstCustomId)->show();
        return;
    }
    const int id = idOfCheckBox(box);
    if (id < 0)
        return;
    // A label missing at this point means that the row is new or that its text was emptied; it is
    // created below from the present text.
    if (OsdMoveWidget *label = m_mapLabels.value(id)) {
        label->setVisible(checked);
        return;
    }
    const QString text = rowText(id);
    if (!text.isEmpty()) {
        createCustomMoveWidget(id, text);
        m_mapLabels.value(id)->show();
        return;
    }
    // setChecked() emits no clicked signal, so taking the tick back does not call this slot again.
    box->setChecked(false);
    showEmptyTextMessage();
}

void OSDParamWidget::slot_timeFormatChanged(int index)
{
    Q_UNUSED(index)
}

// Applies one size to all labels, time and name included. Without a selection the code passed on
// is 0.
void OSDParamWidget::slot_fontSizeChanged(int index)
{
    const int code = index >= 0 && index < 3 ? kFontCodes[index] : 0;
    for (OsdMoveWidget *label : qAsConst(m_mapLabels))
        label->setFontSize(code);
}

void OSDParamWidget::slot_fontAplhaChanged(int index)
{
    Q_UNUSED(index)
}

void OSDParamWidget::slot_lineEditChanged(const QString &text)
{
    const int id = idOfEdit(sender());
    // The edit has no id while the fixed row is unregistered, for example while clearOSDItems()
    // empties it.
    if (id < 0)
        return;
    if (OsdMoveWidget *label = m_mapLabels.value(id)) {
        if (!text.isEmpty()) {
            label->setText(text);
        } else {
            // Taken out of the map first, so no later loop over m_mapLabels meets a label that is
            // about to be deleted.
            m_mapLabels.remove(id);
            label->close();
            label->deleteLater();
        }
    }
    // An item without text cannot stay switched on. Typing again does not bring the label back;
    // slot_customBase() creates it at the next tick.
    if (text.isEmpty())
        if (QCheckBox *box = m_mapCheckBoxes.value(id))
            box->setChecked(false);
}

// ---- size changes ----

void OSDParamWidget::replaceLabels(const QRect &oldBox, const QRect &newBox)
{
    // The labels keep the percent positions they have now, edited or not: nothing unsaved
    // is lost to a new size.
    if (oldBox.width() <= 0 || oldBox.height() <= 0 || newBox.width() <= 0 ||
        newBox.height() <= 0 || oldBox == newBox)
        return;
    // A label at (320, 90) in a box of 640 by 360 at the origin stands at 50 and 25 percent. In
    // one of 1280 by 720 it moves to (640, 180).
    for (OsdMoveWidget *label : qAsConst(m_mapLabels)) {
        const QPoint percent = toPercent(label->pos(), oldBox);
        label->move(toPixels(percent.x(), percent.y(), newBox));
    }
}

void OSDParamWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // With a preview set, eventFilter() and videoBoxChanged take care of this. Without one, the
    // picture box is as large as the page, so the old box follows from the old size. On the first
    // event that size is invalid and replaceLabels() returns at once.
    if (!m_pVideoWidget) {
        const QRect box = pictureBox();
        replaceLabels(QRect(QPoint(PreviewOffset, PreviewOffset), event->oldSize()), box);
        m_objLastBox = box;
    }
}

bool OSDParamWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pVideoWidget && event->type() == QEvent::Resize) {
        const auto follow = [this] {
            const QRect box = pictureBox();
            replaceLabels(m_objLastBox, box);
            // A resize and videoBoxChanged may both report the same change. Once the box is
            // stored, the second one finds old and new equal and moves nothing.
            m_objLastBox = box;
            for (OsdMoveWidget *label : qAsConst(m_mapLabels))
                label->raise();
        };
        // A configuration preview places its video window in its own resize handling, which
        // runs after this: its picture's box is read once that is done.
        if (qobject_cast<ConfigVideoWin *>(m_pVideoWidget.data()))
            QMetaObject::invokeMethod(this, follow, Qt::QueuedConnection);
        else
            follow();
    }
    // The event is only watched, not consumed, so the preview still handles its own resize.
    return BaseWidget::eventFilter(watched, event);
}
