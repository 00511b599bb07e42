/*
 * Builds points, lines and planes in a part from a TTRS, and the axis and two end planes of a
 * construction thread. The two public functions create the features through Add, and Compute makes
 * the body of an element when it is updated. Elements of a thread reach it through a connector
 * that they share with their father; plain elements read their source TTRS. DeclareAsThread copies
 * the axis and diameter into the parameters of a respecified TTRS, and each later build of the
 * axis element writes them again, so that they follow the thread.
 */
#include "KOVConstructionGeometry.h"

#include "KOVCke.h"
#include "KOVDraftingInterfaces.h"
#include "KOVGeoFactory.h"
#include "KOVIRGE.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSFactory.h"
#include "KOVITTRSHeigthAlongRGELineDirection.h"
#include "KOVITerTechResBase.h"
#include "KOVIWEPTTRS.h"
#include "KOVMathRGE.h"
#include "KOVModeling.h"
#include "KOVMsgCatalog.h"
#include "KOVPrtFeature.h"
#include "KOVSpecServices.h"
#include "KOVStartUp.h"
#include "KOVTTRSNames.h"
#include "KOVThreadInterfaces.h"

namespace {

constexpr char kThreadType[] = "VAQCGThread";
constexpr char kConnector[] = "Connector";

// In millimetres, to either side of the origin of the line.
constexpr double kHalfLineLength = 50;

// Null when the object gives no access to a connector, so callers test the result before they use
// it.
KOVIPrtTechResThread_var ThreadBehind(const KOVBaseUnknown_var& connector)
{
    const KOVIDrwConnectorFeatureAccess_var access{connector};
    return KOVIPrtTechResThread_var{access ? access->GetFeature() : nullptr};
}

// The line and the diameter that a TTRS respecified as a thread declares.
void WriteFrame(const KOVITTRSCanonicityRespec_var& respec, const KOVIPrtTechResThread_var& thread)
{
    KOVThreadSize size;
    bool leftHanded = false;
    KOVThreadNature nature = KOVThreadTap;
    // Both reads come before the first write, so a thread without an axis or a size leaves the
    // earlier parameters as they were.
    const std::optional<KOVMathLine> axis = thread->GetAxis();
    if (!axis || FAILED(thread->GetThread(size, leftHanded, nature)))
        return;

    const KOVMathPoint& origin = axis->GetOrigin();
    const KOVMathVector& direction = axis->GetDirection();
    // The seven values go to consecutive indices from KOVRespecXOrigin on: origin, direction, then
    // the diameter at KOVRespecXOrigin + 6. The order of the list below must stay that of the
    // indices.
    int index = KOVRespecXOrigin;
    for (const double length :
         {origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, size.diameter})
        respec->SetRespecifiedLength(index++, length);
}

// A point, a line or a plane, of a TTRS or of a thread.
class KOVConstructionElement final : public KOVPrtShapeFeature {
private:
    std::optional<KOVNamedBody> Compute() override
    {
        // AddThread gives kPartThread to the elements of a thread only, so a plain element finds
        // no thread here and turns to its TTRS. An element whose thread is gone goes the same way,
        // but its type matches no case there and it gets no result.
        const KOVIPrtTechResThread_var thread = ThreadBehind(GetSpecObject(KOVAttr::kPartThread));
        const KOVGeometry_var geometry = thread ? GeometryOfThread(thread) : GeometryOfTTRS();
        if (!geometry)
            return std::nullopt;
        // Done by the axis alone, so that one build of the thread writes the parameters once and
        // not three times. The thread is not null here, since GeometryOfTTRS yields nothing for
        // this type.
        if (GetInteger(KOVAttr::kGeomType) == KOVCGThreadAxis)
            MoveThreadTTRSs(thread);

        KOVNamedBody named{KOVMakeBody(geometry)};
        // Names the cells of the body's own dimension, such as the edge of a line but not its end
        // vertices.
        named.Name(named.GetBody()->GetCells(named.GetBody()->GetDimension()), GetId(), "element");
        return named;
    }

