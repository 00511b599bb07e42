// The TTRS factory that every TTRS set carries.
#pragma once

#include "KOVITTRSFactory.h"
#include "KOVTTRSCodes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

KOV_DECLARE_HANDLE(KOVIContainer);
class KOVMathRGE;

class KOVETTRSSetTTRSFactory : public KOVITTRSFactory {
public:
    HRESULT CreateTTRS(KOVListValKOVBaseUnknown_var& components, KOVITTRS_var& ttrs, int* existed) override;
    HRESULT CreateTTRSWithoutMath(KOVListValKOVBaseUnknown_var& components, KOVITTRS_var& ttrs,
                                  int* existed) override;
    HRESULT CreateRespecification(const KOVBaseUnknown_var& ttrs, int mode) override;
    HRESULT RemoveRespecification(const KOVBaseUnknown_var& ttrs) override;

private:
    // The container of the set; null once the set is removed.
    KOVIContainer_var Container() const;

    HRESULT FindOrCreate(KOVListValKOVBaseUnknown_var& components, bool withMaths, KOVITTRS_var& ttrs,
                         int* existed);
    HRESULT CreateTTRS(const KOVMathRGE* mathRGE, KOVITTRS_var& ttrs);
    HRESULT CreateTTRSFeature(const KOVIContainer_var& container, KOVITTRS_var& ttrs);
    HRESULT SetTTRSAlias(const KOVITTRS_var& ttrs, KOVMmrTTRSNature nature);
    static HRESULT UpdateTTRS(const KOVITTRS_var& ttrs);

    // The TTRSs of one nature that the numbering has read: how many, and the largest number of their aliases.
    struct Numbered {
        std::int64_t count = 0;
        std::int64_t highest = 0;

        void Add(std::optional<std::int64_t> aliasNumber)
        {
            ++count;
            highest = std::max(highest, aliasNumber.value_or(0));
        }
    };
    static int NatureSlot(KOVMmrTTRSNature nature) { return nature == KOVMmrNodeTTRS ? 1 : 0; }

    // What the numbering read of the container's TTRSs. A TTRS's nature is written once, before its alias.
    struct NumberingMemo {
        const KOVBaseUnknown* container = nullptr; // none: read them all
        std::uint64_t revision = 0;
        int read = 0;                         // the first members of the list, oldest first
        const KOVBaseUnknown* last = nullptr; // the last of them
        std::array<Numbered, 2> byNature;     // supports, then nodes
    };
    NumberingMemo _numbering;
};
