// Patterns of tabs and slots, and the V slots that the sides of a hole make at its corners.

#include "KOVTTRSCreationServices.h"

#include "KOVITTRSAdvanced.h"
#include "KOVITTRSFactory.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSTrial.h"

namespace {

constexpr int kFewestSides = 4;

bool MakeSeveralPairs(const KOVListValKOVBaseUnknown_var& sides)
{
    return sides.Size() >= kFewestSides && sides.Size() % 2 == 0;
}

} // namespace

// Pairs the sides as they are listed, 1 with 2 and 3 with 4, without looking for the ones that
// face each other. The order of the supports therefore decides whether a pattern comes out.
HRESULT KOVTTRSCreationServices::CreatePatternOfTabsSlotsTTRS(KOVITTRS_var* pattern, bool cylindrical)
{
    const KOVMmrTTRSClass wanted = cylindrical ? KOVMmrCylindricalTTRSClass : KOVMmrPlanarTTRSClass;
    if (!_factory || !pattern || FAILED(CreateSupportTTRSList()) || !MakeSeveralPairs(*_supports) ||
        !std::ranges::all_of(*_supports,
                             [&](const KOVBaseUnknown_var& side) { return ClassOf(side) == wanted; }))
        return E_FAIL;

    const KOVTTRSTrial trial{_factory};
    const KOVITTRS_var pairs = CreateNodeOfPairs(*_supports);
    const KOVTTRSAdmissibleTypeMask patternBits =
        cylindrical ? KOVAdmissible::kCylindricalTabSlots
                    : KOVAdmissible::kTabSlots | KOVAdmissible::kAngularTabSlots;
    // That a node could be made is not enough: its admissible types must include a tab or slot
    // pattern, or the attempt is taken back.
    if (!(AdmissibleTypeOf(pairs) & patternBits)) {
        trial.DestroyCreatedTTRS();
        return E_FAIL;
    }
    *pattern = pairs;
    return S_OK;
}

HRESULT KOVTTRSCreationServices::CreateVSlotPatternTTRSFromHole(const KOVITTRS_var& slotPattern,
                                                                KOVITTRS_var* vSlotPattern)
{
    if (!_ttrs || !_factory)
        return E_FAIL;
    if (!slotPattern || !vSlotPattern)
        return E_INVALIDARG;
    *vSlotPattern = nullptr;
    if (!KOVAnswers<KOVITTRSAdvanced>(slotPattern))
        return E_FAIL;

    // A rectangular hole always goes on from here. A non-cylindrical one does so only if its pairs
    // do not already stand at an angle, as there would be nothing left to turn into V slots.
    const KOVMmrTTRSSurfaceCanonicity canonicity = CanonicityOf(slotPattern);
    const bool ofVeesAlready = AdmissibleTypeOf(slotPattern) & KOVAdmissible::kAngularTabSlots;
    if (canonicity != KOVCanonicityRectangularPinHole &&
        (canonicity != KOVCanonicityNonCylindricalPinHole || ofVeesAlready))
        return S_FALSE;

    // The slot pattern must stand on exactly the supports of the source, though their order may
    // differ. CreateRGEList comes first because it fills both lists.
    if (FAILED(CreateRGEList()) || !MakeSeveralPairs(*_supports) || !MakeSeveralPairs(*_rges) ||
        !std::ranges::is_permutation(KOVListValKOVBaseUnknown_var{SupportsBelow(slotPattern)}, *_supports))
        return E_FAIL;

    const KOVTTRSTrial trial{_factory};
    *vSlotPattern = CreateNodeOfPairs(OrderIntoVees(canonicity));
    if (*vSlotPattern)
        return S_OK;
    trial.DestroyCreatedTTRS();
    return E_FAIL;
}

// The supports in an order where they meet at an angle two by two; none when there is no such order.
KOVListValKOVBaseUnknown_var KOVTTRSCreationServices::OrderIntoVees(KOVMmrTTRSSurfaceCanonicity canonicity)
{
    using namespace KOVAssociation;
    // When the first two sides already meet at the angle expected for this kind of hole, the
    // listed order is taken to run from corner to corner and is kept.
    const KOVMmrTTRSAssociationCase withSecond = CaseOfPair((*_rges)[1], (*_rges)[2]);
    if (withSecond == (canonicity == KOVCanonicityRectangularPinHole ? kPerpendicularPlanes : kObliquePlanes))
        return *_supports;

    const KOVMmrTTRSAssociationCase withThird = CaseOfPair((*_rges)[1], (*_rges)[3]);
    if (withSecond == kNotComputed || (withThird != kPerpendicularPlanes && withThird != kObliquePlanes))
        return {};
    // With sides listed as left, right, top, bottom, this gives left, top, right, bottom, which
    // CreateNodeOfPairs turns into two opposite corners.
    if (_supports->Size() == kFewestSides)
        return Pick(*_supports, {1, 3, 2, 4});

    std::vector<KOVRawCollint> holes;
    KOVRawCollint roundTheHole;
    int count = 0;
    CheckNonCylindericalHoleTTRS(false, holes, roundTheHole, count, true);
    // The order round the hole is usable only if there is a single hole and it takes in all the
    // supports.
    if (count != 1 || roundTheHole.Size() != _supports->Size())
        return {};
    return Pick(*_supports, roundTheHole);
}

// Six sides give the pairs 1-2, 3-4 and 5-6. A last side without a partner would be dropped, so
// callers pass an even number.
KOVITTRS_var KOVTTRSCreationServices::CreateNodeOfPairs(const KOVListValKOVBaseUnknown_var& sides) const
{
    KOVListValKOVBaseUnknown_var pairs;
    for (int second = 2; second <= sides.Size(); second += 2)
        pairs.Append(TTRSOf({sides[second - 1], sides[second]}));
    return TTRSOf(pairs);
}
