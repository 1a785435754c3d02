/*
 * Registers Node's meta types and, under DevConfigWidget's function id, a creator that returns a
 * new page and ignores its four arguments.
 */
#include "pages/devconfig/DevConfigInstall.h"

#include "app/core/PageCreators.h"
#include "pages/devconfig/DevConfigWidget.h"
#include "widgets/tree/Node.h"

void DevConfigInstall::install()
{
    Node::registerMetaTypes();
    PageCreators::registerCreator(
            DevConfigWidget::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new DevConfigWidget(); });
}
