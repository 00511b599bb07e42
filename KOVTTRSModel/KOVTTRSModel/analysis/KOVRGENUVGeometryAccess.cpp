/*
 * Finds the line or circle whose sweep made a designated edge, and turns it into a plane or a
 * cylinder with its ends and thickness. AnalyseGeometry first walks back through the shape-design
 * features to a sketch, extrusion or projection, composing on the way the transformations that it
 * meets. Failing that, it may read the edge as the border of a planar sheet. Both ways yield a
 * SweptCurve, which Record converts into the stored result and _foundType. The getters read
 * nothing but that state, so AnalyseGeometry must run before them.
 */
#include "KOVRGENUVGeometryAccess.h"

#include "KOVBody.h"
#include "KOVCanonicalForms.h"
#include "KOVCke.h"
#include "KOVElementQueries.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVINUVFeatures.h"
#include "KOVIRGE.h"
#include "KOVISpecObject.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVIWireframe.h"
#include "KOVTTRSTraces.h"
#include "KOVTTRSUtility.h"

#include <algorithm>
#include <ranges>

using namespace KOVRGEGeometry;

namespace {

// RGEs of earlier releases took a border edge for the curve that it is, and must go on doing so.
bool ReadsBorderEdges(const KOVIRGE_var& rge)
{
    constexpr int kFirstReleaseOfVersion5 = 32, kFirstReleaseOfVersion8 = 224;
    KOVITTRSVersionningServices_var versioning;
    int version = 0, release = 0, servicePack = 0;
    // When the release cannot be read, the RGE is treated as an earlier one and its border edges
    // are left alone.
    if (FAILED(CreateKOVITTRSVersionningServices(versioning)) ||
        FAILED(versioning->GetReleaseInfo(rge, version, release, servicePack)))
        return false;
    // Each threshold counts within its own version: in version 8, release 223 answers false and
    // 224 true, while version 5 changes at 32.
    return version > KOVVersion8 || (version == KOVVersion8 && release >= kFirstReleaseOfVersion8) ||
           (version == KOVVersion5 && release >= kFirstReleaseOfVersion5);
}

// The last edge among the element's B-rep accesses; the first access when none is an edge.
KOVIBRepAccess_var GetBRepAccess(const KOVBaseUnknown_var& element)
{
    // A selection is resolved through its own corresponding access, and its other accesses are not
    // looked at.
    if (const KOVIMmiGeometryAccess_var selection{element})
        return CorrespondingBRepAccessOf(selection);
    const std::vector<KOVIBRepAccess_var> accesses = BRepAccessesOf(element);
    for (const KOVIBRepAccess_var& access : accesses | std::views::reverse) {
        if (access->GetDimension() == kEdgeDimension)
            return access;
    }
    // The result may thus be no edge, or null, and callers must test it.
    return accesses.empty() ? nullptr : accesses.front();
}

// The accesses in an input from which the feature that holds a result access made it.
std::vector<KOVIBRepAccess_var> GetResultBRepAccesses(const KOVIBRepAccess_var& result,
                                                      const KOVISpecObject_var& input = nullptr)
{
    std::vector<KOVIBRepAccess_var> accesses;
    const KOVISpecObject_var support = result ? result->GetSupport() : nullptr;
    // An access that already lies on the input is its own origin, so no history is needed.
    if (input && support == input)
        return {result};
    const KOVINUVHistory_var history{support};
    if (!history)
        return accesses;
    KOVGuarded([&] {
        for (const KOVIBRepAccess_var& origin : history->GetOrigins(result)) {
            // Without an input there is no filter, and the origins are taken from whatever feature
            // holds them.
            if (!input || origin->GetSupport() == input)
                accesses.push_back(origin);
        }
    });
    return accesses;
}

// The translation of a shape-design feature, in millimetres. Its distances and coordinates are knowledge
// lengths, in metres; its points are geometry, in millimetres already.
KOVMathVector TranslationOf(const KOVINUVTranslate_var& translate)
{
    switch (translate->GetMode()) {
    case KOVINUVTranslate::kDirectionAndDistance:
        // A distance of 0.025 becomes 25 along the unit direction.
        return kMillimetresPerMetre * translate->GetDistance() * KOVMathDirection{translate->GetDirection()};
    case KOVINUVTranslate::kTwoPoints: {
        const auto [from, to] = translate->GetPoints();
        return to - from;
    }
    case KOVINUVTranslate::kCoordinates:
        return kMillimetresPerMetre * translate->GetCoordinates();
    }
    // A mode not listed above gives the null vector, and so a translation that moves nothing.
    return {};
}

// The reference of a transformation: a point, line, plane or axis-system feature, or a B-rep element.
KOVCell_var GetReferenceCell(const KOVBaseUnknown_var& reference)
{
    if (const KOVIBRepAccess_var access{reference})
        return access->GetCell();
    const KOVIGeometricalElement_var element{reference};
    const KOVBody_var body = element ? element->GetBodyResult() : nullptr;
    // The first cell of the body's own dimension stands for the feature: a vertex for a point, an
    // edge for a line, a face for a plane. A negative dimension is tested first because it has no
    // cells to take.
    return body && body->GetDimension() >= 0 ? body->GetCells(body->GetDimension()).front() : nullptr;
}

std::optional<KOVMathPoint> GetReferencePoint(const KOVBaseUnknown_var& reference)
{
    if (const KOVIMfPoint_var point{reference})
        return point->GetPoint();
    // A cell of another kind converts to a null vertex and gives no point. The line and plane
    // readers below work alike, which lets TransformationOf try them in turn.
    const KOVVertex_var vertex{GetReferenceCell(reference)};
    return vertex ? std::optional{vertex->GetMathPoint()} : std::nullopt;
}

std::optional<KOVMathLine> GetReferenceLine(const KOVBaseUnknown_var& reference)
{
    if (const KOVIMfLine_var line{reference})
        return line->GetLine();
    const KOVEdge_var edge{GetReferenceCell(reference)};
    if (!edge)
        return std::nullopt;
    if (const KOVLine_var line{edge->GetCurve()}) {
        const KOVMathLine straight = line->GetMathLine();
        // The edge may run against its line. Its orientation sets the direction, and with it the
        // sense of a rotation about this line.
        return KOVMathLine{straight.GetOrigin(), edge->GetOrientation() * straight.GetDirection()};
    }
    // A curved edge has no single direction, so the tangent at the middle of its limits is used.
    const double middle = edge->GetLimits().At(0.5);
    return KOVMathLine{edge->GetCurve()->EvalPoint(middle),
                       KOVMathDirection{edge->GetCurve()->EvalFirstDeriv(middle)}};
}

std::optional<KOVMathPlane> GetReferencePlane(const KOVBaseUnknown_var& reference)
{
    if (const KOVIMfPlane_var plane{reference})
        return plane->GetPlane();
    const KOVFace_var face{GetReferenceCell(reference)};
    const KOVPlane_var plane{face ? face->GetSurface() : nullptr};
    if (!plane)
        return std::nullopt;
    const KOVMathPlane flat = plane->GetMathPlane();
    if (face->GetOrientation() > 0)
        return flat;
    // Reversing one of the two in-plane directions reverses the normal, which then follows the
    // face instead of its surface. The origin stays.
    return KOVMathPlane{flat.GetOrigin(), -flat.GetFirstDirection(), flat.GetSecondDirection()};
}

std::optional<KOVMathAxis> GetReferenceAxis(const KOVBaseUnknown_var& reference)
{
    const KOVIMf3DAxisSystem_var axis{reference};
    return axis ? std::optional{axis->GetMathAxis()} : std::nullopt;
}

// What a moving or deforming feature does to its element; nothing when its references cannot be read.
std::optional<KOVMathTransformation> TransformationOf(const KOVINUVTransformation_var& feature)
{
    if (const KOVINUVTranslate_var translate{feature})
        return KOVMathTransformation::Translation(TranslationOf(translate));
    if (const KOVINUVSymmetry_var symmetry{feature}) {
        // The kind of the reference decides the kind of symmetry. A plane gives a mirror image and
        // a line a half turn. A point gives a scaling by -1, which takes (3, 0, 0) to (-3, 0, 0)
        // about the origin.
        const KOVBaseUnknown_var reference = symmetry->GetReference();
        if (const auto plane = GetReferencePlane(reference))
            return KOVMathTransformation::Reflection(*plane);
        if (const auto line = GetReferenceLine(reference))
            return KOVMathTransformation::Rotation(*line, KOVPI);
        if (const auto point = GetReferencePoint(reference))
            return KOVMathTransformation::Scaling(*point, -1.0);
        return std::nullopt;
    }
    if (const KOVINUVRotate_var rotate{feature}) {
        const auto line = GetReferenceLine(rotate->GetAxis());
        return line ? std::optional{KOVMathTransformation::Rotation(*line, rotate->GetAngle())}
                    : std::nullopt;
    }
    if (const KOVINUVScaling_var scaling{feature}) {
        const KOVBaseUnknown_var reference = scaling->GetReference();
        if (const auto point = GetReferencePoint(reference))
            return KOVMathTransformation::Scaling(*point, scaling->GetRatio());
        // Scaling from a plane stretches along its normal alone: with a ratio of 2, a point 5
        // above the plane goes to 10, and distances within the plane are kept. A circle may not
        // survive this, which Record checks.
        if (const auto plane = GetReferencePlane(reference))
            return KOVMathTransformation::Affinity({plane->GetOrigin(), plane->GetFirstDirection(),
                                                    plane->GetSecondDirection(), plane->GetNormal()},
                                                   {1, 1, scaling->GetRatio()});
        return std::nullopt;
    }
    if (const KOVINUVAffinity_var affinity{feature}) {
        const auto axis = GetReferenceAxis(affinity->GetAxisSystem());
        return axis ? std::optional{KOVMathTransformation::Affinity(*axis, affinity->GetRatios())}
                    : std::nullopt;
    }
    if (const KOVINUVAxisToAxis_var carried{feature}) {
        const auto from = GetReferenceAxis(carried->GetReferenceAxisSystem()),
                   to = GetReferenceAxis(carried->GetTargetAxisSystem());
        if (!from || !to)
            return std::nullopt;
        // Read from right to left: the inverse brings a point into the coordinates of the first
        // axis system, and the other factor sets it at the same coordinates in the second.
        return KOVMathTransformation{*to} * KOVMathTransformation{*from}.ComputeInverse();
    }
    // No value differs here from an identity: it makes InputsOf give no input, so the walk stops
    // at this feature.
    return std::nullopt;
}

// The inputs of a feature that the walk follows, and the transformation that the feature applies to them.
struct FeatureInputs {
    std::vector<KOVISpecObject_var> inputs;
    // Stays the identity for features that do not move their input, as the walk multiplies by it
    // in every case.
    KOVMathTransformation transformation;
    // Set for splits and intersections. For other features WalkNUVHistory passes over a sketch
    // found among the inputs.
    bool followsSketches = false;
};

// The order of the tests matters: an intersection is also read as a combination, so it must be
// recognised before the general case. The order of the inputs matters too, since the walk stops at
// the first that leads to a producer.
FeatureInputs InputsOf(const KOVISpecObject_var& feature, const KOVIBRepAccess_var& access)
{
    FeatureInputs found;
    if (const KOVINUVSplit_var split{feature}) {
        // The cutting elements come before the element to cut, so an edge made by the cut is
        // traced to its cutter first.
        found.inputs = split->GetCuttingElements();
        found.inputs.push_back(split->GetElementToCut());
        found.followsSketches = true;
    } else if (KOVAnswers<KOVINUVIntersect>(feature)) {
        found.inputs = KOVINUVCombination_var(feature)->GetElements();
        // The supports named by the history are added to the declared elements. Repeats do no
        // harm, because the walk skips inputs that it has visited.
        for (const KOVIBRepAccess_var& origin : GetResultBRepAccesses(access))
            found.inputs.push_back(origin->GetSupport());
        found.followsSketches = true;
    } else if (const KOVINUVCombination_var combination{feature}) {
        // Trims, bi-tangent fillets and assemblies.
        found.inputs = combination->GetElements();
    } else if (const KOVINUVTransformation_var transformed{feature}) {
        const std::optional<KOVMathTransformation> transformation = TransformationOf(transformed);
        // When the transformation cannot be read, the inputs stay empty. Following the element
        // anyway would place the profile where it was before the move.
        if (transformation) {
            found.inputs = {transformed->GetElement()};
            found.transformation = *transformation;
        }
    } else {
        // For a feature of no known kind, the history of the access is the sole guide to its
        // inputs.
        for (const KOVIBRepAccess_var& origin : GetResultBRepAccesses(access))
            found.inputs.push_back(origin->GetSupport());
    }
    return found;
}

// The ends of a chain of edges, in chain order; none when an edge lacks its vertices or the chain breaks.
std::optional<std::pair<KOVMathPoint, KOVMathPoint>>
GetChainExtremities(const std::vector<KOVCell_var>& cells)
{
    constexpr double kChainGap = 0.001;
    std::vector<std::pair<KOVMathPoint, KOVMathPoint>> ends;
    for (const KOVCell_var& cell : cells) {
        const KOVEdge_var edge{cell};
        const KOVVertex_var start = edge ? edge->GetStartVertex() : nullptr,
                            end = edge ? edge->GetEndVertex() : nullptr;
        if (!start || !end || !start->GetPoint() || !end->GetPoint())
            return std::nullopt;
        ends.emplace_back(start->GetMathPoint(), end->GetMathPoint());
    }
    if (ends.empty())
        return std::nullopt;
    // Tells whether a point meets an edge other than the first, within the gap. It serves to
    // choose the way in which the first edge is run.
    const auto touchesAnother = [&](const KOVMathPoint& point) {
        for (std::size_t i = 1; i < ends.size(); ++i) {
            if (point.DistanceTo(ends[i].first) <= kChainGap || point.DistanceTo(ends[i].second) <= kChainGap)
                return true;
        }
        return false;
    };
    KOVMathPoint first = ends[0].first, current = ends[0].second;
    // The chain leaves the first edge by the end that meets another edge. If that is its start,
    // the two ends are swapped; if neither meets one, the chain is broken. A single edge keeps its
    // own ends.
    if (ends.size() > 1 && !touchesAnother(current)) {
        if (!touchesAnother(first))
            return std::nullopt;
        std::swap(first, current);
    }
    // Edges before position are already chained, and the one that continues them is swapped into
    // place. With edges 0-1, 3-2 and 1-2, the chain leaves at 1, takes 1-2, then 3-2 reversed, and
    // its ends are 0 and 3.
    for (std::size_t position = 1; position < ends.size(); ++position) {
        bool matched = false;
        for (std::size_t i = position; i < ends.size() && !matched; ++i) {
            for (const bool reversed : {false, true}) {
                // These are copies, so far keeps its value when the swap below changes ends[i].
                const auto [near, far] = reversed ? std::pair{ends[i].second, ends[i].first} : ends[i];
                if (current.DistanceTo(near) <= kChainGap) {
                    std::swap(ends[position], ends[i]);
                    current = far;
                    matched = true;
                    break;
                }
            }
        }
        // No remaining edge continues the chain in either sense, so there is no pair of ends to
        // give.
        if (!matched)
            return std::nullopt;
    }
    return std::pair{first, current};
}

bool IsShape(const KOVISpecObject_var& feature)
{
    const KOVIMf3DBehavior_var behaviour{feature};
    // Compared with S_OK and not tested with SUCCEEDED, because S_FALSE is a success code too.
    return behaviour && behaviour->IsAShape() == S_OK;
}

// A profile drawn outside a sketch sweeps a line across the given direction, or a circle that faces it.
bool FitsGivenDirection(const KOVCurve_var& curve, const KOVMathVector& direction)
{
    if (const KOVLine_var line{curve})
        return KOVTTRSUtility::IsPerpendicular(line->GetMathLine().GetDirection(), direction);
    if (const KOVCircle_var circle{curve})
        return KOVTTRSUtility::IsParallel(circle->GetPlane().GetNormal(), direction);
    // Any other curve is refused when the direction was given. A profile drawn in a sketch does
    // not pass through this test, and may be of any shape.
    return false;
}

// The offsets of a thickened sheet together, in millimetres; none for another holder.
double ThicknessOf(const KOVISpecObject_var& holder)
{
    // The sides are added without their signs: offsets of 0.001 and -0.002 give 3. A side that
    // cannot be read counts for nothing.
    double total = 0;
    if (const KOVINUVThickness_var thickness{holder}) {
        double offset = 0;
        if (SUCCEEDED(thickness->GetFirstOffset(offset)))
            total += std::abs(offset) * kMillimetresPerMetre;
        if (SUCCEEDED(thickness->GetSecondOffset(offset)))
            total += std::abs(offset) * kMillimetresPerMetre;
    }
    return total;
}

} // namespace

