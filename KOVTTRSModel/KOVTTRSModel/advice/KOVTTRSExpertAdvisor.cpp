/*
 * Tells which feature types suit a TTRS, which of them to propose and what they are called.
 * SetTTRS stores the TTRS, wording and standard level that the proposal works on, so it has to
 * come first; the reference frame and the VAQ flag only add facts. A TTRS that classifies itself
 * supplies its own types and names. For the others the standard level selects the rules:
 * ReadSubject reduces the TTRS to a few values and fact bits, and FollowRules matches these
 * against a table of rows and turns the offers of one row into codes.
 */
#include "KOVTTRSExpertAdvisor.h"

#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVFeatureTypeNames.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSFeatureType.h"
#include "KOVIWEPTTRS.h"
#include "KOVProposalRules.h"
#include "KOVSettings.h"
#include "KOVTTRSBaseServices.h"
#include "KOVTTRSPrismComplexShapeConstThickToolBox.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

KOV_SERVICE(KOVTTRSExpertAdvisor, KOVITTRSExpertAdvisor);

using namespace KOVAssociation;
using namespace KOVProposalRules;

namespace {

// The ASME wording took up the new types one level earlier.
bool FollowsISO11012012(KOVTTRSFeatureTypeWording wording, int standardLevel)
{
    // At the 2012 level each wording follows the new rules. One level below, wordings other than
    // ISO still do unless the environment setting is present, while ISO falls back to the older
    // ones.
    return standardLevel >= KOVStandardLevelISO11012012 ||
           (standardLevel == KOVStandardLevelISO11012012 - 1 && wording != KOVWordingISO &&
            !KOVGetEnv("WEP_ISO1101_2012_NOT"));
}

// Here the association case alone is enough for a related pair, without a look at the geometry.
constexpr KOVMmrTTRSAssociationCase kRelatedCases[] = {kDistinctSpheres,
                                                       kSphereOffPlane,
                                                       kSphereOffCylinderAxis,
                                                       kSphereOffRevoluteAxis,
                                                       kObliquePlanes,
                                                       kParallelPlanes,
                                                       kPerpendicularPlanes,
                                                       kPlaneObliqueToCylinder,
                                                       kPlaneParallelToCylinder,
                                                       kPlanePerpendicularToCylinder,
                                                       kPlaneAndRevolute,
                                                       kPlanePerpendicularToRevolute,
                                                       kSkewCylinders,
                                                       kParallelCylinders,
                                                       kSkewPerpendicularCylinders,
                                                       kSecantCylinders,
                                                       kSecantPerpendicularCylinders,
                                                       kCylinderAndRevolute,
                                                       kCylinderParallelToRevolute,
                                                       kRevolutes,
                                                       kCoaxialRevolutes,
                                                       kParallelRevolutes};

// In these the two components are related only as the sides of a wall.
constexpr KOVMmrTTRSAssociationCase kWallCases[] = {kConcentricSpheres, kCoaxialCylinders, kParallelPrisms,
                                                    kComplexes};

// Two components of one class, one around or along the other.
struct Nesting {
    KOVMmrTTRSClass ttrsClass;
    KOVMmrTTRSAssociationCase associationCase;
    // Left empty where the class and the case are enough, whatever surfaces the components have.
    std::optional<KOVMmrTTRSSurfaceCanonicity> canonicity{};
};

// Coaxial revolutes are listed twice because both tori and cones count, but not a torus with a
// cone: the canonicity must be common to all supports.
constexpr Nesting kNestings[] = {
    {KOVMmrSphericalTTRSClass, kConcentricSpheres, KOVCanonicitySphere},
    {KOVMmrCylindricalTTRSClass, kCoaxialCylinders, KOVCanonicityCylinder},
    {KOVMmrRevoluteTTRSClass, kCoaxialRevolutes, KOVCanonicityTorus},
    {KOVMmrRevoluteTTRSClass, kCoaxialRevolutes, KOVCanonicityCone},
    {KOVMmrPrismaticTTRSClass, kParallelPrisms},
    {KOVMmrComplexTTRSClass, kComplexes},
};

bool IsNested(const KOVITTRS_var& ttrs, KOVMmrTTRSAssociationCase associationCase)
{
    KOVMmrTTRSSurfaceCanonicity common = KOVCanonicityUnknown;
    // Mixed supports end up as unknown, which matches none of the rows that name a canonicity.
    // Prisms and complexes can still be nested.
    if (FAILED(KOVTTRSServices::CheckAllSameCanonicitySupport(ttrs, common)))
        common = KOVCanonicityUnknown;
    return AdmissibleTypeOf(ttrs) & KOVAdmissible::kTwoComponents &&
           std::ranges::any_of(kNestings, [&](const Nesting& nesting) {
               // An empty canonicity is replaced by the common one, so the comparison then holds
               // by itself.
               return nesting.associationCase == associationCase && nesting.ttrsClass == ClassOf(ttrs) &&
                      nesting.canonicity.value_or(common) == common;
           });
}

bool IsWall(const KOVITTRS_var& ttrs, KOVMmrTTRSAssociationCase associationCase)
{
    if (!KOVAnswers<KOVITTRSAdvanced>(ttrs))
        return false;
    // Nested spheres and cylinders are walls without any measurement, since sharing a centre or an
    // axis already makes their distance constant. Other pairs, and these when they are not nested,
    // go on to the thickness check.
    if ((associationCase == kConcentricSpheres || associationCase == kCoaxialCylinders) &&
        IsNested(ttrs, associationCase))
        return true;
    // Starts as false, so a check that sets nothing counts as no wall.
    bool isConstant = false;
    KOVMathPoint point;
    KOVTTRSPrismComplexShapeConstThickToolBox::CheckPrismaticComplexShapeGeomWithConstThickness(
        ttrs, isConstant, point);
    return isConstant;
}

HRESULT ReadPreviousValues(const KOVIWEPTTRS_var& ttrs, Subject& subject)
{
    const auto check = [](HRESULT result) { return KOVCheckBool(SUCCEEDED(result)); };
    // Reading stops at the first failure, which can leave the subject partly filled; it must not
    // be used after an error.
    const bool read = KOVCheckPointer(ttrs) &&
                      check(ttrs->GetPreviousSurfaceCanonicity(subject.canonicity)) &&
                      check(ttrs->GetPreviousAdmissibleType(subject.admissibleType)) &&
                      check(ttrs->GetPreviousAssociationCase(subject.associationCase));
    return read ? S_OK : E_UNEXPECTED;
}

bool Applies(const Row& row, const Subject& subject)
{
    // No canonicities and kAnyType each match anything. Of the types one shared bit is enough, but
    // the facts must all be present: a row asking for bits 011 applies to a subject with 111, not
    // to one with 001.
    return (row.canonicities.empty() || Contains(row.canonicities, subject.canonicity)) &&
           (row.types == kAnyType || row.types & subject.admissibleType) &&
           (subject.facts & row.facts) == row.facts;
}

// Some offers do not name a type but refer to one worked out for the subject, so one row can serve
// many surfaces and patterns.
KOVTTRSFeatureType CodeOf(const Offer& offer, const Subject& subject)
{
    switch (offer.code) {
    case kItsSurface:
        return subject.surface;
    case kItsPattern:
        return subject.pattern;
    case kItsShapes:
        return subject.shapes;
    default:
        return offer.code;
    }
}

KOVTTRSFeatureType ZoneOf(const Offer& offer, const Subject& subject)
{
    // A pattern brings its own zone type. For the rest the offer's code is tested as it stands in
    // the table, before CodeOf resolves it, and codes below kSurfaces have no zone.
    if (offer.code == kItsPattern)
        return subject.patternZone;
    return offer.code >= KOVFeatureType::kSurfaces ? KOVFeatureType::ZoneOf(offer.code)
                                                   : KOVFeatureType::kNone;
}

} // namespace

