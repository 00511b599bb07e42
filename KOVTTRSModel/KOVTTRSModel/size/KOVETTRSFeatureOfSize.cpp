// The sizes of a TTRS for dimensioning: as its geometry has them, or as its first feature type calls for
// them.

#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVITTRSAdvisorServices.h"
#include "KOVITTRSFeatureOfSize.h"
#include "KOVSizeReaders.h"
#include "KOVTTRSFeatureOfSize.h"
#include "KOVTTRSFeatureTypeCodes.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"

using namespace KOVFeatureType;
using namespace KOVSizeReaders;

namespace {

// A value and the TTRS that carries it.
struct Size {
    // Zero is only a starting value; that a feature lacks a size is told by an empty optional
    // around Size, not by a value of 0.
    double value = 0;
    KOVITTRS_var element;
};

// Each size stands alone: an empty one makes GetRespecifiedSize fail for that quantity only.
// CarriedBy fills the members by position, so their order here must match its return statement.
struct Sizes {
    std::optional<Size> diameter{}, torusSize{}, angle{}, width{}, secondWidth{};
};

using Quantity = std::optional<Size> Sizes::*;
using Reader = Sizes (*)(const KOVITTRS_var& ttrs);

// Attributes all readings to one element and turns radii into diameters: a radius of 5 gives a
// diameter of 10, while angles and widths pass unchanged. secondWidth stays empty, as only the
// rectangular readers set it.
Sizes CarriedBy(const KOVITTRS_var& element, const Measured& measured)
{
    const auto size = [&](std::optional<double> value, double factor) {
        return value ? std::optional{Size{factor * *value, element}} : std::nullopt;
    };
    // A measurement without values becomes a default Values, so the lines below need no branch of
    // their own for failure.
    const Values values = measured.value_or(Values{});
    return {size(values.radius, 2), size(values.secondRadius, 2), size(values.angle, 1),
            size(values.width, 1)};
}

// Single features

template <Measured (*read)(const KOVTTRSGeometryServices&)>
Sizes OfSurface(const KOVITTRS_var& ttrs)
{
    return CarriedBy(ttrs, read(KOVTTRSGeometryServices{ttrs}));
}

// With the reader as a template argument, each instance is a plain function of type Reader and can
// stand in the constexpr tables below.
template <Measured (*read)(const KOVBaseUnknown_var&)>
Sizes OfFeature(const KOVITTRS_var& ttrs)
{
    return CarriedBy(ttrs, read(ttrs));
}

// Only the radius is passed on; the area and the three planes are there because the call fills
// them too.
Measured ReadCircularSweep(const KOVTTRSGeometryServices& geometry)
{
    double radius = 0, area = 0;
    KOVMathPlane start, middle, end;
    const HRESULT result = geometry.GetCircularSweepData(radius, area, start, middle, end);
    return If(result, {.radius = radius});
}

// The thickness is reported as a width. On failure the result is empty, so the initial 0 is never
// taken for a thickness.
Sizes OfWall(const KOVITTRS_var& wall)
{
    double thickness = 0;
    if (FAILED(KOVTTRSGeometryServices{wall}.GetConstantTicknessFromTTRS(thickness)))
        return {};
    return {.width = Size{thickness, wall}};
}

// Those of its round ends, whichever of its two components they are.
Sizes OfElongated(const KOVITTRS_var& ttrs)
{
    const std::vector<KOVITTRS_var> members = ComponentsOf<KOVITTRS>(ttrs);
    if (members.size() != 2)
        return {};
    const Sizes first = OfFeature<ReadCylindricalTabSlot>(members[0]);
    // The size names the component it was read from, not the elongated TTRS. A diameter marks the
    // round component; if neither has one, the result has none either.
    return first.diameter ? first : OfFeature<ReadCylindricalTabSlot>(members[1]);
}

// All or nothing: if either side can't be read, neither is reported. The order of the components
// decides which side is width and which is secondWidth, and each side names its own component.
Sizes OfRectangular(const KOVITTRS_var& ttrs)
{
    const std::vector<KOVITTRS_var> members = ComponentsOf<KOVITTRS>(ttrs);
    if (members.size() != 2)
        return {};
    const Sizes sizes{.width = OfFeature<ReadTabSlot>(members[0]).width,
                      .secondWidth = OfFeature<ReadTabSlot>(members[1]).width};
    return sizes.width && sizes.secondWidth ? sizes : Sizes{};
}

Sizes OfRoundedRectangular(const KOVITTRS_var& ttrs)
{
    Size corners, width, secondWidth;
    if (FAILED(KOVTTRSUtility::GetDimOfRectRoundPinHoleTTRS(ttrs, corners.value, width.value,
                                                            secondWidth.value, corners.element, width.element,
                                                            secondWidth.element)))
        return {};
    // Doubled to match the other diameters: a corner value of 3 is reported as 6.
    corners.value *= 2;
    return {.diameter = corners, .width = width, .secondWidth = secondWidth};
}

// Collections whose members the analysis compares: when it finds them alike, any one stands for all.

bool HasLikeMembers(const KOVITTRS_var& collection)
{
    // Any verdict other than kYes counts as unlike, and the collection then has no sizes.
    return KOVTTRSFeatureOfSize{collection}.Evaluate() == KOVFoS::kYes;
}

template <Measured (*read)(const KOVRGEGeometryServices&)>
Sizes OfLikeSurfaces(const KOVITTRS_var& collection)
{
    const std::vector<KOVIRGE_var> rges = RGEsOf(collection);
    KOVRGEGeometryServices geometry;
    // The test for emptiness must come first, since front() on an empty vector is undefined. The
    // geometry is searched last, once the members are known to be alike.
    if (rges.empty() || !HasLikeMembers(collection) || FAILED(geometry.SearchGeometry(rges.front())))
        return {};
    return CarriedBy(collection, read(geometry));
}

template <Measured (*read)(const KOVBaseUnknown_var&)>
Sizes OfLikeFeatures(const KOVITTRS_var& collection)
{
    const KOVListValKOVBaseUnknown_var members = ComponentsOf(collection);
    // Unlike OfLikeSurfaces, which accepts a single surface, this needs at least two members. One
    // member is read, but the size names the whole collection.
    return members.Size() >= 2 && HasLikeMembers(collection) ? CarriedBy(collection, read(members[1]))
                                                             : Sizes{};
}

// Collections of shaped pins or holes, which are compared here, one size at a time.

bool Shares(const Sizes& member, Quantity quantity, double value)
{
    // Diameters agree by their radii.
    const double tolerance = (quantity == &Sizes::diameter ? 2 : 1) * KOVGetDefaultTolerance().resolution;
    // A size that the member lacks never agrees. Were the resolution 0.001, diameters could differ
    // by 0.002 and widths by 0.001.
    const auto agrees = [&](const std::optional<Size>& size) {
        return size && std::abs(size->value - value) <= tolerance;
    };
    // A rectangle may be turned by a right angle.
    return quantity == &Sizes::diameter ? agrees(member.diameter)
                                        : agrees(member.width) || agrees(member.secondWidth);
}

// Starts from the first member's sizes and drops each one that a later member doesn't share.
// Comparing with the first member, not the previous one, keeps small differences from adding up.
// After 10 x 20, a member of 20 x 10 keeps both widths; a third of 10 x 30 keeps 10 and drops 20.
Sizes SharedBy(const std::vector<KOVITTRS_var>& members, Reader read)
{
    if (members.empty())
        return {};
    Sizes shared = read(members.front());
    for (const KOVITTRS_var& member : members | std::views::drop(1)) {
        const Sizes own = read(member);
        // torusSize and angle are not compared, so they would stay as the first member has them. A
        // size once dropped is skipped for the remaining members.
        for (const Quantity quantity : {&Sizes::diameter, &Sizes::width, &Sizes::secondWidth}) {
            if (std::optional<Size>& size = shared.*quantity; size && !Shares(own, quantity, size->value))
                size.reset();
        }
    }
    // The sizes left still name the element found in the first member, whereas the OfLike readers
    // name the collection.
    return shared;
}

// No call to HasLikeMembers here: SharedBy does the comparison, so members may differ in one size
// and still share another.
template <Reader read>
Sizes OfEach(const KOVITTRS_var& collection)
{
    return SharedBy(ComponentsOf<KOVITTRS>(collection), read);
}

Sizes OfEachElongated(const KOVITTRS_var& collection)
{
    std::vector<KOVITTRS_var> members = ComponentsOf<KOVITTRS>(collection);
    // OfElongated has no sizes for such members, so leaving them in would drop the diameter that
    // the others share.
    std::erase_if(members, [](const KOVITTRS_var& member) { return ComponentsOf(member).Size() != 2; });
    return SharedBy(members, OfElongated);
}

// The type is the search key; the reader decides which quantities can be answered for it.
struct Row {
    KOVTTRSFeatureType type;
    Reader read;
};

constexpr Row kSingleFeatures[] = {
    {kSphere, OfSurface<ReadSphere>},
    {kThread, OfFeature<ReadThread>},
    {kCylinder, OfSurface<ReadCylinder>},
    {kCircle, OfSurface<ReadCircle>},
    {kCone, OfSurface<ReadCone>},
    {kTorus, OfSurface<ReadTorus>},
    {kTabSlot, OfFeature<ReadTabSlot>},
    {kAngularTabSlot, OfFeature<ReadAngularTabSlot>},
    {kCylindricalTabSlot, OfFeature<ReadCylindricalTabSlot>},
    {kElongatedPinHole, OfElongated},
    {kRoundedRectangularPinHole, OfRoundedRectangular},
    {kRectangularPinHole, OfRectangular},
    {kCircularSweep, OfSurface<ReadCircularSweep>},
    {kWallThickness, OfWall},
};

// Each serves its common zone too.
constexpr Row kCollections[] = {
    {kSpheres, OfLikeSurfaces<ReadSphere>},
    {kThreads, OfLikeFeatures<ReadThread>},
    {kCylinders, OfLikeSurfaces<ReadCylinder>},
    {kCircles, OfLikeSurfaces<ReadCircle>},
    {kCones, OfLikeSurfaces<ReadCone>},
    {kTori, OfLikeSurfaces<ReadTorus>},
    {kTabSlots, OfLikeFeatures<ReadTabSlot>},
    {kAngularTabSlots, OfLikeFeatures<ReadAngularTabSlot>},
    {kCylindricalTabSlots, OfLikeFeatures<ReadCylindricalTabSlot>},
    {kElongatedPinHoles, OfEachElongated},
    {kRoundedRectangularPinHoles, OfEach<OfRoundedRectangular>},
    {kRectangularPinHoles, OfEach<OfRectangular>},
};

// Leaves type untouched on failure.
HRESULT GetFirstFeatureType(const KOVITTRS_var& ttrs, KOVTTRSFeatureType& type)
{
    KOVITTRSAdvisorServices_var advisor;
    CreateKOVITTRSAdvisorServices(advisor);
    if (!KOVCheckPointer(advisor) || !KOVCheckPointer(ttrs))
        return E_UNEXPECTED;
    const KOVITTRS_var alone[] = {ttrs, nullptr};
    KOVRawCollint codes;
    KOVListValKOVUnicodeString names;
    // An empty list fails even when the call succeeds, as there would be no first code to take.
    // These lists count from 1.
    if (FAILED(advisor->GetAdmissibleFeatureTypes(alone, codes, names, KOVWordingHost)) || codes.IsEmpty())
        return E_FAIL;
    type = codes[1];
    return S_OK;
}

// Finds the reader for the first feature type, then picks one quantity from what it reads. For
// kCylinders and a diameter, a radius of 5 gives value 10, the collection as element and several
// as true. The outputs are written only on success.
HRESULT GetRespecifiedSize(const KOVITTRS_var& ttrs, Quantity quantity, double& value, KOVITTRS_var& element,
                           bool& several)
{
    if (!IsRedefinedFeatureOfSize(ttrs))
        return E_FAIL;
    KOVTTRSFeatureType type = kNone;
    if (const HRESULT result = GetFirstFeatureType(ttrs, type); FAILED(result))
        return result;

    // A type that isn't found gives the end of the table, which must not be dereferenced; hence
    // the check before the reader is called. A match among the collections takes precedence.
    const Row* single = std::ranges::find(kSingleFeatures, type, &Row::type);
    const Row* collection = std::ranges::find_if(
        kCollections, [&](const Row& row) { return row.type == type || ZoneOf(row.type) == type; });
    const bool isCollection = collection != std::end(kCollections);
    if (!isCollection && single == std::end(kSingleFeatures))
        return E_FAIL;

    // A known type may still lack the quantity asked for: a wall has a width, so asking for its
    // angle fails.
    const std::optional<Size> size = (isCollection ? collection : single)->read(ttrs).*quantity;
    if (!size)
        return E_FAIL;
    value = size->value;
    element = size->element;
    several = isCollection;
    return S_OK;
}

} // namespace

