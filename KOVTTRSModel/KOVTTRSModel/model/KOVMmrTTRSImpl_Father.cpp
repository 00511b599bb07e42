// A TTRS follows its components in the feature tree: it stands under the deepest feature that holds them all.
#include "KOVIEarlySpec.h"
#include "KOVIPrtPart.h"
#include "KOVMmrTTRSImpl.h"
#include "KOVSpecServices.h"
#include "KOVTTRSTraces.h"

#include <numeric>

namespace {

// The feature and its ancestors, the root first; empty for a feature outside a part's tree.
std::vector<KOVISpecObject_var> ChainFromRoot(const KOVISpecObject_var& feature)
{
    const KOVIMechanicalFeature_var mechanical{feature};
    if (!mechanical)
        return {};
    std::vector<KOVISpecObject_var> chain = mechanical->GetAncestors();
    std::ranges::reverse(chain);
    chain.push_back(feature);
    return chain;
}

KOVISpecObject_var DeepestCommonAncestor(const KOVISpecObject_var& first, const KOVISpecObject_var& second)
{
    const std::vector<KOVISpecObject_var> firstChain = ChainFromRoot(first);
    const std::vector<KOVISpecObject_var> secondChain = ChainFromRoot(second);
    const auto fork = std::ranges::mismatch(firstChain, secondChain).in1;
    return fork == firstChain.begin() ? nullptr : *std::prev(fork);
}

} // namespace

HRESULT KOVMmrTTRSImpl::GetBestCCPFather(KOVISpecObject_var& best)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetBestCCPFather");
    KOVListValKOVBaseUnknown_var components;
    if (FAILED(GetComponents(components)))
        return E_FAIL;

    std::vector<KOVISpecObject_var> fathers;
    for (const KOVISpecObject_var& component : Answering<KOVISpecObject>(components)) {
        if (const KOVISpecObject_var father = component->GetFather()) {
            fathers.push_back(father);
            KOVTTRSTraces::TraceTTRS(
                "KOVMmrTTRSImpl::GetBestCCPFather : un des peres des composants  = ", father, kTracePlain);
        }
    }
    if (fathers.empty() || std::ssize(fathers) != components.Size())
        return E_FAIL;

    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetBestCCPFather: tous les composants sont agreges => "
                             "recherche de l'ascendant commun");
    if (!KOVAnswers<KOVIMechanicalFeature>(fathers.front()))
        return E_FAIL;
    best = std::accumulate(fathers.begin() + 1, fathers.end(), fathers.front(), DeepestCommonAncestor);
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetBestCCPFather: best father obtenu : ", best, kTracePlain);
    return best ? S_OK : E_FAIL;
}

HRESULT KOVMmrTTRSImpl::AggregateUnderBestFather()
{
    KOVISpecObject_var best;
    GetBestCCPFather(best);
    const KOVISpecObject_var ttrs{this};
    const KOVISpecObject_var former = ttrs ? ttrs->GetFather() : nullptr;
    const KOVIEarlySpec_var early{this};
    if (!best || !former || best == former || !early ||
        FAILED(early->Aggregate(kFeatureListKey, best, kFeatureListKey)))
        return E_UNEXPECTED;

    // A component may depend on the new father, which now depends on this TTRS: step one level up, even
    // when that is where the TTRS came from.
    if (!KOVUpdateFindCycle(KOVISpecAttrAccess_var{this}).empty())
        early->Aggregate(kFeatureListKey, best->GetFather(), kFeatureListKey);
    return S_OK;
}
