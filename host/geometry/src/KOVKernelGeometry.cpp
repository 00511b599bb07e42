/*
 * Gives each geometry object a process-wide tag, counted from 1, and drops it from the container's
 * tags at destruction.
 */
#include "KOVKernelGeometry.h"

#include <atomic>

namespace {

std::atomic<std::uint32_t> lastTag{0};

} // namespace

KOVKernelGeometry::KOVKernelGeometry(KOVGeoFactory_var container)
    : _container(std::move(container)), _tag(++lastTag)
{
    Require(_container != nullptr, "Geometry needs a container.");
}

KOVKernelGeometry::~KOVKernelGeometry()
{
    _container.get()->_tags.erase(_tag);
}
