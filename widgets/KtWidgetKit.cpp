#include "KtWidgetKit.h"

#include "KtLayoutInfo.h"
#include "KtMessageBoxFlowDownWidget.h"
#include "KtOperatorType.h"
#include "KtTableData.h"
#include "Node.h"

#include "AppCoreHooks.h"

void KtWidgetKit::install()
{
    Node::registerMetaTypes();
    KtLayoutInfo::registerMetaType();
    qRegisterMetaType<KtTableData>("KtTableData");
    qRegisterMetaType<KtOperatorType>("KtOperatorType");
    AppCoreHooks::setTipsPresenter(
        [](QWidget *parent, const QString &text, int type) {
            KtMessageBoxFlowDownWidget::showMessage(text, parent,
                                                    static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
        },
        [] { KtMessageBoxFlowDownWidget::hideMessage(); });
}