    KOVGeometry_var GeometryOfTTRS() const
    {
        const KOVITTRS_var ttrs{GetSpecObject(KOVAttr::kSourceTTRS)};
        std::unique_ptr<KOVMathRGE> elements;
        if (!ttrs || FAILED(ttrs->GetMathRGE(elements)))
            return nullptr;

        // The type asked for must be one that the TTRS has: a plane asked of a TTRS with only a
        // line gives null, and KOVAddConstructionGeometry then removes the feature.
        const int type = GetInteger(KOVAttr::kGeomType);
        if (const auto& point = elements->Point(); point && type == KOVCGPoint)
            return GetGeoFactory()->CreatePoint(*point);
        if (const auto& line = elements->Line(); line && type == KOVCGLine) {
            // The line is centred on the origin. With origin (0, 0, 10) and direction (0, 0, 1) it
            // runs from z = -40 to z = 60.
            const KOVMathVector half = kHalfLineLength * line->GetDirection();
            return GetGeoFactory()->CreateLine(line->GetOrigin() - half, line->GetOrigin() + half);
        }
        if (const auto& plane = elements->Plane(); plane && type == KOVCGPlane)
            return GetGeoFactory()->CreatePlane(*plane);
        return nullptr;
    }

    KOVGeometry_var GeometryOfThread(const KOVIPrtTechResThread_var& thread) const
    {
        const std::optional<KOVMathLine> axis = thread->GetAxis();
        if (!axis)
            return nullptr;
        // The thread extends from the origin of its axis to parameter 1. The upper plane lies at
        // the first point and the lower plane at the second.
        const KOVMathPoint start = axis->GetOrigin(), end = axis->EvalPoint(1);
        switch (GetInteger(KOVAttr::kGeomType)) {
        case KOVCGThreadAxis:
            return GetGeoFactory()->CreateLine(start, end);
        case KOVCGUpperThreadPlane:
            return GetGeoFactory()->CreatePlane({start, axis->GetDirection()});
        case KOVCGLowerThreadPlane:
            return GetGeoFactory()->CreatePlane({end, axis->GetDirection()});
        default:
            return nullptr;
        }
    }