HRESULT KOVTTRSExpertAdvisor::SetTTRS(const KOVITTRS_var& ttrs, KOVTTRSFeatureTypeWording wording,
                                      int standardLevel)
{
    // Refused before anything is stored, so the previous TTRS, wording and level stay in force.
    if (wording == KOVWordingNone)
        return E_INVALIDARG;
    _standardLevel = standardLevel;
    _wording = wording;
    _ttrs = ttrs;
    return S_OK;
}

HRESULT KOVTTRSExpertAdvisor::SetTTRSRefFrame(const KOVITTRS_var& frame)
{
    // Its presence becomes the kFrame fact in ReadSubject, so set it before asking for a proposal.
    _referenceFrame = frame;
    return S_OK;
}

HRESULT KOVTTRSExpertAdvisor::SetVAQBoolean(bool value)
{
    _vaq = value;
    return S_OK;
}

HRESULT KOVTTRSExpertAdvisor::GetProposedFeatureType(const KOVVAQExpertTolerances& flags,
                                                     KOVTTRSFeatureType* proposal, KOVRawCollint* codes,
                                                     int option, bool withoutClosingCodes,
                                                     bool previousValues)
{
    // The wording is empty until SetTTRS has succeeded, so this also catches a call made too
    // early.
    if (!codes || !proposal || !_ttrs || !_wording)
        return E_FAIL;
    // A self-classifying TTRS bypasses the standard level, flags and option; its first type is the
    // proposal.
    if (const KOVITTRSFeatureType_var classifier{_ttrs}) {
        const HRESULT result = classifier->GetFeatureTypes(codes, *_wording);
        *proposal = codes->IsEmpty() ? KOVFeatureType::kNone : (*codes)[1];
        return result;
    }
    if (FollowsISO11012012(*_wording, _standardLevel))
        return GetProposedFeatureTypeForISO11012012(flags, proposal, codes, option, withoutClosingCodes,
                                                    previousValues);
    return GetProposedFeatureTypeForOlderStandards(flags, proposal, codes, withoutClosingCodes,
                                                   previousValues);
}

