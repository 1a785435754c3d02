/*
 * Builds a bar of five checkable mode buttons and a cruise button, and turns presses into signals
 * that carry a mode number or an on/off flag. The constructor fills one table with each mode's
 * button, tooltip key, number and trigger, and the loops for layout, wiring, translation,
 * selection and lookup all run over it. Setting a mode from outside only moves the check mark; the
 * signals go out from the two slots wired to the buttons.
 */
#include "media/fisheye/PanoramaToolWidget.h"

#include "app/i18n/AppLanguageTr.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PanoramaToolWidget::PanoramaToolWidget(QWidget *parent)
    : FloatingVideoTool(parent)
{
    setObjectName(QStringLiteral("PanoramaToolWidget"));
    setWindowTitle(QStringLiteral("Widget"));
    setStyleSheet(QString());
    setFixedSize(500, 90);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    addTitleRow(layout, 10);
    auto *outer = new QHBoxLayout();
    outer->setObjectName(QStringLiteral("horizontalLayout_3"));
    outer->setContentsMargins(-1, -1, 25, -1);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->addStretch();
    // The number is not the place in the row: the second button carries 2 and the third 1. The
    // last field chooses the trigger, true for released and false for pressed.
    m_vecModes = {{barButton("pushButton_spread"), "TK_OriginalMode", 0, false},
                  {barButton("pushButton_ball"), "TK_SphereMode", 2, false},
                  {barButton("pushButton_perspective"), "TK_MirrorMode", 1, true},
                  {barButton("pushButton_fish"), "TK_FisheyeMode", 3, false},
                  {barButton("pushButton_planetoid"), "TK_LittlePlanetMode", 4, true}};
    for (const ModeButton &m : qAsConst(m_vecModes))
        buttons->addWidget(m.button);
    m_pCruise = barButton("pushButton_cruise");
    buttons->addWidget(m_pCruise);
    outer->addLayout(buttons);
    layout->addLayout(outer);
    // Comes last because initForm uses the title row, m_vecModes and m_pCruise, which must exist
    // by then.
    initForm();
}

PanoramaToolWidget::~PanoramaToolWidget() = default;

QPushButton *PanoramaToolWidget::barButton(const char *name)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(32, 32);
    return button;
}

void PanoramaToolWidget::initForm()
{
    m_pCruise->setFocusPolicy(Qt::NoFocus);
    retranslateTexts();
    m_pModeGroup = new QButtonGroup(this);
    // Checking one mode unchecks the previous one. The cruise button stays out of the group, so it
    // can be checked beside any mode.
    m_pModeGroup->setExclusive(true);
    for (const ModeButton &m : qAsConst(m_vecModes)) {
        m.button->setCheckable(true);
        m_pModeGroup->addButton(m.button);
        connect(m.button, m.onRelease ? &QPushButton::released : &QPushButton::pressed, this,
                &PanoramaToolWidget::slot_changeFourEyeMode);
    }
    // An exclusive group starts with nothing checked, so mode 0 is marked here. This emits neither
    // pressed nor released, so no mode is sent.
    m_vecModes[0].button->setChecked(true);
    m_pCruise->setCheckable(true);
    connect(m_pCruise, &QPushButton::pressed, this, &PanoramaToolWidget::slot_openAutoCurise);
    connect(m_pClose, &QPushButton::clicked, this, &PanoramaToolWidget::on_pushButtonClose_clicked);
}

void PanoramaToolWidget::retranslateTexts()
{
    m_pTitle->setText(AppLanguageTr::text(QStringLiteral("TK_PanoramaTool")));
    m_pClose->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Close")));
    for (const ModeButton &m : qAsConst(m_vecModes))
        m.button->setToolTip(AppLanguageTr::text(QLatin1String(m.tip)));
    m_pCruise->setToolTip(AppLanguageTr::text(m_bCruise ? QStringLiteral("TK_StopCruise")
                                                        : QStringLiteral("TK_AutoCruise")));
}

// A number missing from the table leaves the current selection as it is.
void PanoramaToolWidget::setFourEyeMode(int mode)
{
    for (const ModeButton &m : qAsConst(m_vecModes))
        if (m.value == mode)
            m.button->setChecked(true);
}

void PanoramaToolWidget::setAutoCruiseChecked(bool checked)
{
    m_pCruise->setChecked(checked);
}

// Finds the mode by the button that sent the signal, so it depends on being called through a
// connection; a direct call finds no match and sends 0.
void PanoramaToolWidget::slot_changeFourEyeMode()
{
    int mode = 0;
    for (const ModeButton &m : qAsConst(m_vecModes))
        if (m.button == sender())
            mode = m.value;
    emit sendFourEyeMode(mode);
}

// Keeps its own flag because on pressed Qt has not yet changed the button's check state. The first
// press makes it true, sends true and switches the tooltip to the stop text.
void PanoramaToolWidget::slot_openAutoCurise()
{
    m_bCruise = !m_bCruise;
    emit sendFourEyeAutoCurise(m_bCruise);
    m_pCruise->setToolTip(AppLanguageTr::text(m_bCruise ? QStringLiteral("TK_StopCruise")
                                                        : QStringLiteral("TK_AutoCruise")));
}

#include "moc_PanoramaToolWidget.cpp"
