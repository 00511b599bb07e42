// Equal sizes, relations between maths elements, and lookups under a TTRS.
#include "KOVTTRSUtility.h"

#include "KOVCell.h"
#include "KOVElementQueries.h"
#include "KOVHashTable.h"
#include "KOVIEarlySpec.h"
#include "KOVITTRSRespecQuantDataManager.h"
#include "KOVMfServices.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"

#include <algorithm>
#include <ranges>

namespace {

// Serves both as a distance and as a limit on products of vectors, so changing it shifts the
// coincidence tests and the angular tests together.
constexpr double kRelationTolerance = 0.001;
constexpr double kMoreThanHalf = 0.51;

using Measure = HRESULT (*)(const KOVTTRSGeometryServices&, double& radius);
using CoverageTest = bool (*)(const KOVITTRSRespecQuantDataManager_var&);

// An element that cannot be measured ends the scan, and leaves the answer as it stands.
bool HaveSameRadius(const KOVListValKOVBaseUnknown_var& list, KOVMmrTTRSClass ttrsClass, Measure measure,
                    CoverageTest isCovered = nullptr)
{
    // The scan runs from the last element, which supplies the reference. If that one cannot be
    // measured the answer is false; if a later one cannot, the elements already compared decide,
    // and the rest are not looked at.
    KOVTTRSGeometryServices geometry;
    std::optional<double> reference;
    for (const KOVBaseUnknown_var& element : list | std::views::reverse) {
        const KOVITTRS_var ttrs{element};
        double radius = 0;
        if (ClassOf(ttrs) != ttrsClass || FAILED(geometry.SetTTRS(ttrs)) || FAILED(measure(geometry, radius)))
            break;
        if (!reference)
            reference = radius;
        else if (const auto precision = geometry.LengthPrecision();
                 !precision || std::abs(*reference - radius) > *precision)
            return false;
        if (isCovered && !isCovered(KOVITTRSRespecQuantDataManager_var{ttrs}))
            return false;
    }
    // False for an empty list, which has no radius to share.
    return reference.has_value();
}

HRESULT MeasureTube(const KOVTTRSGeometryServices& geometry, double& radius)
{
    double other = 0, angle = 0;
    KOVMathAxis axis;
    return geometry.GetTorusRadiiAndAxis(radius, other, axis, angle);
}

// The same reader as in MeasureTube, with the first two outputs exchanged: the tube radius comes
// first, the radius of the centre circle second.
HRESULT MeasureCentreCircle(const KOVTTRSGeometryServices& geometry, double& radius)
{
    double other = 0, angle = 0;
    KOVMathAxis axis;
    return geometry.GetTorusRadiiAndAxis(other, radius, axis, angle);
}

// More than half of the torus is there, by its area or else by one of the angles that a reader gives.
template <std::size_t kAngleCount, auto readAngles>
bool CoversMoreThanHalf(const KOVITTRSRespecQuantDataManager_var& data)
{
    // The largest double marks a value that was not filled in, so a successful call that leaves
    // one of them unset still counts as no data.
    std::array areas{KOVdoubleMax, KOVdoubleMax};
    if (!data || FAILED(data->GetFoSAreasPair(&areas[0], &areas[1])) || Contains(areas, KOVdoubleMax))
        return false;
    // An area of 60 out of 100 gives 0.6 and settles it without the angles. At 40 out of 100 the
    // angles decide: 200 degrees is about 0.56 of a turn and passes, 180 is 0.5 and does not.
    if (areas[0] / areas[1] >= kMoreThanHalf)
        return true;

    std::array<double, kAngleCount> angles;
    angles.fill(KOVdoubleMax);
    // Passes the address of every array element to the reader, so kAngleCount has to equal its
    // number of parameters. Unset angles are ruled out before the maximum is taken, as the marker
    // would otherwise win.
    const HRESULT read = std::apply([&](auto&... angle) { return (*data.*readAngles)(&angle...); }, angles);
    return SUCCEEDED(read) && !Contains(angles, KOVdoubleMax) &&
           std::ranges::max(angles) / KOVDegreesInATurn >= kMoreThanHalf;
}

} // namespace

