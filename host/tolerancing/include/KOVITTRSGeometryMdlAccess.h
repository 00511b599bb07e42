// What ties the construction geometry of annotations (threads, centre marks, planes...) to TTRSs.
#pragma once

#include "KOVITTRSList.h"

KOV_DECLARE_HANDLE(KOVITTRSGeometryMdlAccess);

class KOVITTRSGeometryMdlAccess : public virtual KOVBaseUnknown {
public:
    // The TTRSs that the feature was built from. S_FALSE when there are none, or some cannot be read.
    virtual HRESULT GetTTRSList(KOVITTRSList_var* list) = 0;
    // A list of the one TTRS that the feature represents.
    virtual HRESULT GetRepresentedTTRS(KOVITTRSList_var* list) = 0;
    virtual HRESULT GetGeomType(int* type) = 0;
    // Takes the first TTRS of the list; a null list clears it.
    virtual HRESULT SetRepresentedTTRS(const KOVITTRSList_var& list) = 0;
};
