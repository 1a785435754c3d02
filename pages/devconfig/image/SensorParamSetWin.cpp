// The image page's form, texts, navigation, mask, sensor mode and scheme bar.
#include "pages/devconfig/image/SensorParamSetWin.h"

#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/image/SensorSchemeWidget.h"
#include "pages/devconfig/image/SensorValueTexts.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "ui_SensorParamSetWin.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QDebug>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

namespace {
// The order here is the row order of the navigation list, and row numbers serve as indexes
// elsewhere. The groups tables in slot_itemClicked and slot_valueChanged must list their widgets
// in this same order, and PseudoColorRow (3) and FFCRow (4) must keep pointing at "TK_PseudoColor"
// and "TK_FFCControl". A group added, removed or moved here has to change in those places too.
const char *const kGroupKeys[] = {
        "TK_TimeSegment", "TK_Image",        "TK_Scene",    "TK_PseudoColor",    "TK_FFCControl",
        "TK_Exposure",    "TK_WhiteBalance", "TK_DayNight", "TK_NoiseReduction", "TK_ImageEnhance"};
} // namespace

// setupUi must run before initForm, which reaches the widgets through m_pUi. initForm is virtual,
// but called from this constructor it runs this class's version, even for a derived class. m_bInit
// is still false here, so the texts are set without a refill from a model that holds no reply yet.
SensorParamSetWin::SensorParamSetWin(QWidget *parent)
    : BaseWidget(parent)
    , m_pUi(std::make_unique<Ui::SensorParamSetWin>())
{
    m_pUi->setupUi(this);
    initForm();
}

// Defined in this file because the unique_ptr needs the complete Ui type, from
// ui_SensorParamSetWin.h, to delete the form.
SensorParamSetWin::~SensorParamSetWin()
{
    // The scheme widget is a child of the page. Deleting it here takes it out of the child list,
    // so the base destructor does not delete it a second time. The QPointer reads null when the
    // widget was never made or is already gone, and deleting null does nothing.
    delete m_pSchemeWidget;
}

// Can run again on the same page: the mask and its note are built once, and the unique connection
// keeps a click on SchemeSwitch from calling its slot twice. The mask comes first because
// retranslateTexts writes the note's text.
void SensorParamSetWin::initForm()
{
    m_pUi->ZoomFocusingWidget->hide();
    m_pUi->SchemeSwitch->hide();
    if (!m_pMaskWidget) {
        // Outside debug mode the mask takes the input of the parameters and shades them only
        // lightly, so they stay readable; its note says how to change them.
        m_pMaskWidget = new BaseWidget(this);
        // The object name ties the style rule below to this one widget, so the shading does not
        // spread to child widgets through the style sheet.
        m_pMaskWidget->setObjectName(QStringLiteral("SensorParamMask"));
        // Without this attribute a plain QWidget subclass does not paint the background its style
        // sheet asks for, and the mask would take the input without being seen.
        m_pMaskWidget->setAttribute(Qt::WA_StyledBackground);
        const QString colour =
                QssFormatHelper::instance()->getValue(QStringLiteral("$background_color_1"));
        const QString alpha = QssFormatHelper::addAlpha(
                colour.isEmpty() ? QStringLiteral("#000000") : colour, MaskOpacity);
        m_pMaskWidget->setStyleSheet(QStringLiteral("#SensorParamMask { background-color: ") +
                                     alpha + QStringLiteral("; }"));
        // The note has a row of its own above the parameters: over them it hid the first
        // rows (the time segment's "Enable").
        m_pMaskNote = new QLabel(this);
        m_pMaskNote->setObjectName(QStringLiteral("SensorParamMaskNote"));
        m_pMaskNote->setWordWrap(true);
        m_pMaskNote->setAlignment(Qt::AlignCenter);
        m_pMaskNote->setStyleSheet(QStringLiteral("background-color: ") + colour +
                                   QStringLiteral("; padding: 6px;"));
        // Index 1 puts the note directly after the layout's first item and moves what stood there
        // down by one row.
        m_pUi->verticalLayout->insertWidget(1, m_pMaskNote);
        m_pMaskNote->hide();
        m_pMaskWidget->hide();
    }
    initTitleStyles();
    retranslateTexts();
    initScrollArea();
    connect(m_pUi->SchemeSwitch, &QPushButton::clicked, this,
            &SensorParamSetWin::slot_createSchemeSwitchWin, Qt::UniqueConnection);
}

