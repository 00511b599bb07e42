// The rules for collections of like features, and for groups that are nothing more than several surfaces.

#include "KOVFeatureTypeClassifier.h"

#include "KOVITTRSCanonicityRespec.h"
#include "KOVTTRSCreationServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"

using namespace KOVFeatureType;

namespace {

// Bits to be combined in one rule; all of them must hold. kApartIfCoaxial asks the same as kApart,
// but only of the revolute class. kNoZoneIfMixed does not affect the match, only whether the zone
// code follows.
enum Condition : unsigned {
    kAlways = 0,
    kOfSize = 1 << 0,
    kNotOfSize = 1 << 1,
    kOneGender = 1 << 2, // the members are all holes, or all pins
    kApart = 1 << 3,     // the members do not join into one surface
    kApartIfCoaxial = 1 << 4,
    kThreadPlanes = 1 << 5,
    kNoThreadPlanes = 1 << 6,
    kNoZoneIfMixed = 1 << 7 // holes and pins share no common zone
};

// An empty optional, which makes Matches skip the test of the members' canonicity.
constexpr std::optional<KOVMmrTTRSSurfaceCanonicity> kAnyMembers;
// A marker for the rule table, turned into a call of Refuse and never put in the list.
constexpr KOVTTRSFeatureType kRefused = -1;

// The shapes that say nothing better of a group than that it is several surfaces.
constexpr KOVMmrTTRSSurfaceCanonicity kPlainShapes[] = {
    KOVCanonicityUnknown,         KOVCanonicityNone,
    KOVCanonicitySphere,          KOVCanonicityCircle,
    KOVCanonicityTorus,           KOVCanonicityCone,
    KOVCanonicityMixedRevolution, KOVCanonicityCylinder,
    KOVCanonicityRespecified,     KOVCanonicityCylindricalTabSlot,
    KOVCanonicityCircularSweep};

// Asks the component for its own feature types, in the same wording. One that cannot be classified
// may not join; one that yields no codes may, since only kRevolution bars it.
bool MayJoinZone(const KOVBaseUnknown_var& component, KOVTTRSFeatureTypeWording wording)
{
    const KOVITTRSFeatureType_var classifier{component};
    KOVRawCollint codes;
    if (classifier)
        classifier->GetFeatureTypes(&codes, wording);
    return classifier && !Contains(codes, kRevolution);
}

} // namespace

// A rule applies when the TTRS admits the type, the members share the given canonicity and the
// conditions hold.
struct KOVFeatureTypeClassifier::CollectionRule {
    KOVTTRSAdmissibleTypeMask type;
    std::optional<KOVMmrTTRSSurfaceCanonicity> members;
    unsigned conditions;
    KOVTTRSFeatureType code;
};

