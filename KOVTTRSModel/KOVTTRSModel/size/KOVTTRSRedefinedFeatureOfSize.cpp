/*
 * Looks up a rule by the class and canonicity of a TTRS, runs its tests on opposed material, and
 * merges the outcome with what the TTRS already stores. Decide returns a verdict, which
 * EvaluateFOSRedefinedAttr splits into a type and a check. UpdateFOSandGenderRedefined computes
 * the measures first, then evaluates size and gender, and lets FirstRedefinition or
 * NextRedefinition choose what to write. The free functions at the end wrap evaluation and stored
 * value for callers that hold only a plain handle.
 */
#include "KOVTTRSRedefinedFeatureOfSize.h"

#include "KOVITTRSAdvanced.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSQuantitativeData.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFOSChecks.h"

namespace {

using Tests = std::vector<KOVTTRSRedefinedFOSTest>;

// Only OfSize becomes KOVFeatureOfSizeByRules. NotOfSize and NoGround give the same type and
// differ in the check, which NextRedefinition uses to decide whether a stored exception survives.
enum class Verdict {
    OfSize,
    NotOfSize,
    NoGround // not of size, and a stored declaration to the contrary is withdrawn
};

// The TTRS as the rules see it.
struct KOVTTRSRedefinedFOSContext {
    explicit KOVTTRSRedefinedFOSContext(const KOVITTRS_var& evaluated)
        : ttrs(evaluated), data(evaluated), ttrsClass(ClassOf(evaluated)),
          canonicity(CanonicityOf(evaluated)), isNode(IsNode(evaluated))
    {}

    // Without a data manager each measured test fails, so the rules that depend on one end in
    // NotOfSize or NoGround and not in an error.
    bool Passes(KOVTTRSRedefinedFOSTest test) const { return data && test(*data); }
    bool PassesAny(const Tests& tests) const
    {
        return std::ranges::any_of(tests, [&](KOVTTRSRedefinedFOSTest test) { return Passes(test); });
    }
    bool PassesAll(const Tests& tests) const
    {
        return std::ranges::all_of(tests, [&](KOVTTRSRedefinedFOSTest test) { return Passes(test); });
    }