void SensorParamSetWin::initTitleStyles()
{
    QFrame *const lines[] = {m_pUi->line,   m_pUi->line_2,  m_pUi->line_3, m_pUi->line_4,
                             m_pUi->line_5, m_pUi->line_6,  m_pUi->line_7, m_pUi->line_8,
                             m_pUi->line_9, m_pUi->line_10, m_pUi->line_11};
    for (QFrame *line : lines)
        BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(m_pUi->CorridorInfo, BaseHelper::StyleContent);
}

void SensorParamSetWin::initScrollArea()
{
    m_pUi->scrollArea->setFrameShape(QFrame::NoFrame);
    // The scroll area makes its contents paint the window colour, under labels in the theme's
    // text colour; the groups keep the page's background instead.
    m_pUi->scrollAreaWidgetContents->setAutoFillBackground(false);
    // The viewport is a widget of its own between the scroll area and its contents, with its own
    // background fill, so both have to be switched off.
    m_pUi->scrollArea->viewport()->setAutoFillBackground(false);
    m_pUi->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pUi->scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QScrollBar *bar = m_pUi->scrollArea->verticalScrollBar();
    // Disconnecting first leaves exactly one connection however often this runs; a second one
    // would run the highlighting twice per scroll step.
    disconnect(bar, &QScrollBar::valueChanged, this, &SensorParamSetWin::slot_valueChanged);
    connect(bar, &QScrollBar::valueChanged, this, &SensorParamSetWin::slot_valueChanged);
}

void SensorParamSetWin::initNavigationList()
{
    // Rebuilds the ten rows in the current language. The hidden state and the record of the two
    // optional rows live only in the list items, so they are read before clear() deletes the items
    // and are put back on the new ones. On the first run the list is empty: both rows start
    // visible and with an invalid record.
    QListWidget *list = m_pUi->listWidget;
    list->setFocusPolicy(Qt::NoFocus);
    list->setMovement(QListView::Static);
    list->setSpacing(5);
    // Rows hidden for an absent group stay hidden across a rebuild.
    const bool pseudoHidden =
            list->count() > PseudoColorRow && list->item(PseudoColorRow)->isHidden();
    const bool ffcHidden = list->count() > FFCRow && list->item(FFCRow)->isHidden();
    const QVariant pseudoRecord = list->count() > PseudoColorRow
            ? list->item(PseudoColorRow)->data(RecordRole)
            : QVariant();
    const QVariant ffcRecord =
            list->count() > FFCRow ? list->item(FFCRow)->data(RecordRole) : QVariant();
    list->clear();
    for (const char *key : kGroupKeys) {
        // Passing the list to the constructor appends the item and gives the list its ownership,
        // so no addItem call is needed.
        auto *item = new QListWidgetItem(devConfigTr(key), list);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setSizeHint(QSize(36, 36));
    }
    // The item pointers are used without a check here, which relies on kGroupKeys having more than
    // FFCRow entries.
    list->item(PseudoColorRow)->setHidden(pseudoHidden);
    list->item(FFCRow)->setHidden(ffcHidden);
    list->item(PseudoColorRow)->setData(RecordRole, pseudoRecord);
    list->item(FFCRow)->setData(RecordRole, ffcRecord);
    clearListSelection();
    // A rebuild marks the first row whatever the scroll position is; the next scroll step or click
    // moves the mark.
    list->item(0)->setSelected(true);
    disconnect(list, &QListWidget::itemClicked, this, &SensorParamSetWin::slot_itemClicked);
    connect(list, &QListWidget::itemClicked, this, &SensorParamSetWin::slot_itemClicked);
}

void SensorParamSetWin::clearListSelection()
{
    for (int row = 0; row < m_pUi->listWidget->count(); ++row)
        m_pUi->listWidget->item(row)->setSelected(false);
}