void KOVFeatureTypeClassifier::ClassifyCollection()
{
    namespace Type = KOVAdmissible;
    // Every rule that matches gives its code.
    static constexpr CollectionRule kRules[] = {
        {Type::kSpheres, KOVCanonicitySmallSphere, kAlways, kPoints},
        {Type::kSpheres, KOVCanonicitySphere, kOfSize | kApart | kOneGender, kSpheres},
        {Type::kSpheres, KOVCanonicitySphere, kNotOfSize | kApart | kNoZoneIfMixed, kSurfaces},
        {Type::kPlanes, kAnyMembers, kAlways, kPlanes},
        {Type::kThreads, KOVCanonicityThread, kOfSize | kOneGender, kThreads},
        {Type::kCylinders, KOVCanonicityCylinder, kOfSize | kApart | kOneGender, kCylinders},
        {Type::kCylinders, KOVCanonicityCylinder, kNotOfSize | kApart | kNoZoneIfMixed, kSurfaces},
        {Type::kMixedCylinders, KOVCanonicitySmallCylinder, kAlways, kLines},
        {Type::kCircles, kAnyMembers, kOfSize | kApartIfCoaxial, kCircles},
        {Type::kCircles, kAnyMembers, kNotOfSize | kApartIfCoaxial, kSurfaces},
        {Type::kCones, KOVCanonicityCone, kOfSize | kOneGender, kCones},
        {Type::kTori, KOVCanonicityTorus, kOfSize | kOneGender, kTori},
        {Type::kTori, KOVCanonicityTorus, kNotOfSize | kNoZoneIfMixed, kSurfaces},
        {Type::kTabSlots, KOVCanonicityTabSlot, kOfSize | kOneGender, kTabSlots},
        {Type::kTabSlots, kAnyMembers, kNotOfSize | kThreadPlanes, kThreadLengths},
        {Type::kTabSlots, kAnyMembers, kNotOfSize | kNoThreadPlanes, kRefused},
        {Type::kAngularTabSlots, KOVCanonicityAngularTabSlot, kOneGender, kAngularTabSlots},

        {Type::kCylindricalTabSlots, KOVCanonicityCylindricalTabSlot, kOfSize | kOneGender,
         kCylindricalTabSlots},
        {Type::kCylindricalTabSlots, kAnyMembers, kNotOfSize, kRefused},
        {Type::kShapedPinHoles, KOVCanonicityElongatedPinHole, kOfSize | kOneGender, kElongatedPinHoles},
        {Type::kShapedPinHoles, KOVCanonicityElongatedPinHole, kNotOfSize, kRefused},
        {Type::kShapedPinHoles, KOVCanonicityRectangularPinHole, kOfSize | kOneGender, kRectangularPinHoles},
        {Type::kShapedPinHoles, KOVCanonicityRectangularPinHole, kNotOfSize, kRefused},
        {Type::kShapedPinHoles, KOVCanonicityRoundedRectangularPinHole, kOfSize | kOneGender,
         kRoundedRectangularPinHoles},
        {Type::kShapedPinHoles, KOVCanonicityRoundedRectangularPinHole, kNotOfSize, kRefused},
        {Type::kNonCylindricalPinHoles, kAnyMembers, kAlways, kNonCylindricalPinHoles},
    };

    // The loop goes on after a match, so one TTRS can collect several codes, and the last match is
    // the one kept as chosen.
    for (const CollectionRule& rule : kRules) {
        if (_ended || !Matches(rule))
            continue;
        // A refusal also wipes the codes that earlier rules have given, and no later rule is
        // tried.
        if (rule.code == kRefused)
            return Refuse();
        Choose(rule.code);
        // Spheres of mixed gender that are not of size get kSurfaces but no zone code, even in the
        // ISO wording.
        if (HasZones() && !(rule.conditions & kNoZoneIfMixed && _tests.HasMixedGenders()))
            Append(ZoneOf(rule.code));
    }
}

bool KOVFeatureTypeClassifier::Matches(const CollectionRule& rule)
{
    const auto asks = [&](Condition condition) { return (rule.conditions & condition) != 0; };
    // Picks the bit that contradicts the actual size: a TTRS of size fails a rule with kNotOfSize,
    // and one without size fails a rule with kOfSize. A rule with neither bit takes both.
    if (!Has(rule.type) || asks(_isOfSize ? kNotOfSize : kOfSize))
        return false;
    if (rule.members && *rule.members != GetMembers().canonicity)
        return false;
    // Members are apart when they are not consistent as one surface. Where the test cannot tell, a
    // support thus fails such a rule and a node passes, unless an earlier rule has set another
    // default.
    if ((asks(kApart) || (asks(kApartIfCoaxial) && _class == KOVMmrRevoluteTTRSClass)) && IsConsistent())
        return false;
    // Returns without looking at kOneGender, so a rule cannot combine that bit with the thread
    // plane bits.
    if (asks(kThreadPlanes) || asks(kNoThreadPlanes))
        return _tests.IsThreadPlanePattern() == asks(kThreadPlanes);
    return !asks(kOneGender) || GetMembers().ofOneGender;
}

void KOVFeatureTypeClassifier::ClassifyPlainGroup()
{
    namespace Type = KOVAdmissible;
    // Runs after the collection and pair rules because it reads and corrects the codes that they
    // leave in the list.
    if (_ended || !Has(Type::kSupportComponents) ||
        Has(Type::kPlanes | Type::kNonCylindricalPinHoles | Type::kShapedPinHoles) ||
        (_isOfSize && Has(Type::kMixedCylinders | Type::kCircles | Type::kCylindricalTabSlots)))
        return;

    // The flag has to be read again after this call, since its consistency test can end the
    // classification.
    const bool isBetterNamed = IsBetterNamedPattern();
    if (_ended || !Contains(kPlainShapes, _canonicity))
        return;
    if (isBetterNamed) {
        // A collection of cylinders without size may already have kSurfaces. It stays only if the
        // cylinders form parallel pairs; otherwise the better name replaces it, and its zone code
        // goes with it.
        if (!Contains(_codes, kSurfaces) || !_tests.IsPatternOfParallelCylinderPairs(false)) {
            _codes.RemoveValue(kSurfaces);
            if (HasZones())
                _codes.RemoveValue(kSurfacesZone);
        }
        return;
    }

    // A wall or a cylindrical tab slot is of size as a whole, yet its two sides can still be taken
    // as several surfaces. Other groups of size stop at the next test.
    const bool hasTwoSides =
        Contains(_codes, kWallThickness) ||
        (_canonicity == KOVCanonicityCylindricalTabSlot && Contains(_codes, kCylindricalTabSlot));
    if (_isOfSize && !hasTwoSides)
        return;
    Choose(kSurfaces);
    if (HasZones() && AdmitsCommonZone())
        Append(kSurfacesZone);
}

