// Finds what bounds the wall of a hole along its axis: the TTRSs of the planar faces that close it squarely
// and, where the part has no such face, planes through the ends of its edges.
//
// Each RGE of the wall gives candidates; after each, the candidates so far are cut down to the extremes.
#pragma once

#include "KOVCell.h"
#include "KOVMathLists.h"
#include "KOVMathSetOfPointsND.h"
#include "KOVTTRSModelExport.h"

#include <vector>

KOV_DECLARE_HANDLE(KOVBody);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVITTRS);

class KOVTTRSMODEL_API KOVTTRSComputeCylinderRelimitingPln {
public:
    virtual ~KOVTTRSComputeCylinderRelimitingPln() = default;

    // At most two candidates in all. E_FAIL, with both lists empty, unless the TTRS is the support of a
    // cylindrical hole.
    HRESULT GetPlanePossibility(const KOVITTRS_var& ttrs, KOVListValKOVBaseUnknown_var& ttrss,
                                KOVListValKOVMathPlane& planes);

    // The tolerances come from the first geometry examined, and serve from then on.
    HRESULT InitTolPtPtAndAngularResolution(const KOVGeometry_var& geometry);

    // The wall.

    static HRESULT GetRGECellAndBodyForStudy(const KOVIRGE_var& rge, KOVCell_var& cell, KOVBody_var* body);
    // The reference is a point of the axis that lies level with the inside of the face.
    static HRESULT GetCylinderAxis(const KOVIRGE_var& rge, KOVMathLine& axis,
                                   KOVMathPoint* reference = nullptr);

    // The walk from the wall to the edges where it ends. An investigation adds those edges, and the faces
    // that it crosses to reach them: a countersink, a fillet.

    HRESULT InvestigateEdgeCurve(const KOVEdgeCurve_var& curve, const KOVCell_var& edge,
                                 const KOVIRGE_var& rge, const KOVBody_var& body, const KOVCell_var& face,
                                 KOVListPtrKOVCell& edges, KOVListPtrKOVCell& faces);
    static HRESULT InvestigateMergedCurve(const KOVCell_var& edge, const KOVIRGE_var& rge,
                                          const KOVBody_var& body, const KOVCell_var& face,
                                          KOVListPtrKOVCell& edges, KOVListPtrKOVCell& faces);
    // Whether the surface runs on from the edge towards the axis, as the floor of a blind hole does.
    bool IsSurfaceInsideHole(const KOVIRGE_var& rge, const KOVCell_var& edge, const KOVBody_var& body,
                             const KOVSurface_var& surface);
    static bool CheckCylinderCylinderIntersection(const KOVGeometry_var& curve);
    // Of interest are conics on a plane, which set the flag, and the circles where a cylinder meets a cone,
    // a sphere or a torus.
    static bool CheckEdgeCurveInterest(const KOVEdgeCurve_var& curve, bool& component);
    // Appends the cells that the target lacks, the last one first.
    static void FeedCellListFromTemporary(KOVListPtrKOVCell& target, const KOVListPtrKOVCell& temporary);

    // Candidates. Their normals point away from the wall; S_FALSE marks a plane that is listed already.

    static HRESULT AddTTRSFromFace(const KOVFace_var& face, const KOVBody_var& body,
                                   KOVListValKOVBaseUnknown_var& ttrss);
    // Through the point where the axis crosses an oblique face.
    HRESULT ComputeIntersectionForMathPlaneOrigin(const KOVIRGE_var& rge, const KOVFace_var& face,
                                                  KOVListValKOVMathPlane& planes);
    // Through the point of the edge that reaches farthest along the axis.
    HRESULT ComputeBestMathPlaneFromEdge(const KOVIRGE_var& rge, const KOVCell_var& edge,
                                         KOVListValKOVMathPlane& planes);

    HRESULT CheckPlanarFacePerpendicular(const KOVIRGE_var& rge, const KOVFace_var& face, bool& planar,
                                         bool& perpendicular);
    HRESULT Tessellate(const KOVCell_var& edge, std::unique_ptr<KOVMathSetOfPointsND>* points, double sag);

    // The two projections that lie farthest apart. With one point, the second is left at KOVdoubleMax.
    static HRESULT ComputeExtremumPtsOnAxisFromPtCloud(const KOVMathLine& axis,
                                                       const KOVMathSetOfPointsND* points, double tolerance,
                                                       KOVMathPoint& first, KOVMathPoint& second);

    // The plane of a planar TTRS's first RGE, with its normal out of the material.
    static HRESULT ReadPlnFromTTRS(const KOVITTRS_var& ttrs, KOVMathPlane& plane);

private:
    HRESULT ExtractPlnFromCylinder(const KOVITTRS_var& ttrs, KOVListValKOVBaseUnknown_var& ttrss,
                                   KOVListValKOVMathPlane& planes);
    HRESULT GetRGELimitingPln(const KOVIRGE_var& rge, KOVListValKOVBaseUnknown_var& ttrss,
                              KOVListValKOVMathPlane& planes);
    // The candidates of one face of the wall; the other pieces of it are no ends.
    HRESULT GetFaceLimitingPln(const KOVIRGE_var& rge, const KOVCell_var& wall, const KOVBody_var& body,
                               const std::vector<KOVCell_var>& otherPieces,
                               KOVListValKOVBaseUnknown_var& ttrss, KOVListValKOVMathPlane& planes);
    HRESULT FindEndEdges(const KOVIRGE_var& rge, const KOVCell_var& face, const KOVBody_var& body,
                         KOVListPtrKOVCell& edges, KOVListPtrKOVCell& crossed);
    HRESULT AddPlane(const KOVMathPlane& plane, KOVListValKOVMathPlane& planes) const;

    // With a reference only one end is sought: the farthest along its normal.
    HRESULT KeepOnlyExtremum(KOVListValKOVBaseUnknown_var& ttrss, KOVListValKOVMathPlane& planes,
                             std::optional<KOVMathPlane>& reference) const;

    double _tolerance = KOVdoubleMax; // from point to point
    double _angularResolution = KOVdoubleMax;
};
