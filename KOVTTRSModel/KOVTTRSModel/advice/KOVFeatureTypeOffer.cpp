/*
 * Merges what one candidate can be toleranced as into the list gathered from the candidates before
 * it. MergeInto first settles bare surfaces against canonical shapes, which may take a code out of
 * the offer or out of the list, then clears a proposal that adds nothing, and last appends the
 * remaining codes one by one. Both the offer and the list change, so the outcome depends on the
 * order in which candidates are merged. Codes are sorted into kinds by ranges, so their numeric
 * order carries meaning.
 */
#include "KOVFeatureTypeOffer.h"

using namespace KOVFeatureType;

namespace {

bool IsCanonicalShape(KOVTTRSFeatureType code)
{
    return code >= kSphere && code <= kTorus;
}

bool IsBareSurface(KOVTTRSFeatureType code)
{
    return code >= kSphericalSurface && code <= kComplexSurface;
}

bool IsOfSeveralFaces(KOVTTRSFeatureType code)
{
    return code >= kTabSlot && code <= kNonCylindricalPinHole;
}

bool IsSingleFeature(KOVTTRSFeatureType code)
{
    return IsCanonicalShape(code) || IsBareSurface(code) || IsOfSeveralFaces(code);
}

KOVTTRSFeatureType LastOf(const KOVRawCollint& codes, bool (*isWanted)(KOVTTRSFeatureType))
{
    const auto backwards = codes | std::views::reverse;
    const auto found = std::ranges::find_if(backwards, isWanted);
    return found == backwards.end() ? kNone : *found;
}

// A bare surface gives way to a canonical shape, and to a bare surface that came first.
void SettleBareSurfaces(KOVFeatureTypeOffer& offer, KOVRawCollint& merged)
{
    if (IsBareSurface(offer.proposal)) {
        const KOVTTRSFeatureType rival = LastOf(merged, IsSingleFeature);
        if (rival != kNone && !IsOfSeveralFaces(rival))
            offer.codes.RemoveValue(offer.proposal);
    } else if (IsCanonicalShape(offer.proposal)) {
        if (const KOVTTRSFeatureType rival = LastOf(merged, IsBareSurface); rival != kNone)
            merged.RemoveValue(rival);
    }
}

// A rectangular hole is a non-cylindrical one too, which goes without saying.
bool IsImplied(KOVTTRSFeatureType code, const KOVRawCollint& merged)
{
    return (code == kOlderNonCylindricalPinHole && Contains(merged, kOlderRectangularPinHole)) ||
           (code == kNonCylindricalPinHole && Contains(merged, kRectangularPinHole));
}

bool Supersedes(KOVTTRSFeatureType code, KOVTTRSFeatureType rival)
{
    return code > rival || rival == kNonCylindricalPinHole ||
           (code == kRoundedRectangularPinHole && rival == kRectangularPinHole);
}

// It replaces the last rival that it supersedes. Failing that, it is added only after a code of another sort.
void AddFeatureOfSeveralFaces(KOVTTRSFeatureType code, KOVRawCollint& merged)
{
    bool added = merged.IsEmpty();
    // Runs backwards to meet the last rival first. A rival that cannot be replaced is passed, and
    // the code may still be added further down: kTabSlot joins [kSphere, kRectangularPinHole] but
    // not [kRectangularPinHole].
    for (int position = merged.Size(); position >= 1; --position) {
        if (!IsOfSeveralFaces(merged[position])) {
            added = true;
        } else if (code == kNonCylindricalPinHole) {
            // It replaces no rival, and beside one it is added only when a code of another sort
            // follows the last of them.
            break;
        } else if (Supersedes(code, merged[position])) {
            merged.RemovePosition(position);
            added = true;
            break;
        }
    }
    if (added)
        merged.Append(code);
}

} // namespace

void KOVFeatureTypeOffer::MergeInto(KOVRawCollint& merged)
{
    SettleBareSurfaces(*this, merged);
    isVoid = codes.IsEmpty();
    if (isVoid) {
        proposal = kNone;
        return;
    }

    // isVoid is settled above, so an offer whose only code is implied loses its proposal but is
    // not void.
    if (IsImplied(proposal, merged))
        codes.RemoveValue(std::exchange(proposal, kNone));
    if (proposal == kCylindricalTabSlots || Contains(merged, proposal))
        proposal = kNone;

    for (const KOVTTRSFeatureType code : codes) {
        if (Contains(merged, code))
            continue;
        if (IsOfSeveralFaces(code))
            AddFeatureOfSeveralFaces(code, merged);
        else
            merged.Append(code);
    }
}
