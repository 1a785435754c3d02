#include "pages/liveview/OperatorWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "media/layoutbar/liveviewOperatorWinWidget.h"

#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
OperatorWidget::PanelCreator &ptzCreator()
{
    static OperatorWidget::PanelCreator creator;
    return creator;
}
OperatorWidget::PanelCreator &pictureCreator()
{
    static OperatorWidget::PanelCreator creator;
    return creator;
}
} // namespace

void OperatorWidget::setPTZPanelCreator(PanelCreator creator)
{
    ptzCreator() = std::move(creator);
}

void OperatorWidget::setPicturePanelCreator(PanelCreator creator)
{
    pictureCreator() = std::move(creator);
}

OperatorWidget::OperatorWidget(QWidget *parent)
    : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OperatorWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(375, 302);
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.adjustTabWidget = new QTabWidget(this);
    m_ui.adjustTabWidget->setObjectName(QStringLiteral("adjustTabWidget"));
    // The panels are made without a parent; the tab widget takes them.
    liveviewOperatorWinWidget *ptz = ptzCreator() ? ptzCreator()() : nullptr;
    liveviewOperatorWinWidget *picture = pictureCreator() ? pictureCreator()() : nullptr;
    m_ui.ptzCtrlWidget = ptz ? static_cast<QWidget *>(ptz) : new QWidget();
    m_ui.ptzCtrlWidget->setObjectName(QStringLiteral("ptzCtrlWidget"));
    m_ui.videoAdjustWidget = picture ? static_cast<QWidget *>(picture) : new QWidget();
    m_ui.videoAdjustWidget->setObjectName(QStringLiteral("videoAdjustWidget"));
    m_ui.adjustTabWidget->addTab(m_ui.ptzCtrlWidget, QString());
    m_ui.adjustTabWidget->addTab(m_ui.videoAdjustWidget, QString());
    m_ui.verticalLayout->addWidget(m_ui.adjustTabWidget);
    m_ui.verticalSpacer = new QSpacerItem(20, 136, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_ui.verticalLayout->addItem(m_ui.verticalSpacer);
    m_ui.adjustTabWidget->setCurrentIndex(0);
}

OperatorWidget::~OperatorWidget() = default;

void OperatorWidget::retranslateTexts()
{
    const QString ptz = AppLanguageTr::text(QStringLiteral("TK_PTZ"));
    const QString image = AppLanguageTr::text(QStringLiteral("TK_Image"));
    m_ui.adjustTabWidget->setTabText(0, ptz);
    m_ui.adjustTabWidget->setTabToolTip(0, ptz);
    m_ui.adjustTabWidget->setTabText(1, image);
    m_ui.adjustTabWidget->setTabToolTip(1, image);
}

void OperatorWidget::initForm()
{
    retranslateTexts();
    m_ui.adjustTabWidget->setCurrentIndex(0);
    auto *ptz = qobject_cast<liveviewOperatorWinWidget *>(m_ui.ptzCtrlWidget);
    auto *picture = qobject_cast<liveviewOperatorWinWidget *>(m_ui.videoAdjustWidget);
    if (ptz) {
        connect(ptz, &liveviewOperatorWinWidget::sendServer, this, &OperatorWidget::sendServer,
                Qt::UniqueConnection);
        // The PTZ panel's 3-D switch is its own signal; it is reached by name.
        if (ptz->metaObject()->indexOfSignal("signal_3dPtzEnable(int,bool)") >= 0)
            connect(ptz, SIGNAL(signal_3dPtzEnable(int, bool)), this,
                    SIGNAL(signal_3dPtzEnable(int, bool)), Qt::UniqueConnection);
    }
    if (picture)
        connect(picture, &liveviewOperatorWinWidget::sendServer, this, &OperatorWidget::sendServer,
                Qt::UniqueConnection);
    if (ptz)
        ptz->initForm();
    if (picture)
        picture->initForm();
}

#include "moc_OperatorWidget.cpp"
