// Tries a selection out, to propose its feature types or to keep the TTRS of one of them.

#include "KOVTTRSAdvisorServices.h"

#include "KOVCheck.h"
#include "KOVFeatureTypeOffer.h"
#include "KOVHashTable.h"
#include "KOVITTRSExpertAdvisor.h"
#include "KOVSettings.h"
#include "KOVTTRSCreationServices.h"
#include "KOVTTRSModule.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSTrial.h"
#include "KOVVAQFeatureTypeRules.h"

namespace {

// What the faces of a selection could be taken for.
struct Candidates {
    std::vector<KOVITTRS_var> all; // from the plainest to the most structured
    KOVITTRS_var mergedSupport;    // the one that only puts the faces of a node together
};

// Lets the creation services fill a fixed range of slots from the source, then lists the filled
// ones in order. A null source leaves every slot null and gives no candidates.
Candidates DeriveCandidates(KOVITTRS_var source, const KOVTTRSTrial& trial)
{
    using Services = KOVTTRSCreationServices;
    std::array<KOVITTRS_var, Services::kRangeSize> range;
    if (source)
        Services{source}.CreateAllTTRSRangeForFTCompute(range.data(), Services::kRangeSize);
    // A recomposed TTRS takes the place of the source, and the one it replaces is discarded at
    // once so that it is not a candidate too.
    if (const KOVITTRS_var& recomposed = range[Services::kRecomposedSource];
        recomposed && recomposed != source)
        trial.Discard(std::exchange(source, recomposed));
    // A hole pattern rules out both readings as a slot pattern, so their types are not offered
    // beside it.
    if (range[Services::kHolePattern])
        range[Services::kTabSlotPattern] = range[Services::kCylindricalTabSlotPattern] = nullptr;

    Candidates candidates;
    // This order matters to both callers, because a later candidate overrides an earlier one: in
    // the proposal under an older standard, and in the choice of the TTRS to keep.
    for (const KOVITTRS_var& candidate :
         {source, range[Services::kTabSlotPattern], range[Services::kCylindricalTabSlotPattern],
          range[Services::kHole], range[Services::kSupport], range[Services::kHolePattern]}) {
        if (candidate)
            AppendOnce(candidates.all, candidate);
    }
    candidates.mergedSupport = range[Services::kSupport];
    return candidates;
}

// One thread gives kThread. Three give kThreads and, except in the host's wording, kThreadsZone.
// None gives nothing.
void AppendThreadTypes(int threadCount, KOVTTRSFeatureTypeWording wording, KOVRawCollint& codes)
{
    if (threadCount > 0)
        codes.Append(threadCount == 1 ? KOVFeatureType::kThread : KOVFeatureType::kThreads);
    if (threadCount > 1 && wording != KOVWordingHost)
        codes.Append(KOVFeatureType::kThreadsZone);
}

// The index is that of the proposal, or else of the first name.
void NameCodes(const KOVITTRSExpertAdvisor_var& expert, KOVTTRSFeatureTypeWording wording,
               const KOVRawCollint& codes, KOVTTRSFeatureType proposal, KOVListValKOVUnicodeString& names,
               int& proposedIndex)
{
    KOVListValKOVUnicodeString allNames;
    // A code is used as a position, counted from 1, in this full list of names. The list is read
    // at the 2012 level even when the codes were proposed under an older standard.
    expert->GetAllTypesAvailableforAdvisorCombo(allNames, wording, KOVStandardLevelISO11012012);
    if (allNames.IsEmpty() || codes.IsEmpty())
        return;
    // Emptied only once there is something to name; an early return leaves the caller's list as it
    // was.
    names.RemoveAll();
    for (const KOVTTRSFeatureType code : codes) {
        // Codes without a name are passed over, so the index counts names and not codes. With
        // codes 5, 0, 7 and proposal 7, the first name sets the index to 1, 0 is skipped, and 7
        // moves the index to 2.
        if (code < 1 || code > allNames.Size())
            continue;
        names.Append(allNames[code]);
        if (proposedIndex == KOVAdvisorNoProposal || code == proposal)
            proposedIndex = names.Size();
    }
}

} // namespace

