// What the components of a TTRS have in common, and how they lie to each other.

#include "KOVETTRSFeatureType.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVCke.h"
#include "KOVConstructionGeometry.h"
#include "KOVFeatureInterfaces.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSHeigthAlongRGELineDirection.h"
#include "KOVIWEPTTRS.h"
#include "KOVMathComputeRGE.h"
#include "KOVMsgCatalog.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

namespace {

using Components = KOVListValKOVBaseUnknown_var;
using Gender = std::optional<KOVTTRSGenderRedefinedType>;

// The product is positive only for two genders of the same sign: 1 and 1 agree, as do -1 and -1,
// but 1 and -1 do not. A gender of value 0 agrees with nothing, not even with another 0, and
// neither does one that could not be read.
bool Agree(Gender a, Gender b)
{
    return a && b && *a * *b > 0;
}

// Nothing for an RGE that is no end plane of a thread.
std::optional<KOVUnicodeString> ThreadPlaneAliasOf(const KOVIRGE_var& rge)
{
    // The RGE may refer to a connector instead of the construction geometry. Such a connector is
    // followed through its descriptor to the object it points at, unless it answers for the
    // geometry itself.
    KOVBaseUnknown_var element = ReferencedGeometryOf(rge);
    if (const KOVIAnnBaseConnectorModel_var connector{element};
        connector && !KOVAnswers<KOVITTRSGeometryMdlAccess>(element)) {
        const PLMIOmbVirtualObjectDescriptor_var descriptor = connector->GetDescriptor();
        element = descriptor ? descriptor->GetObject() : nullptr;
    }
    constexpr int kThreadPlaneTypes[] = {KOVCGUpperThreadPlane, KOVCGLowerThreadPlane};
    const KOVITTRSGeometryMdlAccess_var construction{element};
    const KOVIAlias_var alias{element};
    int type = 0;
    if (!construction || !alias || FAILED(construction->GetGeomType(&type)) ||
        !Contains(kThreadPlaneTypes, type))
        return std::nullopt;
    return alias->GetAlias();
}

// The middle of the first wall of a tab or slot.
std::optional<KOVMathPoint> PointOnFirstWall(const KOVITTRS_var& tabSlot)
{
    // These lists count from 1, so walls[1] is the first wall. Anything but two components is not
    // taken for a tab or slot.
    const Components walls = ComponentsOf(tabSlot);
    if (walls.Size() != 2)
        return std::nullopt;
    const KOVListPtrKOVCell cells = CellsOf(FirstComponentOf<KOVIRGE>(walls[1]));
    return cells.IsEmpty() ? std::nullopt : std::optional{cells[1]->GetCentroid()};
}

// In millimetres.
std::optional<double> HeightOf(const KOVITTRS_var& ttrs, const KOVMathVector& direction)
{
    constexpr int kSagFactor = 5;
    const KOVITTRSHeigthAlongRGELineDirection_var extent{ttrs};
    KOVICkeParm_var height;
    if (!extent || FAILED(extent->GetHeight(height, kSagFactor, &direction)) || !height || !height->AsReal())
        return std::nullopt;
    // The parameter holds metres, while the heights are compared with model distances: 0.02
    // becomes 20.
    return *height->AsReal() * kMillimetresPerMetre;
}

std::optional<KOVMathPoint> PointOf(const KOVBaseUnknown_var& ttrs)
{
    const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(ttrs);
    return elements ? elements->Point() : std::nullopt;
}

// Across the axis, through the point: the plane of a circle.
std::optional<KOVMathPlane> AxisPlaneOf(const KOVBaseUnknown_var& ttrs)
{
    const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(ttrs);
    if (!elements || !elements->Point() || !elements->Line())
        return std::nullopt;
    return KOVMathPlane{*elements->Point(), elements->Line()->GetDirection()};
}

bool IsCircle(const KOVBaseUnknown_var& ttrs)
{
    return CanonicityOf(ttrs) == KOVCanonicityCircle;
}

// Two components, the one that is singled out first; nothing unless exactly one is.
template <class Test>
std::optional<std::array<KOVBaseUnknown_var, 2>> SingleOut(const Components& pair, Test test)
{
    // Equal answers mean that both or neither pass the test, and then no component is singled out.
    // Given a plane and a circle with IsCircle as the test, the result is the circle followed by
    // the plane.
    if (pair.Size() != 2 || test(pair[1]) == test(pair[2]))
        return std::nullopt;
    return test(pair[1]) ? std::array{pair[1], pair[2]} : std::array{pair[2], pair[1]};
}

// The precisions of a pair are those of its second component.
KOVTTRSGeometryServices PrecisionsOf(const Components& pair)
{
    // Reads position 2 without checking the size, so callers first make sure that there are two
    // components. It takes the list in its given order, not the order that SingleOut returns.
    return KOVTTRSGeometryServices{KOVITTRS_var{pair[2]}};
}

// A missing point, plane or precision gives false. Callers rely on this: once the test has passed,
// they use the same optionals without checking them again.
bool IsOnPlane(const std::optional<KOVMathPoint>& point, const std::optional<KOVMathPlane>& plane,
               std::optional<double> precision)
{
    return point && plane && precision && plane->UnsignedDistanceTo(*point) <= *precision;
}

} // namespace

