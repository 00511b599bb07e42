/*
 * Hands out universal links, which hold their feature through a weak handle, and tells which
 * features point at a given one through links of the universal kind. KOVFeature::SetUniversalLink
 * reads the target back out of such a link and fails if it has become null. The search reads the
 * reverse index through ListPointing.
 */
#include "KOVOmbLinks.h"

#include "KOVFeature.h"
#include "KOVHashTable.h"

namespace {

class KOVOmbUniversalLink : public KOVIOmbUniversalLink {
public:
    explicit KOVOmbUniversalLink(const KOVFeature_var& target) : _target(target) {}

    KOVISpecObject_var GetTarget() const override { return _target.Lock(); }

private:
    KOVWeak<KOVISpecObject> _target;
};

} // namespace

HRESULT KOVOmbUniversalLinkFactory::Create(const KOVBaseUnknown_var& target, KOVIOmbUniversalLink_var& link)
{
    const KOVFeature_var feature{target};
    if (!feature || !feature->GetFeatContainer())
        return E_FAIL;
    link = KOVNew<KOVOmbUniversalLink>(feature);
    return S_OK;
}

HRESULT KOVOmbLinkApplicativeServices::FindPointingObjectsInSessionV2(const KOVILinkableObject_var& pointed,
                                                                      KOVListValKOVBaseUnknown_var& pointing,
                                                                      const KOVOmbFilterOnInverseLink& filter)
{
    const KOVFeature_var feature{pointed};
    if (!feature)
        return E_FAIL;

    std::vector<KOVBaseUnknown_var> holders;
    for (const KOVSpecPointing& link : feature->ListPointing(KOVLinkKind::Universal)) {
        // An empty attribute name lets every universal link through; a holder with two matching
        // links is still appended once.
        if (filter.attributeName.empty() || filter.attributeName == link.key)
            holders.emplace_back(link.access);
    }
    pointing.AppendAll(Distinct(holders));
    return S_OK;
}
