// The locations, and the TTRS that a location dimension is attached to.
#include "KOVTTRSSizeAndLocationServices.h"

#include "KOVCheck.h"
#include "KOVIContainer.h"
#include "KOVIRGEFactory.h"
#include "KOVISpecObject.h"
#include "KOVTTRSNUVServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

namespace {

// The scale given to both lines of an angular dimension, whatever the size of the measured
// geometry.
constexpr double kDimensionLineLength = 10;

// By direction of a distance: the types for which the frame gives its YZ, ZX and XY planes.
constexpr std::array kPlaneMeasuredFrom{KOVLocationAboutY, KOVLocationAboutZ, KOVLocationAboutX};

// The class of a TTRS chooses how it is located, from the elements of that class alone. Null when the maths
// RGE lacks one of them.
std::unique_ptr<KOVMathRGE> ElementsOfClass(KOVMmrTTRSClass ttrsClass, const KOVMathRGE& stored)
{
    // Built from empty elements purely as a probe: the elements it reports are those that the
    // class uses.
    const std::unique_ptr<KOVMathRGE> wanted = KOVMathRGE::Create(ttrsClass, {}, {}, {});
    // Only a needed element that is missing counts as a failure. If the class uses a line alone, a
    // stored RGE with a point and a line passes, while one with just a point is refused.
    if (!wanted || (wanted->Point() && !stored.Point()) || (wanted->Line() && !stored.Line()) ||
        (wanted->Plane() && !stored.Plane()))
        return nullptr;
    // The defaults never stand in for a needed element, because the test above has already refused
    // that case. They only fill the places of elements that the class does not use.
    return KOVMathRGE::Create(ttrsClass, stored.Point().value_or(KOVMathPoint{}),
                              stored.Line().value_or(KOVMathLine{}), stored.Plane().value_or(KOVMathPlane{}));
}

} // namespace

HRESULT KOVTTRSSizeAndLocationServices::ComputeLocation(const KOVIMf3DAxisSystem_var& frame,
                                                        KOVTTRSLocationType locationType,
                                                        const KOVITTRS_var& located, double& value)
{
    KOVTTRSLocationGeometry geometry;
    const HRESULT result = ComputeLocationGeometry(frame, locationType, located, geometry);
    // Any success code will do here, whereas the methods that hand out geometry insist on S_OK.
    if (SUCCEEDED(result))
        value = geometry.value;
    return result;
}

HRESULT KOVTTRSSizeAndLocationServices::ComputeLinearLocation(const KOVIMf3DAxisSystem_var& frame,
                                                              KOVTTRSLocationType locationType,
                                                              const KOVITTRS_var& located,
                                                              KOVMathPlane& plane, KOVMathPoint& locatedPoint,
                                                              KOVMathPoint& referencePoint)
{
    // The points are asked for only with a linear type, so an angular one is stopped before
    // anything is measured.
    if (!KOVCheckBool(IsLinearLocation(locationType)))
        return E_UNEXPECTED;
    KOVTTRSLocationGeometry geometry;
    const HRESULT result = ComputeLocationGeometry(frame, locationType, located, geometry);
    // A success code other than S_OK goes back to the caller with the outputs as they were, so the
    // caller must compare with S_OK before reading them.
    if (result == S_OK) {
        plane = geometry.plane;
        locatedPoint = geometry.locatedPoint;
        referencePoint = geometry.referencePoint;
    }
    return result;
}

HRESULT KOVTTRSSizeAndLocationServices::ComputeAngularLocation(
    const KOVIMf3DAxisSystem_var& frame, KOVTTRSLocationType locationType, const KOVITTRS_var& located,
    KOVMathPlane& plane, KOVMathLine& referenceLine, KOVMathLine& locatedLine)
{
    // The two lines belong to angular types, so a linear one is turned away here.
    if (!KOVCheckBool(IsAngularLocation(locationType)))
        return E_UNEXPECTED;
    KOVTTRSLocationGeometry geometry;
    const HRESULT result = ComputeLocationGeometry(frame, locationType, located, geometry);
    // As for linear locations, anything but S_OK leaves the plane and the lines untouched.
    if (result == S_OK) {
        plane = geometry.plane;
        referenceLine = geometry.referenceLine;
        locatedLine = geometry.locatedLine;
    }
    return result;
}

