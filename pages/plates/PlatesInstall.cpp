#include "pages/plates/PlatesInstall.h"

#include "pages/plates/LicensePlateLib.h"

#include "app/core/PageCreators.h"

void PlatesInstall::install()
{
    PageCreators::registerCreator(
            LicensePlateLib::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new LicensePlateLib(); });
}