// The ASME wording follows an older standard only on request, and the host's own never does.
void KOVTTRSAdvisorServices::SetStandard(KOVTTRSFeatureTypeWording wording, int standardLevel)
{
    const bool hasOlderRules =
        wording == KOVWordingISO || (wording == KOVWordingASME && KOVGetEnv("WEP_ISO1101_2012_NOT"));
    _wording = wording;
    // Cleared first, so that a level from an earlier call does not outlast it. An empty level
    // means the 2012 rules throughout this class.
    _standardLevel.reset();
    if (hasOlderRules && standardLevel < KOVStandardLevelISO11012012)
        _standardLevel = standardLevel;
}

KOVFeatureTypeOffer KOVTTRSAdvisorServices::MergeProposal(const KOVITTRSExpertAdvisor_var& expert,
                                                          const KOVITTRS_var& candidate,
                                                          KOVRawCollint& codes) const
{
    KOVFeatureTypeOffer offer;
    // The expert answers for the TTRS it was last given, so this has to come before each request
    // for a proposal.
    expert->SetTTRS(candidate, _wording, _standardLevel.value_or(KOVStandardLevelISO11012012));
    expert->GetProposedFeatureType({}, &offer.proposal, &offer.codes, /*option*/ 1,
                                   /*withoutClosingCodes*/ true, /*previousValues*/ false);
    offer.MergeInto(codes);
    return offer;
}

HRESULT KOVTTRSAdvisorServices::GetProposedFeatureType(const KOVITTRS_var& ttrs, KOVRawCollint& codes,
                                                       KOVListValKOVUnicodeString& names, int& proposedIndex,
                                                       KOVTTRSFeatureTypeWording wording, int standardLevel)
{
    if (!ttrs || wording == KOVWordingNone)
        return E_INVALIDARG;
    // NameCodes recognises the first name by this value, so it must be set beforehand.
    proposedIndex = KOVAdvisorNoProposal;
    SetStandard(wording, standardLevel);
    KOVITTRSExpertAdvisor_var expert;
    if (const HRESULT result = CreateKOVITTRSExpertAdvisor(expert); FAILED(result) || !expert)
        return result;

    // The TTRS already exists and is only asked about, so no trial is needed and nothing has to be
    // removed afterwards.
    const KOVFeatureTypeOffer offer = MergeProposal(expert, ttrs, codes);
    NameCodes(expert, wording, codes, offer.proposal, names, proposedIndex);
    return offer.isVoid ? S_FALSE : S_OK;
}

HRESULT KOVTTRSAdvisorServices::GetProposedFeatureTypes(const KOVListValKOVBaseUnknown_var* selection,
                                                        KOVRawCollint& codes,
                                                        KOVListValKOVUnicodeString& names, int& proposedIndex,
                                                        const KOVBaseUnknown_var& factoryObject,
                                                        KOVTTRSFeatureTypeWording wording, int standardLevel)
{
    // The expert advisor would refuse every candidate, and the proposal look empty.
    if (wording == KOVWordingNone)
        return E_INVALIDARG;
    // Kept in the advisor beyond this call: GetOrCreateTTRS takes no wording or level and judges
    // its candidates by these.
    SetStandard(wording, standardLevel);
    KOVListValKOVBaseUnknown_var list;
    const HRESULT result = GetWorkingList(selection, list);
    return FAILED(result) ? result : ProposeFeatureTypes(list, codes, names, proposedIndex, factoryObject);
}

