#include "media/layoutbar/FormCtrlPlay.h"

#include "media/grid/MediaGridHooks.h"
#include "media/layouts/FormSaveLayout.h"
#include "media/split/SplitModeWindowCount.h"

#include "app/i18n/AppLanguageTr.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QWidgetAction>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

FormCtrlPlay::FormCtrlPlay(QWidget *parent)
    : liveviewOperatorWinWidget(parent)
{
    setObjectName(QStringLiteral("FormCtrlPlay"));
    setWindowTitle(QStringLiteral("FormCtrlPlay"));
    resize(930, 46);
    setStyleSheet(QString());
    m_ui.horizontalLayout_2 = new QHBoxLayout(this);
    m_ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_ui.horizontalLayout_2->setSpacing(3);
    m_ui.horizontalLayout_2->setContentsMargins(-1, 0, -1, 0);
    m_ui.pushButton_loop = makeButton(QStringLiteral("pushButton_loop"), this);
    m_ui.pushButton_saveLayout = makeButton(QStringLiteral("pushButton_saveLayout"), this);
    m_ui.pushButton_upLoop = makeButton(QStringLiteral("pushButton_upLoop"), this);
    m_ui.pushButton_downLoop = makeButton(QStringLiteral("pushButton_downLoop"), this);
    m_ui.pushButton_oneLayout = makeButton(QStringLiteral("pushButton_oneLayout"), this);
    m_ui.pushButton_twoLayout = makeButton(QStringLiteral("pushButton_twoLayout"), this);
    m_ui.pushButton_fourLayout = makeButton(QStringLiteral("pushButton_fourLayout"), this);
    m_ui.pushButton_expand = makeButton(QStringLiteral("pushButton_expand"), this);
    for (QPushButton *b :
         {m_ui.pushButton_loop, m_ui.pushButton_saveLayout, m_ui.pushButton_upLoop,
          m_ui.pushButton_downLoop, m_ui.pushButton_oneLayout, m_ui.pushButton_twoLayout,
          m_ui.pushButton_fourLayout, m_ui.pushButton_expand})
        m_ui.horizontalLayout_2->addWidget(b);
    m_ui.widget = new QWidget(this);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    m_ui.horizontalLayout = new QHBoxLayout(m_ui.widget);
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.horizontalLayout->setSpacing(3);
    m_ui.horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.pushButton_sixLayout = makeButton(QStringLiteral("pushButton_sixLayout"), m_ui.widget);
    m_ui.pushButton_nineLayout = makeButton(QStringLiteral("pushButton_nineLayout"), m_ui.widget);
    m_ui.pushButton_eightLayout = makeButton(QStringLiteral("pushButton_eightLayout"), m_ui.widget);
    m_ui.pushButton_sixteenLayout =
            makeButton(QStringLiteral("pushButton_sixteenLayout"), m_ui.widget);
    m_ui.pushButton_twentyfiveLayout =
            makeButton(QStringLiteral("pushButton_twentyfiveLayout"), m_ui.widget);
    m_ui.pushButton_thirtytwoLayout =
            makeButton(QStringLiteral("pushButton_thirtytwoLayout"), m_ui.widget);
    m_ui.pushButton_thirtysixLayout =
            makeButton(QStringLiteral("pushButton_thirtysixLayout"), m_ui.widget);
    m_ui.pushButton_thirtysixLayout->setIconSize(QSize(24, 24));
    m_ui.pushButton_sixtyfourLayout =
            makeButton(QStringLiteral("pushButton_sixtyfourLayout"), m_ui.widget);
    for (QPushButton *b : {m_ui.pushButton_sixLayout, m_ui.pushButton_nineLayout,
                           m_ui.pushButton_eightLayout, m_ui.pushButton_sixteenLayout,
                           m_ui.pushButton_twentyfiveLayout, m_ui.pushButton_thirtytwoLayout,
                           m_ui.pushButton_thirtysixLayout, m_ui.pushButton_sixtyfourLayout})
        m_ui.horizontalLayout->addWidget(b);
    m_ui.horizontalLayout_2->addWidget(m_ui.widget);
    m_ui.horizontalLayout_2->addItem(
            new QSpacerItem(304, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.pushButton_fullscreen = makeButton(QStringLiteral("pushButton_fullscreen"), this);
    m_ui.horizontalLayout_2->addWidget(m_ui.pushButton_fullscreen);
}

FormCtrlPlay::~FormCtrlPlay() = default;

QPushButton *FormCtrlPlay::makeButton(const QString &objectName, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(objectName);
    b->setMinimumSize(40, 40);
    b->setMaximumSize(40, 40);
    b->setText(QString());
    return b;
}

QPushButton *FormCtrlPlay::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

QList<QPair<QString, int>> FormCtrlPlay::layoutButtons()
{
    return {{QStringLiteral("pushButton_oneLayout"), 0},
            {QStringLiteral("pushButton_twoLayout"), 12},
            {QStringLiteral("pushButton_fourLayout"), 1},
            {QStringLiteral("pushButton_sixLayout"), 2},
            {QStringLiteral("pushButton_nineLayout"), 5},
            {QStringLiteral("pushButton_eightLayout"), 4},
            {QStringLiteral("pushButton_sixteenLayout"), 6},
            {QStringLiteral("pushButton_twentyfiveLayout"), 10},
            {QStringLiteral("pushButton_thirtytwoLayout"), 7},
            {QStringLiteral("pushButton_thirtysixLayout"), 11},
            {QStringLiteral("pushButton_sixtyfourLayout"), 8}};
}

void FormCtrlPlay::setStated(QPushButton *button, const QString &stated)
{
    button->setProperty("stated", stated);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void FormCtrlPlay::initForm()
{
    slot_setLayoutButtonEnabled(1, false);
    setStated(m_ui.pushButton_expand, QStringLiteral("Expand"));
    retranslateTexts();
    m_ui.widget->hide();
    setStated(m_ui.pushButton_loop, QStringLiteral("stopcycle"));
    m_ui.pushButton_upLoop->hide();
    m_ui.pushButton_downLoop->hide();
    slot_showLoopButton(false, 0);
    if (m_bConnected)
        return;
    m_bConnected = true;
    connect(m_ui.pushButton_loop, &QPushButton::clicked, this, &FormCtrlPlay::slot_loop);
    connect(m_ui.pushButton_saveLayout, &QPushButton::clicked, this,
            &FormCtrlPlay::slot_clickSaveButton);
    connect(m_ui.pushButton_upLoop, &QPushButton::clicked, this, &FormCtrlPlay::slot_upLoop);
    connect(m_ui.pushButton_downLoop, &QPushButton::clicked, this, &FormCtrlPlay::slot_downLoop);
    connect(m_ui.pushButton_oneLayout, &QPushButton::clicked, this, &FormCtrlPlay::slot_layout1);
    connect(m_ui.pushButton_twoLayout, &QPushButton::clicked, this, &FormCtrlPlay::slot_layout2);
    connect(m_ui.pushButton_fourLayout, &QPushButton::clicked, this, &FormCtrlPlay::slot_layout4);
    connect(m_ui.pushButton_expand, &QPushButton::clicked, this, &FormCtrlPlay::slot_expand);
    connect(m_ui.pushButton_sixLayout, &QPushButton::clicked, this, &FormCtrlPlay::slot_layout6);
    connect(m_ui.pushButton_nineLayout, &QPushButton::clicked, this, &FormCtrlPlay::slot_layout9);
    connect(m_ui.pushButton_eightLayout, &QPushButton::clicked, this, &FormCtrlPlay::slot_layout8);
    connect(m_ui.pushButton_sixteenLayout, &QPushButton::clicked, this,
            &FormCtrlPlay::slot_layout16);
    connect(m_ui.pushButton_twentyfiveLayout, &QPushButton::clicked, this,
            &FormCtrlPlay::slot_layout25);
    connect(m_ui.pushButton_thirtytwoLayout, &QPushButton::clicked, this,
            &FormCtrlPlay::slot_layout32);
    connect(m_ui.pushButton_thirtysixLayout, &QPushButton::clicked, this,
            &FormCtrlPlay::slot_layout36);
    connect(m_ui.pushButton_sixtyfourLayout, &QPushButton::clicked, this,
            &FormCtrlPlay::slot_layout64);
    connect(m_ui.pushButton_fullscreen, &QPushButton::clicked, this,
            &FormCtrlPlay::slot_fullScreen);
}

void FormCtrlPlay::retranslateTexts()
{
    m_ui.pushButton_loop->setToolTip(tr_(m_bTour ? "TK_StopLoop" : "TK_StartLoop"));
    m_ui.pushButton_saveLayout->setToolTip(tr_("TK_Save"));
    m_ui.pushButton_oneLayout->setToolTip(tr_("TK_OneLayout"));
    m_ui.pushButton_twoLayout->setToolTip(tr_("TK_TwoLayout"));
    m_ui.pushButton_fourLayout->setToolTip(tr_("TK_FourLayout"));
    m_ui.pushButton_expand->setToolTip(tr_(m_ui.widget->isVisible() ? "TK_Collapse" : "TK_Expand"));
    m_ui.pushButton_sixLayout->setToolTip(tr_("TK_SixLayout"));
    m_ui.pushButton_nineLayout->setToolTip(tr_("TK_NineLayout"));
    m_ui.pushButton_eightLayout->setToolTip(tr_("TK_EightLayout"));
    m_ui.pushButton_sixteenLayout->setToolTip(tr_("TK_SixteenLayout"));
    m_ui.pushButton_twentyfiveLayout->setToolTip(tr_("TK_Twentyfive"));
    m_ui.pushButton_thirtytwoLayout->setToolTip(tr_("TK_ThirtytwoLayout"));
    m_ui.pushButton_thirtysixLayout->setToolTip(tr_("TK_ThirtysixLayout"));
    m_ui.pushButton_sixtyfourLayout->setToolTip(tr_("TK_SixtyfourLayout"));
    setFullScreenTip(m_bFullScreenTip);
    if (m_pSaveForm)
        m_pSaveForm->retranslateTexts();
}

void FormCtrlPlay::setFullScreenTip(bool full)
{
    m_bFullScreenTip = full;
    m_ui.pushButton_fullscreen->setToolTip(tr_(full ? "TK_ExitFullScreen" : "TK_FullScreen"));
}

void FormCtrlPlay::hideLoopAndSaveButtons()
{
    m_ui.pushButton_saveLayout->hide();
    m_ui.pushButton_loop->hide();
}

void FormCtrlPlay::slot_setLayoutButtonEnabled(int p_nInitedWndCount, bool p_bEnabled)
{
    m_nInitedWndCount = p_nInitedWndCount;
    for (QPushButton *b :
         {m_ui.pushButton_oneLayout, m_ui.pushButton_fourLayout, m_ui.pushButton_sixLayout,
          m_ui.pushButton_nineLayout, m_ui.pushButton_eightLayout, m_ui.pushButton_sixteenLayout,
          m_ui.pushButton_twentyfiveLayout, m_ui.pushButton_thirtysixLayout,
          m_ui.pushButton_thirtytwoLayout, m_ui.pushButton_sixtyfourLayout})
        b->setEnabled(p_bEnabled);
}

void FormCtrlPlay::chooseLayout(int mode)
{
    if (m_nInitedWndCount < windowCountOfSplitMode(mode))
        slot_setLayoutButtonEnabled(0, false);
    emit selectedLayoutMode(mode);
}

void FormCtrlPlay::slot_layout1()
{
    chooseLayout(0);
}

void FormCtrlPlay::slot_layout2()
{
    chooseLayout(12);
}

void FormCtrlPlay::slot_layout4()
{
    chooseLayout(1);
}

void FormCtrlPlay::slot_layout6()
{
    chooseLayout(2);
}

void FormCtrlPlay::slot_layout8()
{
    chooseLayout(4);
}

void FormCtrlPlay::slot_layout9()
{
    chooseLayout(5);
}

void FormCtrlPlay::slot_layout16()
{
    chooseLayout(6);
}

void FormCtrlPlay::slot_layout25()
{
    chooseLayout(10);
}

void FormCtrlPlay::slot_layout32()
{
    chooseLayout(7);
}

void FormCtrlPlay::slot_layout36()
{
    chooseLayout(11);
}

void FormCtrlPlay::slot_layout64()
{
    chooseLayout(8);
}

void FormCtrlPlay::slot_expand()
{
    if (m_ui.widget->isVisibleTo(this)) {
        m_ui.widget->hide();
        setStated(m_ui.pushButton_expand, QStringLiteral("Expand"));
        m_ui.pushButton_expand->setToolTip(tr_("TK_Expand"));
    } else {
        m_ui.widget->show();
        setStated(m_ui.pushButton_expand, QStringLiteral("Collapse"));
        m_ui.pushButton_expand->setToolTip(tr_("TK_Collapse"));
    }
}

void FormCtrlPlay::slot_loop()
{
    const bool wasTouring = m_bTour;
    m_bTour = !m_bTour;
    if (wasTouring) {
        m_ui.pushButton_loop->setToolTip(tr_("TK_StartLoop"));
        setStated(m_ui.pushButton_loop, QStringLiteral("startcycle"));
    } else {
        m_ui.pushButton_loop->setToolTip(tr_("TK_StopLoop"));
        setStated(m_ui.pushButton_loop, QStringLiteral("stopcycle"));
    }
    emit startScan(m_bTour);
}

void FormCtrlPlay::slot_showLoopButton(bool p_bShow, int p_nPollingTime)
{
    m_bTour = p_bShow && p_nPollingTime > 0;
    m_ui.pushButton_loop->setEnabled(m_bTour);
    if (m_bTour) {
        m_ui.pushButton_loop->setToolTip(tr_("TK_StopLoop"));
        setStated(m_ui.pushButton_loop, QStringLiteral("stopcycle"));
    }
}

void FormCtrlPlay::slot_upLoop()
{
    emit upLoop();
}

void FormCtrlPlay::slot_downLoop()
{
    emit downLoop();
}

void FormCtrlPlay::slot_fullScreen()
{
    emit fullScreen();
}

void FormCtrlPlay::slot_clickSaveButton()
{
    if (!m_pSaveMenu) {
        m_pSaveMenu = new QMenu(this);
        m_pSaveMenu->setObjectName(QStringLiteral("SpeedMenu"));
        m_pSaveForm = MediaGridHooks::createSaveForm(m_pSaveMenu);
        m_pSaveForm->setFixedSize(340, 80);
        auto *action = new QWidgetAction(m_pSaveMenu);
        action->setDefaultWidget(m_pSaveForm);
        m_pSaveMenu->addAction(action);
        connect(m_pSaveForm.data(), &FormSaveLayout::saveLayout, this,
                &FormCtrlPlay::saveCurrentLayout);
        connect(m_pSaveForm.data(), &FormSaveLayout::layoutNameIsNull, this,
                &FormCtrlPlay::layoutNameIsNull);
        connect(this, &FormCtrlPlay::saveLayoutResult, m_pSaveForm.data(),
                &FormSaveLayout::slot_saveLayoutResult);
    }
    const QPoint at = m_ui.pushButton_saveLayout->mapToGlobal(QPoint(0, 0));
    m_pSaveMenu->exec(QPoint(at.x(), at.y() - m_pSaveMenu->sizeHint().height()));
}

void FormCtrlPlay::slot_saveLayoutResult(int p_nError)
{
    if (p_nError == 0 && m_pSaveMenu)
        m_pSaveMenu->hide();
    emit saveLayoutResult(p_nError);
}

#include "moc_FormCtrlPlay.cpp"
