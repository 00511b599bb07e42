// Turns the feature types of a TTRS into the planes that its annotations can lie in.

#include "KOVDictionary.h"
#include "KOVITTRSFeatureType.h"
#include "KOVITTRSQueryAnnotPlaneDefinition.h"
#include "KOVTTRSFeatureTypeCodes.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

// Both queries rest on one list: GetAnnotPlaneDefinitions derives it from the feature type codes,
// and GetAnnotPlaneDefinitionOfPlane tries the entries in the order found. The order of
// definitions in the tables below therefore decides which one a plane is matched with first. The
// class keeps no state between calls.
class KOVETTRSQueryAnnotPlaneDefinition : public KOVITTRSQueryAnnotPlaneDefinition {
public:
    HRESULT GetAnnotPlaneDefinitions(KOVRawCollint* definitions) override;
    HRESULT GetAnnotPlaneDefinitionOfPlane(const KOVMathPlane* plane,
                                           KOVTTRSAnnotPlaneDefinition& definition) override;

private:
    // Fails for a code without a rule; a code whose rule needs no plane succeeds and adds nothing.
    HRESULT AddDefinitionsOfFeatureType(KOVTTRSFeatureType code, KOVRawCollint& definitions) const;
    // S_FALSE when the plane is not normal to the line of the TTRS.
    HRESULT CheckAcrossLine(const KOVMathPlane& plane) const;
};

KOV_EXTENSION(KOVETTRSQueryAnnotPlaneDefinition, KOVLateType::kTTRS, KOVITTRSQueryAnnotPlaneDefinition);