HRESULT KOVTTRSExpertAdvisor::ProposedRelatedCase(KOVMmrTTRSAssociationCase associationCase,
                                                  KOVRawCollint* codes)
{
    if (!codes || !_ttrs || !_wording)
        return E_FAIL;
    // Perpendicular planes pass at once, whereas coaxial cylinders pass only if IsWall confirms
    // them. Any other case adds no code and still returns S_OK.
    if (Contains(kRelatedCases, associationCase) ||
        (Contains(kWallCases, associationCase) && IsWall(_ttrs, associationCase))) {
        codes->Append(FollowsISO11012012(*_wording, _standardLevel) ? KOVFeatureType::kRelatedPair
                                                                    : KOVFeatureType::kOlderRelatedPair);
    }
    return S_OK;
}

HRESULT KOVTTRSExpertAdvisor::GetAllTypesAvailableforAdvisorCombo(KOVListValKOVUnicodeString& names,
                                                                  KOVTTRSFeatureTypeWording wording,
                                                                  int standardLevel)
{
    using namespace KOVFeatureTypeNames;
    // Takes precedence over the wording lists, because the codes of such a TTRS come from the same
    // classifier. Without a TTRS the lists below are used.
    if (const KOVITTRSFeatureType_var classifier{_ttrs})
        return classifier->GetFeatureTypeNames(&names, wording);
    // Tested before the standard, so the host's names are the same at every level.
    if (wording == KOVWordingHost)
        return AppendFeatureTypeNames(kHost, names);
    if (!FollowsISO11012012(wording, standardLevel))
        return AppendFeatureTypeNames(kOlder, names);
    return AppendFeatureTypeNames(wording == KOVWordingISO ? kISO : kASME, names);
}

