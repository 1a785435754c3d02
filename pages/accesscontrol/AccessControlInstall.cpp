#include "pages/accesscontrol/AccessControlInstall.h"

#include "app/core/PageCreators.h"
#include "pages/accesscontrol/AcsFaceManage.h"

void AccessControlInstall::install()
{
    PageCreators::registerCreator(
            AcsFaceManage::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new AcsFaceManage(); });
}