namespace {

using namespace KOVAnnotPlane;
using namespace KOVAssociation;
using namespace KOVFeatureType;

// An empty list for a type that needs no plane; nothing for one that has no rule.
using Definitions = std::optional<KOVRawCollint>;

// The keys are plain integers, so one row type serves feature types, canonicities, classes and
// association cases. Only the caller of LookUp knows which kind a table holds.
struct Row {
    std::vector<int> keys;
    KOVRawCollint definitions;
};

// A code that has neither a row here nor a case in DefinitionsOf makes the whole query fail, so a
// new feature type needs an entry even if its list is empty.
const Row kByFeatureType[] = {
    {{kSphere, kSphericalSurface, kSpheres}, {kThroughCentre}},
    {{kOlderTabSlot, kOlderTabSlotPattern, kTabSlot, kTabSlots}, {kAcrossPlanes}},
    {{kOlderCylindricalTabSlot, kThread, kCylinder, kCircle, kTorus, kCylindricalSurface, kThreads,
      kCylinders, kCircles, kTori},
     {kAcrossAxis, kThroughAxis}},
    {{kCone, kCones}, {kThroughAxis}},
    {{kOlderAngularTabSlotPattern, kOlderElongatedPinHole, kAngularTabSlot, kCylindricalTabSlot,
      kElongatedPinHole, kAngularTabSlots},
     {kAcrossPrism}},
    {{kOlderElongatedPinHolePattern, kCylindricalTabSlots, kElongatedPinHoles}, {kAcrossPrisms}},
    {{kComplexSurface, kCircularSweep}, {kSweepStart, kSweepEnd}},
};

// A canonicity left out here is no failure: DefinitionsOf turns the missing row into an empty
// list.
const Row kRevoluteSurfaceByCanonicity[] = {
    {{KOVCanonicityCircle, KOVCanonicityTorus}, {kAcrossAxis}},
    {{KOVCanonicityCone}, {kThroughAxis}},
};

// The empty list of the first row is deliberate data: such a pair needs no plane, whereas a class
// without a row fails.
const Row kRelatedPairByClass[] = {
    {{KOVMmrSphericalTTRSClass, KOVMmrCylindricalTTRSClass}, {}},
    {{KOVMmrPlanarTTRSClass}, {kAcrossPlanes}},
    {{KOVMmrRevoluteTTRSClass}, {kThroughAxis}},
};

// For the prismatic and complex classes.
const Row kRelatedPairByCase[] = {
    {{kSphereOffCylinderAxis}, {kThroughCentreAndAxis}},
    {{kSphereOffRevoluteAxis}, {kThroughCentreAndAxis, kThroughAxis}},
    {{kObliquePlanes, kPerpendicularPlanes}, {kAcrossPrism}},
    {{kPlaneObliqueToCylinder}, {kThroughAxisAcrossPlane}},
    {{kPlaneParallelToCylinder}, {kAcrossPlanes}},
    {{kPlaneAndRevolute}, {kAcrossPlanes, kThroughAxisAcrossPlane}},
    {{kSkewCylinders, kSkewPerpendicularCylinders, kCylinderParallelToRevolute},
     {kThroughBothAxes, kAlongBothAxes}},
    {{kParallelCylinders}, {kThroughBothAxes}},
    {{kSecantCylinders, kSecantPerpendicularCylinders}, {kAlongBothAxes}},
    {{kCylinderAndRevolute, kRevolutes}, {kThroughBothAxes, kAcrossOneAxis, kAlongBothAxes}},
    {{kParallelRevolutes}, {kThroughBothAxes, kAcrossParallelAxes, kAlongBothAxes}},
};

// The prismatic and revolute classes have no row because DefinitionsOfWall settles them by the
// canonicity of a side.
const Row kWallByClass[] = {
    {{KOVMmrSphericalTTRSClass}, {kThroughCentre}},
    {{KOVMmrCylindricalTTRSClass}, {kThroughAxis, kAcrossAxis}},
    {{KOVMmrPlanarTTRSClass}, {kAcrossPlanes}},
    {{KOVMmrComplexTTRSClass}, {kAcrossWall}},
};

const Row kRevoluteWallBySide[] = {
    {{KOVCanonicityCircle, KOVCanonicityTorus}, {kThroughAxis, kAcrossAxis}},
    {{KOVCanonicityCone, KOVCanonicityMixedRevolution}, {kThroughAxis}},
};

// The first row that holds the key wins, so a key belongs in one row per table. A missing row
// gives nothing, which callers must keep apart from a row with an empty list.
Definitions LookUp(std::span<const Row> table, int key)
{
    const auto row = std::ranges::find_if(table, [&](const Row& each) { return Contains(each.keys, key); });
    return row == table.end() ? std::nullopt : Definitions{row->definitions};
}

Definitions DefinitionsOfWall(const KOVBaseUnknown_var& ttrs)
{
    const KOVMmrTTRSClass ttrsClass = ClassOf(ttrs);
    if (ttrsClass != KOVMmrPrismaticTTRSClass && ttrsClass != KOVMmrRevoluteTTRSClass)
        return LookUp(kWallByClass, ttrsClass);
    // Only the first component is looked at; it stands for both sides of the wall. Without one
    // there is no rule, and the query fails.
    const KOVITTRS_var side = FirstComponentOf<KOVITTRS>(ttrs);
    if (!side)
        return std::nullopt;
    if (ttrsClass == KOVMmrRevoluteTTRSClass)
        return LookUp(kRevoluteWallBySide, CanonicityOf(side));
    return CanonicityOf(side) == KOVCanonicityCylindricalTabSlot ? KOVRawCollint{kAcrossPrism}
                                                                 : KOVRawCollint{kAcrossPrism, kAcrossWall};
}

Definitions DefinitionsOf(const KOVBaseUnknown_var& ttrs, KOVTTRSFeatureType code)
{
    const KOVMmrTTRSClass ttrsClass = ClassOf(ttrs);
    // Three outcomes: no class at all means no rule, the wanted class gives the one definition,
    // and another class gives an empty list. For kPlanes, a prismatic TTRS gets kAcrossPrism, a
    // planar one gets nothing and still succeeds.
    const auto onlyFor = [&](KOVMmrTTRSClass wanted, KOVTTRSAnnotPlaneDefinition definition) -> Definitions {
        if (ttrsClass == KOVMmrNoTTRSClass)
            return std::nullopt;
        return ttrsClass == wanted ? KOVRawCollint{definition} : KOVRawCollint{};
    };
    switch (code) {
    case kRevoluteSurface:
        return LookUp(kRevoluteSurfaceByCanonicity, CanonicityOf(ttrs)).value_or(KOVRawCollint{});
    case kRelatedPair:
        // For these two classes the class alone does not settle the planes, so the association
        // case picks the row.
        return ttrsClass == KOVMmrPrismaticTTRSClass || ttrsClass == KOVMmrComplexTTRSClass
                   ? LookUp(kRelatedPairByCase, AssociationCaseOf(ttrs))
                   : LookUp(kRelatedPairByClass, ttrsClass);
    case kSurfaces:
    case kRevolution:
        return onlyFor(KOVMmrRevoluteTTRSClass, kThroughAxis);
    case kPlanes:
        return onlyFor(KOVMmrPrismaticTTRSClass, kAcrossPrism);
    case kWallThickness:
        return DefinitionsOfWall(ttrs);
    default:
        return LookUp(kByFeatureType, code);
    }
}

} // namespace