void SensorParamSetWin::retranslateTexts()
{
    // Runs when the form is built and again for a new language. Labels are simply rewritten. The
    // two boxes handled further down are renamed item by item instead of being rebuilt, which
    // keeps their current choice.
    Ui::SensorParamSetWin &ui = *m_pUi;
    if (m_pMaskNote)
        m_pMaskNote->setText(devConfigTr("TK_ImageNormalModeNote"));
    ui.TimeSwitchText->setText(devConfigTr("TK_TimeSegment"));
    ui.TimeUse->setText(devConfigTr("TK_Use"));
    ui.StartTimeText->setText(devConfigTr("TK_StartTime"));
    ui.EndTimeText->setText(devConfigTr("TK_EndTime"));
    ui.ImageTitle->setText(devConfigTr("TK_Image"));
    ui.BrightnessText->setText(devConfigTr("TK_Brightness"));
    ui.SharpnessText->setText(devConfigTr("TK_Sharpness"));
    ui.SaturationText->setText(devConfigTr("TK_Saturation"));
    ui.ContrastText->setText(devConfigTr("TK_Contrast"));
    ui.SceneTitle->setText(devConfigTr("TK_Scene"));
    ui.SceneText->setText(devConfigTr("TK_Scene"));
    ui.MirrorText->setText(devConfigTr("TK_Mirror"));
    ui.AisleModeEnable->setText(devConfigTr("TK_AisleMode"));
    ui.CorridorInfo->setText(devConfigTr("TK_CorridorInfo"));
    ui.CorridorInfo->setWordWrap(true);
    ui.PseudoColorText->setText(devConfigTr("TK_PseudoColor"));
    ui.PseudoColorModeText->setText(devConfigTr("TK_PseudoColorMode"));
    ui.TempShowText->setText(devConfigTr("TK_TempStripShow"));
    ui.FFCTitle->setText(devConfigTr("TK_FFCControl"));
    ui.ControlText->setText(devConfigTr("TK_Control"));
    ui.FFCIntervalTimeText->setText(devConfigTr("TK_FFCIntervalTime"));
    ui.FFCIntervalTempText->setText(devConfigTr("TK_FFCIntervalTemp"));
    ui.CorrectionText->setText(devConfigTr("TK_Correction"));
    ui.CorrectionShutterPushButton->setText(devConfigTr("TK_CorrectionShutter"));
    ui.CorrectionBackgroundPushButton->setText(devConfigTr("TK_CorrectionBackground"));
    ui.ExposureTitle->setText(devConfigTr("TK_Exposure"));
    ui.ExposureText->setText(devConfigTr("TK_ExposureMode"));
    ui.MererText->setText(devConfigTr("TK_Meter"));
    ui.ShutterText->setText(devConfigTr("TK_MaxShutter"));
    ui.GainText->setText(devConfigTr("TK_MaxGain"));
    ui.IrisText->setText(devConfigTr("TK_Iris"));
    ui.IrisSpeedText->setText(devConfigTr("TK_IrisSpeed"));
    ui.WhiteBalanceTitle->setText(devConfigTr("TK_WhiteBalance"));
    ui.WBModeText->setText(devConfigTr("TK_Mode"));
    ui.RedGainText->setText(devConfigTr("TK_RedGain"));
    ui.BlueGainText->setText(devConfigTr("TK_BlueGain"));
    ui.DayNightTitle->setText(devConfigTr("TK_DayNight"));
    ui.DNSetText->setText(devConfigTr("TK_DNSetting"));
    ui.TransiDNText->setText(devConfigTr("TK_TransiDN"));
    ui.TransiNDText->setText(devConfigTr("TK_TransiND"));
    ui.DelayText->setText(devConfigTr("TK_Delay"));
    ui.DNTimeText->setText(devConfigTr("TK_DNTime"));
    ui.NDTimeText->setText(devConfigTr("TK_NDTime"));
    ui.DNPunctuation->setText(QStringLiteral(":"));
    ui.NDPunctuation->setText(QStringLiteral(":"));
    ui.IRLedCheckBox->setText(devConfigTr("TK_IRLED"));
    ui.StrengthText->setText(devConfigTr("TK_Strength"));
    ui.NoiseReductionTitle->setText(devConfigTr("TK_NoiseReduction"));
    ui.TwoDCheckBox->setText(devConfigTr("TK_TwoDNr"));
    ui.TwoDMaxStrengthText->setText(devConfigTr("TK_MaxStrength"));
    ui.TwoDManStrengthText->setText(devConfigTr("TK_ManualStrength"));
    ui.ThreeDCheckBox->setText(devConfigTr("TK_ThreeDNr"));
    ui.ThreeDMaxStrengthText->setText(devConfigTr("TK_MaxStrength"));
    ui.ThreeDManStrengthText->setText(devConfigTr("TK_ManualStrength"));
    ui.ImageEnhanceTitle->setText(devConfigTr("TK_ImageEnhance"));
    ui.WDRCheckBox->setText(devConfigTr("TK_WDR"));
    ui.HLCCheckBox->setText(devConfigTr("TK_HLC"));
    ui.BLCCheckBox->setText(devConfigTr("TK_BLC"));
    ui.DeFogCheckBox->setText(devConfigTr("TK_DeFog"));
    ui.AntiCheckBox->setText(devConfigTr("TK_AntiShake"));
    ui.ZoomFocusingTitle->setText(devConfigTr("TK_ZoomFocusing"));
    ui.DNAutoFpcusEnable->setText(devConfigTr("TK_DNAutoFocus"));
    ui.ZoomOut->setText(devConfigTr("TK_ZoomOut"));
    ui.ZoomIn->setText(devConfigTr("TK_ZoomIn"));
    ui.NearFocus->setText(devConfigTr("TK_NearFocus"));
    ui.FarFocus->setText(devConfigTr("TK_FarFocus"));
    ui.AutoFocusOne->setText(devConfigTr("TK_AutoFocusOne"));
    ui.Init->setText(devConfigTr("TK_Iint"));
    ui.SchemeSwitch->setText(devConfigTr("TK_TimeSegment"));

    // The pseudo-colour items show the text of their own value, wherever they stand.
    QComboBox *palette = ui.PseudoColorModeComboBox;
    {
        // The first item added to an empty box becomes the current one and emits
        // currentIndexChanged. The blocker keeps that from being taken for a choice made by the
        // operator.
        const QSignalBlocker block(palette);
        if (palette->count() == 0) {
            // Each item carries its palette value as data, because fillNodeColorModeParam later
            // rebuilds the box from the camera's choices and a position then no longer equals a
            // value. With choices 0, 3 and 5, position 1 holds value 3, and the renaming below
            // reads that 3 from the data.
            for (int value = 0; value <= 16; ++value)
                palette->addItem(SensorValueTexts::text(SensorValueTexts::Palette, value), value);
        } else {
            for (int i = 0; i < palette->count(); ++i) {
                bool ok = false;
                const int value = palette->itemData(i).toInt(&ok);
                if (ok && value >= 0 && value <= 16)
                    palette->setItemText(i,
                                         SensorValueTexts::text(SensorValueTexts::Palette, value));
            }
        }
    }
    QComboBox *control = ui.ControlComboBox;
    {
        const QSignalBlocker block(control);
        // The data 0 and 1 are the control modes that fillFFCControlParam looks up with findData.
        // That fill never rebuilds the box, so the items have to be made here.
        if (control->count() == 0) {
            control->addItem(devConfigTr("TK_Auto"), 0);
            control->addItem(devConfigTr("TK_Manual"), 1);
        } else {
            control->setItemText(0, devConfigTr("TK_Auto"));
            if (control->count() > 1)
                control->setItemText(1, devConfigTr("TK_Manual"));
        }
    }
    // Has to come before the refill below, because the pseudo-colour and FFC fills hide or show
    // rows of this list and store their records in them.
    initNavigationList();
    // The items built from the value tables change language through a refill from what the
    // page shows now; the received copy stays as received, so a cancel still goes back to it.
    if (m_bInit)
        fillAll(ParlexGetSensorParamResponseMessage(m_objCurSensorParam));
}

