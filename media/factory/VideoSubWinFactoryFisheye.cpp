/*
 * Sends fisheye, four-eye and shared mouse controls to a window and keeps the fisheye correction
 * of a channel in a store. The slots pick a window and pass a small function that fills in the
 * parameters; controlWindow sends them and, where asked, has the accepted result saved. Saving
 * reads the correction back from the player instead of storing what was sent, and
 * applyFisheyeParam later replays the stored block to a window showing that channel.
 */
#include "media/factory/VideoSubWinFactory.h"

#include "media/factory/FisheyeParamStore.h"
#include "media/factory/PlayerCommandPort.h"
#include "media/manager/FoureyeCtrlParam.h"
#include "media/window/VideoSubWin.h"

#include <QDebug>

#include <type_traits>

// ---- fisheye, four-eye and shared mouse control ----

void VideoSubWinFactory::applyFisheyeParam(const int &winId, const int &channelId)
{
    if (winId <= 0 || channelId <= 0 || !m_pFishEyeStore)
        return;
    m_pFishEyeStore->createXML();
    FisheyeCtrlParam saved;
    // A negative reserved marks a block that is not to be applied; saveFisheyeParam puts the
    // channel id there, which is above 0.
    if (!m_pFishEyeStore->read(channelId, saved) || saved.reserved < 0)
        return;
    VideoSubWin *win = getSubWin(winId);
    if (!win || !win->isFishEyeOpen())
        return;
    win->setFishEyeMountMode(saved.mountType);
    win->setFishEyeDisplayMode(saved.showMode);
    // The command and window are set afresh, because the block was stored with a null window and
    // describes the correction, not a request. The window must already have its fisheye view open,
    // or the slot has returned above.
    saved.commandType = COMMAND_TYPE_SET_FISHEYE_PARAM;
    saved.window = win;
    QVector<FisheyeCtrlParam> params {saved};
    if (const int ret = PlayerCommandPort::setFisheyeControl(params))
        qInfo() << "setFisheyeControl for COMMAND_TYPE_SET_FISHEYE_PARAM failed, nRet = " << ret;
}

void VideoSubWinFactory::saveFisheyeParam(VideoSubWin *win)
{
    if (!win || !m_pFishEyeStore || win->getChannelId() <= 0)
        return;
    FisheyeCtrlParam query;
    query.commandType = COMMAND_TYPE_GET_FISHEYE_PARAM;
    query.window = win;
    // The vector carries the query in and the player's answer out, so it has to be a named
    // variable that can be read after the call. On a failure or an empty answer the stored
    // correction stays as it was.
    QVector<FisheyeCtrlParam> params {query};
    const int ret = PlayerCommandPort::setFisheyeControl(params);
    if (ret != 0 || params.isEmpty()) {
        qInfo() << "setFisheyeControl for COMMAND_TYPE_GET_FISHEYE_PARAM failed, nRet = " << ret;
        return;
    }
    m_pFishEyeStore->createXML();
    FisheyeCtrlParam block = params.first();
    // The channel id goes along in reserved, tying the block to its channel. The window pointer is
    // cleared because it means nothing once this window is gone.
    block.reserved = win->getChannelId();
    block.window = nullptr;
    m_pFishEyeStore->write(block);
}

bool VideoSubWinFactory::shareControl(const ShareCtrlParam &param, const char *command)
{
    if (const int ret = PlayerCommandPort::setShareControl({param})) {
        qInfo() << "setShareControl for" << command << "failed, nRet = " << ret;
        return false;
    }
    return true;
}

bool VideoSubWinFactory::fisheyeControl(const FisheyeCtrlParam &param, const char *command)
{
    QVector<FisheyeCtrlParam> params {param};
    if (const int ret = PlayerCommandPort::setFisheyeControl(params)) {
        qInfo() << "setFisheyeControl for" << command << "failed, nRet = " << ret;
        return false;
    }
    return true;
}

// Being defined in this source file, the template can be used by the code here only. The fill
// function runs after the command type and window are set and before sending, so it adds just the
// fields its command needs. A null window, as when none is selected, ends the call before fill
// runs.
template<typename Param, typename Fill>
void VideoSubWinFactory::controlWindow(VideoSubWin *win, int commandType, const char *command,
                                       bool save, Fill &&fill)
{
    if (!win)
        return;
    Param param;
    param.commandType = commandType;
    param.window = win;
    fill(param);
    // The parameter type chooses the port call at compile time, and the branches not chosen are
    // not instantiated, so they need not compile for that type. The four-eye answer is not looked
    // at: taken stays true, and command may be null there since no log line uses it.
    bool taken = true;
    if constexpr (std::is_same_v<Param, FoureyeCtrlParam>)
        PlayerCommandPort::setFoureyeControl({param});
    else if constexpr (std::is_same_v<Param, FisheyeCtrlParam>)
        taken = fisheyeControl(param, command);
    else
        taken = shareControl(param, command);
    if (taken && save)
        saveFisheyeParam(win);
}