    KOVITTRS_var ttrs;
    KOVITTRSRespecQuantDataManager_var data;
    KOVMmrTTRSClass ttrsClass;
    KOVMmrTTRSSurfaceCanonicity canonicity;
    bool isNode;
};
using Context = KOVTTRSRedefinedFOSContext;

// The tests are template arguments so that each combination is a plain function that fits
// Rule::decide and can stand in a constexpr table.
template <KOVTTRSRedefinedFOSTest... tests>
Verdict AnyOf(const Context& context)
{
    return context.PassesAny({tests...}) ? Verdict::OfSize : Verdict::NotOfSize;
}

template <Verdict verdict>
Verdict Always(const Context&)
{
    return verdict;
}

Verdict OfSizeOrNoGround(bool isOfSize)
{
    return isOfSize ? Verdict::OfSize : Verdict::NoGround;
}

// A point, a line or a lone free-form surface has no size, unless it is declared a revolution.
Verdict Sizeless(const Context& context)
{
    return RespecifiedClassOf(context.ttrs) == KOVMmrRevoluteTTRSClass ? Verdict::NotOfSize
                                                                       : Verdict::NoGround;
}

Verdict Fillets(const Context& context)
{
    return context.isNode ? Verdict::NotOfSize : Verdict::NoGround;
}

Verdict CylindricalTabSlot(const Context& context)
{
    // Two components of size are enough without a measurement. Opposed lengths count only when a
    // component is known not to be of size; Undecided, as for a node of three components, gives
    // NoGround whatever the lengths are.
    const KOVComponentsOfSize ends = CheckComponentsForFOS(context.ttrs);
    return OfSizeOrNoGround(ends == KOVComponentsOfSize::Both ||
                            (ends == KOVComponentsOfSize::NotBoth && context.Passes(CheckLengthsForFOS)));
}

Verdict Elongated(const Context& context)
{
    return OfSizeOrNoGround(
        context.PassesAll({CheckAreasForFOS, CheckLengthsForFOS, CheckLengths5to8ForFOS}));
}

Verdict RoundedRectangular(const Context& context)
{
    return OfSizeOrNoGround(context.PassesAll({CheckAreasBAnd5to8ForFOS, CheckLengthsBForFOS}));
}

Verdict Rectangular(const Context& context)
{
    // Two components of size and of one gender settle it; otherwise the measures of all four sides
    // must pass, as for the rounded shape.
    return CheckComponentsGenderForFOS(context.ttrs) ? Verdict::OfSize : RoundedRectangular(context);
}

Verdict Pattern(const Context& context)
{
    return OfSizeOrNoGround(KOVTTRSGeometryServices{context.ttrs}.CheckPatternCaseForFOSComputation());
}

struct Rule {
    KOVMmrTTRSClass ttrsClass;
    KOVMmrTTRSSurfaceCanonicity canonicity;
    Verdict (*decide)(const Context&);
    std::optional<KOVMmrTTRSNature> onlyFor = {}; // the other nature is simply not of size
};

// Decide takes the first row that matches both class and canonicity and looks no further, so a
// second row for the same pair would never be reached. A row without a nature holds for nodes and
// supports alike.
constexpr Rule kRules[]{
    {KOVMmrSphericalTTRSClass, KOVCanonicitySphere, AnyOf<CheckTwoAngles3ForFOS, CheckAreasPairForFOS>},
    {KOVMmrSphericalTTRSClass, KOVCanonicitySmallSphere, Sizeless},

    {KOVMmrPlanarTTRSClass, KOVCanonicityPlane, Always<Verdict::NoGround>},
    {KOVMmrPlanarTTRSClass, KOVCanonicityTabSlot, AnyOf<CheckAreasForFOS>, KOVMmrNodeTTRS},

    {KOVMmrCylindricalTTRSClass, KOVCanonicityCylinder,
     AnyOf<CheckAngles3ForFOS, CheckLengthsCForFOS, CheckAreasPairForFOS>},
    {KOVMmrCylindricalTTRSClass, KOVCanonicityThread, Always<Verdict::OfSize>},
    {KOVMmrCylindricalTTRSClass, KOVCanonicitySmallCylinder, Sizeless},

    {KOVMmrRevoluteTTRSClass, KOVCanonicityCone, AnyOf<CheckLengthsCForFOS, CheckAreasPairForFOS>},
    {KOVMmrRevoluteTTRSClass, KOVCanonicityTorus, AnyOf<CheckAnglesBAnd5to6ForFOS, CheckAreasPairForFOS>},
    {KOVMmrRevoluteTTRSClass, KOVCanonicityCircle, AnyOf<CheckAngleForFOS>},
    {KOVMmrRevoluteTTRSClass, KOVCanonicityMixedRevolution, AnyOf<CheckAngles3ForFOS>},

    {KOVMmrComplexTTRSClass, KOVCanonicityConstantFillet, Fillets},
    {KOVMmrComplexTTRSClass, KOVCanonicityCircularSweep, AnyOf<CheckAngles3ForFOS, CheckAreasPairForFOS>,
     KOVMmrSupportTTRS},

    {KOVMmrPrismaticTTRSClass, KOVCanonicityAngularTabSlot, AnyOf<CheckAreasForFOS>, KOVMmrNodeTTRS},
    {KOVMmrPrismaticTTRSClass, KOVCanonicityCylindricalTabSlot, CylindricalTabSlot, KOVMmrNodeTTRS},
    {KOVMmrPrismaticTTRSClass, KOVCanonicityElongatedPinHole, Elongated, KOVMmrNodeTTRS},
    {KOVMmrPrismaticTTRSClass, KOVCanonicityRectangularPinHole, Rectangular},
    {KOVMmrPrismaticTTRSClass, KOVCanonicityRoundedRectangularPinHole, RoundedRectangular},
    {KOVMmrPrismaticTTRSClass, KOVCanonicityNonCylindricalPinHole, Pattern},
};

// A wall between circles is measured in angles, one between surfaces in areas.
Verdict Wall(const Context& context)
{
    if (context.ttrsClass != KOVMmrRevoluteTTRSClass)
        return AnyOf<CheckAreasForFOS>(context);
    // For a wall of revolution the first component alone chooses the measure, and a canonicity not
    // listed here is not of size.
    switch (CanonicityOf(FirstComponentOf<KOVITTRS>(context.ttrs))) {
    case KOVCanonicityCircle:
        return AnyOf<CheckAnglesForFOS>(context);
    case KOVCanonicityTorus:
    case KOVCanonicityCone:
    case KOVCanonicityMixedRevolution:
        return AnyOf<CheckAreasForFOS>(context);
    default:
        return Verdict::NotOfSize;
    }
}

// A node without canonicity can still be a wall or a pattern.
Verdict FreeFormNode(const Context& context)
{
    double thickness = 0;
    // A planar node is never asked for its thickness and goes straight to the pattern check. The
    // thickness itself is not used, only whether there is one.
    const bool isWall = context.ttrsClass != KOVMmrPlanarTTRSClass &&
                        KOVTTRSGeometryServices{context.ttrs}.CheckThicknessCaseForFOSComputation(thickness);
    return isWall ? Wall(context) : Pattern(context);
}

// Nothing when no rule covers the TTRS.
std::optional<Verdict> Decide(const Context& context)
{
    for (const Rule& rule : kRules) {
        // A matching row with the wrong nature still answers: a support with the canonicity of a
        // tab slot is NotOfSize, which is a verdict, and does not fall through to the code below.
        if (rule.ttrsClass == context.ttrsClass && rule.canonicity == context.canonicity)
            return !rule.onlyFor || rule.onlyFor == NatureOf(context.ttrs) ? rule.decide(context)
                                                                           : Verdict::NotOfSize;
    }
    // A canonicity that is known but has no row for this class ends here without a verdict, which
    // the caller reports as E_FAIL. What follows is only for TTRSs without canonicity.
    if (context.ttrsClass == KOVMmrNoTTRSClass || !IsWithoutCanonicity(context.canonicity))
        return std::nullopt;
    if (context.isNode)
        return FreeFormNode(context);
    if (context.ttrsClass == KOVMmrRevoluteTTRSClass)
        return std::nullopt;
    return context.ttrsClass == KOVMmrComplexTTRSClass ? Verdict::NoGround : Sizeless(context);
}

// What is to be stored; an empty value stays as it is.
struct Redefinition {
    std::optional<int> featureOfSize;
    std::optional<KOVTTRSGenderRedefinedType> gender;
};

constexpr Redefinition kNoSize{KOVFoSRedefined::kNo, KOVGender::kNone};

struct Evaluation {
    KOVTTRSFOSRedefinedType type = KOVNotFeatureOfSizeByRules;
    KOVTTRSRedefinedFOSCheck check = KOVFOSCheckNoObjection;
    KOVTTRSGenderRedefinedType gender = KOVGender::kNone;
};

// A TTRS from before the rules keeps what its own analysis said, marked where the rules disagree.
Redefinition FirstRedefinition(const KOVITTRS_var& ttrs, const Evaluation& now)
{
    using namespace KOVFoSRedefined;
    // The analysis and the rules are compared by the respecified class. For a spherical one,
    // analysis yes and rules no gives kOnlyByAnalysis, the reverse gives kOnlyByRules, and
    // agreement gives kYes or kNo.
    const bool byAnalysis = FeatureOfSizeKindOf(ttrs) == KOVFoS::kYes;
    const bool byRules = now.type == KOVFeatureOfSizeByRules;
    switch (RespecifiedClassOf(ttrs)) {
    case KOVMmrSphericalTTRSClass: // not respecified
        if (byAnalysis)
            return {byRules ? kYes : kOnlyByAnalysis, now.gender};
        return {byRules ? kOnlyByRules : kNo, KOVGender::kNone};
    case KOVMmrCylindricalTTRSClass:
        return byAnalysis ? Redefinition{kOnlyByAnalysis, KOVGender::kDeclaredInternal} : kNoSize;
    case KOVMmrPlanarTTRSClass:
        // An empty redefinition writes nothing, so UpdateFOSandGenderRedefined returns E_FAIL and
        // the TTRS keeps what it has.
        return byAnalysis ? Redefinition{} : kNoSize;
    case KOVMmrPrismaticTTRSClass:
        return byAnalysis && byRules ? Redefinition{kYes, now.gender} : kNoSize;
    default:
        return {};
    }
}

// Values that were computed follow the geometry; those that were declared stay while they have any ground.
Redefinition NextRedefinition(int storedFoS, KOVTTRSGenderRedefinedType storedGender, const Evaluation& now)
{
    using namespace KOVFoSRedefined;
    // Computed genders, and none, lie within kInternal of zero on either side; declared ones lie
    // beyond. This tells whether the geometry may overwrite the stored gender.
    const bool isGenderComputed = std::abs(storedGender) <= KOVGender::kInternal;
    Redefinition next;
    if (storedFoS == kNo || storedFoS == kYes) {
        const int byRules = now.type == KOVFeatureOfSizeByRules ? kYes : kNo;
        // Only differences are written. If kYes is stored with a declared gender and the rules now
        // say no, the size becomes kNo and the gender follows the evaluation; while the rules
        // still say yes, the declared gender stays.
        if (byRules != storedFoS)
            next.featureOfSize = byRules;
        if (now.gender != storedGender && (isGenderComputed || byRules == kNo))
            next.gender = now.gender;
    } else if (storedFoS == kOnlyByRules || storedFoS == kOnlyByAnalysis) {
        // A value on which rules and analysis disagreed survives a plain NotOfSize and is
        // withdrawn only for NoGround. Short of that, only a gender that was computed and is not
        // none is refreshed.
        if (now.check == KOVFOSCheckNoGround)
            next = kNoSize;
        else if (isGenderComputed && storedGender != KOVGender::kNone)
            next.gender = now.gender;
    }
    // A stored size outside the four known values reaches this point with nothing set, and is left
    // untouched.
    return next;
}

} // namespace