// ---- navigation ----

void SensorParamSetWin::slot_itemClicked(QListWidgetItem *item)
{
    clearListSelection();
    // Indexed by navigation row, so the order follows kGroupKeys.
    QWidget *const groups[] = {
            m_pUi->TimeSwitchWidget,   m_pUi->ImageWidget,    m_pUi->SceneWidget,
            m_pUi->PseudoColorWidget,  m_pUi->FFCWidget,      m_pUi->ExposureWidget,
            m_pUi->WhiteBalanceWidget, m_pUi->DayNightWidget, m_pUi->NoiseReductionWidget,
            m_pUi->ImageEnhanceWidget};
    const int row = m_pUi->listWidget->row(item);
    if (row < 0 || row >= int(sizeof(groups) / sizeof(groups[0])))
        return;
    // Moving the bar runs slot_valueChanged at once, and that marks the topmost group in view. For
    // a group near the end this may be another one: if the bar stops at 900 and the group starts
    // at 1000, the group above it can still fill the top.
    m_pUi->scrollArea->verticalScrollBar()->setValue(groups[row]->y());
    // Therefore the clicked row is marked after the scroll, not before it.
    item->setSelected(true);
}

void SensorParamSetWin::slot_valueChanged(int value)
{
    // Marks the row of the topmost group in view while the operator scrolls. The position is read
    // from the bar itself, so the argument is not needed.
    Q_UNUSED(value)
    clearListSelection();
    QWidget *const groups[] = {
            m_pUi->TimeSwitchWidget,   m_pUi->ImageWidget,    m_pUi->SceneWidget,
            m_pUi->PseudoColorWidget,  m_pUi->FFCWidget,      m_pUi->ExposureWidget,
            m_pUi->WhiteBalanceWidget, m_pUi->DayNightWidget, m_pUi->NoiseReductionWidget,
            m_pUi->ImageEnhanceWidget};
    const int top = m_pUi->scrollArea->verticalScrollBar()->value();
    // Both limits are compared strictly, so a group that merely touches an edge does not count.
    // With top at 200, a group from 0 to 200 is passed over and the one starting at 200 is marked.
    const int bottom = top + m_pUi->scrollArea->viewport()->height();
    for (int row = 0; row < int(sizeof(groups) / sizeof(groups[0])); ++row) {
        QWidget *group = groups[row];
        // isHidden tells whether the group itself was hidden, as the fills do for a group the
        // camera lacks. Unlike isVisible it does not depend on the page being on screen.
        if (group->isHidden())
            continue;
        // Some part of the group lies in the viewport.
        if (group->y() + group->height() > top && group->y() < bottom) {
            if (QListWidgetItem *item = m_pUi->listWidget->item(row))
                item->setSelected(true);
            // Stops at the first match, so lower groups that are also in view stay unmarked.
            return;
        }
    }
}

