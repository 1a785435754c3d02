#pragma once

#include "platform/parlex/generated/ParlexPtz.h"

#include <string>
#include <vector>
#include <QList>
#include <QObject>
#include <QPointer>

// What a PTZ request is about, as the live view's PTZ panel holds it: the channel and its
// device, the preset, action and speed, the action's further integers, the tour being edited
// or the tours to delete, and the object that takes the replies (event 1003). A plain record
// that the live view extends with its panel state.
class KtPTZCtrlManager
{
public:
    KtPTZCtrlManager() = default;
    virtual ~KtPTZCtrlManager();
    KtPTZCtrlManager(const KtPTZCtrlManager &) = default;
    KtPTZCtrlManager &operator=(const KtPTZCtrlManager &) = default;

    std::string m_strChannelUid;
    int m_nDeviceId = 0;
    int m_nPresetId = 0;
    int m_nAction = -1;
    int m_nSpeed = 0;
    std::string m_strPresetName;
    // Further integers of an action; the first three travel with it.
    QList<int> m_listParams;
    // Flag of a preset being added.
    int m_nPresetFlag = 0;
    // Id of a tour being saved.
    int m_nTourId = 0;
    std::string m_strTourName;
    std::vector<ST_TourPoint> m_vecTourPoints;
    std::vector<ST_TourParam> m_vecDelTours;
    QPointer<QObject> m_pReceiver;
};
