// Tells high-level features (a pad, a hole, a body, a user feature, a product...) from loose geometry.
//
// A test sets its flag and gives S_OK, or leaves the flag alone and gives E_FAIL: clear the flag first.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSModelExport.h"

KOV_DECLARE_HANDLE(KOVITTRS);

class KOVTTRSMODEL_API KOVTTRSBaseServices {
public:
    static HRESULT IsHighLevelPartFeature(const KOVBaseUnknown_var& element, bool* flag);
    static HRESULT IsHighLevelBodyFeature(const KOVBaseUnknown_var& element, bool* flag);
    // An imported solid whose source is itself a high-level feature.
    static HRESULT IsHighLevelSolidFeature(const KOVBaseUnknown_var& element, bool* flag);
    static HRESULT IsHighLevelUDFFeature(const KOVBaseUnknown_var& element, bool* flag);
    // A technological result.
    static HRESULT IsHighLevelTRFeature(const KOVBaseUnknown_var& element, bool* flag);
    // A product object.
    static HRESULT IsHighLevelImportWEPFeature(const KOVBaseUnknown_var& element, bool* flag);

    // Any of the above. Read the flag: the code is that of the last test run.
    static HRESULT IsHighLevelFeature(const KOVBaseUnknown_var& element, bool* flag,
                                      bool* isUserFeature = nullptr);

    // Whether any RGE below the TTRS designates one. This test clears the flag itself.
    static HRESULT IsHighLevelTTRS(const KOVITTRS_var& ttrs, bool* flag, bool* isUserFeature = nullptr);

    // Replaces a drafting or annotation connector by what lies behind it; leaves anything else.
    static HRESULT GetReferenceGeomFromConnector(KOVBaseUnknown_var& element);
};