// Whether the components are like features of one gender, or the walls of holes.
bool KOVFeatureTypeClassifier::IsBetterNamedPattern()
{
    namespace Type = KOVAdmissible;
    const Members& members = GetMembers();
    const auto are = [&](KOVTTRSAdmissibleTypeMask type, KOVMmrTTRSSurfaceCanonicity canonicity) {
        return Has(type) && members.canonicity == canonicity;
    };
    const bool areCylinders = are(Type::kCylinders, KOVCanonicityCylinder);

    // Like cylinders or spheres need to be of size and of one gender. Cylinders in parallel pairs
    // qualify without either.
    if (areCylinders || are(Type::kSpheres, KOVCanonicitySphere))
        return (_isOfSize && members.ofOneGender) ||
               (areCylinders && _tests.IsPatternOfParallelCylinderPairs(false));
    if (are(Type::kThreads, KOVCanonicityThread) || are(Type::kTori, KOVCanonicityTorus) ||
        are(Type::kCones, KOVCanonicityCone))
        return _isOfSize && !_tests.HasMixedGenders();
    // Members with some other shape in common count only if they are small cylinders; the hole
    // check below is left to groups without a common shape.
    if (members.canonicity != KOVETTRSFeatureType::kNoCommonCanonicity)
        return are(Type::kMixedCylinders, KOVCanonicitySmallCylinder);

    int holes = 0;
    _result = KOVTTRSCreationServices{_ttrs}.CheckNonCylindericalHoleTTRS(holes, /*oneRGEPerSupport*/ false);
    // S_OK with at least one hole is enough. With S_FALSE the geometry must also be consistent,
    // and a failed check means no better name but does not end the classification.
    return SUCCEEDED(_result) && holes > 0 && (_result == S_OK || IsConsistent());
}

bool KOVFeatureTypeClassifier::AdmitsCommonZone()
{
    const KOVListValKOVBaseUnknown_var components = ReadComponents();
    // A component that lacks the interface is counted as one that may have size, so the stricter
    // test applies to it.
    const auto mayHaveSize = [](const KOVBaseUnknown_var& component) {
        return !KOVAnswers<KOVITTRSCanonicityRespec>(component) ||
               RedefinedFoSOf(component) == KOVFoSRedefined::kYes;
    };
    const auto mayJoin = [this](const KOVBaseUnknown_var& component) {
        return MayJoinZone(component, _wording);
    };
    // One component that may have size is enough to require that all of them may join.
    if (std::ranges::any_of(components, mayHaveSize) && !std::ranges::all_of(components, mayJoin))
        return false;
    // The remaining tests concern only surfaces about a common centre or axis; other classes have
    // their zone by now.
    if (_class != KOVMmrSphericalTTRSClass && _class != KOVMmrCylindricalTTRSClass)
        return true;

    // Surfaces about one centre or axis have no zone when they are just the pieces of one surface.
    if (std::ranges::any_of(components, IsRedefinedFeatureOfSize))
        return false;
    // Surfaces that do not join into one are truly several, so a zone makes sense for them.
    if (!IsConsistent())
        return true;
    std::vector<KOVTTRSGenderRedefinedType> genders;
    for (const KOVBaseUnknown_var& component : components | std::views::reverse) {
        const std::optional<KOVTTRSGenderRedefinedType> gender = ReadGender(component);
        // An unreadable gender also ends the classification; the kSurfaces code chosen before
        // stays in the list.
        if (!gender)
            return false;
        AppendOnce(genders, *gender);
    }
    // Two consistent cylinders that are both holes leave one gender, so they count as pieces of
    // one surface and get no zone. A hole and a pin leave two and get it.
    return genders.size() > 1;
}
