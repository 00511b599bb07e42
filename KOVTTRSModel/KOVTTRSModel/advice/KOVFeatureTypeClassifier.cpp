/*
 * Reads the stored classification of a TTRS and turns its canonicity, class and size into feature
 * type codes, for single surfaces and for high-level features. Run drives the rules, and they
 * depend on ReadInputs having filled the fields that they branch on. The rules share the code
 * list, the last chosen code, the latest result and a flag that, once set, keeps further codes
 * out. The consistency answer and the data on the members are worked out on first demand and then
 * kept, so the order of the rules matters: the first to ask settles the answer for those after it.
 */
#include "KOVFeatureTypeClassifier.h"

#include "KOVITTRSCanonicityRespec.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSBaseServices.h"
#include "KOVTTRSCreationServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"
#include "KOVVAQFeatureTypeRules.h"

using namespace KOVFeatureType;

namespace {

// A kNone entry means that no code is given for that size, so {kSphere} alone covers features of
// size and leaves the rest without a code.
struct CodesBySize {
    KOVTTRSFeatureType ofSize = kNone;
    KOVTTRSFeatureType otherwise = kNone;
};

// One set of codes applies to a support and the other to a node; the flag adds the demand that the
// geometry be consistent.
struct SurfaceRule {
    KOVMmrTTRSSurfaceCanonicity canonicity;
    CodesBySize support;
    CodesBySize node;
    bool mustBeConsistent = false;
};

constexpr bool kIfConsistent = true;

// ClassifyByTable takes the first row of a canonicity, so each has just one. A circle on a support
// gives kCircle when it is of size and kRevoluteSurface when not; on a node it gives kCircle or
// nothing.
constexpr SurfaceRule kSurfaceRules[] = {
    {KOVCanonicitySphere, {kSphere, kSphericalSurface}, {kSphere}},
    {KOVCanonicityCircle, {kCircle, kRevoluteSurface}, {kCircle}},
    {KOVCanonicityTorus, {kTorus, kRevoluteSurface}, {kTorus}},
    {KOVCanonicityCone, {kCone, kRevoluteSurface}, {kCone}},
    {KOVCanonicityPlane, {kPlane, kPlane}, {kPlane, kPlane}, kIfConsistent},
    {KOVCanonicityCylinder, {kCylinder, kCylindricalSurface}, {kCylinder}},
    {KOVCanonicityTabSlot, {}, {kTabSlot}},
    {KOVCanonicityAngularTabSlot, {}, {kAngularTabSlot}},
    {KOVCanonicityThread, {kThread, kThread}, {kThread, kThread}},
    {KOVCanonicitySmallSphere, {kPoint, kPoint}, {}, kIfConsistent},
    {KOVCanonicitySmallCylinder, {kLine, kLine}, {}, kIfConsistent},
    {KOVCanonicityCircularSweep, {kCircularSweep, kComplexSurface}, {}, kIfConsistent},
};

} // namespace

HRESULT KOVFeatureTypeClassifier::Run()
{
    if (ReadInputs()) {
        ClassifySurface();
        if (_isHighLevel) {
            ClassifyHighLevelFeature();
        } else {
            ClassifyCollection();
            ClassifyPair();
            ClassifyPlainGroup();
            constexpr KOVTTRSAdmissibleTypeMask kRetiredBit = 0x8000; // no build sets it
            // Refuse empties the list, so this waits until the rules above have had their turn and
            // none has chosen a code.
            if (_chosen == kNone && Has(KOVAdmissible::kNone | kRetiredBit))
                Refuse();
        }
    }
    // Codes gathered before a failed call are still sorted and handed out, and the failure itself
    // is replaced by the result of the sort.
    return _result == S_FALSE ? S_FALSE : KOVVAQSortFeatureType(_codes);
}

