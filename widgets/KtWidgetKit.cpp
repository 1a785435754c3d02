/*
 * Registers the kit's value types with Qt's meta-type system, so that queued signals and QVariant
 * can carry them, and hands WidgetKitHooks two functions that show and hide toasts.
 */
#include "widgets/KtWidgetKit.h"

#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/layout/KtLayoutInfo.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableData.h"
#include "widgets/tree/Node.h"

#include "app/core/WidgetKitHooks.h"

void KtWidgetKit::install()
{
    Node::registerMetaTypes();
    KtLayoutInfo::registerMetaType();
    qRegisterMetaType<KtTableData>("KtTableData");
    qRegisterMetaType<KtOperatorType>("KtOperatorType");
    WidgetKitHooks::setTipsPresenter(
            [](QWidget *parent, const QString &text, int type) {
                // The hook passes the type as a plain int; its numbers must match MessageType,
                // since the cast checks nothing.
                KtMessageBoxFlowDownWidget::showMessage(
                        text, parent, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
            },
            [](QWidget *owner) { KtMessageBoxFlowDownWidget::hideMessageOf(owner); });
}