HRESULT KOVETTRSQueryAnnotPlaneDefinition::AddDefinitionsOfFeatureType(KOVTTRSFeatureType code,
                                                                       KOVRawCollint& definitions) const
{
    const Definitions own = DefinitionsOf(this, code);
    if (!own)
        return E_FAIL;
    // Two codes can lead to the same plane: on a prismatic TTRS, kPlanes and kWallThickness both
    // give kAcrossPrism, which is listed once.
    for (const KOVTTRSAnnotPlaneDefinition definition : *own)
        AppendOnce(definitions, definition);
    return S_OK;
}

HRESULT KOVETTRSQueryAnnotPlaneDefinition::GetAnnotPlaneDefinitions(KOVRawCollint* definitions)
{
    if (!definitions)
        return E_INVALIDARG;
    // Cleared before anything can fail and filled only at the end, so after a failure the caller
    // holds an empty list, not part of one.
    definitions->RemoveAll();
    const KOVITTRSFeatureType_var classifier{this};
    KOVRawCollint codes, found;
    if (const HRESULT result = classifier ? classifier->GetFeatureTypes(&codes, KOVWordingHost) : E_FAIL;
        FAILED(result))
        return result;
    // One code without a rule discards what the other codes gave.
    for (const KOVTTRSFeatureType code : codes) {
        if (const HRESULT result = AddDefinitionsOfFeatureType(code, found); FAILED(result))
            return result;
    }
    *definitions = found;
    // S_FALSE tells that the types are known but none of them needs a plane, or that there were no
    // types.
    return found.IsEmpty() ? S_FALSE : S_OK;
}

HRESULT KOVETTRSQueryAnnotPlaneDefinition::CheckAcrossLine(const KOVMathPlane& plane) const
{
    const std::optional<KOVMathLine> line = LineOf(this);
    const std::optional<double> precision = KOVTTRSGeometryServices{KOVITTRS_var{this}}.AngularPrecision();
    // A missing line or precision is a failure, not S_FALSE, because nothing has been measured.
    if (!line || !precision)
        return E_FAIL;
    // A plane lies across a line when its normal runs along that line, hence a test for parallel
    // and not for perpendicular directions.
    return line->GetDirection().IsParallel(plane.GetNormal(), *precision) ? S_OK : S_FALSE;
}

HRESULT
KOVETTRSQueryAnnotPlaneDefinition::GetAnnotPlaneDefinitionOfPlane(const KOVMathPlane* plane,
                                                                  KOVTTRSAnnotPlaneDefinition& definition)
{
    if (!plane)
        return E_INVALIDARG;
    KOVRawCollint candidates;
    // A failure or S_FALSE comes with an empty list, so the loop is skipped and that result is
    // returned as it is. S_OK means at least one candidate, which overwrites it; S_OK at the end
    // therefore means that definition has been set.
    HRESULT result = GetAnnotPlaneDefinitions(&candidates);
    for (const KOVTTRSAnnotPlaneDefinition candidate : candidates) {
        // Only these two definitions are measured against the line. For a cylinder the list is
        // kAcrossAxis, then kThroughAxis: a plane normal to the axis matches at once, while a
        // tilted one gets S_FALSE and then E_INVALIDARG from the second entry.
        if (candidate == kAcrossPlanes || candidate == kAcrossAxis)
            result = CheckAcrossLine(*plane);
        else
            result = candidate == kThroughCentre ? S_OK : E_INVALIDARG;
        if (result == S_OK) {
            definition = candidate;
            break;
        }
    }
    // Without a match this is the result for the last candidate, and definition keeps the caller's
    // value.
    return result;
}