HRESULT KOVRGENUVGeometryAccess::AnalyseGeometry(const KOVBaseUnknown_var& designated, const KOVIRGE_var& rge)
{
    // Reset first, so that after a failed analysis the getters refuse instead of giving the
    // previous result.
    _foundType = 0;
    // The B-rep access behind a linked geometry is preferred, and the designated object itself is
    // analysed when there is none.
    const KOVIBRepAccess_var linked = CorrespondingBRepAccessOf(LinkedGeometryAccessOf(designated));
    const KOVBaseUnknown_var element = linked ? KOVBaseUnknown_var{linked} : designated;

    if (!element)
        return E_FAIL;

    std::optional<SweptCurve> swept = AnalyseNUVFeature(element);
    // The visited features belong to one walk. Left in place, they would make the next analysis
    // skip inputs that it has to follow.
    _visited.clear();
    // The border reading is a second choice, and is open to callers without an RGE or with one of
    // a recent enough release.
    if (!swept && (!rge || ReadsBorderEdges(rge)))
        swept = AnalyseBRepBorderEdge(element);
    if (!swept)
        return E_FAIL;
    Record(*swept);
    return S_OK;
}

// An edge of a sheet that shape design made: the line or circle of the profile that swept it.
std::optional<KOVRGENUVGeometryAccess::SweptCurve>
KOVRGENUVGeometryAccess::AnalyseNUVFeature(const KOVBaseUnknown_var& element)
{
    const KOVIBRepAccess_var access = GetBRepAccess(element);
    if (!access || access->GetDimension() != kEdgeDimension)
        return std::nullopt;
    const KOVISpecObject_var maker = access->GetFeature(), holder = access->GetSupport();
    if (!IsShape(maker))
        return std::nullopt;
    // For a hole of this type the walk starts from the feature that made the edge; otherwise it
    // starts from the one that now holds it.
    const KOVISpecObject_var walked = maker->IsSubTypeOf("BIWHole") ? maker : holder;
    const std::optional<Producer> producer = WalkNUVHistory(walked, access, {});
    if (!producer)
        return std::nullopt;

    // What SweepOf gives may still lack a direction. A sketch then supplies its normal, and
    // without either the edge is refused just below.
    auto [profile, direction] = SweepOf(producer->feature);
    const KOVISketch_var sketch{profile};
    const std::optional<KOVMathPlane> sketchPlane = sketch ? sketch->GetAbsoluteAxis() : std::nullopt;
    if (!direction && sketchPlane)
        direction = sketchPlane->GetNormal(); // automatic: along the normal of the sketch
    const bool directionGiven = !sketchPlane;
    // A profile that is no sketch has no plane to check against, so it is accepted from an
    // extrusion or a projection alone.
    if (!direction || (directionGiven && !KOVAnswers<KOVINUVExtrude>(producer->feature) &&
                       !KOVAnswers<KOVINUVProject>(producer->feature)))
        return std::nullopt;
    // Without a sketch the normal is the direction itself, so the parallel test below holds by
    // construction and FitsGivenDirection does the real check. With a sketch, the test refuses a
    // slanted sweep.
    const KOVMathVector normal = sketchPlane ? KOVMathVector{sketchPlane->GetNormal()} : *direction;

    SweptCurve swept;
    swept.direction = *direction;
    swept.transformation = producer->transformation;
    // The length is tested first, as the direction of a nearly null vector has no meaning.
    if (direction->Norm() < KOVGetDefaultTolerance().resolution ||
        !KOVTTRSUtility::IsParallel(normal, *direction))
        return std::nullopt;
    // Goes back from the producer to the edge drawn in the profile. With no origin there, the
    // handle is null and the analysis gives up.
    const std::vector<KOVIBRepAccess_var> origins = GetResultBRepAccesses(producer->access, profile);
    const KOVEdge_var drawn{origins.empty() ? nullptr : origins.front()->GetCell()};

    if (!drawn)
        return std::nullopt;
    const KOVCurve_var curve = drawn->GetCurve();
    if (directionGiven && !FitsGivenDirection(curve, *direction))
        return std::nullopt;
    // For another shape the curve is left unset, and Record then files the result as
    // kOtherProjected.
    if (KOVAnswers<KOVLine>(curve) || KOVAnswers<KOVCircle>(curve))
        swept.curve = curve;

    // The ends are read on the designated edge, which already lies in its final place. The curve
    // comes from the profile and still needs the transformation.
    const auto extremities = GetChainExtremities(access->GetCells());
    if (!extremities)
        return std::nullopt;
    std::tie(swept.start, swept.end) = *extremities;
    swept.thickness = ThicknessOf(holder);
    return swept;
}

