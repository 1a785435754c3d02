/*
 * Builds four icon buttons and turns each click into one menuClicked signal carrying that button's
 * ClickStatus. The page listens to this single signal and can reach a button through its value,
 * for instance to place a menu beside it.
 */
#include "gis/maptools/FunctionToolWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

FunctionToolWidget::FunctionToolWidget(QWidget *parent)
    : BaseWidget(parent)
{
    // The signal's argument travels through queued connections and signal spies.
    qRegisterMetaType<FunctionToolWidget::ClickStatus>("FunctionToolWidget::ClickStatus");
    setObjectName(QStringLiteral("FunctionToolWidget"));
    resize(358, 52);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 3, 6, 3);
    auto *row = new QHBoxLayout;
    outer->addLayout(row);
    // Creates a button and appends it to the row, so the order of the calls below is the order on
    // screen. It differs from the order of the enum: FullScreen is 2 but stands last.
    auto make = [this, row](const char *name, const char *icon) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(QLatin1String(icon)));
        row->addWidget(b);
        return b;
    };
    m_pButtonSelect = make("pushButtonSelect", ":/images/default/map/map_select.png");
    m_pButtonResources =
            make("pushButtonResources", ":/images/default/servermanager/backups_16.png");
    m_pButtonSearch = make("pushButtonSearch", ":/images/default/map/tree_map.png");
    m_pButtonScreen = make("pushButtonScreen", ":/images/default/layoutbar/full_screen.png");
    connect(m_pButtonSelect, &QPushButton::clicked, this,
            &FunctionToolWidget::on_pushButtonSelect_clicked);
    connect(m_pButtonResources, &QPushButton::clicked, this,
            &FunctionToolWidget::on_pushButtonResources_clicked);
    connect(m_pButtonSearch, &QPushButton::clicked, this,
            &FunctionToolWidget::on_pushButtonSearch_clicked);
    connect(m_pButtonScreen, &QPushButton::clicked, this,
            &FunctionToolWidget::on_pushButtonScreen_clicked);
    initForm();
}

// Needs all four buttons, so the constructor calls it at the end.
void FunctionToolWidget::initForm()
{
    for (QPushButton *b : {m_pButtonSelect, m_pButtonResources, m_pButtonSearch, m_pButtonScreen})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    retranslateTexts();
}

// The buttons carry only icons, so the tooltips are their only translated text. Running this again
// simply overwrites them.
void FunctionToolWidget::retranslateTexts()
{
    m_pButtonSelect->setToolTip(AppLanguageTr::text(QStringLiteral("TK_DeviceSelect")));
    m_pButtonScreen->setToolTip(AppLanguageTr::text(QStringLiteral("TK_FullScreen")));
    m_pButtonResources->setToolTip(AppLanguageTr::text(QStringLiteral("TK_ResourcesFilter")));
    m_pButtonSearch->setToolTip(AppLanguageTr::text(QStringLiteral("TK_MapNodeSelect")));
}

// The switch has no default, so a compiler can warn when a new ClickStatus is not handled. A value
// outside the enum gives null.
QPushButton *FunctionToolWidget::button(ClickStatus status) const
{
    switch (status) {
    case DeviceSelect:
        return m_pButtonSelect;
    case FullScreen:
        return m_pButtonScreen;
    case ResourcesFilter:
        return m_pButtonResources;
    case MapNodeSelect:
        return m_pButtonSearch;
    }
    return nullptr;
}

// The icon changes together with the enabled state. A disabled button emits no clicked signal, so
// the user cannot trigger MapNodeSelect until it is enabled again.
void FunctionToolWidget::setMapNodeEnabled(bool enabled)
{
    m_pButtonSearch->setIcon(
            QIcon(enabled ? QStringLiteral(":images/default/map/tree_map.png")
                          : QStringLiteral(":images/default/map/tree_map_disabled.png")));
    m_pButtonSearch->setEnabled(enabled);
}

void FunctionToolWidget::setScreenButtonVisible(bool visible)
{
    // The layout skips a hidden button and closes the gap it would leave.
    m_pButtonScreen->setVisible(visible);
}

// This slot and the three below are public, so calling one from code emits the same signal as a
// click, whatever the button's state.
void FunctionToolWidget::on_pushButtonSelect_clicked()
{
    emit menuClicked(DeviceSelect);
}

void FunctionToolWidget::on_pushButtonResources_clicked()
{
    emit menuClicked(ResourcesFilter);
}

void FunctionToolWidget::on_pushButtonSearch_clicked()
{
    emit menuClicked(MapNodeSelect);
}

void FunctionToolWidget::on_pushButtonScreen_clicked()
{
    emit menuClicked(FullScreen);
}