HRESULT KOVTTRSAdvisorServices::ProposeFeatureTypes(const KOVListValKOVBaseUnknown_var& list,
                                                    KOVRawCollint& codes, KOVListValKOVUnicodeString& names,
                                                    int& proposedIndex,
                                                    const KOVBaseUnknown_var& factoryObject) const
{
    proposedIndex = KOVAdvisorNoProposal;
    KOVITTRSExpertAdvisor_var expert;
    CreateKOVITTRSExpertAdvisor(expert);
    if (!KOVCheckPointer(expert))
        return E_UNEXPECTED;

    // Opened before the selection gets its TTRS, so that what is made from here on can be told
    // from what existed.
    const KOVTTRSTrial trial{GetWorkingSet(list, factoryObject)};
    int threadCount = 0;
    const Candidates candidates =
        DeriveCandidates(CreateTTRSOfSelection(list, factoryObject, nullptr, &threadCount), trial);

    // Under an older standard the most structured candidate makes the proposal; otherwise the display order
    // does.
    KOVTTRSFeatureType proposal = KOVFeatureType::kNone;
    for (const KOVITTRS_var& candidate : candidates.all) {
        const KOVFeatureTypeOffer offer = MergeProposal(expert, candidate, codes);
        // The merged support adds its types but has no say in the proposal. If the source proposes
        // A, the hole B and the merged support C, B remains.
        if (offer.proposal != KOVFeatureType::kNone && candidate != candidates.mergedSupport)
            proposal = offer.proposal;
    }
    if (!_standardLevel)
        AppendThreadTypes(threadCount, _wording, codes);
    // Several candidates can offer the same type, which should be listed and named once.
    codes = KOVRawCollint{Distinct(codes)};
    // Sorting must come before the first code is read, and that code replaces whatever the loop
    // chose. The older standards keep the choice of the loop.
    if (!_standardLevel && !codes.IsEmpty()) {
        KOVVAQSortFeatureType(codes);
        proposal = codes[1];
    }
    NameCodes(expert, _wording, codes, proposal, names, proposedIndex);

    // Without any option set the trial is undone as well. Only an option lacking the removal flag
    // keeps the TTRSs, and they are then listed for KOVTTRSAdvisorServicesCleaner to remove later.
    if (!_option || (*_option & KOVAdvisorRemoveAfterProposal))
        trial.DestroyCreatedTTRS();
    else
        KOVGetAdvisorCreatedTTRSs().AppendAll(trial.GetCreatedTTRSs());
    return S_OK;
}

HRESULT KOVTTRSAdvisorServices::GetOrCreateTTRS(const KOVListValKOVBaseUnknown_var* selection,
                                                KOVTTRSFeatureType featureType, KOVITTRS_var& ttrs,
                                                const KOVBaseUnknown_var& target)
{
    KOVListValKOVBaseUnknown_var list;
    const HRESULT result = GetWorkingList(selection, list);
    return FAILED(result) ? result : CreateTTRSOfFeatureType(list, featureType, target, ttrs);
}

HRESULT KOVTTRSAdvisorServices::CreateTTRSOfFeatureType(const KOVListValKOVBaseUnknown_var& list,
                                                        KOVTTRSFeatureType featureType,
                                                        const KOVBaseUnknown_var& target,
                                                        KOVITTRS_var& ttrs) const
{
    // Cleared because a value in it after the creation step means that the TTRS of the threads was
    // found.
    ttrs = nullptr;
    KOVITTRSExpertAdvisor_var expert;
    CreateKOVITTRSExpertAdvisor(expert);
    if (!KOVCheckPointer(expert))
        return E_UNEXPECTED;

    // The TTRS of the threads, where the factory finds one, needs no rival.
    const KOVTTRSTrial trial{GetWorkingSet(list, target)};
    const KOVITTRS_var source =
        CreateTTRSOfSelection(list, target, IsThreadType(featureType) ? &ttrs : nullptr, nullptr);
    KOVRawCollint codes;
    // When the threads have their TTRS, the null source gives no candidates and the loop does not
    // run. Otherwise the last candidate that holds the type wins, which is the most structured
    // one.
    for (const KOVITTRS_var& candidate : DeriveCandidates(ttrs ? nullptr : source, trial).all) {
        if (MergeProposal(expert, candidate, codes).Holds(featureType))
            ttrs = candidate;
    }
    // Spares only the chosen TTRS. S_OK is returned even when no candidate held the type, so
    // callers must test `ttrs` for null.
    trial.DestroyCreatedTTRS({ttrs});
    return S_OK;
}
