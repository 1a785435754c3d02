#include "app/core/BigImageViewerHooks.h"

namespace {

struct BigImageViewerSlots
{
    BigImageViewerHooks::Creator creator;
    BigImageViewerHooks::Shower shower;
};

BigImageViewerSlots &bigImageViewerSlots()
{
    static BigImageViewerSlots s;
    return s;
}

} // namespace

void BigImageViewerHooks::setViewer(Creator creator, Shower shower)
{
    bigImageViewerSlots().creator = std::move(creator);
    bigImageViewerSlots().shower = std::move(shower);
}

bool BigImageViewerHooks::hasViewer()
{
    return bigImageViewerSlots().creator && bigImageViewerSlots().shower;
}

QWidget *BigImageViewerHooks::createViewer(QWidget *parent)
{
    return hasViewer() ? bigImageViewerSlots().creator(parent) : nullptr;
}

bool BigImageViewerHooks::showPicture(QWidget *viewer, const QString &picturePath)
{
    if (!viewer || !hasViewer())
        return false;
    bigImageViewerSlots().shower(viewer, picturePath);
    return true;
}