auto KOVRGENUVGeometryAccess::SweepOf(const KOVISpecObject_var& producer) -> Sweep
{
    if (const KOVINUVProject_var projection{producer}) {
        Sweep sweep{projection->GetProfile(), projection->GetDirection()};
        // Without a direction of its own, a projection goes along the normal of a planar support.
        KOVMathVector normal;
        const KOVIGeometricalElement_var support{projection->GetProjectionSupport()};
        const KOVBody_var body = support ? support->GetBodyResult() : nullptr;
        // The support is asked for its normal only if the projection names no direction and the
        // support has a face. The first face speaks for the whole support.
        if (!sweep.direction && body && !body->GetCells(kFaceDimension).empty() &&
            GetPlaneNormal(body->GetCells(kFaceDimension).front()->GetGeometry(), normal))
            sweep.direction = normal;
        return sweep;
    }
    if (const KOVINUVExtrude_var extrude{producer})
        return {extrude->GetProfile(), extrude->GetDirection()};
    // A producer that is neither of these is its own profile. The missing direction tells the
    // caller to use the sketch's normal.
    return {producer, std::nullopt};
}

std::optional<KOVRGENUVGeometryAccess::Producer>
KOVRGENUVGeometryAccess::WalkNUVHistory(const KOVISpecObject_var& feature, const KOVIBRepAccess_var& access,
                                        const KOVMathTransformation& transformation)
{
    if (!feature || !access)
        return std::nullopt;
    // The walk ends at the first feature that can name a profile. It returns the access on that
    // feature and the transformations gathered on the way.
    if (KOVAnswers<KOVINUVProject>(feature) || KOVAnswers<KOVINUVExtrude>(feature) ||
        KOVAnswers<KOVISketch>(feature))
        return Producer{feature, access, transformation};

    const FeatureInputs found = InputsOf(feature, access);
    for (const KOVISpecObject_var& input : found.inputs) {
        // A feature listed among its own inputs is passed over, as is a sketch that the feature
        // does not follow.
        if (!input || input == feature || (KOVAnswers<KOVISketch>(input) && !found.followsSketches))
            continue;
        if (std::optional<Producer> producer =
                WalkNUVInput(input, access, transformation * found.transformation))
            return producer;
    }
    return std::nullopt;
}