// For a TTRS that is no node, this is its own canonicity and `sameGender` is not written. For a
// node, the components must all share the canonicity of the first, and there must be at least two
// of them.
int KOVETTRSFeatureType::GetCommonCanonicity(bool* sameGender) const
{
    if (!IsNode(this))
        return KOVAnswers<KOVITTRSAdvanced>(this) ? CanonicityOf(this) : kNoCommonCanonicity;
    const Components components = ComponentsOf(this);
    if (components.Size() < 2)
        return kNoCommonCanonicity;

    // True until a component disproves it. It may still be true when the loop gives up, so it has
    // a meaning only together with a canonicity that was found.
    if (sameGender)
        *sameGender = true;
    const KOVMmrTTRSSurfaceCanonicity common = CanonicityOf(components[1]);
    Gender first;
    for (const KOVBaseUnknown_var& component : components) {
        if (!KOVAnswers<KOVITTRSAdvanced>(component) || CanonicityOf(component) != common)
            return kNoCommonCanonicity;
        // Once the flag is false, or when the caller does not ask for it, only the canonicities of
        // the remaining components are compared.
        if (!sameGender || !*sameGender)
            continue;
        const std::optional<int> featureOfSize = RedefinedFoSOf(component);
        if (!featureOfSize)
            return kNoCommonCanonicity;
        // A component known to be no feature of size merely clears the flag, and a common
        // canonicity can still be returned. One whose status or gender cannot be read ends the
        // search with no canonicity at all.
        if (!KOVFoSRedefined::IsFeatureOfSize(*featureOfSize))
            *sameGender = false;
        else if (const Gender gender = EvaluatedGenderOf(component); !gender)
            return kNoCommonCanonicity;
        else if (first)
            *sameGender = Agree(first, gender);
        else
            first = gender;
    }
    return common;
}

// Components without a gender are passed over until one has a gender, which becomes the reference.
// The first later component that does not agree with it decides the answer, which is true only if
// that component has a gender itself. A gender that cannot be read gives false.
bool KOVETTRSFeatureType::HasMixedGenders() const
{
    KOVTTRSGenderRedefinedType reference = KOVGender::kNone;
    for (const KOVBaseUnknown_var& component : ComponentsOf(this)) {
        const Gender gender = EvaluatedGenderOf(component);
        if (!gender)
            return false;
        if (reference == KOVGender::kNone)
            reference = *gender;
        else if (!Agree(reference, gender))
            return *gender != KOVGender::kNone;
    }
    return false;
}

bool KOVETTRSFeatureType::IsTwoComponentMixedGender() const
{
    // The bit test binds tighter than the logical one, so the genders are evaluated only for a
    // TTRS whose admissible type allows two components.
    return AdmissibleTypeOf(this) & KOVAdmissible::kTwoComponents && HasMixedGenders();
}

// Neighbours in the list form the pairs, so the order of the components matters. Two pairs are the
// least that make a pattern, hence at least four components and an even number.
bool KOVETTRSFeatureType::IsPatternOfParallelCylinderPairs(bool requireCylinders) const
{
    const Components components = ComponentsOf(this);
    if (!IsNode(this) || components.Size() < 4 || components.Size() % 2 != 0)
        return false;
    // With four components this visits positions 1 and 3 and relates 1 to 2 and 3 to 4. How the
    // pairs lie to each other is not tested.
    for (int position = 1; position < components.Size(); position += 2) {
        const KOVIWEPTTRS_var first{components[position]};
        KOVMmrTTRSAssociationCase relation = KOVAssociation::kNotComputed;
        if (!first || FAILED(first->ComputeMathRGE(KOVITTRS_var{components[position + 1]}, relation)) ||
            relation != KOVAssociation::kParallelCylinders)
            return false;
    }
    const Gender gender = EvaluatedGenderOf(components[1]);
    // Each member is compared with the first one, and the first with itself. A first gender that
    // is unreadable or 0 therefore makes the whole pattern fail.
    return std::ranges::all_of(components, [&](const KOVBaseUnknown_var& member) {
        return (!requireCylinders || CanonicityOf(member) == KOVCanonicityCylinder) &&
               Agree(gender, EvaluatedGenderOf(member));
    });
}