// The handles are made from the member and not from the parameter, which has been moved from by
// then. This relies on _ttrs being declared first in the class.
KOVTTRSRedefinedFeatureOfSize::KOVTTRSRedefinedFeatureOfSize(KOVITTRS_var ttrs)
    : _ttrs(std::move(ttrs)), _advanced(_ttrs), _respec(_ttrs)
{}

KOVTTRSRedefinedFeatureOfSize::~KOVTTRSRedefinedFeatureOfSize() = default;

HRESULT KOVTTRSRedefinedFeatureOfSize::EvaluateFOSRedefinedAttr(KOVTTRSFOSRedefinedType& type,
                                                                KOVTTRSRedefinedFOSCheck& check) const
{
    if (!_advanced || !_respec)
        return E_FAIL;
    const std::optional<Verdict> verdict = Decide(Context{_ttrs});
    // Both outputs are written even when there is no verdict: they then say not of size and no
    // objection, and only the E_FAIL shows that no rule applied.
    type = verdict == Verdict::OfSize ? KOVFeatureOfSizeByRules : KOVNotFeatureOfSizeByRules;
    check = verdict == Verdict::NoGround ? KOVFOSCheckNoGround : KOVFOSCheckNoObjection;
    return verdict ? S_OK : E_FAIL;
}