    // A respecified TTRS reads its frame from its parameters and not from its RGE. It is built after this.
    void MoveThreadTTRSs(const KOVIPrtTechResThread_var& thread) const
    {
        // Walks back in two steps, from this element to the RGEs that point to it and from each
        // RGE to the respecifications that point to that.
        for (const KOVIRGE_var& rge : ListPointingObjects<KOVIRGE>()) {
            const KOVISpecAttrAccess_var attributes{rge};
            for (const auto& respec : attributes->ListPointingObjects<KOVITTRSCanonicityRespec>()) {
                KOVMmrTTRSClass declared = KOVMmrNoTTRSClass;
                // Prismatic is the class that DeclareAsThread sets. Respecifications of another
                // class keep their own frame.
                if (SUCCEEDED(respec->GetRespecifiedClass(&declared)) && declared == KOVMmrPrismaticTTRSClass)
                    WriteFrame(respec, thread);
            }
        }
    }
};

// Groups the axis and the planes of one thread. It stores the connector and not the size or
// position, which are asked of the thread at each call.
class KOVConstructionThread final : public KOVPrtTreeFeature,
                                    public KOVIConstructionThread,
                                    public KOVITTRSHeigthAlongRGELineDirection {
public:
    KOVIPrtTechResThread_var GetThread() const { return ThreadBehind(GetSpecObject(kConnector)); }

    KOVISpecObject_var GetAxis() override { return Element(KOVCGThreadAxis); }
    KOVISpecObject_var GetUpperPlane() override { return Element(KOVCGUpperThreadPlane); }
    KOVISpecObject_var GetLowerPlane() override { return Element(KOVCGLowerThreadPlane); }

    HRESULT DeclareAsThread(const KOVITTRS_var& axisSupport) override
    {
        const KOVISpecObject_var feature{axisSupport};
        const KOVITTRSFactory_var factory{feature ? feature->GetFather() : nullptr};
        const KOVIPrtTechResThread_var thread = GetThread();
        // Nothing is written to the TTRS before the factory and the thread are both known to
        // exist.
        if (!factory || !thread ||
            FAILED(factory->CreateRespecification(axisSupport, KOVRespecMode::kFrameAndSize)))
            return E_FAIL;

        // To the build, a line of a prismatic respecification that has a size is a thread.
        const KOVITTRSCanonicityRespec_var respec{axisSupport};
        const KOVIWEPTTRS_var ttrs{axisSupport};
        respec->SetRespecifiedClass(KOVMmrPrismaticTTRSClass, false);
        respec->SetRespecifiedMRGEKind(KOVRespecLine);
        WriteFrame(respec, thread);
        // The diameter written by WriteFrame is the size that this flag refers to.
        ttrs->SetfeatureOfSize(KOVFoS::kYes);
        if (FAILED(ttrs->SetRepresentedTTRS(KOVITTRS_var{GetSpecObject(KOVAttr::kSourceTTRS)})))
            return E_FAIL;

        // The first build reports that the line has become a thread, which is no news to the user.
        const KOVITTRSAdvanced_var stored{axisSupport};
        // The changes are acknowledged only after the first update, which is what reports them.
        // The feature is then marked as out of date, because a second update would otherwise find
        // nothing to build.
        const bool isBuilt = KOVGuarded([&] {
            feature->Update();
            stored->AcknowledgeSurfCan();
            stored->AcknowledgeFoS();
            feature->SetUpToDate(false);
            feature->Update();
        });
        return isBuilt ? S_OK : E_FAIL;
    }

    HRESULT GetHeight(KOVICkeParm_var& height, int sagFactor, const KOVMathVector* direction) override
    {
        KOVListValKOVMathPoint ends;
        if (SUCCEEDED(GetExtremePoints(direction, ends, sagFactor))) {
            // The list counts from 1, and the parameter takes metres: ends 30 mm apart give 0.03.
            const double metres = ends[1].DistanceTo(ends[2]) / kMillimetresPerMetre;
            height = KOVCkeGlobalFunctions::GetVolatileFactory()->CreateLength("", metres);
        }
        return S_OK;
    }

    HRESULT GetExtremePoints(const KOVMathVector* direction, KOVListValKOVMathPoint& points, int) override
    {
        // Cleared first, so that a failure leaves an empty list and not the points of an earlier
        // call.
        points.RemoveAll();
        const KOVIPrtTechResThread_var thread = GetThread();
        const std::optional<KOVMathLine> axis = thread ? thread->GetAxis() : std::nullopt;
        if (!axis)
            return E_FAIL;
        // Without a direction the end projects onto itself and the full length results. For an
        // axis from (0, 0, 0) to (0, 0, 30) and the direction (0, 0.6, 0.8), the points lie 24 mm
        // apart.
        const KOVMathLine along = direction ? KOVMathLine{axis->GetOrigin(), *direction} : *axis;
        points.Append(axis->GetOrigin());
        points.Append(along.Project(axis->EvalPoint(1)));
        return S_OK;
    }

private:
    // Finds the element by its type and not by its place in the list; null if there is none.
    KOVISpecObject_var Element(KOVConstructionGeomType type) const
    {
        for (const KOVFeature_var& element : ListMembers<KOVFeature>(kFeatureListKey)) {
            if (element->GetInteger(KOVAttr::kGeomType) == type)
                return element;
        }
        return nullptr;
    }
};

// Adds the attributes that elements and threads share, as the two derive from different
// supertypes. kPartThread is left out because AddThread declares it on single features.
std::vector<KOVAttrDeclaration> AttributesWith(std::vector<KOVAttrDeclaration> own)
{
    own.insert(own.end(), {{std::string{KOVAttr::kSourceTTRS}, KOVAttrType::SpecObject, KOVAttrShape::List},
                           {std::string{KOVAttr::kRepresentedTTRS}, KOVAttrType::SpecObject},
                           {std::string{KOVAttr::kGeomType}, KOVAttrType::Integer}});
    return own;
}

// Objects of one file are constructed in the order written, so the base exists before the three
// types that name it as their supertype.
const KOVStartUp kBase{{.type = kConstructionElementType,
                        .superType = kShapeFeatureType,
                        .attributes = AttributesWith({}),
                        .make = KOVMakeFeature<KOVConstructionElement>}};
// These three set neither attributes nor a maker and rely on the supertype for both. What gets
// built depends on kGeomType, not on the type name: a thread axis is a VAQCGLine too.
const KOVStartUp kPoint{{.type = "VAQCGPoint", .superType = kConstructionElementType}};
const KOVStartUp kLine{{.type = "VAQCGLine", .superType = kConstructionElementType}};
const KOVStartUp kPlane{{.type = "VAQCGPlane", .superType = kConstructionElementType}};
const KOVStartUp kThread{{.type = kThreadType,
                          .superType = kMechanicalFeatureType,
                          .attributes = AttributesWith(
                              {{kConnector, KOVAttrType::Component},
                               {std::string{kFeatureListKey}, KOVAttrType::Component, KOVAttrShape::List}}),
                          .make = KOVMakeFeature<KOVConstructionThread>}};

KOVFeature_var Add(const KOVFeature_var& father, const KOVStartUp& startUp, KOVConstructionGeomType type,
                   const KOVISpecObject_var& ttrs)
{
    const KOVFeature_var feature{
        KOVCreatePrtFeature(father->GetFeatContainer(), startUp.GetDefinition().type)};
    feature->SetInteger(KOVAttr::kGeomType, type);
    feature->SetSpecObject(KOVAttr::kSourceTTRS, ttrs);
    // Setting a list attribute adds to it: AddThread puts three elements into the thread this way,
    // and Element looks through them all.
    father->SetSpecObject(kFeatureListKey, feature);
    return feature;
}

KOVIConstructionThread_var AddThread(const KOVFeature_var& part, const KOVISpecObject_var& cylinder,
                                     const KOVISpecObject_var& technologicalResult)
{
    const KOVFeature_var thread = Add(part, kThread, KOVCGThread, cylinder);
    // One connector serves the thread and its three elements, so all of them lead to the same
    // technological result.
    const KOVISpecObject_var connector{KOVCreateDrwConnector(technologicalResult)};
    thread->SetSpecObject(kConnector, connector);
    thread->SetSpecObject(KOVAttr::kRepresentedTTRS, cylinder);

    const auto addElement = [&](const KOVStartUp& startUp, KOVConstructionGeomType type) {
        const KOVFeature_var element = Add(thread, startUp, type, cylinder);
        element->AddAttribute({std::string{KOVAttr::kPartThread}, KOVAttrType::SpecObject});
        element->SetSpecObject(KOVAttr::kPartThread, connector);
        return element;
    };
    const auto addPlane = [&](KOVConstructionGeomType type, const char* message) {
        const KOVFeature_var plane = addElement(kPlane, type);
        // Both planes take the number of the thread and not their own, so with thread 12 their
        // aliases end in .12 and show that they belong together.
        plane->SetAlias(KOVMsgCatalog::BuildMessage("KOVVAQ", message) + "." +
                        std::to_string(thread->GetId()));
    };
    // Of the three elements only the axis represents the cylinder.
    addElement(kLine, KOVCGThreadAxis)->SetSpecObject(KOVAttr::kRepresentedTTRS, cylinder);
    addPlane(KOVCGUpperThreadPlane, "KOVVAQ.UpperThreadPlane");
    addPlane(KOVCGLowerThreadPlane, "KOVVAQ.LowerThreadPlane");
    return KOVIConstructionThread_var{thread};
}

} // namespace