// ---- mask ----

void SensorParamSetWin::showMask(bool show)
{
    // The mask and its note are created together in initForm, so testing the mask covers both.
    if (!m_pMaskWidget)
        return;
    if (!show) {
        m_pMaskWidget->hide();
        m_pMaskNote->hide();
        return;
    }
    // The note takes its row first; the mask then covers the parameters where they are now.
    m_pMaskNote->show();
    // Showing the note only marks the layout for an update. Activating it now moves the scroll
    // area down at once; otherwise the geometry read below would still be the one without the
    // note.
    layout()->activate();
    QRect area = m_pUi->scrollArea->geometry();
    // geometry() is relative to the scroll area's parent, while the mask is a direct child of the
    // page, so the corner is mapped into page coordinates.
    area.moveTopLeft(m_pUi->scrollArea->mapTo(this, QPoint(0, 0)));
    const QRect body(m_pUi->widgetSensorParam->mapTo(this, QPoint(0, 0)),
                     m_pUi->widgetSensorParam->size());
    // The width comes from the scroll area and the vertical extent from widgetSensorParam. setTop
    // leaves the bottom edge where it was, so both edges have to be set.
    area.setTop(body.top());
    area.setBottom(body.bottom());
    m_pMaskWidget->setGeometry(area);
    // Raised above its sibling widgets, as it must lie on top to catch the mouse.
    m_pMaskWidget->raise();
    m_pMaskWidget->show();
}

