/*
 * Collects the representations of what makes up a TTRS into one bag, passing the same options down
 * to each element. A node asks its supports, which answer through the same interface with bags of
 * their own; any other TTRS asks its RGEs. GetRepCenter derives a point from the default
 * representation.
 */
#include "KOVETTRS3DGeoVisuTTRSW3.h"

#include "KOVDictionary.h"
#include "KOVRep.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

KOV_EXTENSION(KOVETTRS3DGeoVisuTTRSW3, KOVLateType::kLegacyTTRS, KOVITTRS3DGeoVisu);
KOV_EXTENSION(KOVETTRS3DGeoVisuTTRSW3, KOVLateType::kTTRS, KOVITTRS3DGeoVisu);
KOV_EXTENSION(KOVETTRS3DGeoVisuTTRSW3, "KOV_*TOLERANC_SING", KOVITTRS3DGeoVisu);
KOV_EXTENSION(KOVETTRS3DGeoVisuTTRSW3, "KOV_*TOLERANC_TTRS", KOVITTRS3DGeoVisu);
KOV_EXTENSION(KOVETTRS3DGeoVisuTTRSW3, "KOV_*TOLERANC_TTR1", KOVITTRS3DGeoVisu);
KOV_EXTENSION(KOVETTRS3DGeoVisuTTRSW3, "KOV_*TOLERANC_TTR2", KOVITTRS3DGeoVisu);
KOV_EXTENSION(KOVETTRS3DGeoVisuTTRSW3, "KOV_*TOLERANC_TTR3", KOVITTRS3DGeoVisu);
KOV_EXTENSION(KOVETTRS3DGeoVisuTTRSW3, "KOV_*TOLERANC_PATT", KOVITTRS3DGeoVisu);
KOV_EXTENSION(KOVETTRS3DGeoVisuTTRSW3, "KOV_*TOLERANC_PROF", KOVITTRS3DGeoVisu);

KOV3DBagRep_var KOVETTRS3DGeoVisuTTRSW3::GetRep(KOVRGERepOption options)
{
    KOV3DBagRep_var bag = KOV3DBagRep::CreateRep();
    // Elements that do not answer KOVITTRS3DGeoVisu are left out of the bag.
    const auto shown = IsNode(this) ? Answering<KOVITTRS3DGeoVisu>(SupportsBelow(this))
                                    : Answering<KOVITTRS3DGeoVisu>(ComponentsOf<KOVIRGE>(this));
    for (const KOVITTRS3DGeoVisu_var& element : shown)
        bag->AddChild(element->GetRep(options));
    return bag;
}

HRESULT KOVETTRS3DGeoVisuTTRSW3::GetRepCenter(double& x, double& y, double& z)
{
    // The centre of the sphere around the whole bag depends on the extent of what is shown, not on
    // the number of RGEs.
    const KOVMathPoint center = GetRepDefault()->GetBoundingSphere().GetCenter();
    x = center.x;
    y = center.y;
    z = center.z;
    return S_OK;
}