// Returns false as soon as an interface is missing or a call fails; Run then applies no rule.
bool KOVFeatureTypeClassifier::ReadInputs()
{
    const KOVIWEPTTRS_var stored{_ttrs};
    const KOVITTRSCanonicityRespec_var respec{_ttrs};
    bool isNode = false;
    KOVMmrTTRSClass respecified = KOVMmrNoTTRSClass;
    if (!stored || !respec ||
        !Require(stored->GetClassification(isNode, _class, _admissibleType, _canonicity)) ||
        !Require(respec->GetRespecifiedClass(&respecified)))
        return false;
    _nature = isNode ? KOVMmrNodeTTRS : KOVMmrSupportTTRS;

    // For other respecified classes the class from GetClassification stays in force.
    if (respecified == KOVMmrCylindricalTTRSClass || respecified == KOVMmrPlanarTTRSClass) {
        // A point, a line and a plane have the codes of the classes that they stand for.
        int kind = KOVRespecPoint;
        if (!Require(respec->GetRespecifiedCode(&kind)))
            return false;
        _class = KOVTTRSClassOfCode(kind);
    }

    int featureOfSize = KOVFoSRedefined::kNo;
    if (!Require(respec->GetFoSRedefined(&featureOfSize)))
        return false;
    _isOfSize = KOVFoSRedefined::IsFeatureOfSize(featureOfSize);
    return Require(KOVTTRSBaseServices::IsHighLevelTTRS(_ttrs, &_isHighLevel, &_isUserFeature));
}

void KOVFeatureTypeClassifier::ClassifySurface()
{
    // Placed ahead of the high-level exit, so this canonicity is settled here for high-level
    // features too.
    if (_canonicity == KOVCanonicityConstantFillet) {
        const bool isSurface = IsSupport() && _class == KOVMmrComplexTTRSClass && !_isHighLevel;
        return Choose(isSurface ? kComplexSurface : kNone);
    }
    if (_isHighLevel)
        return;
    // With no canonicity to go by, the class of the TTRS has to decide.
    if (IsWithoutCanonicity(_canonicity))
        return ClassifyByClass();

    switch (_canonicity) {
    case KOVCanonicityMixedRevolution:
        return ClassifyMixedRevolution();
    case KOVCanonicityNonCylindricalPinHole:
        return ClassifyNonCylindricalPinHole();
    case KOVCanonicityCylindricalTabSlot:
        return ClassifyCylindricalTabSlot();
    case KOVCanonicityElongatedPinHole:
        return ClassifyRoundPinHole(kElongatedPinHole);
    case KOVCanonicityRectangularPinHole:
        return ClassifyRectangularPinHole();
    case KOVCanonicityRoundedRectangularPinHole:
        return ClassifyRoundPinHole(kRoundedRectangularPinHole);
    default:
        return ClassifyByTable();
    }
}

void KOVFeatureTypeClassifier::ClassifyByTable()
{
    const auto rule = std::ranges::find(kSurfaceRules, _canonicity, &SurfaceRule::canonicity);
    // A canonicity without a row is no error; the group rules may still find a code.
    if (rule == std::end(kSurfaceRules))
        return;
    const CodesBySize& codes = IsSupport() ? rule->support : rule->node;
    const KOVTTRSFeatureType code = _isOfSize ? codes.ofSize : codes.otherwise;
    // The consistency test comes last so that it runs only for a rule that needs it. Asking
    // earlier would fix the default answer for later rules.
    if (code != kNone && (!rule->mustBeConsistent || IsConsistent()))
        Choose(code);
}

