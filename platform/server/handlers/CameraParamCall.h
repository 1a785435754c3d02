#pragma once
// The one way the camera configuration handlers take a request: the body read as its
// message class (a body that does not read answers -7009), then the channel it names
// resolved and checked against the caller's role (CameraParamTarget, or a resolver that
// narrows it to the cameras offering a family). Only then does the family's own code run,
// with the request and the channel.

#include "platform/server/core/RequestRouter.h"
#include "platform/server/handlers/CameraParamTarget.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/zrp/ZrpTypes.h"

class PlatformServer;
class ParlexDeviceParamRequestMessage;

class CameraParamCall
{
public:
    /// Resolves the channel of a request; false with `*code` set to the refusal.
    using Resolver = bool (*)(PlatformServer &server, const ServerCall &call,
                              const ParlexDeviceParamRequestMessage &request,
                              CameraParamTarget &target, int *code);

    /// Any channel the caller's role covers.
    static bool anyChannel(PlatformServer &server, const ServerCall &call,
                           const ParlexDeviceParamRequestMessage &request,
                           CameraParamTarget &target, int *code)
    {
        return target.resolve(server, call, request, code);
    }

    /// The handler of one request kind, from the family's function
    /// `ServerReply body(PlatformServer &, const Request &, const CameraParamTarget &)`.
    template<auto Body, Resolver Resolve = &anyChannel>
    static ServerReply serve(PlatformServer &server, const ServerCall &call)
    {
        using Request = typename RequestOf<decltype(Body)>::type;
        Request req;
        if (!RecordJson::read(call.body, req))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        CameraParamTarget target;
        int code = 0;
        if (!Resolve(server, call, req, target, &code))
            return ServerReply::error(code);
        return Body(server, req, target);
    }

private:
    template<class F>
    struct RequestOf;
    template<class R>
    struct RequestOf<ServerReply (*)(PlatformServer &, const R &, const CameraParamTarget &)>
    {
        using type = R;
    };
};