bool KOVTTRSUtility::AreCirclesWithSameDiameter(const KOVListValKOVBaseUnknown_var& ttrsList)
{
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // Measure is.
    return HaveSameRadius(ttrsList, KOVMmrRevoluteTTRSClass,
                          [](const KOVTTRSGeometryServices& geometry, double& radius) {
                              KOVMathPoint centre;
                              return geometry.GetCircleRadiusAndOrigin(radius, centre);
                          });
}

bool KOVTTRSUtility::AreCylindersWithSameDiameter(const KOVListValKOVBaseUnknown_var& ttrsList)
{
    return HaveSameRadius(ttrsList, KOVMmrCylindricalTTRSClass,
                          [](const KOVTTRSGeometryServices& geometry, double& radius) {
                              return geometry.GetCylinderRadius(radius);
                          });
}

bool KOVTTRSUtility::AreSpheresWithSameRadius(const KOVListValKOVBaseUnknown_var& ttrsList)
{
    return HaveSameRadius(ttrsList, KOVMmrSphericalTTRSClass,
                          [](const KOVTTRSGeometryServices& geometry, double& radius) {
                              return geometry.GetSphereRadius(radius);
                          });
}

bool KOVTTRSUtility::AreToriWithSameHighDiameter(const KOVListValKOVBaseUnknown_var& ttrsList,
                                                 unsigned char skipQuantitativeCheck)
{
    constexpr CoverageTest aroundTheAxis =
        CoversMoreThanHalf<2, &KOVITTRSRespecQuantDataManager::GetFoSAngles5to6>;
    // Without a coverage test the radii alone decide. With one, every torus reached must pass it,
    // the reference included.
    return HaveSameRadius(ttrsList, KOVMmrRevoluteTTRSClass, MeasureCentreCircle,
                          skipQuantitativeCheck == kSkipQuantitativeCheck ? nullptr : aroundTheAxis);
}

bool KOVTTRSUtility::AreToriWithSameMinorDiameter(const KOVListValKOVBaseUnknown_var& ttrsList,
                                                  unsigned char skipQuantitativeCheck)
{
    constexpr CoverageTest aroundTheTube =
        CoversMoreThanHalf<4, &KOVITTRSRespecQuantDataManager::GetFoSAnglesB>;
    return HaveSameRadius(ttrsList, KOVMmrRevoluteTTRSClass, MeasureTube,
                          skipQuantitativeCheck == kSkipQuantitativeCheck ? nullptr : aroundTheTube);
}

bool KOVTTRSUtility::AreSameGender(const KOVListValKOVBaseUnknown_var& ttrsList)
{
    // A single element agrees with itself, so its gender is not evaluated and cannot fail. An
    // empty list gives true as well, unlike in the radius comparisons.
    if (ttrsList.Size() == 1)
        return true;
    std::optional<KOVTTRSGenderRedefinedType> reference;
    for (const KOVBaseUnknown_var& element : ttrsList | std::views::reverse) {
        KOVTTRSGenderRedefinedType gender{};
        // The first gender evaluated is compared with itself. A failure makes the whole answer
        // false here, where HaveSameRadius would just stop.
        if (FAILED(
                KOVTTRSRedefinedFeatureOfSize{KOVITTRS_var{element}}.EvaluateGenderRedefinedAttr(gender)) ||
            gender != reference.value_or(gender))
            return false;
        reference = gender;
    }
    return true;
}

KOVTTRSPlaneRelation KOVTTRSUtility::GetRelation(const KOVMathPlane& first, const KOVMathPlane& second)
{
    if (!IsParallel(first.GetNormal(), second.GetNormal()))
        return KOVTTRSSecantPlanes;
    // Origins of one plane may lie far apart, so the distance from the second origin to the first
    // plane is tested too. Parallel planes 5 apart fail both tests and are reported as parallel.
    const bool coincident = first.GetOrigin().IsSame(second.GetOrigin(), kRelationTolerance) ||
                            first.UnsignedDistanceTo(second.GetOrigin()) < kRelationTolerance;
    return coincident ? KOVTTRSCoincidentPlanes : KOVTTRSParallelPlanes;
}

