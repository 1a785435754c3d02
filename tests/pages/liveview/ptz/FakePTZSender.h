#pragma once
// A PTZ request sender for the panel tests: records every request with the holder's fields at
// the time, knows a few channels and which of them the user may steer, and sends nothing.

#include "serverlink/devparam/KtPTZCtrlManager.h"
#include "serverlink/devparam/KtPTZRequestSender.h"

#include <vector>
#include <QHash>
#include <QSet>

class FakePTZSender : public KtPTZRequestSender
{
public:
    struct Sent
    {
        Request kind;
        long handle;
        int channelId;
        int action;
        int index;
        int speed;
        QString presetName;
        int tourId;
        QString tourName;
        std::vector<ST_TourPoint> points;
        std::vector<ST_TourParam> params;
    };

    std::vector<Sent> sent;
    QSet<int> privileged;
    long nextHandle = 100;

    bool channelOf(int channelId, QString &uid, int &deviceId) const override
    {
        if (channelId <= 0 || channelId > 50)
            return false;
        uid = QStringLiteral("KT%1_001").arg(channelId, 10, 10, QLatin1Char('0'));
        deviceId = channelId;
        return true;
    }
    bool mayControl(int channelId) const override { return privileged.contains(channelId); }

    // The requests of one kind, in order.
    std::vector<Sent> of(Request kind) const
    {
        std::vector<Sent> out;
        for (const Sent &s : sent)
            if (s.kind == kind)
                out.push_back(s);
        return out;
    }
    QList<int> actions() const
    {
        QList<int> out;
        for (const Sent &s : of(RequestControl))
            out.append(s.action);
        return out;
    }
    long last(Request kind) const
    {
        const auto list = of(kind);
        return list.empty() ? -1 : list.back().handle;
    }

protected:
    long doSend(Request kind, KtPTZCtrlManager *h) override
    {
        const long handle = ++nextHandle;
        sent.push_back({kind, handle, h->getChannelId(), h->getAction(), h->getIndex(),
                        h->getSpeed(), h->getPresetName(), h->getTourId(), h->getTourName(),
                        h->getTourPoints(), h->getTourParams()});
        return handle;
    }
};