HRESULT KOVTTRSExpertAdvisor::ProposedTabSlotCase()
{
    if (!_ttrs)
        return E_INVALIDARG;
    // Success means that a tab or slot is possible, so nesting gives a failure: two parallel
    // planes return S_OK, two coaxial cylinders of common canonicity E_FAIL.
    return IsNested(_ttrs, AssociationCaseOf(_ttrs)) ? E_FAIL : S_OK;
}

HRESULT KOVTTRSExpertAdvisor::ReadSubject(bool previousValues, Subject& subject) const
{
    // S_FALSE passes a SUCCEEDED test although nothing was read, so callers have to compare with
    // S_OK.
    if (!KOVAnswers<KOVITTRSAdvanced>(_ttrs))
        return S_FALSE;
    if (!previousValues) {
        subject.canonicity = CanonicityOf(_ttrs);
        subject.admissibleType = AdmissibleTypeOf(_ttrs);
        subject.associationCase = AssociationCaseOf(_ttrs);
    } else if (const HRESULT result = ReadPreviousValues(KOVIWEPTTRS_var{_ttrs}, subject); FAILED(result)) {
        return result;
    }

    // Taken from the TTRS as it is now, even when the other values are the previous ones.
    const bool isOfSize = FeatureOfSizeKindOf(_ttrs) == KOVFoS::kYes;
    // Facts are only added, so bits already in the subject remain.
    const auto note = [&](Facts fact, bool holds) { subject.facts |= holds ? fact : 0; };
    note(kFrame, _referenceFrame != nullptr);
    note(kVAQ, _vaq);
    note(kISOWording, _wording == KOVWordingISO);
    note(kOfSize, isOfSize);
    note(kPair, subject.admissibleType & KOVAdmissible::kTwoComponents);
    note(kIsPoint, subject.canonicity == KOVCanonicitySmallSphere);
    note(kSpheresWithoutSize, subject.admissibleType & KOVAdmissible::kSpheres && !isOfSize);
    // Depends on a value that is not read here: the shapes must be in the subject before this
    // call.
    note(kShaped, subject.shapes != KOVFeatureType::kNone);
    return S_OK;
}

// Uses only the first row that applies, so the order of a table is its priority and a specific row
// must stand before a general one.
bool KOVTTRSExpertAdvisor::FollowRules(std::span<const Row> rows, const Subject& subject,
                                       KOVTTRSFeatureType& proposal, KOVRawCollint& codes)
{
    // The last row of a table applies to anything.
    const Row& row = *std::ranges::find_if(rows, [&](const Row& each) { return Applies(each, subject); });
    const auto holds = [&](const Offer& offer) { return offer.HoldsFor(subject.facts); };

    for (const Offer& offer : row.offers | std::views::filter(holds)) {
        // A relation has no fixed code; ProposedRelatedCase decides from the association case
        // whether to append one.
        if (offer.code == kItsRelation) {
            ProposedRelatedCase(subject.associationCase, &codes);
            continue;
        }
        codes.Append(CodeOf(offer, subject));
        // The zone follows directly after its type in the list. The host's wording has no zones.
        if (const KOVTTRSFeatureType zone = ZoneOf(offer, subject);
            zone != KOVFeatureType::kNone && _wording != KOVWordingHost)
            codes.Append(zone);
    }
    // The first proposal whose facts hold replaces the current one, unless the row says to keep
    // exactly that one. If none holds, the proposal stays as it came in.
    if (const auto proposed = std::ranges::find_if(row.proposals, holds);
        proposed != row.proposals.end() && row.kept != proposal)
        proposal = CodeOf(*proposed, subject);
    // Tells whether the row has offers at all, even if the facts ruled each of them out.
    return !row.offers.empty();
}

bool KOVTTRSExpertAdvisor::IsHighLevel() const
{
    // Remains false if the service does not set it, as its result is not looked at.
    bool isHighLevel = false;
    KOVTTRSBaseServices::IsHighLevelTTRS(_ttrs, &isHighLevel);
    return isHighLevel;
}