void SensorParamSetWin::updateMaskForMode()
{
    // Index 0 is the mode without a mask. An empty box reports -1 and therefore counts as masked,
    // which is the state after clearSensorParam.
    showMask(m_pUi->SensorModeCombox->currentIndex() != 0);
}

void SensorParamSetWin::showEvent(QShowEvent *event)
{
    Q_UNUSED(event)
    // Deliberately not the base hook: this page has no after-show work, and the mask must
    // follow the sensor mode at once.
    updateMaskForMode();
}

void SensorParamSetWin::resizeEvent(QResizeEvent *event)
{
    // The mask is in no layout, so nothing moves it with the page; its rectangle is worked out
    // again on each resize.
    Q_UNUSED(event)
    updateMaskForMode();
}

// ---- sensor mode and schemes ----

void SensorParamSetWin::slot_SensorModeChanged(int index)
{
    // Runs for a change made on the control; fillSensorMode disconnects it while it fills. Mode 1
    // is announced by a signal, while otherwise a request without a parameter group goes out.
    m_pUi->SchemeComboBox->setEnabled(index == 0 && !m_bSensorModeDisabled);
    showMask(index != 0);
    if (m_pSchemeWidget)
        m_pSchemeWidget->setSchemeSwitchMode(m_pUi->SensorModeCombox->currentIndex());
    if (m_pUi->SensorModeCombox->currentIndex() == 1) {
        emit signal_SensorModeSwitch();
    } else {
        sendHeaderOnly();
    }
    const int scheme = m_pUi->SchemeComboBox->currentIndex();
    if (index == 0 && (scheme < 0 || scheme > 3)) {
        // The blocker keeps the index change from reaching slot_SchemeSwitchChanged, which would
        // emit signal_SchemeSwitch as well. The signal is emitted by hand instead, so listeners
        // hear of scheme 0 once.
        const QSignalBlocker block(m_pUi->SchemeComboBox);
        m_pUi->SchemeComboBox->setCurrentIndex(0);
        emit signal_SchemeSwitch(0);
    }
}

void SensorParamSetWin::slot_SchemeSwitchChanged(int index)
{
    // Only passes the choice on. m_nCurSchemeIndex keeps its old value until fillTimeSegmentParam
    // fills the page with the new scheme.
    emit signal_SchemeSwitch(index);
}

void SensorParamSetWin::slot_createSchemeSwitchWin(bool checked)
{
    Q_UNUSED(checked)
    if (!m_pSchemeWidget) {
        // Made on first use and kept for later clicks. It starts with the page's current mode and
        // the four stored segments, and it is connected after that, so a signal raised while they
        // are handed over does not reach slot_TimeSegmentChanged.
        m_pSchemeWidget = new SensorSchemeWidget(this);
        m_pSchemeWidget->setSchemeSwitchMode(m_pUi->SensorModeCombox->currentIndex());
        m_pSchemeWidget->setScheme1Param(m_objSchemeTimeSegment1);
        m_pSchemeWidget->setScheme2Param(m_objSchemeTimeSegment2);
        m_pSchemeWidget->setScheme3Param(m_objSchemeTimeSegment3);
        m_pSchemeWidget->setScheme4Param(m_objSchemeTimeSegment4);
        connect(m_pSchemeWidget, &SensorSchemeWidget::signal_TimeSegmentChanged, this,
                &SensorParamSetWin::slot_TimeSegmentChanged);
    }
    m_pSchemeWidget->show();
}

void SensorParamSetWin::slot_TimeSegmentChanged(int scheme, ParlexTimeSegmentParam segment)
{
    sendTimeSegmentParam(scheme, segment);
}

// ---- the page's one way out ----

bool SensorParamSetWin::sendSetRequest(ParlexSetSensorParamRequestMessage &request)
{
    return ZRPClientDeviceParamManager::instance()->setSensorParam(request);
}

void SensorParamSetWin::reportRefusedSet(const QString &text)
{
    KtMessageBoxFlowDownWidget::showMessage(text, this, KtMessageBoxFlowDownWidget::MessageWarning);
}
