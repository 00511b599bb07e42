// The designation of a thread, read from the feature that made it or from its technological result.
#include "KOVTTRSUtility.h"

#include "KOVConstructionGeometry.h"
#include "KOVDraftingInterfaces.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSAdvanced.h"
#include "KOVTTRSQueries.h"
#include "KOVThreadInterfaces.h"

#include <tuple>

namespace {

// The order must match the std::tie calls of both readers. Diameter, depth and pitch are all
// doubles, so a swap would still compile.
auto FieldsOf(const KOVThreadSize& size)
{
    return std::tuple{size.designationType, size.diameter, size.depth, size.pitch};
}

} // namespace

// Reads the size from the thread feature when there is one, and otherwise from the technological
// result attached to the geometry. A canonicity other than thread gives S_FALSE and leaves the
// outputs untouched.
HRESULT KOVTTRSUtility::GetThreadDimCharacteristics(const KOVBaseUnknown_var& object,
                                                    KOVUnicodeString& designationType, double& diameter,
                                                    double& depth, double& pitch, bool& leftHanded,
                                                    int& natureCode, KOVUnicodeString& designation,
                                                    KOVUnicodeString* nature)
{
    if (!object)
        return E_INVALIDARG;
    const KOVITTRSAdvanced_var stored{object};
    KOVMmrTTRSSurfaceCanonicity canonicity = KOVCanonicityUnknown;
    if (const HRESULT read = stored ? stored->GetSurfaceCanonicity(canonicity) : E_FAIL; FAILED(read))
        return read;
    if (canonicity != KOVCanonicityThread)
        return S_FALSE;

    // A TTRS without supports below it stands for itself; of several supports, only the first is
    // read.
    const std::vector<KOVITTRS_var> supports = SupportsBelow(object);
    const KOVITTRS_var thread = supports.empty() ? KOVITTRS_var{object} : supports.front();
    // The feature is sought from the represented TTRS, but the fallback below works on the thread
    // TTRS itself.
    const KOVITTRS_var cylinder = RepresentedTTRSOf(thread);
    if (!cylinder)
        return E_FAIL;
    KOVBaseUnknown_var feature;
    GetUnderlyingPartFeature(cylinder, IIDOf<KOVIPrtThreadStandard>(), feature);
    if (!feature)
        return EvaluateTRContext(thread, designationType, diameter, depth, pitch, leftHanded, natureCode,
                                 designation, nature);

    std::tie(designationType, diameter, depth, pitch) =
        FieldsOf(KOVIPrtThreadStandard_var(feature)->GetThreadSize());
    // The size comes from the common interface, but hand and nature only from one of the two
    // below. With neither, the size and the texts are still written and E_NOINTERFACE is returned.
    HRESULT result = S_OK;
    if (const KOVIPrtThread_var partThread{feature}) {
        if (const HRESULT read = partThread->IsLeftHanded(leftHanded); FAILED(read))
            return read;
        natureCode = partThread->GetNature();
    } else if (const KOVIPrtThreadedHole_var hole{feature}) {
        leftHanded = hole->HasLeftHandThread();
        natureCode = hole->GetThreadNature();
    } else {
        result = E_NOINTERFACE;
    }
    ComputeThreadDesignationAndNature(leftHanded, designationType, diameter, pitch, natureCode, designation,
                                      nature);
    return result;
}

// Reads into a local record, so that values written before a failure do not reach the caller.
HRESULT KOVTTRSUtility::GetThreadDimCharacteristics(const KOVBaseUnknown_var& ttrs, ThreadCGInfo& info)
{
    ThreadCGInfo read;
    const HRESULT result =
        GetThreadDimCharacteristics(ttrs, read.designationType, read.diameter, read.depth, read.pitch,
                                    read.leftHanded, read.natureCode, read.designation, &read.nature);
    // S_FALSE is a success code too, so the test is for S_OK itself: a TTRS that is no thread also
    // gives an empty record.
    info = result == S_OK ? read : ThreadCGInfo{};
    return result;
}

// Goes from the geometry behind the first RGE to its connector, and from there to the thread
// feature. S_FALSE means that there is no thread link or that the connector is of another type;
// E_FAIL means that a step could not be followed.
HRESULT KOVTTRSUtility::EvaluateTRContext(const KOVITTRS_var& ttrs, KOVUnicodeString& designationType,
                                          double& diameter, double& depth, double& pitch, bool& leftHanded,
                                          int& natureCode, KOVUnicodeString& designation,
                                          KOVUnicodeString* nature)
{
    if (!ttrs)
        return E_INVALIDARG;
    const KOVISpecAttrAccess_var geometry{ReferencedGeometryOf(FirstComponentOf<KOVIRGE>(ttrs))};
    if (!geometry)
        return E_FAIL;
    if (!geometry->HasKey(KOVAttr::kPartThread))
        return S_FALSE;
    const KOVIDrwConnector_var connector{geometry->GetSpecObject(KOVAttr::kPartThread)};
    if (!connector)
        return E_FAIL;
    if (connector->GetConnectorType() != KOVDrwThreadConnector)
        return S_FALSE;

    const KOVIDrwConnectorFeatureAccess_var access{connector};
    const KOVIPrtTechResThread_var thread{access ? access->GetFeature() : nullptr};
    KOVThreadSize size;
    KOVThreadNature threadNature = KOVThreadTap;
    // A missing thread and a failed read leave by the same test, before the size is copied to the
    // outputs.
    const HRESULT result = thread ? thread->GetThread(size, leftHanded, threadNature) : E_FAIL;
    if (FAILED(result))
        return result;
    std::tie(designationType, diameter, depth, pitch) = FieldsOf(size);
    natureCode = threadNature;
    ComputeThreadDesignationAndNature(leftHanded, designationType, diameter, pitch, natureCode, designation,
                                      nature);
    return result;
}

// Both readers end here, so a thread gets the same texts from either source.
void KOVTTRSUtility::ComputeThreadDesignationAndNature(bool leftHanded,
                                                       const KOVUnicodeString& designationType,
                                                       double diameter, double pitch, int natureCode,
                                                       KOVUnicodeString& designation,
                                                       KOVUnicodeString* nature)
{
    // %g drops trailing zeros and keeps six significant digits: "M", 8.0, 1.25 and left-handed
    // give "M8x1.25-LH", and a pitch of 2.0 is written as 2.
    designation = designationType + KOVFormat("%gx%g-%s", diameter, pitch, leftHanded ? "LH" : "RH");
    // Each code other than that of a tap is named a thread.
    if (nature)
        *nature = natureCode == KOVThreadTap ? "tap" : "thread";
}
