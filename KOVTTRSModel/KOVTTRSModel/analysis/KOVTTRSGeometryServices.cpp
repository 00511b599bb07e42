/*
 * Measures one bound TTRS and finds the precision within which its measures compare. Binding
 * stores the class and canonicity next to the handle; a measure tests these first, then reads its
 * value from the first RGE or from the planes and axes of the components. Measures of pins and
 * holes bind further instances of the same class to the components and combine what these return.
 * Length and angular precision come from a geometry factory, reached through the document or the
 * feature container, and are kept per resolution type in the instance. A TTRS therefore has to be
 * bound before it is measured, and bound again if its class or canonicity changes.
 */
#include "KOVTTRSGeometryServices.h"

#include "KOVBody.h"
#include "KOVDocument.h"
#include "KOVETTRSFeatureType.h"
#include "KOVIBRepAccess.h"
#include "KOVIGeometryContainerAccess.h"
#include "KOVIRGETopology.h"
#include "KOVITTRSAdvanced.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSStructServices.h"

#include <algorithm>
#include <functional>

namespace {

// The resolution type indexes the two-entry precision array, so the public getters call this
// before they touch a slot.
bool IsResolutionType(KOVResolutionType type)
{
    return type == KOVLengthResolution || type == KOVAngularResolution;
}

KOVGeoFactory_var FactoryOfFeatureContainer(const KOVBaseUnknown_var& object)
{
    const KOVISpecObject_var feature{object};
    const KOVIGeometryContainerAccess_var access{feature ? feature->GetFeatContainer() : nullptr};
    return access ? access->GetGeometryContainer() : nullptr;
}

// An object without a document gives null at once. The feature container is the fallback just for
// a document that does not answer the container interface.
KOVGeoFactory_var FactoryOfDocument(const KOVBaseUnknown_var& object)
{
    const KOVILinkableObject_var linkable{object};
    const KOVDocument_var document = linkable ? linkable->GetDocument() : nullptr;
    if (!document)
        return nullptr;
    const KOVIContainerOfDocument_var containers{document};
    if (!containers)
        return FactoryOfFeatureContainer(object);
    KOVBaseUnknown_var results;
    containers->GetResultContainer(results);
    return KOVGeoFactory_var{results};
}

// The factory search is passed as a callable so that it runs only while the slot is empty. A
// failed search leaves the slot empty and the output untouched, so a later call tries again.
template <class FindFactory>
HRESULT ReadPrecision(std::optional<double>& cache, KOVResolutionType type, double& precision,
                      FindFactory findFactory)
{
    if (!cache) {
        const KOVGeoFactory_var factory = findFactory();
        if (!factory)
            return E_FAIL;
        cache = factory->GetResolution(type);
    }
    precision = *cache;
    return S_OK;
}

bool IsTabSlot(const KOVITTRS_var& ttrs)
{
    return CanonicityOf(ttrs) == KOVCanonicityTabSlot;
}

// The emptiness test must come first, since front() on an empty vector is undefined. On success
// the found geometry stays in the caller's services object, ready for its measures.
bool SearchFirstRGEOf(const KOVBaseUnknown_var& ttrs, KOVRGEGeometryServices& geometry)
{
    const std::vector<KOVIRGE_var> rges = RGEsOf(ttrs);
    return !rges.empty() && SUCCEEDED(geometry.SearchGeometry(rges.front()));
}

} // namespace

HRESULT KOVTTRSGeometryServices::SetTTRS(const KOVITTRS_var& ttrs)
{
    _ttrs = ttrs;
    _class = ClassOf(ttrs);
    // Reset before the read, so that a TTRS whose canonicity cannot be read is left as unknown and
    // not with the shape of the one bound before.
    _canonicity = KOVCanonicityUnknown;
    return ttrs ? GetTTRSCanonicity(ttrs, _canonicity) : S_FALSE;
}

HRESULT KOVTTRSGeometryServices::GetModelPrecision(double& precision, KOVResolutionType type,
                                                   const KOVBaseUnknown_var& context)
{
    if (!IsResolutionType(type))
        return E_INVALIDARG;
    // The context matters just for the call that fills the slot; once a value is kept, neither the
    // context nor the bound TTRS is looked at. GetModelPrecisionInDifCtxt shares the same slots,
    // so whichever of the two reads first sets the value for both.
    return ReadPrecision(_precisions[type], type, precision,
                         [&] { return FactoryOfDocument(context ? context : KOVBaseUnknown_var{_ttrs}); });
}

