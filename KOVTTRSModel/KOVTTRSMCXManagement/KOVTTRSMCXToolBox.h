// For annotation features whose geometry attributes ("TTRS", "DirectionTTRS"...) hold MAXs of a connection:
// tells whether that geometry is still there, and removes it.
#pragma once

#include "KOVList.h"
#include "KOVTTRSModelExport.h"

class KOVTTRSMODEL_API KOVTTRSMCXToolBox {
public:
    // Appends the loaded features that hold a universal or external link to the object, each once.
    static HRESULT GetPointingObjectsFromPointedObject(const KOVBaseUnknown_var& object,
                                                       KOVListValKOVBaseUnknown_var& pointing);

    // Whether an MSX under one of the feature's MAXs has an input that can no longer be resolved.
    static bool IsWithBrokenGeom(const KOVBaseUnknown_var& feature);

    // Removes the feature's MAXs, then the feature. While anything but `pointer` points to it, the feature
    // stays and the result is E_FAIL.
    static HRESULT RemoveLinkedFeatures(const KOVBaseUnknown_var& pointer, const KOVBaseUnknown_var& feature,
                                        const KOVBaseUnknown_var& mcx);

    // The same for the MAX in "TTRS" alone.
    static HRESULT RemoveLinkedMAXTTRS(const KOVBaseUnknown_var& pointer, const KOVBaseUnknown_var& feature,
                                       const KOVBaseUnknown_var& mcx, bool removeFeature);

    // The root MAX of the connection is emptied and stays. The walk goes on after a failure and gives the
    // first.
    static HRESULT RemoveMAXWithChildren(const KOVBaseUnknown_var& max, const KOVBaseUnknown_var& mcx);
};
