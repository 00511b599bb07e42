// The build of an RGE extension: its class and its projected data follow what its connector shows.
#include "KOVDictionary.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIConnector.h"
#include "KOVISpecAttrAccess.h"
#include "KOVIWEPMajorVersion.h"
#include "KOVRGEProjectedDataWriter.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

class KOVERGEExtConnectionBuild : public KOVIBuild {
public:
    HRESULT Build() override;
};

KOV_EXTENSION(KOVERGEExtConnectionBuild, KOVLateType::kRGEExtension, KOVIBuild);

HRESULT KOVERGEExtConnectionBuild::Build()
{
    const KOVISpecAttrAccess_var attributes{this};
    // Both cases count as success: a skipped build and a feature without attributes leave
    // everything as it was.
    if (KOVIsBuildSkipped(this) || !attributes)
        return S_OK;

    const KOVIRGE_var rge{this};
    const KOVIConnector_var connector{ReferencedGeometryOf(rge)};
    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    std::vector<double> projected;
    // When the connector or its element is missing, the class stays at none and the projected data
    // stays empty.
    if (const KOVBaseUnknown_var connected = connector ? connector->GetConnectedElement() : nullptr) {
        ttrsClass = KOVTTRSServices::GetRefGeomTTRSClass(connector, rge);
        // The connected element is measured under the transformation of its connector. A connector
        // that has none gives a default transformation.
        projected = MeasurePlacedData(connected, rge,
                                      connector->GetTransformation().value_or(KOVMathTransformation{}));
    }

    // Written even when empty, which clears old measures. The class below is different: it is
    // replaced only by a known class that differs from the stored one.
    attributes->SetDoubles(KOVAttr::kNUVCurve, projected);
    if (ttrsClass != KOVMmrNoTTRSClass &&
        ttrsClass != attributes->GetInteger(KOVAttr::kTTRSClass, kCurrentValue))
        attributes->SetInteger(KOVAttr::kTTRSClass, ttrsClass, kCurrentValue);
    return S_OK;
}