void KOVFeatureTypeClassifier::ClassifyByClass()
{
    // A planar surface needs no consistency test. The ended flag is read last because that test
    // may have just set it.
    if (!IsSupport() || (_class != KOVMmrPlanarTTRSClass && !IsConsistent()) || _ended)
        return;
    // Any count but one, zero included, leaves the list as it is and sets S_FALSE without ending
    // the classification; a later call can still overwrite that result.
    const auto chooseIfSingle = [this](KOVTTRSFeatureType code) {
        if (ReadComponents().Size() == 1)
            Choose(code);
        else
            _result = S_FALSE;
    };
    switch (_class) {
    case KOVMmrSphericalTTRSClass:
        return Choose(kSphericalSurface);
    case KOVMmrCylindricalTTRSClass:
        return Choose(kCylindricalSurface);
    case KOVMmrPlanarTTRSClass:
        // Only the host wording insists on a single component; the others accept a planar surface
        // made of several.
        return _wording == KOVWordingHost ? chooseIfSingle(kPlanarSurface) : Choose(kPlanarSurface);
    case KOVMmrPrismaticTTRSClass:
        return ClassifyPrism();
    case KOVMmrRevoluteTTRSClass:
        return chooseIfSingle(kRevoluteSurface);
    case KOVMmrComplexTTRSClass:
        return Choose(kComplexSurface);
    case KOVMmrNoTTRSClass:
        return;
    }
}

// A prism that closes on itself is a pin or hole too, unless its shape has a type of its own.
void KOVFeatureTypeClassifier::ClassifyPrism()
{
    KOVTTRSCreationServices shapes{_ttrs};
    int holes = 0;
    _result = shapes.CheckNonCylindericalHoleTTRS(holes, /*oneRGEPerSupport*/ false);
    // The result is stored directly, not through Require, so a failed check still ends up as a
    // plain kPrismaticSurface instead of ending the classification.
    if (FAILED(_result) || holes != 1 || _tests.IsRoundCorneredRectangle() ||
        shapes.CheckPossibilityOfElongatedPinHole())
        return Choose(kPrismaticSurface);
    Append(kPrismaticSurface);
    if (!shapes.CheckPossibilityOfRectangularPinHole())
        Choose(kNonCylindricalPinHole);
}

// Faces that join smoothly make one support; a node is for those that do not.
void KOVFeatureTypeClassifier::ClassifyMixedRevolution()
{
    // A support must be consistent and a node must not be. A node that mixes holes and pins gets
    // no code either.
    if (IsConsistent() != IsSupport() || (!IsSupport() && _tests.HasMixedGenders()))
        return;
    // A node that is not of size falls through both branches and gets nothing.
    if (_isOfSize)
        Choose(kRevolution);
    else if (IsSupport())
        Choose(kRevoluteSurface);
}

void KOVFeatureTypeClassifier::ClassifyNonCylindricalPinHole()
{
    const int count = ReadComponents().Size();
    if (count == 0)
        return;
    // A support with a single component skips the shape tests; a node, or a support with several,
    // has to pass them.
    if (!IsSupport() || count > 1) {
        // A node passes on a negative answer, and false is also the default when the test cannot
        // tell. S_FALSE is therefore turned away on its own, or an undecided node would count as a
        // hole.
        if (IsConsistent(false) != IsSupport() || _result == S_FALSE)
            return;
        const KOVTTRSCreationServices shapes{_ttrs};
        if (shapes.CheckPossibilityOfRectangularPinHole() || _tests.IsRoundCorneredRectangle() ||
            shapes.CheckPossibilityOfElongatedPinHole())
            return;
    }
    Choose(kNonCylindricalPinHole);
    Append(kPrismaticSurface);
}

// Two whole cylinders are two features of size, not the ends of one.
void KOVFeatureTypeClassifier::ClassifyCylindricalTabSlot()
{
    if (IsSupport() || !_isOfSize)
        return;
    const KOVListValKOVBaseUnknown_var ends = ReadComponents();
    if (ends.Size() != 2) {
        // Ends the classification but, unlike Refuse, keeps the codes and the result.
        _ended = true;
        return;
    }
    // An end whose setting cannot be read does not count as partial.
    const auto isPartial = [](const KOVBaseUnknown_var& end) {
        const std::optional<int> featureOfSize = RedefinedFoSOf(end);
        return featureOfSize && !KOVFoSRedefined::IsFeatureOfSize(*featureOfSize);
    };
    if (std::ranges::any_of(ends, isPartial) && !_tests.IsTwoComponentMixedGender())
        Choose(kCylindricalTabSlot);
}

