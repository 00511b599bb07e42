// The form in which the expert advisor's two sets of rules are written.
//
// A row applies to some canonicities, admissible types and circumstances. It offers codes and proposes one.
#pragma once

#include "KOVITTRSExpertAdvisor.h"

#include <optional>
#include <vector>

namespace KOVProposalRules {

// A set of circumstances.
using Facts = unsigned;
inline constexpr Facts kFrame = 1 << 0; // a reference frame is set
inline constexpr Facts kVAQ = 1 << 1;
inline constexpr Facts kISOWording = 1 << 2;
inline constexpr Facts kOfSize = 1 << 3;
inline constexpr Facts kPair = 1 << 4; // the TTRS has two components
inline constexpr Facts kIsPoint = 1 << 5;
inline constexpr Facts kSpheresWithoutSize = 1 << 6;
inline constexpr Facts kShaped = 1 << 7; // the first component is a pin or hole that has a collection

// Stand-ins for the codes that depend on the TTRS.
enum : KOVTTRSFeatureType { kItsSurface = -1, kItsPattern = -2, kItsShapes = -3, kItsRelation = -4 };

// What the rules know of the TTRS.
struct Subject {
    KOVMmrTTRSSurfaceCanonicity canonicity = KOVCanonicityUnknown;
    KOVTTRSAdmissibleTypeMask admissibleType = 0;
    KOVMmrTTRSAssociationCase associationCase = KOVAssociation::kNotComputed;
    Facts facts = 0;
    KOVTTRSFeatureType surface = KOVFeatureType::kNone;
    KOVTTRSFeatureType pattern = KOVFeatureType::kNone;
    KOVTTRSFeatureType patternZone = KOVFeatureType::kNone;
    KOVTTRSFeatureType shapes = KOVFeatureType::kNone;
};

// A collection that is offered by its code brings its common zone with it, in the wordings that have one.
struct Offer {
    constexpr Offer(KOVTTRSFeatureType offered, Facts ifAll = 0, Facts unlessAny = 0)
        : code(offered), required(ifAll), excluded(unlessAny)
    {}
    constexpr bool HoldsFor(Facts facts) const
    {
        return (facts & required) == required && !(facts & excluded);
    }

    KOVTTRSFeatureType code;
    Facts required, excluded;
};

constexpr Offer If(Facts facts, KOVTTRSFeatureType code)
{
    return {code, facts};
}

constexpr Offer Unless(Facts facts, KOVTTRSFeatureType code)
{
    return {code, 0, facts};
}

using Canonicities = std::vector<KOVMmrTTRSSurfaceCanonicity>;

struct Row {
    Canonicities canonicities;       // any, when empty
    KOVTTRSAdmissibleTypeMask types; // one of them; any, when 0
    Facts facts;                     // all of them
    std::vector<Offer> offers;
    std::vector<Offer> proposals;             // the first that holds
    std::optional<KOVTTRSFeatureType> kept{}; // a proposal that stands, if the caller came with it
};

inline constexpr KOVTTRSAdmissibleTypeMask kAnyType = 0;
inline constexpr Facts kAlways = 0;
inline constexpr Offer kSingle = Unless(kVAQ, kItsSurface);

inline Canonicities ElementaryShapes()
{
    return {KOVCanonicitySphere, KOVCanonicityTorus,    KOVCanonicityCone,
            KOVCanonicityPlane,  KOVCanonicityCylinder, KOVCanonicitySmallSphere};
}

inline bool IsAnySet(const KOVVAQExpertTolerances& tolerances, std::initializer_list<int> numbers)
{
    return std::ranges::any_of(numbers, [&](int number) { return tolerances.flags[number]; });
}

inline void ProposeFirst(KOVTTRSFeatureType code, KOVTTRSFeatureType& proposal, KOVRawCollint& codes)
{
    codes.RemoveValue(code);
    codes.InsertAt(1, code);
    proposal = code;
}

// The tolerance on a user feature, which both sets of rules know.
inline constexpr int kUserFeatureFlag = 111;

} // namespace KOVProposalRules