HRESULT KOVTTRSGeometryServices::GetModelPrecisionInDifCtxt(const KOVILinkableObject_var& object,
                                                            double& precision, KOVResolutionType type)
{
    if (!IsResolutionType(type) || !object)
        return E_INVALIDARG;
    return ReadPrecision(_precisions[type], type, precision,
                         [&] { return FactoryOfFeatureContainer(object); });
}

std::optional<double> KOVTTRSGeometryServices::LengthPrecision()
{
    double precision = 0;
    GetModelPrecision(precision, KOVLengthResolution);
    // Returns the slot and not the local, so that a failed read comes back as an empty optional
    // instead of 0.
    return _precisions[KOVLengthResolution];
}

std::optional<double> KOVTTRSGeometryServices::AngularPrecision()
{
    double precision = 0;
    GetModelPrecision(precision, KOVAngularResolution);
    return _precisions[KOVAngularResolution];
}

HRESULT KOVTTRSGeometryServices::GetRGEListFromTTRS(KOVListValKOVBaseUnknown_var& rges) const
{
    if (!_ttrs)
        return E_FAIL;
    // Cleared after the check, so an unbound instance leaves the caller's list as it was.
    rges.RemoveAll();
    return KOVTTRSStructServices::GetComponentsList(_ttrs, KOVScanRGEs, rges);
}

HRESULT KOVTTRSGeometryServices::GetCellListAndBodyListFromRGE(const KOVIRGE_var& rge,
                                                               KOVListValKOVBaseUnknown_var& cells,
                                                               KOVListValKOVBaseUnknown_var& bodies)
{
    cells.RemoveAll();
    bodies.RemoveAll();
    if (const KOVIRGETopology_var topology{rge})
        topology->GetCellsAndBodies(cells, bodies);
    // Equal sizes let callers pair the lists by index, cells[i] with bodies[i]. An RGE without the
    // topology interface leaves both lists empty and so fails here.
    return !cells.IsEmpty() && cells.Size() == bodies.Size() ? S_OK : E_FAIL;
}

HRESULT KOVTTRSGeometryServices::GetTTRSCanonicity(const KOVITTRS_var& ttrs,
                                                   KOVMmrTTRSSurfaceCanonicity& canonicity)
{
    if (!ttrs)
        return E_FAIL;
    const KOVITTRSAdvanced_var advanced{ttrs};
    if (!advanced)
        return E_NOINTERFACE;
    // The outcome of this call is not passed on: S_OK means that the interface was there.
    advanced->GetSurfaceCanonicity(canonicity);
    return S_OK;
}

bool KOVTTRSGeometryServices::Is(KOVMmrTTRSClass ttrsClass, KOVMmrTTRSSurfaceCanonicity canonicity) const
{
    return _class == ttrsClass && _canonicity == canonicity;
}

bool KOVTTRSGeometryServices::SearchFirstRGE(KOVRGEGeometryServices& geometry) const
{
    return SearchFirstRGEOf(_ttrs, geometry);
}

HRESULT KOVTTRSGeometryServices::GetSphereRadius(double& radius) const
{
    radius = 0;
    KOVRGEGeometryServices geometry;
    if (!Is(KOVMmrSphericalTTRSClass, KOVCanonicitySphere) || !SearchFirstRGE(geometry))
        return E_FAIL;
    return geometry.GetSphereRadius(radius);
}

HRESULT KOVTTRSGeometryServices::GetCylinderRadius(double& radius) const
{
    radius = 0;
    // Three class and canonicity pairs have a radius of this kind: a full cylinder, a cylindrical
    // tab or slot, and a constant fillet.
    const bool isRound = Is(KOVMmrCylindricalTTRSClass, KOVCanonicityCylinder) ||
                         Is(KOVMmrPrismaticTTRSClass, KOVCanonicityCylindricalTabSlot) ||
                         Is(KOVMmrComplexTTRSClass, KOVCanonicityConstantFillet);
    KOVRGEGeometryServices geometry;
    if (!isRound || !SearchFirstRGE(geometry))
        return E_FAIL;
    // The found type is a set of bits, hence the mask. A fillet need not be found as a cylinder,
    // and its radius is then read by the fillet measure.
    return geometry.GetFoundType() & KOVRGEGeometry::kCylinder ? geometry.GetCylinderRadius(radius)
                                                               : geometry.GetRadiusOfFillet(radius);
}

