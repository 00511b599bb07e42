// The TTRS of a chamfer dimension: the chamfer's face first, then the two faces that it joins.
#include "KOVTTRSAdvisorServices.h"

#include "KOVChamferSide.h"
#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVElementQueries.h"
#include "KOVError.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIPrtPart.h"
#include "KOVISpecObject.h"
#include "KOVITTRSFactory.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVImport.h"
#include "KOVMfServices.h"
#include "KOVPathElement.h"
#include "KOVTTRSQueries.h"

namespace {

// GetChamferTTRS refuses any other number of supports, whether too few were found or too many.
constexpr int kFacesOfAChamfer = 3;

// The feature that stands for the finished body around a feature.
KOVISpecObject_var GetBodyResultFeature(const KOVISpecObject_var& feature)
{
    const KOVIMechanicalTool_var tool{KOVMfProceduralServices::GetMechanicalTool(feature)};
    // A tool that has an owner is not yet the outermost one, so the climb goes on from the owner
    // until a tool without one is reached.
    if (const KOVISpecObject_var owner = tool ? tool->GetOwner() : nullptr)
        return GetBodyResultFeature(owner);
    // Null when no tool was found or when the outermost one is not a shape feature body.
    const KOVIShapeFeatureBody_var body{tool};
    return body ? body->GetResultOut() : nullptr;
}

// Follows a face into the result of a feature, where it may have been cut into several pieces, and
// keeps the first. A null face or a face without pieces gives null, so calls can be nested.
KOVIBRepAccess_var FirstPieceIn(const KOVISpecObject_var& feature, const KOVIBRepAccess_var& face)
{
    const std::vector<KOVIBRepAccess_var> pieces =
        face ? face->DecodeIn(feature) : std::vector<KOVIBRepAccess_var>{};
    return pieces.empty() ? nullptr : pieces.front();
}

// Gathers the supports of a chamfer, from those that were selected.
class ChamferFaces {
public:
    // A node is opened into its components, while a lone support becomes a list of one. Positions
    // in the list count from 1, and the first support is taken for the chamfer's own face.
    ChamferFaces(const KOVITTRS_var& selected, int option, KOVPathElement_var context)
        : _supports(IsNode(selected) ? ComponentsOf(selected) : KOVListValKOVBaseUnknown_var{selected}),
          _option(option), _context(std::move(context))
    {}

    // Three when the chamfer was found.
    KOVListValKOVBaseUnknown_var Gather()
    {
        // With three or more supports there is nothing to complete, and the empty list makes
        // GetChamferTTRS fail.
        if (_supports.Size() >= kFacesOfAChamfer)
            return {};
        // The two steps are chained. From one support, finding both neighbours gives three and
        // skips the second step; finding only one gives two, and the second step then looks for
        // the last.
        if (_supports.Size() == 1)
            GetChamferNeighbourTTRSs();
        if (_supports.Size() == 2)
            CompleteChamferTTRSs();
        return _supports;
    }

private:
    KOVIRGE_var OnlyRGEOf(int position) const
    {
        const KOVBaseUnknown_var& support = _supports[position];
        // A support with several RGEs has no single face to start from, so it gives null and the
        // search ends without a result.
        return ComponentsOf(support).Size() == 1 ? FirstComponentOf<KOVIRGE>(support) : nullptr;
    }

    void GetChamferNeighbourTTRSs()
    {
        const KOVIBRepAccess_var face = OriginalFaceOf(OnlyRGEOf(1));
        const KOVISpecObject_var chamfer =
            face ? KOVMfProceduralServices::GetMasterFeature(face->GetFeature()) : nullptr;
        const KOVIShapeFeatureBody_var shape{chamfer};
        // A null face leads to a null chamfer and a null shape, so testing the shape first
        // protects the two calls after it.
        if (!shape || chamfer->IsA() != "Chamfer" || face->GetDimension() != kFaceDimension)
            return;

        const KOVISpecObject_var body = GetBodyResultFeature(chamfer);
        // The neighbours come from the chamfer's own result. Each is followed into the chamfer
        // feature and from there into the finished body, since the support has to lie on a face as
        // it is now.
        for (const KOVIBRepAccess_var& neighbour : face->GetAdjacentFaces(shape->GetResultOut())) {
            if (const KOVITTRS_var support = SupportOn(FirstPieceIn(body, FirstPieceIn(chamfer, neighbour))))
                _supports.Append(support);
            if (_supports.Size() == kFacesOfAChamfer)
                break;
        }
    }

