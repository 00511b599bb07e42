// Fillets and chamfers, made by the kernel in the modelling module.
#include "KOVModelingModule.h"

// Refuses blend sizes that are too small for the body's tolerance, then hands the work to the
// loaded modelling module, which makes the result. A negative size fails the same tests.
KOVModelingResult KOVFillet(const KOVBody_var& body, const std::vector<KOVCell_var>& edges, double radius)
{
    Require(radius >= body->GetTolerance().resolution, "A fillet needs a radius.");
    return KOVLoadedModeling().fillet(body, edges, radius);
}

KOVModelingResult KOVChamfer(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                             double firstLength, double secondLength)
{
    // Testing the smaller length tests both: lengths 5 and 0 give 0, and are refused.
    Require(std::min(firstLength, secondLength) >= body->GetTolerance().resolution,
            "A chamfer needs two lengths.");
    return KOVLoadedModeling().chamfer(body, edges, firstLength, secondLength);
}

KOVModelingResult KOVChamferAtAngle(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                                    double length, double angle)
{
    // The angle is in radians and both its bounds are strict, so 0 and a right angle are refused.
    Require(length >= body->GetTolerance().resolution && angle > 0 && angle < KOVPI / 2,
            "A chamfer needs a length and an acute angle.");
    return KOVLoadedModeling().chamferAtAngle(body, edges, length, angle);
}