HRESULT KOVTTRSGeometryServices::GetCircleRadiusAndOrigin(double& radius, KOVMathPoint& centre) const
{
    radius = 0;
    KOVRGEGeometryServices geometry;
    // The class is left out of this test, so a circle is measured whatever class its TTRS has.
    if (_canonicity != KOVCanonicityCircle || !SearchFirstRGE(geometry))
        return E_FAIL;
    return geometry.GetCircleRadiusAndOrigin(radius, centre);
}

HRESULT KOVTTRSGeometryServices::GetConeAngleAndApex(double& angle, KOVMathPoint& apex,
                                                     double& halfAngle) const
{
    angle = 0;
    KOVRGEGeometryServices geometry;
    if (!Is(KOVMmrRevoluteTTRSClass, KOVCanonicityCone) || !SearchFirstRGE(geometry))
        return E_FAIL;
    return geometry.GetConeAngleAndApex(angle, apex, halfAngle);
}

HRESULT KOVTTRSGeometryServices::GetTorusRadiiAndAxis(double& tubeRadius, double& centreCircleRadius,
                                                      KOVMathAxis& axis, double& angle) const
{
    tubeRadius = centreCircleRadius = 0;
    KOVRGEGeometryServices geometry;
    if (!Is(KOVMmrRevoluteTTRSClass, KOVCanonicityTorus) || !SearchFirstRGE(geometry))
        return E_FAIL;
    return geometry.GetTorusRadiiAndAxis(tubeRadius, centreCircleRadius, axis, angle);
}

HRESULT KOVTTRSGeometryServices::GetTabSlotDistance(double& distance) const
{
    const std::vector<KOVIRGE_var> rges = RGEsOf(_ttrs);
    if (_canonicity != KOVCanonicityTabSlot || rges.size() < 2)
        return E_FAIL;
    // The plane of the TTRS itself serves as the middle plane, and that of its first RGE as one
    // side.
    const std::optional<KOVMathPlane> midplane = PlaneOf(_ttrs), side = PlaneOf(rges.front());
    if (!midplane || !side)
        return E_FAIL;
    // The distance from the middle plane to one side is half the width: a side 5 away gives 10.
    // Being unsigned, it does not depend on which of the two sides is listed first.
    distance = 2 * midplane->UnsignedDistanceTo(side->GetOrigin());
    return S_OK;
}

HRESULT KOVTTRSGeometryServices::GetCylTabSlotDistance(double& distance) const
{
    distance = 0;
    const std::vector<KOVIRGE_var> rges = RGEsOf(_ttrs);
    if (_canonicity != KOVCanonicityCylindricalTabSlot || rges.size() != 2)
        return E_FAIL;
    const std::optional<KOVMathLine> first = LineOf(rges[0]), second = LineOf(rges[1]);
    if (!first || !second)
        return E_FAIL;
    const KOVMathLinesApproach approach = first->ApproachTo(*second);
    const bool apart = approach.diagnostic == KOVMathLinesParallel;
    // Axes that are not parallel have no single distance, so the output becomes KOVdoubleMax along
    // with E_FAIL, while the earlier failures leave 0. Callers must test the result and not the
    // value.
    distance = apart ? approach.distance : KOVdoubleMax;
    return apart ? S_OK : E_FAIL;
}

HRESULT KOVTTRSGeometryServices::GetAngleForPrismaticAngTabSlot(double& angle) const
{
    const KOVListValKOVBaseUnknown_var sides = ComponentsOf(_ttrs);
    if (!Is(KOVMmrPrismaticTTRSClass, KOVCanonicityAngularTabSlot) || sides.Size() != 2)
        return E_FAIL;
    const std::optional<KOVMathPlane> first = PlaneOf(sides[1]), second = PlaneOf(sides[2]);
    if (!first || !second)
        return E_FAIL;
    // This is the angle between the normals, so it depends on their orientation: reversing one of
    // them would turn 30 degrees into 150.
    angle = first->GetNormal().GetAngleTo(second->GetNormal());
    return S_OK;
}

