// Runs the derivations in turn, to list everything that the faces of the source could be toleranced as.

#include "KOVTTRSCreationServices.h"

#include "KOVITTRSAdvanced.h"
#include "KOVITTRSFactory.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSTrial.h"

namespace {

// S_FALSE for a round TTRS that is neither hole nor pin, as when it is partly one and partly the other.
// E_NOTIMPL in a set that is too old to know genders.
HRESULT CheckGender(const KOVITTRS_var& ttrs)
{
    constexpr std::array round{KOVCanonicitySphere, KOVCanonicityTorus, KOVCanonicityCone,
                               KOVCanonicityCylinder};
    if (!Contains(round, CanonicityOf(ttrs)))
        return S_OK;
    const KOVIWEPTTRS_var application{ttrs};
    if (!application)
        return E_FAIL;
    KOVTTRSGenderRedefinedType gender = KOVGender::kNone;
    const HRESULT result = application->GetRedefinedGender(gender);
    if (result == E_NOTIMPL)
        return result;
    return FAILED(result) || gender == KOVGender::kNone ? S_FALSE : S_OK;
}

} // namespace

HRESULT KOVTTRSCreationServices::CreateAllTTRSRangeForFTCompute(KOVITTRS_var* range, int count)
{
    if (!_ttrs)
        return E_FAIL;
    if (!range || count < kRangeSize)
        return E_INVALIDARG;
    std::fill_n(range, count, nullptr);

    if (const int size = ComponentsOf(_ttrs).Size(); _nature == KOVMmrSupportTTRS && size < 2)
        return size == 0 ? E_FAIL : S_FALSE;
    const HRESULT gender = KOVAnswers<KOVITTRSAdvanced>(_ttrs) ? CheckGender(_ttrs) : E_FAIL;
    if (gender != S_OK && gender != E_NOTIMPL)
        return gender;
    const bool withGender = gender == S_OK;

    const KOVTTRSTrial trial{_factory};
    KOVITTRS_var& recomposed = range[kRecomposedSource];
    const KOVMmrTTRSSurfaceCanonicity canonicity = withGender ? CanonicityOf(_ttrs) : KOVCanonicityUnknown;
    if (Contains(std::array{KOVCanonicitySphere, KOVCanonicityCircle, KOVCanonicityTorus}, canonicity))
        CreateSupportTTRS(&recomposed);
    else if (canonicity == KOVCanonicityCone || canonicity == KOVCanonicityCylinder)
        CreateNxUFTTRS(&recomposed);
    if (!recomposed)
        CreateRecomposedCylPatternAfterStepImport(&recomposed);
    if (recomposed)
        return S_OK;

    if (_nature == KOVMmrNodeTTRS && FAILED(AddCandidatesOfNode(range, withGender, trial)))
        return E_FAIL;

    KOVITTRS_var vSlots;
    if (range[kTabSlotPattern])
        CreateVSlotPatternTTRSFromHole(range[kTabSlotPattern], &vSlots);
    if (vSlots)
        range[kHole] = std::exchange(range[kTabSlotPattern], vSlots);
    else
        CreateHoleTTRS(&range[kHole]);
    return S_OK;
}

HRESULT KOVTTRSCreationServices::AddCandidatesOfNode(KOVITTRS_var* range, bool withGender,
                                                     const KOVTTRSTrial& trial)
{
    KOVITTRS_var support;
    CreateSupportTTRS(&support);
    const HRESULT gender = withGender ? CheckGender(support) : S_OK;
    if (gender == E_FAIL)
        return E_FAIL;
    if (gender == S_OK)
        range[kSupport] = support;
    else
        trial.Discard(support);

    CreatePatternOfTabsSlotsTTRS(&range[kTabSlotPattern], /*cylindrical*/ false);
    CreatePatternOfTabsSlotsTTRS(&range[kCylindricalTabSlotPattern], /*cylindrical*/ true);

    // The holes know which sides face each other better than the order of the selection does.
    KOVITTRS_var sidesOfHoles;
    CreatePatternOfHolesTTRS(&range[kHolePattern], &range[kFirstMembersOfHoles],
                             &range[kSecondMembersOfHoles], &sidesOfHoles);
    if (sidesOfHoles && range[kTabSlotPattern] && range[kTabSlotPattern] != sidesOfHoles)
        trial.Discard(std::exchange(range[kTabSlotPattern], sidesOfHoles));
    return S_OK;
}
