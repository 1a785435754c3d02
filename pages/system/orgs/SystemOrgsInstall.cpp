/*
 * Registers the organization code rule first, then one creator per function id. The creators
 * ignore their arguments and hand out a new widget on each call, so registration itself builds no
 * page.
 */
#include "pages/system/orgs/SystemOrgsInstall.h"

#include "app/core/PageCreators.h"
#include "pages/system/oplog/LogWidget.h"
#include "pages/system/orgs/OrganizationWidget.h"
#include "serverlink/orgs/OrgaCodeRule.h"

void SystemOrgsInstall::install()
{
    OrgaCodeRule::install();
    PageCreators::registerCreator(
            OrganizationFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) -> BaseWidget * {
                return new OrganizationWidget;
            });
    PageCreators::registerCreator(OperationLogFunctionId,
                                  [](int, int, const LastSaveInfo &,
                                     const ParamMap &) -> BaseWidget * { return new LogWidget; });
}
