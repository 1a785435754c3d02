#include "media/fisheye/FisheyeToolWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "media/window/VideoSubWin.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <climits>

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
    : KtDialog(parent, Qt::WindowFlags(3))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::NonModal);
    setWindowOpacity(0.95);
    setObjectName(QStringLiteral("FisheyeToolWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(350, 252);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLayout->setContentsMargins(0, 0, 0, 0);

    QHBoxLayout *title = row(m_pLayout, "horizontalLayout", 0);
    title->setContentsMargins(10, 2, 2, -1);
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("label"));
    title->addWidget(m_pTitle);
    title->addStretch();
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(m_pClose);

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

void FisheyeToolWidget::setVideoSubWin(VideoSubWin *win)
{
    m_pVideoSubWin = win;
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

void FisheyeToolWidget::slot_closeTips(int p_nWindID)
{
    if (m_pVideoSubWin && (p_nWindID == -1 || p_nWindID == m_pVideoSubWin->getWinId()))
        closeDialog();
}

void FisheyeToolWidget::on_pushButtonClose_clicked()
{
    closeDialog();
}

void FisheyeToolWidget::doCancel()
{
    closeDialog();
}

QPoint FisheyeToolWidget::clampedPosition(const QPoint &wanted, const QSize &size,
                                          const QRect &limit)
{
    const int x = qMax(limit.left(), qMin(wanted.x(), limit.left() + limit.width() - size.width()));
    const int y = qMax(limit.top(), qMin(wanted.y(), limit.top() + limit.height() - size.height()));
    return {x, y};
}

QRect FisheyeToolWidget::dragLimit(const QWidget *tool)
{
    const QWidget *parent = tool->parentWidget();
    if (!parent) {
        const QScreen *screen = tool->screen();
        return screen ? screen->geometry() : QRect(QPoint(), QSize(INT_MAX / 2, INT_MAX / 2));
    }
    return QRect(parent->mapToGlobal(parent->pos()), parent->size());
}

void FisheyeToolWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDragging = true;
        m_nDragX = event->globalPos().x() - pos().x();
        m_nDragY = event->globalPos().y() - pos().y();
    }
    event->accept();
}

void FisheyeToolWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bDragging && event->buttons() != Qt::NoButton && !isFullScreen())
        move(clampedPosition(event->globalPos() - QPoint(m_nDragX, m_nDragY), size(),
                             dragLimit(this)));
    event->accept();
}

void FisheyeToolWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_bDragging = false;
    event->accept();
}

#include "moc_FisheyeToolWidget.cpp"
