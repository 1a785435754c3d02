/*
 * Builds the right-click menu of a live map window on demand and turns its two close entries into
 * signals. The menu object is made once; getMenu adds an entry when its pointer is still null,
 * keeps the pointer, and on later calls only brings connections, enabled states and the hardware
 * check up to date. The same pointers let retranslateTexts rename whatever exists so far. Stopping
 * is signalled before closing, for one window as for all.
 */
#include "gis/video/MapLiveVideoSubWin.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

MapLiveVideoSubWin::MapLiveVideoSubWin(QWidget *parent)
    : LiveViewVideoSubWin(parent)
{
    if (!m_pMapMenu)
        m_pMapMenu = new QMenu(this);
}

MapLiveVideoSubWin::~MapLiveVideoSubWin() = default;

void MapLiveVideoSubWin::initForm()
{
    LiveViewVideoSubWin::initForm();
    if (!m_pMapMenu)
        m_pMapMenu = new QMenu(this);
}

void MapLiveVideoSubWin::retranslateTexts()
{
    LiveViewVideoSubWin::retranslateTexts();
    // A null action means that getMenu has not run yet; it will then be created with the text of
    // the language set at that time, so skipping it here loses nothing.
    auto set = [](QAction *action, const char *key) {
        if (action)
            action->setText(AppLanguageTr::text(QLatin1String(key)));
    };
    if (m_pMenuRatio)
        m_pMenuRatio->setTitle(AppLanguageTr::text(QStringLiteral("TK_WindowRatio")));
    set(m_pActionDefault, "TK_DefultRatio");
    set(m_pActionFull, "TK_FullScreen");
    set(m_pActionClose, "TK_Close");
    set(m_pActionCloseAll, "TK_CloseAll");
    set(m_pActionRestore, "TK_Restore");
    set(m_pActionHardware, "TK_HardwareAcceleration");
}

QMenu *MapLiveVideoSubWin::getMenu()
{
    if (!m_pMapMenu)
        return nullptr;
    if (!m_pActionClose) {
        m_pActionClose = m_pMapMenu->addAction(AppLanguageTr::text(QStringLiteral("TK_Close")));
    }
    // The null slot cuts all links from this signal to this window. Without it, each opening of
    // the menu would add one more connection, and after three openings a single click would emit
    // stop and close three times.
    disconnect(m_pActionClose, &QAction::triggered, this, nullptr);
    connect(m_pActionClose, &QAction::triggered, this, &MapLiveVideoSubWin::slot_close);
    if (!m_pActionCloseAll) {
        m_pActionCloseAll =
                m_pMapMenu->addAction(AppLanguageTr::text(QStringLiteral("TK_CloseAll")));
        m_pMapMenu->addSeparator();
    }
    disconnect(m_pActionCloseAll, &QAction::triggered, this, nullptr);
    connect(m_pActionCloseAll, &QAction::triggered, this, &MapLiveVideoSubWin::slot_closeAll);

    // Asked on each call, because the ratio and hardware entries can be used only in state 3 and
    // the state may differ between two openings.
    const int state = getPlayState();
    const AppConfigLiveStream live = AppConfigHelper::instance()->getLiveStreamConfig();
    if (!m_pMenuRatio) {
        m_pMenuRatio = m_pMapMenu->addMenu(AppLanguageTr::text(QStringLiteral("TK_WindowRatio")));
        auto *group = new QActionGroup(m_pMenuRatio);
        group->setExclusive(true);
        m_pActionDefault =
                m_pMenuRatio->addAction(AppLanguageTr::text(QStringLiteral("TK_DefultRatio")));
        m_pActionDefault->setCheckable(true);
        // The stored setting decides the checks only while the submenu is being built. The two
        // start as opposites, and the exclusive group then moves the check with the user's clicks,
        // so one of them stays checked.
        m_pActionDefault->setChecked(!live.FullScreenProportion);
        group->addAction(m_pActionDefault);
        connect(m_pActionDefault, &QAction::triggered, this, &VideoSubWin::slot_defultRatio);
        m_pActionFull =
                m_pMenuRatio->addAction(AppLanguageTr::text(QStringLiteral("TK_FullScreen")));
        m_pActionFull->setCheckable(true);
        m_pActionFull->setChecked(live.FullScreenProportion);
        group->addAction(m_pActionFull);
        connect(m_pActionFull, &QAction::triggered, this, &VideoSubWin::slot_stretch);
    }
    m_pMenuRatio->setEnabled(state == 3);
    if (!m_pActionRestore) {
        m_pActionRestore = m_pMapMenu->addAction(AppLanguageTr::text(QStringLiteral("TK_Restore")));
        connect(m_pActionRestore, &QAction::triggered, this, &VideoSubWin::restoreVideo);
    }
    m_pActionRestore->setEnabled(isZoomed());
    if (!m_pActionHardware) {
        m_pActionHardware = m_pMapMenu->addAction(
                AppLanguageTr::text(QStringLiteral("TK_HardwareAcceleration")));
        m_pActionHardware->setCheckable(true);
        connect(m_pActionHardware, &QAction::triggered, this,
                &VideoSubWin::slot_hardwareAcceleration);
    }
    // Set from the configuration on each call, unlike the ratio checks: a checkable action flips
    // itself when clicked, so its own state need not match the setting.
    m_pActionHardware->setChecked(
            AppConfigHelper::instance()->getLoginConfig().HardwareAcceleration);
    m_pActionHardware->setEnabled(state == 3);
    return m_pMapMenu;
}

void MapLiveVideoSubWin::slot_close()
{
    VideoSubWin::slot_close();
    PlayCtrlParam param;
    // The window id is the one field filled in; the rest of the parameter keeps its defaults.
    param.winId = getWinId();
    emit stop(param);
    emit close(getWinId());
}

void MapLiveVideoSubWin::slot_closeAll()
{
    emit stopAllPlayerVideo(PlayerTypeLive, true, false);
    emit closeAll();
}