HRESULT KOVTTRSGeometryServices::GetLengthWidthForElongPinHole(double& length, double& width,
                                                               double& radius) const
{
    length = width = 0;
    const std::vector<KOVITTRS_var> members = ComponentsOf<KOVITTRS>(_ttrs);
    if (_canonicity != KOVCanonicityElongatedPinHole || members.size() != 2)
        return E_FAIL;
    // The two components may be listed in either order. If neither is a tab or slot, the second is
    // taken as the flats and its own canonicity check makes the measure fail; if both are, the
    // ends fail in the same way.
    const bool flatsFirst = IsTabSlot(members[0]);
    const KOVTTRSGeometryServices flats{members[flatsFirst ? 0 : 1]}, ends{members[flatsFirst ? 1 : 0]};
    // The length leaves out the rounded ends: axes 20 apart with a radius of 5 give a length of
    // 20, although the hole extends over 30.
    if (FAILED(flats.GetTabSlotDistance(width)) || FAILED(ends.GetCylTabSlotDistance(length)))
        return E_FAIL;
    return ends.GetCylinderRadius(radius);
}

// The sides are the two tabs or slots among the components, wherever they are listed.
HRESULT KOVTTRSGeometryServices::GetSidesOfRectangle(int componentCount, double& length, double& width) const
{
    // The count is taken over the components of whatever kind, before filtering, so an extra
    // component that is no TTRS also makes the shape fail.
    const KOVListValKOVBaseUnknown_var members = ComponentsOf(_ttrs);
    std::vector<KOVITTRS_var> sides = Answering<KOVITTRS>(members);
    std::erase_if(sides, std::not_fn(IsTabSlot));
    double first = 0, second = 0;
    // The size tests must stay ahead of the two measures: short-circuiting keeps sides[0] and
    // sides[1] from being read when there are fewer than two sides.
    if (members.Size() != componentCount || sides.size() != 2 ||
        FAILED(KOVTTRSGeometryServices{sides[0]}.GetTabSlotDistance(first)) ||
        FAILED(KOVTTRSGeometryServices{sides[1]}.GetTabSlotDistance(second)))
        return E_FAIL;
    // Length is by definition the larger distance, so sides of 8 and 20 give length 20 and width 8
    // in either order.
    length = std::max(first, second);
    width = std::min(first, second);
    return S_OK;
}

HRESULT KOVTTRSGeometryServices::GetLengthWidthForRectPinHole(double& length, double& width) const
{
    length = width = 0;
    // Two components: one tab or slot for each pair of opposite sides.
    return _canonicity == KOVCanonicityRectangularPinHole ? GetSidesOfRectangle(2, length, width) : E_FAIL;
}

HRESULT KOVTTRSGeometryServices::GetLengthWidthRadiusForRectRoundPinHole(double& length, double& width,
                                                                         double& radius) const
{
    length = width = radius = 0;
    // Three components: the two pairs of opposite sides and the one that holds the corners.
    if (_canonicity != KOVCanonicityRoundedRectangularPinHole ||
        FAILED(GetSidesOfRectangle(3, length, width)))
        return E_FAIL;
    // The corners are the component that is no tab or slot, wherever it is listed.
    const std::vector<KOVITTRS_var> members = ComponentsOf<KOVITTRS>(_ttrs);
    const auto corners = std::ranges::find_if_not(members, IsTabSlot);
    KOVRGEGeometryServices corner;
    if (corners == members.end() || !SearchFirstRGEOf(*corners, corner))
        return E_FAIL;
    // The radius is read from the first RGE of the corner component and stands for the corners as
    // a whole.
    return corner.GetCylinderRadius(radius);
}

// Compares the names of the cells, each decoded in the body at the same index. Null lists, lists
// of unequal size and lists of fewer than two cells count as not different.
bool KOVTTRSGeometryServices::CellsWithDifferentNaming(const KOVListValKOVBaseUnknown_var* cells,
                                                       const KOVListValKOVBaseUnknown_var* bodies)
{
    if (!cells || !bodies || cells->Size() != bodies->Size() || cells->Size() < 2)
        return false;
    KOVIBRepAccess_var first;
    for (int i = 1; i <= cells->Size(); ++i) {
        const KOVCell_var cell{(*cells)[i]};
        const KOVBody_var body{(*bodies)[i]};
        const KOVIBRepAccess_var access = cell && body ? KOVBRepDecodeCellInBody(cell, body) : nullptr;
        // The first pair that can be decoded becomes the reference. Pairs that cannot be decoded
        // are passed over, so they never count as a different name.
        if (!first)
            first = access;
        else if (access && !first->IsSameName(access))
            return true;
    }
    return false;
}

bool KOVTTRSGeometryServices::GetConnexityAndContinuityDiagnosis(KOVListValKOVBaseUnknown_var& cells,
                                                                 int borderDimension, bool continuity)
{
    return KOVETTRSFeatureType::GetConnexityAndContinuityDiagnosis(cells, borderDimension, continuity);
}