HRESULT KOVTTRSSizeAndLocationServices::ComputeLocationForPath(
    const KOVIMf3DAxisSystem_var& frame, KOVTTRSLocationType locationType, const KOVITTRS_var& located,
    const KOVBaseUnknown_var& reference, const KOVPathElement_var& path, KOVMathPlane& plane,
    KOVITTRS_var& dimensionTTRS)
{
    // An empty path is refused like a null one. Returning here leaves plane and dimensionTTRS as
    // the caller passed them.
    if (!KOVCheckPointer(frame) || !KOVCheckPointer(located) || !KOVCheckPointer(reference) ||
        !KOVCheckBool(path && !path->GetElements().empty()))
        return E_UNEXPECTED;

    // Without a context the location is still measured; only its dimension TTRS cannot be made.
    const std::optional<Context> context = PrepareDimensionOutputContext(frame, located, reference, path);
    KOVTTRSLocationGeometry geometry;
    const HRESULT result = ComputeLocationGeometry(frame, locationType, located, geometry);
    // Copied before the result is tested, so the caller's plane is replaced even when the
    // measurement did not succeed. The TTRS is cleared at the same point, so that no earlier one
    // survives a return below.
    plane = geometry.plane;
    dimensionTTRS = nullptr;
    // With a successful measurement and no context this returns S_OK and a null TTRS. With a
    // result other than S_OK nothing is drawn, even if a context exists.
    if (result != S_OK || !context)
        return result;

    // These refer into geometry, and are used for angular types alone.
    const auto& [first, second] = geometry.dimensionLines;
    // The table is indexed only for linear types, which must therefore have the values 0 to 2; an
    // angular type never reaches it. For example, a linear type of value 2 picks
    // KOVLocationAboutX, for which the frame gives its XY plane, and the point's distance is then
    // taken from that plane.
    dimensionTTRS =
        IsLinearLocation(locationType)
            ? CreatePointDimensionTTRS(*context, geometry.locatedPoint, kPlaneMeasuredFrom[locationType])
            : CreateTwoLineDimensionTTRS(*context, first, second);
    // A failure to make the TTRS turns a good measurement into E_UNEXPECTED, although the plane
    // has already been handed out.
    return KOVCheckBool(dimensionTTRS != nullptr) ? S_OK : E_UNEXPECTED;
}

// Reads the maths RGE of the located TTRS, narrows it to the elements of its class, and has
// MeasureLocation compare these with the axis system of the frame. The geometry is filled only by
// that last call, so each earlier return leaves it as it came in.
HRESULT KOVTTRSSizeAndLocationServices::ComputeLocationGeometry(const KOVIMf3DAxisSystem_var& frame,
                                                                KOVTTRSLocationType locationType,
                                                                const KOVITTRS_var& located,
                                                                KOVTTRSLocationGeometry& geometry)
{
    if (!KOVCheckPointer(frame) || !KOVCheckPointer(located))
        return E_UNEXPECTED;
    const std::unique_ptr<KOVMathRGE> stored = MathRGEOf(located);
    if (!KOVCheckPointer(stored.get()) || !KOVCheckPointer(frame->GetImpl()))
        return E_UNEXPECTED;

    const KOVMmrTTRSClass ttrsClass = ClassOf(located);
    // A TTRS without a class offers nothing to measure from. This gives E_FAIL, which callers can
    // tell from the E_UNEXPECTED of a null argument or a missing element.
    if (ttrsClass == KOVMmrNoTTRSClass)
        return E_FAIL;
    // MeasureLocation must see only what the class uses; an additional stored element could
    // otherwise change how the TTRS is located.
    const std::unique_ptr<KOVMathRGE> elements = ElementsOfClass(ttrsClass, *stored);
    if (!KOVCheckPointer(elements.get()))
        return E_UNEXPECTED;
    return MeasureLocation(frame->GetMathAxis(), locationType, *elements, geometry);
}