void VideoSubWinFactory::slot_changeFishEyeMountMode(int mount)
{
    controlWindow<FisheyeCtrlParam>(
            selectedSubWin("slot_changeFishEyeMountMode"), COMMAND_TYPE_PLAY_FISHEYE_MOUNTTYPE,
            "COMMAND_TYPE_PLAY_FISHEYE_MOUNTTYPE", true, [mount](FisheyeCtrlParam &param) {
                param.mountType = mount;
                // This -1 is sent to the player but not stored as such: the save that follows asks
                // the player for its current correction.
                param.showMode = -1;
            });
}

void VideoSubWinFactory::slot_changeFishEyeDisplayMode(int mount, int show)
{
    controlWindow<FisheyeCtrlParam>(
            selectedSubWin("slot_changeFishEyeDisplayMode"), COMMAND_TYPE_PLAY_FISHEYE_LAYOUTMODE,
            "COMMAND_TYPE_PLAY_FISHEYE_LAYOUTMODE", true, [mount, show](FisheyeCtrlParam &param) {
                param.mountType = mount;
                param.showMode = show;
            });
}

void VideoSubWinFactory::slot_changeFourEyeDisplayMode(int mode)
{
    controlWindow<FoureyeCtrlParam>(selectedSubWin("slot_changeFourEyeDisplayMode"),
                                    COMMAND_TYPE_PLAY_FOUREYE_SHOWMODE, nullptr, false,
                                    [mode](FoureyeCtrlParam &param) { param.showMode = mode; });
}

void VideoSubWinFactory::slot_setAutoCurise(bool on)
{
    // The saving that follows an accepted change covers the shared controls too, not just the
    // fisheye commands.
    controlWindow<ShareCtrlParam>(selectedSubWin("slot_changeFourEyeAutoCurise"),
                                  COMMAND_TYPE_PLAY_AUTOCRUISE, "COMMAND_TYPE_PLAY_AUTOCRUISE",
                                  true,
                                  [on](ShareCtrlParam &param) { param.autoCruise = on ? 1 : 0; });
}

void VideoSubWinFactory::slot_setWindowViewPort(QRect rect)
{
    // Acts on the window that emitted the signal, not on the selected one. sender() is null when
    // the slot is called directly as a function outside a signal, and then nothing is sent.
    auto *win = qobject_cast<VideoSubWin *>(sender());
    if (!win)
        return;
    if (win->getWinId() <= 0) {
        qDebug() << "-----------slot_setWindowViewPort, winID = " << win->getWinId();
        return;
    }
    controlWindow<ShareCtrlParam>(win, COMMAND_TYPE_PLAY_RESIZE, "COMMAND_TYPE_PLAY_RESIZE", true,
                                  [rect](ShareCtrlParam &param) {
                                      param.x = rect.x();
                                      param.y = rect.y();
                                      param.width = rect.width();
                                      param.height = rect.height();
                                  });
}

void VideoSubWinFactory::slot_mouseButtonOperation(int button, int action, QPoint pos)
{
    controlWindow<ShareCtrlParam>(selectedSubWin("slot_mouseButtonOperation"),
                                  COMMAND_TYPE_PLAY_MOUSE_CLICK, "COMMAND_TYPE_PLAY_MOUSE_CLICK",
                                  true, [button, action, pos](ShareCtrlParam &param) {
                                      param.button = button;
                                      param.action = action;
                                      param.x = pos.x();
                                      param.y = pos.y();
                                  });
}

void VideoSubWinFactory::slot_mouseDragOperation(QPoint pos)
{
    // Saving is off because drag calls follow one another quickly, and a save costs a player query
    // and a store write. The next accepted click or scroll on the window stores where the view
    // ended up.
    controlWindow<ShareCtrlParam>(selectedSubWin("slot_mouseDragOperation"),
                                  COMMAND_TYPE_PLAY_MOUSE_DRAG, "COMMAND_TYPE_PLAY_MOUSE_DRAG",
                                  false, [pos](ShareCtrlParam &param) {
                                      qDebug() << "-----------slot_mouseDragOperation," << pos;
                                      param.x = pos.x();
                                      param.y = pos.y();
                                  });
}

void VideoSubWinFactory::slot_mouseScrollOperation(int delta, QPoint pos)
{
    // Unlike a drag, a scroll step is saved once the player has taken it.
    controlWindow<ShareCtrlParam>(selectedSubWin("slot_mouseScrollOperation"),
                                  COMMAND_TYPE_PLAY_MOUSE_SCROLL, "COMMAND_TYPE_PLAY_MOUSE_SCROLL",
                                  true, [delta, pos](ShareCtrlParam &param) {
                                      param.wheelDelta = delta;
                                      param.x = pos.x();
                                      param.y = pos.y();
                                  });
}