HRESULT KOVTTRSRedefinedFeatureOfSize::EvaluateGenderRedefinedAttr(KOVTTRSGenderRedefinedType& gender) const
{
    if (!_ttrs)
        return E_FAIL;
    gender = KOVGender::kNone;
    const KOVIWEPTTRS_var analysed{_ttrs};
    bool external = true;
    const HRESULT result = analysed ? analysed->GetSizeAnalysisFlag(external) : E_FAIL;
    // Compared with S_OK and not tested with SUCCEEDED, because S_FALSE also counts as success but
    // brings no gender. The flag starts as true, so a looser test would turn such a TTRS into an
    // external one.
    if (result == S_OK)
        gender = external ? KOVGender::kExternal : KOVGender::kInternal;
    return result;
}

HRESULT KOVTTRSRedefinedFeatureOfSize::UpdateFOSandGenderRedefined()
{
    const KOVIWEPTTRS_var ttrs{_ttrs};
    const KOVITTRSQuantitativeData_var measures{_ttrs};
    // The measures are computed before anything is evaluated, and a failure here leaves the stored
    // values alone.
    if (!_advanced || !_respec || !ttrs || !ttrs->IsSetModelLevelAtLeast15() || !measures ||
        FAILED(measures->Compute()))
        return E_FAIL;

    int storedFoS = KOVFoSRedefined::kNo;
    KOVTTRSGenderRedefinedType storedGender = KOVGender::kNone;
    _respec->GetFoSRedefined(&storedFoS);
    // Whether the gender can be read decides if the TTRS counts as already redefined; the result
    // of reading the size is not asked.
    const bool isStored = SUCCEEDED(_respec->GetGenderRedefined(&storedGender));
    Evaluation now;
    // A failure is not passed on. When no rule applies, the evaluation reads as not of size
    // without objection, so a stored kYes turns into kNo, while kOnlyByRules and kOnlyByAnalysis
    // stay.
    EvaluateFOSRedefinedAttr(now.type, now.check);
    EvaluateGenderRedefinedAttr(now.gender);

    const Redefinition next =
        isStored ? NextRedefinition(storedFoS, storedGender, now) : FirstRedefinition(_ttrs, now);
    // Stays E_FAIL when neither value had to change, so a caller cannot take that code alone for
    // an error. With two writes, the result is that of the gender.
    HRESULT result = E_FAIL;
    if (next.featureOfSize)
        result = _respec->SetFoSRedefined(*next.featureOfSize);
    if (next.gender)
        result = _respec->SetGenderRedefined(*next.gender);
    return result;
}

std::optional<KOVTTRSGenderRedefinedType> EvaluatedGenderOf(const KOVBaseUnknown_var& ttrs)
{
    KOVTTRSGenderRedefinedType gender = KOVGender::kNone;
    // S_FALSE passes this test, so a TTRS without an inside or outside gives kNone, and an empty
    // result means that the evaluation failed.
    if (FAILED(KOVTTRSRedefinedFeatureOfSize{KOVITTRS_var{ttrs}}.EvaluateGenderRedefinedAttr(gender)))
        return std::nullopt;
    return gender;
}

std::optional<int> RedefinedFoSOf(const KOVBaseUnknown_var& ttrs)
{
    const KOVITTRSCanonicityRespec_var respec{ttrs};
    int value = KOVFoSRedefined::kNo;
    return respec && SUCCEEDED(respec->GetFoSRedefined(&value)) ? std::optional{value} : std::nullopt;
}

bool IsRedefinedFeatureOfSize(const KOVBaseUnknown_var& ttrs)
{
    // A TTRS whose value cannot be read is judged as kNo.
    return KOVFoSRedefined::IsFeatureOfSize(RedefinedFoSOf(ttrs).value_or(KOVFoSRedefined::kNo));
}