// The walls of a hole must meet; those of a pin may have their corners broken.
void KOVFeatureTypeClassifier::ClassifyRectangularPinHole()
{
    if (IsSupport())
        return;
    const bool wallsMeet = IsConsistent(false);
    _ended = false; // here a failed test leaves its default
    // Only a negative gender gets the second chance. The new answer replaces the kept one, so
    // later rules see it too. If the gender cannot be read, the classification ends and the Append
    // below adds nothing.
    if (!wallsMeet && ReadGender(_ttrs).value_or(KOVGender::kNone) < 0)
        _consistent = _tests.IsRectangleOfTwoSlots();
    if (*_consistent)
        Append(kRectangularPinHole);
}

void KOVFeatureTypeClassifier::ClassifyRoundPinHole(KOVTTRSFeatureType code)
{
    if (IsSupport())
        return;
    // Without size such a node is refused outright, which also keeps the group rules from adding
    // codes.
    if (!_isOfSize)
        return Refuse();
    Choose(code);
    Append(kPrismaticSurface);
}

void KOVFeatureTypeClassifier::ClassifyHighLevelFeature()
{
    if (IsSupport())
        return Append(_isUserFeature && ReadComponents().Size() == 1 ? kUserFeature : kHighLevelFeature);
    // A node of user features has a code only in the wordings with zones.
    if (_isUserFeature)
        return Append(HasZones() ? kUserFeaturesZone : kNone);
    if (HasZones())
        Append(kHighLevelFeaturesZone);
    Append(kHighLevelFeatures);
}

const KOVFeatureTypeClassifier::Members& KOVFeatureTypeClassifier::GetMembers()
{
    if (!_members) {
        Members members;
        members.canonicity = _tests.GetCommonCanonicity(&members.ofOneGender);
        _members = members;
    }
    return *_members;
}

// A failed read does not end the classification; callers judge by the number of components they
// get.
KOVListValKOVBaseUnknown_var KOVFeatureTypeClassifier::ReadComponents()
{
    KOVListValKOVBaseUnknown_var components;
    _result = _ttrs->GetComponents(components);
    return components;
}

std::optional<KOVTTRSGenderRedefinedType> KOVFeatureTypeClassifier::ReadGender(const KOVBaseUnknown_var& ttrs)
{
    KOVTTRSGenderRedefinedType gender = KOVGender::kNone;
    if (!Require(KOVTTRSRedefinedFeatureOfSize{KOVITTRS_var{ttrs}}.EvaluateGenderRedefinedAttr(gender)))
        return std::nullopt;
    return gender;
}

bool KOVFeatureTypeClassifier::IsConsistent(bool byDefault)
{
    if (!_consistent) {
        // Set before the call because the pointer passed below needs a value to point at. If the
        // test writes nothing, this default stays as the answer.
        _consistent = byDefault;
        Require(_tests.IsGeometryConsistent(_nature, _class, _admissibleType, _canonicity, &*_consistent));
    }
    return *_consistent;
}

bool KOVFeatureTypeClassifier::Require(HRESULT result)
{
    _result = result;
    // The flag only ever gets set here, so a later success does not revive the classification.
    // S_FALSE counts as success.
    _ended |= FAILED(result);
    return SUCCEEDED(result);
}

void KOVFeatureTypeClassifier::Append(KOVTTRSFeatureType code)
{
    if (!_ended)
        AppendOnce(_codes, code);
}

void KOVFeatureTypeClassifier::Choose(KOVTTRSFeatureType code)
{
    Append(code);
    _chosen = code;
}

void KOVFeatureTypeClassifier::Refuse()
{
    // After a failure the codes found so far are kept; only a classification still running can be
    // refused.
    if (_ended)
        return;
    _codes.RemoveAll();
    _result = S_FALSE;
    _ended = true;
}
