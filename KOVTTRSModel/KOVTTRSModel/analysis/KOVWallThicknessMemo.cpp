/*
 * Remembers wall thicknesses per thread while a memo object is alive. The constructor registers
 * the first memo as current, the static query reads and fills its list, and the destructor clears
 * the registration.
 */
#include "KOVWallThicknessMemo.h"

#include "KOVGeometricOperators.h"

#include <algorithm>

namespace {

thread_local KOVWallThicknessMemo* current = nullptr;

} // namespace

KOVWallThicknessMemo::KOVWallThicknessMemo() : _holds(current == nullptr)
{
    if (_holds)
        current = this;
}

KOVWallThicknessMemo::~KOVWallThicknessMemo()
{
    if (_holds)
        current = nullptr;
}

std::optional<double> KOVWallThicknessMemo::WallThickness(const KOVFace_var& first, const KOVFace_var& second)
{
    if (!current)
        return KOVJEBWallThickness(first, second);
    std::vector<Measured>& measured = current->_measured;
    // The order of the faces counts: (A, B) and (B, A) are measured and kept separately. An empty
    // thickness is kept too.
    const auto known = std::ranges::find_if(
        measured, [&](const Measured& pair) { return pair.first == first && pair.second == second; });
    if (known != measured.end())
        return known->thickness;
    // Measured before it is kept: the measure may itself derive values under this memo.
    const std::optional<double> thickness = KOVJEBWallThickness(first, second);
    current->_measured.push_back({first, second, thickness});
    return thickness;
}