    // Looks across the first face from the second.
    void CompleteChamferTTRSs()
    {
        // The first support is the chamfer's face. If it is a cone the second may have any
        // canonicity; otherwise both must be planes, so a plane followed by a cone is refused.
        const bool isCone = CanonicityOf(_supports[1]) == KOVCanonicityCone;
        if (!isCone && std::ranges::count(_supports, KOVCanonicityPlane, CanonicityOf) != _supports.Size())
            return;
        const auto first = KOVChamferSide::Of(OnlyRGEOf(1)), second = KOVChamferSide::Of(OnlyRGEOf(2));
        const KOVEdge_var common = first && second ? first->FindCommonEdge(*second) : nullptr;
        if (!common)
            return;

        const KOVTolerance& tolerance = KOVGetDefaultTolerance();
        const auto isAnotherCircle = [](bool otherRadius, bool otherCentre) {
            return otherRadius || otherCentre;
        };
        // The far edge of the chamfer leads to the missing face. On a conical chamfer between
        // circles of radius 10 and 8 whose common edge is the one of radius 10, the circle of
        // radius 8 qualifies by its radius alone. On a flat chamfer the far edge is parallel to
        // the common one.
        for (const KOVEdge_var& edge :
             isCone ? first->FindCirclesApartFrom(common, tolerance.resolution, isAnotherCircle)
                    : first->FindEdgesParallelTo(common, tolerance.angleResolution)) {
            // The loop does not stop at the first find: two different faces beyond would bring the
            // list to four, which GetChamferTTRS refuses as ambiguous.
            const KOVFace_var beyond = first->body->GetFaceAcross(first->face, edge);
            if (const KOVITTRS_var support = SupportOn(KOVBRepDecodeCellInBody(beyond, first->body));
                support && !Contains(_supports, support))
                _supports.Append(support);
        }
    }

    // The path of a neighbour in the part of the selected face. That of an imported face is imported too.
    KOVPathElement_var PathInOwnPart(const KOVIBRepAccess_var& face) const
    {
        const KOVIMfBRep_var selected{ReferencedGeometryOf(OnlyRGEOf(1))};
        const KOVPathElement_var source = SourcePathOf(selected);
        // Without a source path the selected face is not an import, and the neighbour can be used
        // where it is.
        if (!source)
            return BuildPathOf(face);
        const std::vector<KOVIBRepAccess_var> copy = KOVGuarded({}, [&] {
            return BRepAccessesOf(KOVImportAlongside(BuildPathOf(face, source), selected->GetFeature()));
        });
        return copy.empty() ? nullptr : BuildPathOf(copy.front(), _context);
    }

    // Makes a TTRS with one support on the face, using the option and context of the advisor. Null
    // when the path, the factory or the creation fails, and callers then simply add nothing.
    KOVITTRS_var SupportOn(const KOVIBRepAccess_var& face) const
    {
        // A face that gives no path is passed over, as an internal fault.
        const KOVPathElement_var path = face ? PathInOwnPart(face) : nullptr;
        KOVITTRSFactoryTTRS_var factory;
        KOVITTRS_var support;
        if (KOVCheckPointer(path) && SUCCEEDED(KOVInstantiateComponent(kTTRSFactoryComponent, factory)))
            factory->CreateTTRSFromSelection({path}, support, nullptr, _option, KOVTTRSOneSupport, _context);
        return support;
    }

    KOVListValKOVBaseUnknown_var _supports;
    int _option;
    KOVPathElement_var _context;
};

KOVITTRSFactory_var FactoryOfPartAround(const KOVITTRS_var& ttrs)
{
    const KOVISpecObject_var feature{ttrs};
    const KOVIPrtContainer_var container{feature ? feature->GetFeatContainer() : nullptr};
    KOVITTRSSetManagementServices_var services;
    KOVITTRSSet_var set;
    // The set is created if the part has none yet. Without a container no part can be reached, and
    // the null set gives a null factory.
    if (container && SUCCEEDED(CreateKOVITTRSSetManagementServices(services)))
        services->GetTTRSSet(container->GetPart(), KOVTTRSSetMode::FindOrCreate, set);
    return KOVITTRSFactory_var{set};
}

} // namespace

HRESULT KOVTTRSAdvisorServices::GetChamferTTRS(const KOVITTRS_var& ttrs, KOVITTRS_var& chamferTTRS,
                                               const KOVPathElement_var& contextPath)
{
    if (!ttrs)
        return E_FAIL;
    // A context path given by the caller is cloned and takes precedence over the one kept by the
    // advisor. An option that was never set counts as 0.
    KOVListValKOVBaseUnknown_var supports =
        ChamferFaces{ttrs, _option.value_or(0), contextPath ? contextPath->Clone() : _contextPath}.Gather();
    if (supports.Size() != kFacesOfAChamfer)
        return E_FAIL;

    // The new TTRS goes into the set of the part that holds the selected TTRS, not into that of
    // the faces found.
    const KOVITTRSFactory_var factory = FactoryOfPartAround(ttrs);
    return KOVCheckPointer(factory) ? factory->CreateTTRS(supports, chamferTTRS) : E_UNEXPECTED;
}
