// A list of TTRSs that is a component itself, and counts from 0.
#pragma once

#include "KOVITTRS.h"
#include "KOVIUnknownList.h"

KOV_DECLARE_HANDLE(KOVITTRSList);

class KOVITTRSList : public KOVComponentList<KOVITTRS> {
public:
    using KOVComponentList::KOVComponentList;
};

inline KOVITTRSList_var KOVCreateKOVITTRSList(std::vector<KOVITTRS_var> items = {})
{
    return KOVNew<KOVITTRSList>(std::move(items));
}