bool KOVTTRSUtility::IsParallel(const KOVMathVector& u, const KOVMathVector& v)
{
    // The outer abs accepts opposite directions. The difference is not divided by the norms: for
    // unit vectors the limit is a cosine of 0.999, about 2.6 degrees, and a zero vector is
    // parallel to anything.
    return std::abs(std::abs(Dot(u, v)) - u.Norm() * v.Norm()) < kRelationTolerance;
}

bool KOVTTRSUtility::IsPerpendicular(const KOVMathVector& u, const KOVMathVector& v)
{
    const double norms = u.Norm() * v.Norm();
    // Dividing makes this a test of the cosine, whatever the lengths. The norms are tested first,
    // so a zero vector is perpendicular to nothing and does not cause a division by zero.
    return norms > KOVGetDefaultTolerance().resolution && std::abs(Dot(u, v)) / norms < kRelationTolerance;
}

bool KOVTTRSUtility::IsCoaxial(const KOVMathLine& first, const KOVMathLine& second)
{
    // Lines with the same origin give a zero vector in the second test, and pass because
    // IsParallel accepts one.
    return IsParallel(first.GetDirection(), second.GetDirection()) &&
           IsParallel(second.GetOrigin() - first.GetOrigin(), first.GetDirection());
}

void KOVTTRSUtility::DeleteMathRGE(KOVList<KOVMathRGE*>& mathRGEs, const KOVMathRGE* keep)
{
    // A pointer may be listed more than once, and deleting it twice would be undefined behaviour.
    for (const KOVMathRGE* mathRGE : Distinct(mathRGEs)) {
        if (mathRGE != keep)
            delete mathRGE;
    }
    // The list is emptied so that no deleted pointer stays in it. The kept object leaves the list
    // too, and from then on is reachable through the caller's own pointer.
    mathRGEs = {};
}

HRESULT KOVTTRSUtility::GetSurfCanonicity(const KOVBaseUnknown_var& ttrs,
                                          KOVMmrTTRSSurfaceCanonicity& canonicity)
{
    const KOVIEarlySpec_var attributes{ttrs};
    if (!attributes)
        return E_FAIL;
    // Select chooses the attribute that GetInteger then reads, so the order matters. The integer
    // is cast without a range check.
    attributes->Select(KOVAttr::kSurfCan);
    canonicity = static_cast<KOVMmrTTRSSurfaceCanonicity>(attributes->GetInteger(kCurrentValue));
    return S_OK;
}

HRESULT KOVTTRSUtility::GetRGEOfTTRSSupport(const KOVBaseUnknown_var& ttrs, KOVIRGE_var& rge)
{
    const KOVBaseUnknown_var first = FirstComponentOf<KOVBaseUnknown>(ttrs);
    if (!first)
        return E_FAIL;
    rge = KOVIRGE_var{first};
    // E_FAIL above means that there is no component; E_NOINTERFACE means that the first one is not
    // an RGE, and rge is then null.
    return rge ? S_OK : E_NOINTERFACE;
}

HRESULT KOVTTRSUtility::GetUnderlyingPartFeature(const KOVITTRS_var& ttrs, const IID& iid,
                                                 KOVBaseUnknown_var& feature)
{
    if (!ttrs)
        return E_INVALIDARG;
    if (IsNode(ttrs))
        return E_FAIL;

    // Stays S_OK if there are no components, in which case feature is not touched.
    HRESULT result = S_OK;
    for (const KOVBaseUnknown_var& component : ComponentsOf(ttrs)) {
        const KOVIBRepAccess_var face = OriginalFaceOf(KOVIRGE_var{component});
        const KOVISpecObject_var maker =
            face ? KOVMfProceduralServices::GetMasterFeature(face->GetFeature()) : nullptr;
        // A component without a face or a master feature ends the search at once, whereas a
        // feature that merely lacks the interface lets the next component be tried.
        if (!maker)
            return E_FAIL;
        // Adopt takes over the reference that QueryInterface hands out, so there is no separate
        // release here.
        feature = KOVBaseUnknown_var::Adopt(maker->QueryInterface(iid));
        if (feature)
            return S_OK;
        result = E_NOINTERFACE;
    }
    return result;
}