bool KOVETTRSFeatureType::IsRoundCorneredRectangle() const
{
    constexpr int kWallsAndCorners = 8;
    const Components components = ComponentsOf(this);
    if (components.Size() != kWallsAndCorners)
        return false;

    std::vector<KOVIRGE_var> walls;
    for (const KOVBaseUnknown_var& component : components) {
        // Under a node each component is a TTRS and stands for its first RGE; otherwise the
        // components are the RGEs themselves.
        const KOVIRGE_var rge = IsNode(this) ? FirstComponentOf<KOVIRGE>(component) : KOVIRGE_var{component};
        if (ClassOf(rge) == KOVMmrPlanarTTRSClass)
            walls.push_back(rge);
        else if (ClassOf(rge) != KOVMmrCylindricalTTRSClass)
            return false;
    }

    std::vector<KOVMmrTTRSAssociationCase> relations;
    // Walls are paired in the order in which they were found: four walls give the pairs 0 with 1
    // and 2 with 3. Each different relation is noted once.
    for (std::size_t i = 0; i + 1 < walls.size(); i += 2) {
        AppendOnce(relations,
                   KOVMathComputeRGE::Compose(MathRGEOf(walls[i]).get(), MathRGEOf(walls[i + 1]).get())
                       .associationCase);
    }
    // Comparing with a list of one element asks that all pairs stand in the same relation. Two
    // parallel pairs leave one entry and pass; one parallel and one perpendicular pair leave two
    // entries and fail.
    return relations.empty() || relations == std::vector{KOVAssociation::kParallelPlanes} ||
           relations == std::vector{KOVAssociation::kPerpendicularPlanes};
}

bool KOVETTRSFeatureType::IsThreadPlanePattern() const
{
    // The planes are recognised by their names, so the texts come from the message catalogue, and
    // an alias only has to contain one of them.
    const std::array texts{KOVMsgCatalog::BuildMessage("KOVVAQ", "KOVVAQ.UpperThreadPlane"),
                           KOVMsgCatalog::BuildMessage("KOVVAQ", "KOVVAQ.LowerThreadPlane")};
    const auto spansThread = [&](const KOVBaseUnknown_var& component) {
        const std::vector<KOVIRGE_var> planes = RGEsOf(component);
        if (!IsNode(component) || planes.size() != 2)
            return false;
        std::vector<KOVUnicodeString> pending;
        for (const KOVIRGE_var& plane : planes) {
            const std::optional<KOVUnicodeString> alias = ThreadPlaneAliasOf(plane);
            if (!alias)
                return false;
            if (pending.empty())
                pending.assign(texts.begin(), texts.end());
            // Strikes out the texts that this alias contains. If the first plane carries the upper
            // text and the second the lower one, nothing is pending at the end. Two upper planes
            // leave the lower text pending and the component is refused.
            std::erase_if(pending,
                          [&](const KOVUnicodeString& text) { return alias->find(text) != alias->npos; });
        }
        return pending.empty();
    };
    const Components components = ComponentsOf(this);
    // The check for an empty list is needed because all_of is true when there are no elements.
    return !components.IsEmpty() && !Contains(texts, "") && std::ranges::all_of(components, spansThread);
}

bool KOVETTRSFeatureType::IsRectangleOfTwoSlots() const
{
    const std::vector<KOVITTRS_var> slots = ComponentsOf<KOVITTRS>(this);
    if (slots.size() != 2 || !std::ranges::all_of(slots, IsNode))
        return false;
    const KOVITTRS_var &first = slots[0], &second = slots[1];
    // The second gender needs no check of its own: if it cannot be read, it differs from the
    // first, which has been read.
    if (const Gender gender = EvaluatedGenderOf(first); !gender || gender != EvaluatedGenderOf(second))
        return false;

    const KOVITTRS_var wall = FirstComponentOf<KOVITTRS>(first);
    const std::optional<double> precision = KOVTTRSGeometryServices{wall}.LengthPrecision();
    const std::optional<KOVMathPoint> onWall = PointOnFirstWall(first);
    const std::optional<KOVMathPlane> median = PlaneOf(first);
    const std::optional<KOVMathLine> axis = LineOf(this);
    // Also confirms that the middle of the first wall really lies on that wall's plane. After this
    // test onWall and precision are known to hold values, so they are used directly below.
    if (!axis || !median || !IsOnPlane(onWall, PlaneOf(wall), precision))
        return false;

    // Moves the point from the wall to the median plane of the first slot. It has to lie on the
    // axis of the whole or on the plane of the second slot before the heights are compared.
    const KOVMathPoint middle = median->Project(*onWall);
    return (axis->DistanceTo(middle) <= *precision || IsOnPlane(middle, PlaneOf(second), precision)) &&
           AreSlotsAtSameHeight(first, second, *axis, middle, *precision);
}

