#pragma once
// Request operations of the managers that only send: each line of a manager's table defines
// one public operation. The request goes out through the manager's own send(failText,
// request, response), which keeps the result code and logs "<operation> failed! " with the
// error text on failure.

// bool Manager::operation(Request &request, Response &response): the caller reads the answer.
#define KT_MANAGER_REQUEST(Manager, operation, Request, Response) \
    bool Manager::operation(Request &request, Response &response) \
    { \
        return send(#operation " failed! ", request, response); \
    }

// bool Manager::operation(Request &request): the answer is not needed beyond its result.
#define KT_MANAGER_REQUEST_RESULT(Manager, operation, Request, Response) \
    bool Manager::operation(Request &request) \
    { \
        Response response; \
        return send(#operation " failed! ", request, response); \
    }
