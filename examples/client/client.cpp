// The shortest client: it loads the library, models a block with a hole, and asks for the hole's TTRS.
#include "KOVBody.h"
#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVGeometricOperators.h"
#include "KOVIGeometricalElement.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVITTRSFeatureOfSize.h"
#include "KOVPartDesign.h"
#include "KOVPathElement.h"

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>

int main()
{
    if (!dlopen(KOV_LIBRARY, RTLD_NOW)) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }

    // A block 100 x 60 x 20 with a through hole of diameter 10 at (30, 30).
    const KOVDocument_var document = KOVCreatePartDocument();
    const KOVISpecObject_var body = KOVGetPartOf(document)->GetMainBody();
    const KOVMathPlane ground{KOVMathO, KOVMathI, KOVMathJ};
    KOVAddPad(body, {KOVPrtProfile::Polygon(ground, {{0, 0}, {100, 0}, {100, 60}, {0, 60}}), 20});
    KOVAddHole(body, {.entry = {30, 30, 20}, .direction = -KOVMathK, .diameter = 10});
    KOVISpecObject_var(KOVGetPartOf(document))->Update();

    // The user picks the wall of the hole.
    const KOVBody_var solid = KOVIGeometricalElement_var(body)->GetBodyResult();
    const KOVMathPoint pick{35, 30, 10};
    const KOVCell_var wall =
        std::ranges::min(solid->GetCells(kFaceDimension), {}, [&](const KOVCell_var& face) {
            return KOVJEBNearestPoint(pick, face).DistanceTo(pick);
        });
    KOVListValKOVBaseUnknown_var selection;
    selection.Append(BuildPathOf(KOVBRepDecodeCellInBody(wall, solid)));

    KOVITTRSFactoryTTRS_var factory;
    KOVITTRS_var hole;
    if (FAILED(KOVInstantiateComponent(kTTRSFactoryComponent, factory)) ||
        FAILED(factory->CreateTTRSFromSelection(selection, hole)))
        return 1;

    double diameter = 0;
    KOVITTRS_var measured;
    bool several = false;
    KOVITTRSFeatureOfSize_var(hole)->GetDiameter(diameter, measured, several, /*respecified*/ false);
    std::printf("The hole is a feature of size of diameter %g.\n", diameter);
    return 0;
}
