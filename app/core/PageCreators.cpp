#include "app/core/PageCreators.h"

#include <QMap>

namespace {
QMap<int, PageCreators::Creator> &table()
{
    static QMap<int, PageCreators::Creator> creators;
    return creators;
}
} // namespace

void PageCreators::registerCreator(int functionId, Creator creator)
{
    if (creator)
        table().insert(functionId, std::move(creator));
    else
        table().remove(functionId);
}

void PageCreators::unregisterCreator(int functionId)
{
    table().remove(functionId);
}

bool PageCreators::hasCreator(int functionId)
{
    return table().contains(functionId);
}

PageCreators::Creator PageCreators::creator(int functionId)
{
    return table().value(functionId);
}

void PageCreators::reset()
{
    table().clear();
}