std::optional<KOVRGENUVGeometryAccess::Producer>
KOVRGENUVGeometryAccess::WalkNUVInput(const KOVISpecObject_var& input, const KOVIBRepAccess_var& access,
                                      const KOVMathTransformation& transformation)
{
    // An input is walked once, which ends loops in the history and spares branches that meet
    // again. The repeat is traced under its alias and counts as a dead end.
    if (Contains(_visited, input)) {
        const KOVIAlias_var alias{input};
        KOVTTRSTraces::TraceTTRS("", alias ? alias->GetAlias() : KOVUnicodeString{}, kTracePlain);
        return std::nullopt;
    }
    // Marked before going deeper, or a loop would come back here unnoticed.
    _visited.push_back(input);
    // The access is first carried back to this input. If nothing in the input gave rise to it,
    // there is nothing to walk.
    for (const KOVIBRepAccess_var& origin : GetResultBRepAccesses(access, input)) {
        if (std::optional<Producer> producer = WalkNUVHistory(input, origin, transformation))
            return producer;
    }
    return std::nullopt;
}

// A straight or circular border of a planar sheet is swept along the normal of the sheet.
std::optional<KOVRGENUVGeometryAccess::SweptCurve>
KOVRGENUVGeometryAccess::AnalyseBRepBorderEdge(const KOVBaseUnknown_var& element)
{
    // Axis systems and plane features are turned away before any edge is read from them.
    if (KOVAnswers<KOVIMf3DAxisSystem>(element) || KOVAnswers<KOVINUVPlane>(element))
        return std::nullopt;
    const KOVIBorderREdge_var border{GetBRepAccess(element)};
    const KOVEdge_var edge{border ? border->GetCell() : nullptr};
    const KOVBody_var sheet = edge ? border->GetBody() : nullptr;
    if (!sheet)
        return std::nullopt;

    SweptCurve swept;
    // The canonical form lets a line or a circle stored as another kind of curve be recognised.
    swept.curve = CanonicalCurveOf(edge->GetCurve());
    const std::vector<KOVCell_var>& faces = sheet->GetNeighbours(edge);
    // The emptiness test must precede front(). The call to GetPlaneNormal also fills the direction
    // of the sweep, so it is more than a check.
    if ((!KOVAnswers<KOVLine>(swept.curve) && !KOVAnswers<KOVCircle>(swept.curve)) || faces.empty() ||
        !GetPlaneNormal(faces.front()->GetGeometry(), swept.direction))
        return std::nullopt;
    swept.start = edge->GetStartVertex()->GetMathPoint();
    swept.end = edge->GetEndVertex()->GetMathPoint();
    return swept;
}

