// Composes maths RGEs: from the relative position of two, the class and the elements of the pair.
#pragma once

#include "KOVList.h"
#include "KOVMathRGE.h"
#include "KOVTTRSAssociationCase.h"
#include "KOVTTRSModelExport.h"

#include <array>
#include <vector>

using KOVMathRGEList = std::vector<std::unique_ptr<KOVMathRGE>>;

// What a composition finds. The case is 0 when nothing was composed.
struct KOVMathComposition {
    std::unique_ptr<KOVMathRGE> rge;
    KOVMmrTTRSAssociationCase associationCase = KOVAssociation::kNotComputed;
    std::array<int, 4> counts{}; // the relative positional parameter counts
};

class KOVTTRSMODEL_API KOVMathComputeRGE {
public:
    KOVMathComputeRGE() = delete;

    // A null operand gives null and leaves the outputs alone.
    static std::unique_ptr<KOVMathRGE> ComputeRGE(const KOVMathRGE* first, const KOVMathRGE* second,
                                                  KOVMmrTTRSAssociationCase& associationCase, int& c1,
                                                  int& c2, int& c3, int& c4);
    static std::unique_ptr<KOVMathRGE> ComputeRGE(const KOVMathRGE* first, const KOVMathRGE* second);

    // Folds a list from its first item; the outputs are those of the last composition. An only item is
    // itself the result. An empty list, or one with a null item, gives null.
    static std::unique_ptr<KOVMathRGE> ComputeRGE(KOVMathRGEList list,
                                                  KOVMmrTTRSAssociationCase& associationCase, int& c1,
                                                  int& c2, int& c3, int& c4);
    static std::unique_ptr<KOVMathRGE> ComputeRGE(KOVMathRGEList list);

    // The same fold over a list of KOVMathRGE pointers that the caller keeps. The list loses its duplicates.
    // An only item is itself the result; any other result is new, and the caller deletes it.
    static KOVMathRGE* ComputeRGE(KOVRawCollPV& list, KOVMmrTTRSAssociationCase& associationCase, int& c1,
                                  int& c2, int& c3, int& c4);
    static KOVMathRGE* ComputeRGE(KOVRawCollPV& list);

    // The same two, with all that they find in one value.
    static KOVMathComposition Compose(const KOVMathRGE* first, const KOVMathRGE* second);
    static KOVMathComposition Compose(KOVMathRGEList list);

    // One for each unordered pair of classes.
    static KOVMathComposition Compute(const KOVMathSphericalRGE& first, const KOVMathSphericalRGE& second);
    static KOVMathComposition Compute(const KOVMathSphericalRGE& sphere, const KOVMathPlanarRGE& planar);
    static KOVMathComposition Compute(const KOVMathSphericalRGE& sphere,
                                      const KOVMathCylindricalRGE& cylinder);
    static KOVMathComposition Compute(const KOVMathSphericalRGE& sphere, const KOVMathRevoluteRGE& revolute);
    static KOVMathComposition Compute(const KOVMathSphericalRGE& sphere, const KOVMathPrismaticRGE& prism);
    static KOVMathComposition Compute(const KOVMathSphericalRGE& sphere, const KOVMathComplexRGE& complex);
    static KOVMathComposition Compute(const KOVMathPlanarRGE& first, const KOVMathPlanarRGE& second);
    static KOVMathComposition Compute(const KOVMathPlanarRGE& planar, const KOVMathCylindricalRGE& cylinder);
    static KOVMathComposition Compute(const KOVMathPlanarRGE& planar, const KOVMathRevoluteRGE& revolute);
    static KOVMathComposition Compute(const KOVMathPlanarRGE& planar, const KOVMathPrismaticRGE& prism);
    static KOVMathComposition Compute(const KOVMathPlanarRGE& planar, const KOVMathComplexRGE& complex);
    static KOVMathComposition Compute(const KOVMathCylindricalRGE& first,
                                      const KOVMathCylindricalRGE& second);
    static KOVMathComposition Compute(const KOVMathCylindricalRGE& cylinder,
                                      const KOVMathRevoluteRGE& revolute);
    static KOVMathComposition Compute(const KOVMathCylindricalRGE& cylinder,
                                      const KOVMathPrismaticRGE& prism);
    static KOVMathComposition Compute(const KOVMathCylindricalRGE& cylinder,
                                      const KOVMathComplexRGE& complex);
    static KOVMathComposition Compute(const KOVMathRevoluteRGE& first, const KOVMathRevoluteRGE& second);
    static KOVMathComposition Compute(const KOVMathRevoluteRGE& revolute, const KOVMathPrismaticRGE& prism);
    static KOVMathComposition Compute(const KOVMathRevoluteRGE& revolute, const KOVMathComplexRGE& complex);
    static KOVMathComposition Compute(const KOVMathPrismaticRGE& first, const KOVMathPrismaticRGE& second);
    static KOVMathComposition Compute(const KOVMathPrismaticRGE& prism, const KOVMathComplexRGE& complex);
    static KOVMathComposition Compute(const KOVMathComplexRGE& first, const KOVMathComplexRGE& second);
};
