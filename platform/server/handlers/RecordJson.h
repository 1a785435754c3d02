#pragma once
// Reading a request body into its message class and answering with a message, for the
// special handlers that work on the typed messages rather than on raw JSON.

#include "platform/server/core/RequestRouter.h"
#include "platform/server/handlers/GenericHandler.h"

#include <QDebug>
#include <QString>

class RecordJson
{
public:
    /// The body over the class's defaults; false (and `out` at its defaults) when the body does
    /// not read back as the class.
    template<class T>
    static bool read(const QJsonObject &body, T &out)
    {
        T parsed;
        QString error;
        if (!parsed.parse(GenericHandler::merge(parsed.toJson(), body), &error))
            return false;
        out = parsed;
        return true;
    }

    /// The body over the class's defaults; a body that does not read back is logged and the
    /// defaults are used.
    template<class T>
    static T parsed(const QJsonObject &body)
    {
        T t;
        if (!read(body, t))
            qWarning("platformd: cannot read %s", t.getClassName().c_str());
        return t;
    }

    template<class T>
    static ServerReply reply(const T &message)
    {
        ServerReply r;
        r.className = QString::fromStdString(message.getClassName());
        r.body = message.toJson();
        return r;
    }
};
