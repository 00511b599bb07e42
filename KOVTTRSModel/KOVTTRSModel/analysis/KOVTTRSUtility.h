// Small dimensioning questions about TTRSs: equal sizes, relations between maths elements, the dimensions of
// tabs, slots, pins and holes, chamfer rules and thread designations. It holds no data.
#pragma once

#include "KOVHandle.h"
#include "KOVList.h"
#include "KOVTTRSCodes.h"
#include "KOVTTRSModelExport.h"

#include <array>

KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVITTRS);
class KOVMathAxis;
class KOVMathLine;
class KOVMathPlane;
class KOVMathRGE;
struct KOVMathVector;

// The characteristics of a thread, and the texts composed from them.
struct ThreadCGInfo {
    KOVUnicodeString designationType; // the standard's prefix, such as "M"
    double diameter = 0;
    double depth = 0;
    double pitch = 0;
    bool leftHanded = false;
    int natureCode = 0;           // 0 for a tap
    KOVUnicodeString designation; // such as "M10x1.5-RH"
    KOVUnicodeString nature;      // "thread" or "tap"
};

// Elongated, or rectangular with or without round corners.
constexpr bool IsShapedPinHole(KOVMmrTTRSSurfaceCanonicity canonicity)
{
    return canonicity == KOVCanonicityElongatedPinHole || canonicity == KOVCanonicityRectangularPinHole ||
           canonicity == KOVCanonicityRoundedRectangularPinHole;
}

enum KOVTTRSPlaneRelation { KOVTTRSParallelPlanes = 0, KOVTTRSSecantPlanes = 1, KOVTTRSCoincidentPlanes = 2 };

class KOVTTRSMODEL_API KOVTTRSUtility {
public:
    virtual ~KOVTTRSUtility() = default;

    // Equal sizes. The list is read from its end, as far as its elements are TTRSs of the kind asked about.

    static bool AreCirclesWithSameDiameter(const KOVListValKOVBaseUnknown_var& ttrsList);
    static bool AreCylindersWithSameDiameter(const KOVListValKOVBaseUnknown_var& ttrsList);
    static bool AreSpheresWithSameRadius(const KOVListValKOVBaseUnknown_var& ttrsList);
    // Unless the check is skipped, each torus must also cover more than half a turn. Only the flag
    // kSkipQuantitativeCheck skips it; any other value checks.
    static constexpr unsigned char kSkipQuantitativeCheck = 1;
    static bool AreToriWithSameHighDiameter(const KOVListValKOVBaseUnknown_var& ttrsList,
                                            unsigned char skipQuantitativeCheck);
    static bool AreToriWithSameMinorDiameter(const KOVListValKOVBaseUnknown_var& ttrsList,
                                             unsigned char skipQuantitativeCheck);
    static bool AreSameGender(const KOVListValKOVBaseUnknown_var& ttrsList);

    // Relations. The tolerance is absolute and nothing is normalised: give unit vectors.

    static KOVTTRSPlaneRelation GetRelation(const KOVMathPlane& first, const KOVMathPlane& second);
    static bool IsParallel(const KOVMathVector& u, const KOVMathVector& v);
    static bool IsPerpendicular(const KOVMathVector& u, const KOVMathVector& v);
    static bool IsCoaxial(const KOVMathLine& first, const KOVMathLine& second);

    // For owners of raw pointers: deletes each maths RGE once, but for the one to keep, and empties the list.
    static void DeleteMathRGE(KOVList<KOVMathRGE*>& mathRGEs, const KOVMathRGE* keep = nullptr);

    // The stored value: no respecification, no computation.
    static HRESULT GetSurfCanonicity(const KOVBaseUnknown_var& ttrs, KOVMmrTTRSSurfaceCanonicity& canonicity);
    static HRESULT GetRGEOfTTRSSupport(const KOVBaseUnknown_var& ttrs, KOVIRGE_var& rge);

    // Tabs, slots, pins and holes

    static HRESULT GetDimensionOfTabSlotTTRS(const KOVBaseUnknown_var& ttrs, double& width,
                                             std::array<KOVMathPlane, 2>* planes = nullptr);
    static HRESULT GetDimensionOfAngularTabSlotTTRS(const KOVBaseUnknown_var& ttrs, double& angle,
                                                    std::array<KOVMathPlane, 2>* planes = nullptr);
    static HRESULT GetPlanesOfTTRS(const KOVBaseUnknown_var& ttrs, std::array<KOVMathPlane, 2>& planes);
    static HRESULT GetRadiusOfCylindricalTabSlotTTRS(const KOVBaseUnknown_var& ttrs, double& radius,
                                                     std::array<KOVMathAxis, 2>* axes = nullptr);
    static HRESULT GetDimOfRectRoundPinHoleTTRS(const KOVBaseUnknown_var& ttrs, double& cornerRadius,
                                                double& firstWidth, double& secondWidth,
                                                KOVITTRS_var& corners, KOVITTRS_var& firstTabSlot,
                                                KOVITTRS_var& secondTabSlot);
    // The plane across the axis, its first direction along the length of the pin or hole.
    static HRESULT GetTTRSLocalAxisForPinHoleTTRS(const KOVITTRS_var& ttrs, KOVMathPlane& plane);

    // Chamfers

    // S_FALSE when no rule applies. The mode and the two values are read only when both outputs are given.
    static HRESULT GetChamferDimUsingSelectionTTRS(const KOVBaseUnknown_var& selection, bool& possible,
                                                   int* mode = nullptr, KOVRawColldouble* values = nullptr);

    // Threads. S_FALSE when the TTRS is no thread.

    static HRESULT GetThreadDimCharacteristics(const KOVBaseUnknown_var& ttrs,
                                               KOVUnicodeString& designationType, double& diameter,
                                               double& depth, double& pitch, bool& leftHanded,
                                               int& natureCode, KOVUnicodeString& designation,
                                               KOVUnicodeString* nature = nullptr);
    // The record is reset, and filled only on S_OK.
    static HRESULT GetThreadDimCharacteristics(const KOVBaseUnknown_var& ttrs, ThreadCGInfo& info);
    static HRESULT EvaluateTRContext(const KOVITTRS_var& ttrs, KOVUnicodeString& designationType,
                                     double& diameter, double& depth, double& pitch, bool& leftHanded,
                                     int& natureCode, KOVUnicodeString& designation,
                                     KOVUnicodeString* nature = nullptr);
    static void ComputeThreadDesignationAndNature(bool leftHanded, const KOVUnicodeString& designationType,
                                                  double diameter, double pitch, int natureCode,
                                                  KOVUnicodeString& designation,
                                                  KOVUnicodeString* nature = nullptr);

private:
    // The feature that made the faces of a support TTRS and answers the interface.
    static HRESULT GetUnderlyingPartFeature(const KOVITTRS_var& ttrs, const IID& iid,
                                            KOVBaseUnknown_var& feature);

    static HRESULT CheckChamferDimCreationIsValidAndPossible(const KOVITTRS_var& ttrs);
    static bool RuleForChamferDim(const KOVITTRS_var& ttrs);
    static HRESULT GetPossibleAroundConicSurfaceChamferDimensions(const KOVITTRS_var& ttrs, bool& possible);
    static HRESULT GetPossibleFromVTabSlotChamferDimensions(const KOVITTRS_var& ttrs, bool& possible);
    static void GetTTRSAxisCompInternal(const KOVITTRS_var& ttrs, KOVMathLine& line);
};

// Between the axis lines of the two cylinders of a tab or slot, wherever on them their origins lie.
double DistanceBetween(const std::array<KOVMathAxis, 2>& axes);
