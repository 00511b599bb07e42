// Extends what the user picked to what a tolerancing command should take together.
//
// A selection command asks first which propagations make sense for the picked face or edge (its propagation
// mode), then for one of them: the closed contour through an edge, the tangent-continuous chain between the
// last two picked border edges, or all the walls or contour edges of an elongated or rectangular pin or
// hole. The walks go from cell to cell through the body's neighbourhood queries.
#pragma once

#include "KOVHandle.h"
#include "KOVList.h"
#include "KOVMathLists.h"
#include "KOVTTRSModelExport.h"

#include <cstdint>

KOV_DECLARE_HANDLE(KOVBody);
KOV_DECLARE_HANDLE(KOVCell);
KOV_DECLARE_HANDLE(KOVEdge);
KOV_DECLARE_HANDLE(KOVFace);
KOV_DECLARE_HANDLE(KOVGeometry);
KOV_DECLARE_HANDLE(KOVIGeometricalElement);
KOV_DECLARE_HANDLE(KOVIREdgeAccess);
KOV_DECLARE_HANDLE(KOVIRSur);
KOV_DECLARE_HANDLE(KOVPathElement);
KOV_DECLARE_HANDLE(KOVSurface);
class KOVMathLine;
class KOVSO;
using KOVListPtrKOVCell = KOVList<KOVCell_var>;

// Bits of the propagation mode; the host's commands read the values.
using KOVTTRSPropagationMode = std::uint32_t;
namespace KOVPropagation {
inline constexpr KOVTTRSPropagationMode kCanonicalFace = 0x2;
inline constexpr KOVTTRSPropagationMode kPlanarFace = 0x4;
inline constexpr KOVTTRSPropagationMode kCylindricalFace = 0x8;
inline constexpr KOVTTRSPropagationMode kSphericalFace = 0x10;
inline constexpr KOVTTRSPropagationMode kConicalFace = 0x20;
inline constexpr KOVTTRSPropagationMode kToroidalFace = 0x40;
inline constexpr KOVTTRSPropagationMode kOther = 0x80;
inline constexpr KOVTTRSPropagationMode kCircularEdge = 0x100;
inline constexpr KOVTTRSPropagationMode kPlaneOrCylinder = 0x200;
inline constexpr KOVTTRSPropagationMode kTangency = 0x400;
inline constexpr KOVTTRSPropagationMode kEdgeOfFaces = 0x800;

inline constexpr KOVTTRSPropagationMode kCylinder = kCanonicalFace | kCylindricalFace | kPlaneOrCylinder;
inline constexpr KOVTTRSPropagationMode kSphere = kCanonicalFace | kSphericalFace;
inline constexpr KOVTTRSPropagationMode kTorus = kCanonicalFace | kToroidalFace;
inline constexpr KOVTTRSPropagationMode kCone = kCanonicalFace | kConicalFace;
inline constexpr KOVTTRSPropagationMode kPlane = kCanonicalFace | kPlanarFace | kPlaneOrCylinder;
} // namespace KOVPropagation

class KOVTTRSMODEL_API KOVTTRSPropagationServices {
public:
    KOVTTRSPropagationServices() = delete;

    // What can be propagated from a selection; 0 for a null one. The previous selection tells whether a
    // tangency walk between the two is possible; `flagOther` asks for a bit for anything but faces and edges.
    static KOVTTRSPropagationMode GetSelectionPropagationMode(KOVPathElement* selection,
                                                              KOVPathElement* previousSelection,
                                                              unsigned char flagOther);
    // The mode of a face, with the surface that gave it: its own, or its canonical form.
    static HRESULT GetPropagationMode(const KOVFace_var& face, KOVSurface_var& surface,
                                      KOVTTRSPropagationMode& mode);
    // The shape-design reading of an edge: its found type, and the plane, or radius and axis, that it gives.
    static std::uint32_t GetNUVEdgeGeometryTypeAndDetails(const KOVBaseUnknown_var& element,
                                                          KOVMathPlane& plane, double& radius,
                                                          KOVMathAxis& axis);
    static bool GetCircleOrCanonicCircle(const KOVGeometry_var& geometry, double& radius,
                                         KOVMathPlane& plane);
    static HRESULT IsEdgeSameCanonicity(KOVBaseUnknown* selectedEdge, KOVBaseUnknown* otherCell,
                                        const KOVIGeometricalElement_var& geometricalElement,
                                        unsigned char& same, unsigned char byShapeDesign);

