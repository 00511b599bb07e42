// Stand-ins for the broken TTRSs of a set: TTRSs of the components that are still usable.
#include "KOVCurve.h"
#include "KOVDictionary.h"
#include "KOVHashTable.h"
#include "KOVISpecObject.h"
#include "KOVITTRSFactory.h"
#include "KOVITTRSSet.h"
#include "KOVPassedOnQuestion.h"
#include "KOVSurface.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

namespace {

constexpr int kFewestRGEs = 1;
constexpr int kFewestTTRSs = 2;

bool IsBroken(const KOVITTRS_var& ttrs)
{
    return (ttrs->GetValidity() & (KOVValidity::kDestroyedComponent | KOVValidity::kInvalidComponent)) != 0;
}

// An RGE that has lost its geometry is still usable if it can give its point, line or plane.
bool DesignatesSomething(const KOVIRGE_var& rge)
{
    KOVPoint_var point;
    KOVLine_var line;
    KOVPlane_var plane;
    return ReferencedGeometryOf(rge) || SUCCEEDED(rge->GetRepresentations(point, line, plane));
}

// Declared ahead because it and UsableComponentsOf call each other, going down through the broken
// TTRSs.
KOVITTRS_var BuildCloneTTRS(const KOVITTRS_var& ttrs, const KOVITTRSFactory_var& factory, bool& created);

// The components that can stay, a broken TTRS standing for its own clone.
KOVListValKOVBaseUnknown_var UsableComponentsOf(const KOVITTRS_var& ttrs, const KOVITTRSFactory_var& factory,
                                                bool& created)
{
    KOVListValKOVBaseUnknown_var usable;
    for (const KOVIRGE_var& rge : ComponentsOf<KOVIRGE>(ttrs)) {
        if (DesignatesSomething(rge))
            usable.Append(rge);
    }
    for (const KOVITTRS_var& component : ComponentsOf<KOVITTRS>(ttrs)) {
        // A component that is not broken stays itself. A broken one without a clone is left out,
        // which may bring its owner below the fewest.
        if (const KOVITTRS_var kept =
                IsBroken(component) ? BuildCloneTTRS(component, factory, created) : component)
            usable.Append(kept);
    }
    return usable;
}

// The TTRS itself when all its components stay as they are; null when too few would.
KOVITTRS_var BuildCloneTTRS(const KOVITTRS_var& ttrs, const KOVITTRSFactory_var& factory, bool& created)
{
    const KOVListValKOVBaseUnknown_var components = ComponentsOf(ttrs);
    const int fewest = IsNode(ttrs) ? kFewestTTRSs : kFewestRGEs;
    // Only a TTRS with more than the fewest components is tried. A node of two TTRSs has no clone;
    // a node of three that loses one keeps two, which is enough.
    if (!factory || components.Size() <= fewest)
        return nullptr;

    // A damaged document may list the TTRS below itself: there it has no clone, and does not stay.
    using Usable = std::optional<KOVListValKOVBaseUnknown_var>;
    Usable usable = KOVPassedOnQuestion::Ask(ttrs.get(), "BuildCloneTTRS", Usable{}, [&] {
        return Usable{UsableComponentsOf(ttrs, factory, created)};
    });
    if (!usable || usable->Size() < fewest)
        return nullptr;
    if (*usable == components)
        return ttrs;

    KOVITTRS_var clone;
    int existed = 0;
    if (FAILED(factory->CreateTTRS(*usable, clone, &existed)))
        return nullptr;
    // One flag serves the whole descent and is never reset, so it also tells of a TTRS made at a
    // lower level. A TTRS that the factory found already there leaves it as it was.
    created = created || existed == 0;
    return clone;
}

} // namespace

class KOVETTRSSetSimuModeMngt : public KOVITTRSSetCloneEltForSimuMode {
public:
    ~KOVETTRSSetSimuModeMngt() override
    {
        for (const Answer& answer : _answers | std::views::values | std::views::reverse) {
            // An answer for which nothing had to be made is left alone.
            if (answer.created)
                KOVTTRSServices::RemoveTTRSIfPossible(answer.clone);
        }
    }

    HRESULT GetCloneTTRS(const KOVITTRS_var& element, KOVITTRS_var& clone) override
    {
        if (!element)
            return E_INVALIDARG;
        if (!IsBroken(element))
            return S_FALSE;

        // An answer without a clone is kept too, so a TTRS that cannot be replaced is not tried
        // again.
        if (!_answers.Locate(element)) {
            const KOVITTRSFactory_var factory{KOVISpecObject_var(element)->GetFather()};
            Answer answer;
            answer.clone = BuildCloneTTRS(element, factory, answer.created);
            _answers.Insert(element, answer);
        }

        const KOVITTRS_var& found = _answers.Locate(element)->clone;
        if (!found || found->IsNull())
            return E_FAIL;
        if (found == element)
            return S_FALSE;
        clone = found;
        return S_OK;
    }

private:
    struct Answer {
        KOVITTRS_var clone;
        bool created = false;
    };

    KOVSysSimpleHashTable<KOVITTRS_var, Answer> _answers;
};

KOV_EXTENSION(KOVETTRSSetSimuModeMngt, KOVLateType::kSet, KOVITTRSSetCloneEltForSimuMode);