auto KOVTTRSSizeAndLocationServices::PrepareDimensionOutputContext(const KOVIMf3DAxisSystem_var& frame,
                                                                   const KOVITTRS_var& located,
                                                                   const KOVBaseUnknown_var& reference,
                                                                   const KOVPathElement_var& path)
    -> std::optional<Context>
{
    // The points and lines go into the container that holds the located TTRS itself. That
    // container must also offer KOVINUVFactory; if there is no feature, or the container lacks
    // that interface, there is no context.
    const KOVISpecObject_var feature{located};
    const KOVINUVFactory_var shapeDesignFactory{feature ? feature->GetFeatContainer() : nullptr};
    if (!KOVCheckPointer(shapeDesignFactory))
        return std::nullopt;

    KOVITTRSFactory_var ttrsFactory;
    KOVIRGEFactory_var rgeFactory;
    // Both factories come from one call, but only the TTRS factory is kept. Whether it was found
    // is left for CreateDimensionTTRS to test.
    KOVTTRSServices::GetTTRSAndRGEFactory(located, ttrsFactory, rgeFactory);
    // The values are matched to the fields by position, so their order must follow the declaration
    // of the struct.
    return Context{ttrsFactory, shapeDesignFactory, path, located, reference, frame};
}

KOVITTRS_var KOVTTRSSizeAndLocationServices::CreatePointDimensionTTRS(const Context& context,
                                                                      const KOVMathPoint& point,
                                                                      KOVTTRSLocationType frameReferenceType)
{
    KOVISpecObject_var feature;
    KOVBaseUnknown_var frameTTRS, pointTTRS;
    // The order matters, since each step runs only if the one before succeeded: the point is
    // drawn, then the frame gets its reference TTRS, and last the point gets its own, which needs
    // the drawn feature.
    if (FAILED(KOVTTRSNUVServices::CreatePoint(context.shapeDesignFactory, point, feature)) ||
        FAILED(CreateFrameReferenceTTRS(context.frame, frameReferenceType, context.path, frameTTRS)) ||
        FAILED(CreateTTRSFromGeometry(feature, context.path, 0, pointTTRS)))
        return nullptr;
    // The point comes first and the frame second, just as the located TTRS precedes the reference
    // in the represented TTRS.
    return CreateDimensionTTRS(context, pointTTRS, frameTTRS);
}

KOVITTRS_var KOVTTRSSizeAndLocationServices::CreateTwoLineDimensionTTRS(const Context& context,
                                                                        const KOVMathLine& first,
                                                                        const KOVMathLine& second)
{
    // Both lines are drawn before either of them is given its TTRS.
    const KOVISpecObject_var firstLine = CreateLineFeature(context, first);
    // The second line is not tried when the first has failed, so a null second line stands for the
    // failure of either.
    const KOVISpecObject_var secondLine = firstLine ? CreateLineFeature(context, second) : nullptr;
    KOVBaseUnknown_var firstTTRS, secondTTRS;
    // Testing secondLine alone is enough, because it can be set only when firstLine is.
    if (!secondLine || FAILED(CreateTTRSFromGeometry(firstLine, context.path, 0, firstTTRS)) ||
        FAILED(CreateTTRSFromGeometry(secondLine, context.path, 0, secondTTRS)))
        return nullptr;
    return CreateDimensionTTRS(context, firstTTRS, secondTTRS);
}

KOVISpecObject_var KOVTTRSSizeAndLocationServices::CreateLineFeature(const Context& context, KOVMathLine line)
{
    // Changes the local copy; the line held in the caller's geometry keeps its scale.
    line.SetLineScale(kDimensionLineLength);
    KOVISpecObject_var feature;
    return SUCCEEDED(KOVTTRSNUVServices::CreateLine(context.shapeDesignFactory, line, feature)) ? feature
                                                                                                : nullptr;
}

KOVITTRS_var KOVTTRSSizeAndLocationServices::CreateDimensionTTRS(const Context& context,
                                                                 const KOVBaseUnknown_var& first,
                                                                 const KOVBaseUnknown_var& second)
{
    // Failure is told by the node being null, not by the code that CreateTTRS returns. A missing
    // factory ends the same way, so callers have a single case to handle.
    const auto nodeOf = [&](KOVListValKOVBaseUnknown_var components) {
        KOVITTRS_var node;
        if (KOVCheckPointer(context.ttrsFactory))
            context.ttrsFactory->CreateTTRS(components, node);
        return node;
    };
    // The dimension is made over the drawn elements, and the represented TTRS over what was really
    // measured. The second is tried only if the first exists.
    const KOVITTRS_var dimension = nodeOf({first, second});
    const KOVITTRS_var represented = dimension ? nodeOf({context.located, context.reference}) : nullptr;
    if (!represented)
        return nullptr;
    // The link leads from the dimension back to the located TTRS and its reference. It is set
    // last, so a dimension is given to the caller only with its link in place.
    dimension->SetRepresentedTTRS(represented);
    return dimension;
}