bool KOVETTRSFeatureType::AreSlotsAtSameHeight(const KOVITTRS_var& first, const KOVITTRS_var& second,
                                               const KOVMathLine& axis, const KOVMathPoint& point,
                                               double precision)
{
    const std::optional<double> firstHeight = HeightOf(first, axis.GetDirection()),
                                secondHeight = HeightOf(second, axis.GetDirection());
    const std::optional<KOVMathPoint> other = PointOnFirstWall(second);
    if (!firstHeight || !secondHeight || !other)
        return false;
    // Along the axis, the middles of the slots may lie apart by no more than their mean height.
    // With heights of 20 and 20, a distance of 20 gives 0 and passes, while a distance of 25 gives
    // 5 and fails for a precision below that. Smaller distances pass too.
    return axis.Project(point).DistanceTo(axis.Project(*other)) - (*firstHeight + *secondHeight) / 2 <
           precision;
}

// Exactly one of the two has to be spherical. The other must supply both a point and a line, since
// its plane is built from them; if either is missing, the answer is false.
bool KOVETTRSFeatureType::IsSphereCentreInAxisPlane(const Components& components)
{
    const auto pair = SingleOut(
        components, [](const KOVBaseUnknown_var& ttrs) { return ClassOf(ttrs) == KOVMmrSphericalTTRSClass; });
    if (!pair)
        return false;
    const auto& [sphere, revolute] = *pair;
    return IsOnPlane(PointOf(sphere), AxisPlaneOf(revolute), PrecisionsOf(components).LengthPrecision());
}

bool KOVETTRSFeatureType::IsLineInCirclePlane(const Components& components)
{
    const auto pair = SingleOut(components, IsCircle);
    if (!pair)
        return false;
    const auto& [circle, other] = *pair;
    KOVTTRSGeometryServices precisions = PrecisionsOf(components);
    const std::optional<double> angular = precisions.AngularPrecision();
    const std::optional<KOVMathPlane> plane = AxisPlaneOf(circle);
    const std::optional<KOVMathLine> line = LineOf(other);
    // Both conditions are needed: a line that pierces the plane at its origin passes the first,
    // and a parallel line beside the plane passes the second. IsOnPlane must stay in front,
    // because it proves that the plane exists before its normal is read.
    return line && angular && IsOnPlane(line->GetOrigin(), plane, precisions.LengthPrecision()) &&
           plane->GetNormal().IsOrthogonal(line->GetDirection(), *angular);
}

bool KOVETTRSFeatureType::IsCircleCentreOnPlane(const Components& components)
{
    const auto pair = SingleOut(components, IsCircle);
    if (!pair)
        return false;
    const auto& [circle, other] = *pair;
    // The class is tested first, so a component that has a plane but is not of the planar class is
    // refused.
    return ClassOf(other) == KOVMmrPlanarTTRSClass &&
           IsOnPlane(PointOf(circle), PlaneOf(other), PrecisionsOf(components).LengthPrecision());
}

bool KOVETTRSFeatureType::AreCirclesCoplanar(const Components& components)
{
    // SingleOut is of no use here, as it refuses a pair in which both are circles.
    if (components.Size() != 2 || !std::ranges::all_of(components, IsCircle))
        return false;
    KOVTTRSGeometryServices precisions = PrecisionsOf(components);
    const std::optional<double> angular = precisions.AngularPrecision();
    const std::optional<KOVMathPlane> first = AxisPlaneOf(components[1]), second = AxisPlaneOf(components[2]);
    // A centre on the first plane is not enough, since the second circle could be tilted about it;
    // the normals must be parallel as well. Only the second plane is checked by name, because
    // IsOnPlane covers the first.
    return second && angular && IsOnPlane(second->GetOrigin(), first, precisions.LengthPrecision()) &&
           first->GetNormal().IsParallel(second->GetNormal(), *angular);
}
