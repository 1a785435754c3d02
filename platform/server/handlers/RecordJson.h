#pragma once
// Reading a request body into its message class and answering with a message, for the
// special handlers that work on the typed messages rather than on raw JSON.

#include "platform/server/core/RequestRouter.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDebug>
#include <QString>

#include <utility>

class PlatformServer;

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

    /// Fills a paged response's page fields for `total` matches (page numbers from 1, sizes
    /// bounded by `maxPageSize`) and gives the range [first, end) of the matches on that page.
    template<class Response>
    static std::pair<qint64, qint64> page(Response &resp, int pageNumber, int pageSize,
                                          int maxPageSize, int total)
    {
        resp.page_number = qMax(1, pageNumber);
        resp.page_size = qBound(1, pageSize, maxPageSize);
        resp.total_count = total;
        resp.page_count = (total + resp.page_size - 1) / resp.page_size;
        const qint64 first = qint64(resp.page_number - 1) * resp.page_size;
        return {first, qMin(first + resp.page_size, qint64(total))};
    }

    template<class T>
    static ServerReply reply(const T &message)
    {
        ServerReply r;
        r.className = QString::fromStdString(message.getClassName());
        r.body = message.toJson();
        return r;
    }

    /// The handler of one request kind, from a function of its message:
    /// `ServerReply body(PlatformServer &, const Request &)`, or
    /// `ServerReply body(PlatformServer &, const ServerCall &, const Request &)` where the body
    /// needs the caller. A body that does not read as the request class answers -7009.
    template<auto Body>
    static ServerReply serve(PlatformServer &server, const ServerCall &call)
    {
        return Typed<decltype(Body)>::run(Body, server, call);
    }

private:
    template<class F>
    struct Typed;
    template<class Request>
    struct Typed<ServerReply (*)(PlatformServer &, const Request &)>
    {
        static ServerReply run(ServerReply (*body)(PlatformServer &, const Request &),
                               PlatformServer &server, const ServerCall &call)
        {
            Request req;
            if (!read(call.body, req))
                return ServerReply::error(ZRP_ERR_INVALID_PARAM);
            return body(server, req);
        }
    };
    template<class Request>
    struct Typed<ServerReply (*)(PlatformServer &, const ServerCall &, const Request &)>
    {
        static ServerReply run(ServerReply (*body)(PlatformServer &, const ServerCall &,
                                                   const Request &),
                               PlatformServer &server, const ServerCall &call)
        {
            Request req;
            if (!read(call.body, req))
                return ServerReply::error(ZRP_ERR_INVALID_PARAM);
            return body(server, call, req);
        }
    };
};
