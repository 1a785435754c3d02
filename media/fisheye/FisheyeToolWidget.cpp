#include "media/fisheye/FisheyeToolWidget.h"

#include "app/i18n/AppLanguageTr.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QHBoxLayout *row(QVBoxLayout *parent, const char *name, int spacing)
{
    auto *layout = new QHBoxLayout();
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    parent->addLayout(layout);
    return layout;
}

} // namespace

FisheyeToolWidget::FisheyeToolWidget(QWidget *parent)
    : FloatingVideoTool(parent)
{
    setObjectName(QStringLiteral("FisheyeToolWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(350, 252);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLayout->setContentsMargins(0, 0, 0, 0);

    addTitleRow(m_pLayout, 2);

    QHBoxLayout *mounts = row(m_pLayout, "horizontalLayout_2", 26);
    m_vecMounts = {{modeButton("pushButtonCeilingMount"), "TK_CeilingMount", 0, true},
                   {modeButton("pushButtonWallMount"), "TK_WallMount", 2, true},
                   {modeButton("pushButtonDesktopMount"), "TK_DesktopMount", 1, true}};
    for (const ModeButton &m : qAsConst(m_vecMounts))
        mounts->addWidget(m.button);
    QHBoxLayout *panoramas = row(m_pLayout, "horizontalLayout_3", 26);
    QHBoxLayout *others = row(m_pLayout, "horizontalLayout_4", 26);
    m_vecDisplays = {{modeButton("pushButton180_Show"), "TK_180ShowMode", 3, true},
                     {modeButton("pushButton360_Show"), "TK_360ShowMode", 4, false},
                     {modeButton("pushButton360_1PTZShow"), "TK_360_1PTZShowMode", 5, false},
                     {modeButton("pushButton360_3PTZShow"), "TK_360_3PTZShowMode", 6, false},
                     {modeButton("pushButton360_6PTZShow"), "TK_360_6PTZShowMode", 7, false},
                     {modeButton("pushButton360_8PTZShow"), "TK_360_8PTZShowMode", 8, false},
                     {modeButton("pushButtonOriginalShow"), "TK_OriginalMode", 0, true},
                     {modeButton("pushButtonOriginal_3PTZShow"), "TK_Original_3PTZMode", 1, false},
                     {modeButton("pushButtonOriginal_8PTZShow"), "TK_Original_8PTZMode", 2, false},
                     {modeButton("pushButton4PTZShow"), "TK_4PTZMode", 10, false},
                     {modeButton("pushButton2PTZShow"), "TK_2PTZMode", 9, false}};
    for (int i = 0; i < m_vecDisplays.size(); ++i)
        (i < 6 ? panoramas : others)->addWidget(m_vecDisplays[i].button);
    initForm();
}

FisheyeToolWidget::~FisheyeToolWidget() = default;

QPushButton *FisheyeToolWidget::modeButton(const char *name)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setMaximumSize(26, 26);
    return button;
}

void FisheyeToolWidget::initForm()
{
    retranslateTexts();
    m_pMountGroup = new QButtonGroup(this);
    m_pMountGroup->setExclusive(true);
    for (const ModeButton &m : qAsConst(m_vecMounts)) {
        m.button->setCheckable(true);
        m_pMountGroup->addButton(m.button);
        connect(m.button, &QPushButton::clicked, this, &FisheyeToolWidget::slot_changeFisheyeMount);
    }
    m_vecMounts[0].button->setChecked(true);
    m_pDisplayGroup = new QButtonGroup(this);
    m_pDisplayGroup->setExclusive(true);
    for (const ModeButton &d : qAsConst(m_vecDisplays)) {
        d.button->setCheckable(true);
        m_pDisplayGroup->addButton(d.button);
        connect(d.button, &QPushButton::clicked, this, &FisheyeToolWidget::slot_changeFisheyeMode);
    }
    findChild<QPushButton *>(QStringLiteral("pushButtonOriginalShow"))->setChecked(true);
    connect(m_pClose, &QPushButton::clicked, this, &FisheyeToolWidget::on_pushButtonClose_clicked);
}

void FisheyeToolWidget::retranslateTexts()
{
    m_pTitle->setText(AppLanguageTr::text(QStringLiteral("TK_FisheyeTool")));
    m_pClose->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Close")));
    for (const ModeButton &m : qAsConst(m_vecMounts))
        m.button->setToolTip(AppLanguageTr::text(QLatin1String(m.tip)));
    for (const ModeButton &d : qAsConst(m_vecDisplays))
        d.button->setToolTip(AppLanguageTr::text(QLatin1String(d.tip)));
}

void FisheyeToolWidget::setMountMode(int mount)
{
    m_nMountMode = mount;
    for (const ModeButton &m : qAsConst(m_vecMounts))
        if (m.value == mount)
            m.button->setChecked(true);
}

void FisheyeToolWidget::setDisplayMode(int mode)
{
    m_nDisplayMode = mode;
    for (const ModeButton &d : qAsConst(m_vecDisplays))
        if (d.value == mode)
            d.button->setChecked(true);
}

void FisheyeToolWidget::slot_changeFisheyeMount()
{
    const ModeButton *chosen = nullptr;
    for (const ModeButton &m : qAsConst(m_vecMounts))
        if (m.button == sender())
            chosen = &m;
    if (!chosen)
        return;
    m_nMountMode = chosen->value;
    findChild<QPushButton *>(QStringLiteral("pushButtonOriginalShow"))->setChecked(true);
    const bool wall = m_nMountMode == 2;
    for (const ModeButton &d : qAsConst(m_vecDisplays))
        d.button->setVisible(!wall || d.wallMount);
    emit sendFishEyeMountMode(m_nMountMode);
}

void FisheyeToolWidget::slot_changeFisheyeMode()
{
    for (const ModeButton &d : qAsConst(m_vecDisplays))
        if (d.button == sender())
            m_nDisplayMode = d.value;
    emit sendFishEyeDisplayMode(m_nMountMode, m_nDisplayMode);
}

#include "moc_FisheyeToolWidget.cpp"