void KOVRGENUVGeometryAccess::Record(const SweptCurve& swept)
{
    // The ends are stored as they are, without the history, because both analyses read them on the
    // designated edge.
    _start = swept.start;
    _end = swept.end;
    _thickness = swept.thickness;

    const KOVMathTransformation& history = swept.transformation;
    if (const KOVLine_var line{swept.curve}) {
        // An affinity may leave the moved line no longer square to the moved direction. Removing
        // the part of the line that runs along the sweep gives two perpendicular directions for
        // the plane.
        const KOVMathVector along = history * line->GetMathLine().GetDirection(),
                            across = history * swept.direction;
        _plane = {_start + 0.5 * KOVMathDirection{_end - _start}, along.ComponentAcross(across), across};
        _foundType = kPlane;
    } else if (const KOVCircle_var circle{swept.curve}) {
        // Under an uneven stretch a circle becomes an ellipse, which has no single radius.
        // _foundType then stays 0 and the getters refuse.
        if (!history.GetMatrix().IsScaling())
            return;
        const KOVMathPlane plane = history * circle->GetPlane();
        // Slides the origin along the axis to the level of the edge, without moving it sideways.
        // For a circle centred at the origin in the plane z = 0, ends at (5, 0, 20) and (-5, 0,
        // 20) have their middle at height 20, and the axis starts at (0, 0, 20).
        const KOVMathVector rise =
            (Midpoint(_start, _end) - plane.GetOrigin()).ComponentAlong(plane.GetNormal());
        _axis = {plane.GetOrigin() + rise, plane.GetFirstDirection(), plane.GetSecondDirection(),
                 plane.GetNormal()};
        // After the scaling test, the length of one column is the scale factor in every direction.
        // A radius of 4 under a factor of 1.5 gives 6.
        _radius = circle->GetRadius() * history.GetMatrix().columns[0].Norm();
        _foundType = kCylinder;
    } else {
        // No plane or axis can be given for this curve, but GetExtremities still answers.
        _foundType = kOtherProjected;
    }
}