    // The whole closed contour through an edge, the picked edge first.
    static HRESULT GetPropagtedClosedContourEdges(const KOVIREdgeAccess_var& edge,
                                                  KOVListValKOVBaseUnknown_var& edges);
    // The tangent-continuous chain of border edges from the second-last pick to the last one.
    static HRESULT GetPropagtedTangentContinuityEdges(const KOVSO& selection,
                                                      KOVListValKOVBaseUnknown_var& edges);

    // The wall of an elongated or rectangular pin or hole, the picked face first.
    static HRESULT GetPropagtedElongatedRectPinHoleFaces(const KOVIRSur_var& faces, KOVPathElement* context,
                                                         KOVListValKOVBaseUnknown_var& walls);
    static HRESULT GetPropagtedElongatedRectPinHoleEdges(const KOVIREdgeAccess_var& edge,
                                                         KOVListValKOVBaseUnknown_var& edges);

private:
    static void GetPropagationModeFromSurfaceInternal(const KOVSurface* surface,
                                                      KOVTTRSPropagationMode& mode);
    static bool IsAKOVMathLineInternal(const KOVCell_var& cell, KOVMathLine& line);
    // An edge that shape design reads as lying in a plane, or as a curved edge of a cylinder.
    static bool IsPlaneOrRoundEdge(const KOVBaseUnknown_var& element, const KOVCell_var& edge);
    static bool IsEdgeTangentContinuityPropgValid(KOVBaseUnknown* selected,
                                                  KOVPathElement* previousSelection);
    static bool FaceIsPerpendicularOrParellelToRefFace(const KOVFace_var& face, const KOVFace_var& reference);
    static bool LineIsPerpendicularOrParellelToRefLine(const KOVMathPlane& plane,
                                                       const KOVMathPlane& reference);

    static HRESULT GetNextConnectedBorderEdge(const KOVBody_var& body, const KOVCell_var& previous,
                                              const KOVCell_var& current, unsigned char planeOrCylinderOnly,
                                              KOVCell_var& next);
    static HRESULT GetNextConnectedEdgeWithTangentContinuity(const KOVBody_var& body,
                                                             const KOVCell_var& previous,
                                                             const KOVCell_var& current,
                                                             unsigned char bordersOnly, KOVCell_var& next);
    static int CheckTwoEdgesAreWithTangentContinuity(KOVEdge_var first, KOVEdge_var second,
                                                     const KOVBody_var& body, unsigned char bordersOnly);
    static int GetDirectionAndIndexNotToPropagateInternal(const KOVSO& selection, unsigned char& reversed);

    static HRESULT GetNextFaceAndEdge(const KOVBody_var& body, const KOVCell_var& face,
                                      const KOVCell_var& edge, KOVCell_var& nextFace, KOVCell_var& nextEdge);
    static void GetBoundryEdges(const KOVFace_var& face, unsigned char innerLoops, KOVListPtrKOVCell& edges);
    static void RearrangeCellListIfRequired(const KOVIRSur_var& faces, KOVPathElement* context,
                                            KOVListPtrKOVCell& edges);
    static bool AnalyzePropagatedFaceCellList(const KOVListValKOVBaseUnknown_var& faces);
    static bool AnalyzePropagatedEdgeCellList(const KOVListValKOVBaseUnknown_var& edges,
                                              const KOVBody_var& body);
    static bool IsPinHoleShape(const KOVRawCollint& kinds, const KOVListValKOVMathPlane& planes,
                               const KOVRawColldouble& radii, const KOVListValKOVMathAxis& axes);
    static bool CheckForElongatedPinHole(const KOVListValKOVMathPlane& planes, const KOVRawColldouble& radii);
    static bool CheckForRectangularRoundPinHole(const KOVListValKOVMathPlane& planes,
                                                const KOVRawColldouble& radii,
                                                const KOVListValKOVMathAxis& axes);
};
