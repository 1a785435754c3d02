/*
 * Keeps one process-wide creator function, so callers can open the dialog without linking to its
 * concrete class.
 */
#include "media/liveview/TemperatureCurveBase.h"

namespace {
TemperatureCurveBase::Creator &creatorSlot()
{
    // Built on first use, so registering during static initialisation works too.
    static TemperatureCurveBase::Creator creator;
    return creator;
}
} // namespace

void TemperatureCurveBase::setCreator(Creator creator)
{
    creatorSlot() = std::move(creator);
}

TemperatureCurveBase *TemperatureCurveBase::create(QWidget *parent)
{
    return creatorSlot() ? creatorSlot()(parent) : nullptr;
}

TemperatureCurveBase::TemperatureCurveBase(QWidget *parent, Qt::WindowFlags flags)
    : BaseWidget(parent, flags)
{
}

TemperatureCurveBase::~TemperatureCurveBase() = default;

#include "moc_TemperatureCurveBase.cpp"
