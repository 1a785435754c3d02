/*
 * Registers one creator, which ignores its arguments and returns a new ServerManageWidget, under
 * both page ids, so either id leads to the same page.
 */
#include "pages/system/servers/ServersInstall.h"

#include "app/core/PageCreators.h"
#include "pages/system/servers/ServerManageWidget.h"

void ServersInstall::install()
{
    const PageCreators::Creator creator = [](int, int, const LastSaveInfo &,
                                             const ParamMap &) -> BaseWidget * {
        return new ServerManageWidget;
    };
    PageCreators::registerCreator(ServerManageId, creator);
    PageCreators::registerCreator(ServerManageAltId, creator);
}