// The five getters differ only in the two member pointers they give to Get: one names the getter
// for the sizes of the geometry, the other the field of Sizes for the respecified ones.
class KOVETTRSFeatureOfSize : public KOVITTRSFeatureOfSize {
public:
    HRESULT GetDiameter(double& value, KOVITTRS_var& element, bool& several, bool respecified) override
    {
        return Get(&KOVTTRSFeatureOfSize::GetDiameter, &Sizes::diameter, value, element, several,
                   respecified);
    }
    HRESULT GetTorusSize(double& value, KOVITTRS_var& element, bool& several, bool respecified) override
    {
        return Get(&KOVTTRSFeatureOfSize::GetTorusSize, &Sizes::torusSize, value, element, several,
                   respecified);
    }
    HRESULT GetAngle(double& value, KOVITTRS_var& element, bool& several, bool respecified) override
    {
        return Get(&KOVTTRSFeatureOfSize::GetAngle, &Sizes::angle, value, element, several, respecified);
    }
    HRESULT GetWidth(double& value, KOVITTRS_var& element, bool& several, bool respecified) override
    {
        return Get(&KOVTTRSFeatureOfSize::GetWidth, &Sizes::width, value, element, several, respecified);
    }
    // Respecified, this is secondWidth, which only rectangular and rounded rectangular pins or
    // holes, single or collected, can supply; other types fail.
    HRESULT GetPinHoleSize(double& value, KOVITTRS_var& element, bool& several, bool respecified) override
    {
        return Get(&KOVTTRSFeatureOfSize::GetPinHoleSize, &Sizes::secondWidth, value, element, several,
                   respecified);
    }

private:
    using PlainGetter = HRESULT (KOVTTRSFeatureOfSize::*)(double&, KOVITTRS_var&, bool&);

    // Uses quantity when respecified and plain otherwise, so each getter must pass a pair that
    // means the same size.
    HRESULT Get(PlainGetter plain, Quantity quantity, double& value, KOVITTRS_var& element, bool& several,
                bool respecified) const
    {
        if (respecified)
            return GetRespecifiedSize(KOVITTRS_var{this}, quantity, value, element, several);
        // This check guards the plain path only; GetRespecifiedSize makes its own with
        // IsRedefinedFeatureOfSize.
        if (FeatureOfSizeKindOf(this) != KOVFoS::kYes)
            return E_FAIL;
        return (KOVTTRSFeatureOfSize{this}.*plain)(value, element, several);
    }
};

KOV_EXTENSION(KOVETTRSFeatureOfSize, KOVLateType::kTTRS, KOVITTRSFeatureOfSize);