HRESULT KOVRGENUVGeometryAccess::GetRadiusAndAxis(double& radius, KOVMathAxis& axis) const
{
    if (_foundType != kCylinder)
        return E_FAIL;
    radius = _radius;
    axis = _axis;
    return S_OK;
}

HRESULT KOVRGENUVGeometryAccess::GetExtremities(KOVMathPoint& start, KOVMathPoint& end) const
{
    // Accepts every kind found, unlike the getters for the plane and the cylinder.
    if (_foundType == 0)
        return E_FAIL;
    start = _start;
    end = _end;
    return S_OK;
}

HRESULT KOVRGENUVGeometryAccess::GetPlane(KOVMathPlane& plane) const
{
    if (_foundType != kPlane)
        return E_FAIL;
    plane = _plane;
    return S_OK;
}

HRESULT KOVRGENUVGeometryAccess::GetThickness(double& thickness) const
{
    const bool hasThickness = _foundType == kPlane || _foundType == kCylinder;
    // The output is written even on failure, where it becomes 0; the other getters leave theirs
    // untouched.
    thickness = hasThickness ? _thickness : 0;
    return hasThickness ? S_OK : E_FAIL;
}

bool KOVRGENUVGeometryAccess::GetPlaneNormal(const KOVGeometry_var& geometry, KOVMathVector& normal)
{
    const KOVSurface_var surface{geometry};
    if (!surface || KOVAnswers<KOVElementarySurface>(surface))
        return false;
    // The equivalent surface that the geometry itself offers is tried first, and recognition of a
    // canonical form is used when that is no plane.
    KOVPlane_var plane{surface->GetEquivalentSurface()};
    if (!plane)
        plane = KOVPlane_var{CanonicalSurfaceOf(surface)};
    // The normal is written when a plane is found, and otherwise keeps the caller's value.
    if (plane)
        normal = plane->GetMathPlane().GetNormal();
    return static_cast<bool>(plane);
}