KOVISpecObject_var KOVAddConstructionGeometry(const KOVITTRS_var& ttrs, KOVConstructionGeomType type)
{
    const KOVFeature_var part{KOVGetPartOf(ttrs)};
    if (!part)
        return nullptr;
    // A type other than point or line gets the plane startup, but Add stores the type as given.
    const KOVStartUp& startUp = type == KOVCGPoint ? kPoint : type == KOVCGLine ? kLine : kPlane;
    const KOVPrtFeature_var element{Add(part, startUp, type, KOVISpecObject_var{ttrs})};
    // An update can succeed and still give no body, so both are tested. On failure the feature is
    // removed, or an empty element would stay in the part.
    if (KOVGuarded([&] { element->Update(); }) && element->GetResult())
        return element;
    KOVRemoveFeature(element);
    return nullptr;
}

// There is one construction thread for each pair of cylinder and thread, so a repeated call
// returns the existing feature. Both arguments must lie in the same part.
KOVIConstructionThread_var KOVGetConstructionThread(const KOVITTRS_var& cylinder,
                                                    const KOVISpecObject_var& thread)
{
    const KOVFeature_var part{KOVGetPartOf(cylinder)}, ttrs{cylinder};
    if (!part || part != KOVGetPartOf(thread) || !KOVAnswers<KOVIPrtThreadStandard>(thread))
        return nullptr;

    const KOVISpecObject_var result = KOVGetTechnologicalResult(thread);
    // The new thread points to the cylinder through its source and represented TTRS, which is how
    // a later call finds it here.
    const auto known = ttrs->ListPointingObjects<KOVConstructionThread>();
    const auto found =
        std::ranges::find_if(known, [&](const auto& other) { return other->GetThread() == result; });
    KOVIConstructionThread_var construction =
        found == known.end() ? AddThread(part, ttrs, result) : KOVIConstructionThread_var{*found};
    const KOVISpecObject_var feature{construction};
    // Existing threads are updated as well, in case the thread has changed since.
    KOVGuarded([&] { feature->Update(); });
    return construction;
}
