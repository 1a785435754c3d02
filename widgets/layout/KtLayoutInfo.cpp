#include "widgets/layout/KtLayoutInfo.h"

void KtLayoutInfo::registerMetaType()
{
    static const int id = qRegisterMetaType<KtLayoutInfo>("KtLayoutInfo");
    Q_UNUSED(id)
}
