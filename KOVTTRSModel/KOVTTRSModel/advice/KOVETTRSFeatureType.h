// Classifies a TTRS into feature types, with the tests of geometry and components that the rules ask for.
#pragma once

#include "KOVITTRS.h"
#include "KOVITTRSFeatureType.h"
#include "KOVTTRSModelExport.h"

KOV_DECLARE_HANDLE(KOVBody);
class KOVMathLine;
struct KOVMathPoint;
class KOVMathTransformation;

class KOVTTRSMODEL_API KOVETTRSFeatureType : public KOVITTRSFeatureType {
public:
    HRESULT GetFeatureTypes(KOVRawCollint* codes, KOVTTRSFeatureTypeWording wording) override;
    HRESULT GetFeatureTypeNames(KOVListValKOVUnicodeString* names,
                                KOVTTRSFeatureTypeWording wording) override;

    // Consistency

    // Whether the cells under the TTRS lie on one body, are placed alike and form one surface or chain, as
    // smooth as its kind demands. Where there is no telling, `consistent` keeps the caller's default.
    HRESULT IsGeometryConsistent(KOVMmrTTRSNature nature, KOVMmrTTRSClass ttrsClass,
                                 KOVTTRSAdmissibleTypeMask /*unused*/, KOVMmrTTRSSurfaceCanonicity canonicity,
                                 bool* consistent) const
    {
        return IsGeometryConsistent(KOVITTRS_var{this}, nature, ttrsClass, canonicity, consistent);
    }
    // The same for any TTRS.
    static HRESULT IsGeometryConsistent(const KOVITTRS_var& ttrs, KOVMmrTTRSNature nature,
                                        KOVMmrTTRSClass ttrsClass, KOVMmrTTRSSurfaceCanonicity canonicity,
                                        bool* consistent);

    // Whether the cells hang together by borders of that dimension, and tangentially if `continuity` is set.
    // The list is left in the order in which the cells were joined.
    static bool GetConnexityAndContinuityDiagnosis(KOVListValKOVBaseUnknown_var& cells, int borderDimension,
                                                   bool continuity);

    // Equal within the resolution of the body.
    static bool AreTransformationsEqual(const KOVMathTransformation& reference,
                                        const KOVMathTransformation& transformation, const KOVBody_var& body);

    // Tests of the components. Whatever cannot be read makes them false.

    static constexpr int kNoCommonCanonicity = -1;
    // `sameGender` tells whether the components of a node are all features of size of one gender.
    int GetCommonCanonicity(bool* sameGender) const;
    bool HasMixedGenders() const;
    bool IsTwoComponentMixedGender() const;
    bool IsPatternOfParallelCylinderPairs(bool requireCylinders) const;
    bool IsRoundCorneredRectangle() const;
    bool IsThreadPlanePattern() const;
    bool IsRectangleOfTwoSlots() const;
    static bool AreSlotsAtSameHeight(const KOVITTRS_var& first, const KOVITTRS_var& second,
                                     const KOVMathLine& axis, const KOVMathPoint& point, double precision);

    // Relative positions of a list of two TTRSs.
    static bool IsSphereCentreInAxisPlane(const KOVListValKOVBaseUnknown_var& components);
    static bool IsLineInCirclePlane(const KOVListValKOVBaseUnknown_var& components);
    static bool IsCircleCentreOnPlane(const KOVListValKOVBaseUnknown_var& components);
    static bool AreCirclesCoplanar(const KOVListValKOVBaseUnknown_var& components);
};
