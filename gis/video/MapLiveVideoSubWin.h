#pragma once

#include "media/liveview/LiveViewVideoSubWin.h"

class QAction;
class QMenu;

// The live video window of the map pages (window kind 7): the live window with a short menu
// (close, close all, picture ratio, restore of a zoomed picture, hardware acceleration) whose
// close entries only ask the factory to stop and close the window.
class MapLiveVideoSubWin : public LiveViewVideoSubWin
{
    Q_OBJECT
public:
    static constexpr int WindowType = 7;

    explicit MapLiveVideoSubWin(QWidget *parent = nullptr);
    ~MapLiveVideoSubWin() override;

    void initForm() override;
    void retranslateTexts() override;
    /// The menu as a right click opens it (built or brought up to date).
    QMenu *mapMenu() { return getMenu(); }
    QMenu *ratioMenu() const { return m_pMenuRatio; }
    QAction *closeAction() const { return m_pActionClose; }
    QAction *closeAllAction() const { return m_pActionCloseAll; }
    QAction *restoreAction() const { return m_pActionRestore; }
    QAction *hardwareAction() const { return m_pActionHardware; }

public slots:
    void slot_close() override;
    void slot_closeAll();

protected:
    QMenu *getMenu() override;

private:
    QMenu *m_pMapMenu = nullptr;
    QMenu *m_pMenuRatio = nullptr;
    QAction *m_pActionDefault = nullptr;
    QAction *m_pActionFull = nullptr;
    QAction *m_pActionCloseAll = nullptr;
    QAction *m_pActionClose = nullptr;
    QAction *m_pActionRestore = nullptr;
    QAction *m_pActionHardware = nullptr;
};
