// The measured geometry of one TTRS: radii, widths, angles, sweeps and wall thickness, and the precision
// within which they compare.
//
//     KOVTTRSGeometryServices geometry{ttrs};
//     geometry.GetCylinderRadius(radius);
//
// A measure gives E_FAIL unless the TTRS has the class and canonicity that it is meant for.
#pragma once

#include "KOVGeoFactory.h"
#include "KOVMathLists.h"
#include "KOVTTRSCodes.h"
#include "KOVTTRSModelExport.h"

#include <array>
#include <optional>

KOV_DECLARE_HANDLE(KOVFace);
KOV_DECLARE_HANDLE(KOVILinkableObject);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVITTRS);
class KOVRGEGeometryServices;

class KOVTTRSMODEL_API KOVTTRSGeometryServices {
public:
    KOVTTRSGeometryServices() = default;
    explicit KOVTTRSGeometryServices(const KOVITTRS_var& ttrs) { SetTTRS(ttrs); }
    virtual ~KOVTTRSGeometryServices() = default;

    // A null TTRS unbinds, with S_FALSE.
    HRESULT SetTTRS(const KOVITTRS_var& ttrs);

    // Precision. Each is read once and kept, also when another TTRS is bound.

    // That of the document of the context, or of the bound TTRS.
    HRESULT GetModelPrecision(double& precision, KOVResolutionType type,
                              const KOVBaseUnknown_var& context = nullptr);
    // That of the geometry container that goes with the feature container of the object.
    HRESULT GetModelPrecisionInDifCtxt(const KOVILinkableObject_var& object, double& precision,
                                       KOVResolutionType type);
    std::optional<double> LengthPrecision();
    std::optional<double> AngularPrecision();

    // Components

    // The RGEs of the whole tree; those of a node's last component come first.
    HRESULT GetRGEListFromTTRS(KOVListValKOVBaseUnknown_var& rges) const;
    // Succeeds with at least one cell, and a body for each.
    static HRESULT GetCellListAndBodyListFromRGE(const KOVIRGE_var& rge, KOVListValKOVBaseUnknown_var& cells,
                                                 KOVListValKOVBaseUnknown_var& bodies);
    static HRESULT GetTTRSCanonicity(const KOVITTRS_var& ttrs, KOVMmrTTRSSurfaceCanonicity& canonicity);

    // Measures of the first RGE

    HRESULT GetSphereRadius(double& radius) const;
    // Also for a cylindrical tab or slot, and for fillets of one radius.
    HRESULT GetCylinderRadius(double& radius) const;
    HRESULT GetCircleRadiusAndOrigin(double& radius, KOVMathPoint& centre) const;
    HRESULT GetConeAngleAndApex(double& angle, KOVMathPoint& apex, double& halfAngle) const;
    HRESULT GetTorusRadiiAndAxis(double& tubeRadius, double& centreCircleRadius, KOVMathAxis& axis,
                                 double& angle) const;

    // Tabs, slots, pins and holes

    HRESULT GetTabSlotDistance(double& distance) const;
    // Between the two axes.
    HRESULT GetCylTabSlotDistance(double& distance) const;
    HRESULT GetAngleForPrismaticAngTabSlot(double& angle) const;
    // The length is that between the axes of the two ends.
    HRESULT GetLengthWidthForElongPinHole(double& length, double& width, double& radius) const;
    HRESULT GetLengthWidthForRectPinHole(double& length, double& width) const;
    HRESULT GetLengthWidthRadiusForRectRoundPinHole(double& length, double& width, double& radius) const;

    // The planes are those of the swept circle.
    HRESULT GetCircularSweepData(double& radius, double& area, KOVMathPlane& start, KOVMathPlane& middle,
                                 KOVMathPlane& end) const;

    // Walls: nodes of two components a constant distance apart

    // A face of the first component and its partner in the second. A failure clears the outputs.
    HRESULT GetAppropriateFacesAndConstThickness(KOVFace_var& first, KOVFace_var& second, double& thickness);
    HRESULT GetConstantTicknessFromTTRS(double& thickness);

    // Feature-of-size tests

    // A node of like features of size, all of one gender.
    bool CheckPatternCaseForFOSComputation() const;
    bool CheckTTRSbetweenCircles() const;
    // A wall whose two sides bound the same material, or the same gap.
    bool CheckThicknessCaseForFOSComputation(double& thickness);

    // Cells

    static bool CellsWithDifferentNaming(const KOVListValKOVBaseUnknown_var* cells,
                                         const KOVListValKOVBaseUnknown_var* bodies);
    // See KOVETTRSFeatureType.
    static bool GetConnexityAndContinuityDiagnosis(KOVListValKOVBaseUnknown_var& cells, int borderDimension,
                                                   bool continuity);

private:
    bool Is(KOVMmrTTRSClass ttrsClass, KOVMmrTTRSSurfaceCanonicity canonicity) const;
    // Each measure of the RGE geometry services checks for itself which kind was found.
    bool SearchFirstRGE(KOVRGEGeometryServices& geometry) const;
    HRESULT GetSidesOfRectangle(int componentCount, double& length, double& width) const;

    static HRESULT ComputeAnIntermediatePlaneForCompoundSweep(const KOVListValKOVMathPlane& planes,
                                                              const KOVListValKOVBaseUnknown_var& rges,
                                                              KOVMathPlane& plane);
    static HRESULT CheckForThroughoutConstantThicknessInternal(const KOVFace_var& first,
                                                               const KOVFace_var& second, double& thickness);
    static HRESULT GetFacewithConstThickness(const KOVFace_var& face,
                                             const KOVListValKOVBaseUnknown_var& candidates,
                                             KOVFace_var& partner, double& thickness);

    KOVMmrTTRSClass _class = KOVMmrNoTTRSClass;
    KOVMmrTTRSSurfaceCanonicity _canonicity = KOVCanonicityUnknown;
    KOVITTRS_var _ttrs;
    std::array<std::optional<double>, 2> _precisions; // by KOVResolutionType
};
