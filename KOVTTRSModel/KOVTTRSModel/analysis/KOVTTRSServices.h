// Static services on what an RGE or a TTRS stands for: its class, its maths elements, the geometry behind a
// selection, and the retrieval and removal of the features themselves.
//
// An "element" is anything an RGE can designate: a geometry, a cell, a B-rep feature, a geometry access, a
// connector, a body or a whole feature.
#pragma once

#include "KOVHandle.h"
#include "KOVList.h"
#include "KOVTTRSCodes.h"
#include "KOVTTRSModelExport.h"

#include <memory>
#include <unordered_set>

KOV_DECLARE_HANDLE(KOVCell);
KOV_DECLARE_HANDLE(KOVGeometry);
KOV_DECLARE_HANDLE(KOVIContainer);
KOV_DECLARE_HANDLE(KOVIProduct);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVIRGEFactory);
KOV_DECLARE_HANDLE(KOVISpecObject);
KOV_DECLARE_HANDLE(KOVITTRS);
KOV_DECLARE_HANDLE(KOVITTRSFactory);
class KOVMathLine;
class KOVMathPlane;
struct KOVMathPoint;
class KOVMathRGE;
struct KOVMathVector;
struct KOVSurLimits;

// An RGE's cells of the highest dimension lie on different geometries, so that none can stand for it.
inline constexpr HRESULT kAmbiguousCells = KOVResultCode(0x802A010F);

class KOVTTRSMODEL_API KOVTTRSServices {
public:
    KOVTTRSServices() = delete;

    // Class analysis

    // isCurve is also true for a geometry of no known kind.
    static HRESULT AnalyseTTRSClassFromGeom(const KOVGeometry_var& geometry, bool& isCurve,
                                            KOVMmrTTRSClass& ttrsClass);
    static KOVMmrTTRSClass GetTTRSClass(const KOVBaseUnknown_var& element);
    // The class of the element that an RGE references; several geometries give that of their composition.
    static KOVMmrTTRSClass GetRefGeomTTRSClass(const KOVBaseUnknown_var& element, const KOVIRGE_var& rge);
    // E_FAIL when two support components differ in canonicity. Writes nothing below two components.
    static HRESULT CheckAllSameCanonicitySupport(const KOVITTRS_var& ttrs,
                                                 KOVMmrTTRSSurfaceCanonicity& canonicity);
    // The result belongs to no factory: it lives as long as the handle.
    static HRESULT CreateCanonicalSurface(const KOVGeometry_var& geometry, const KOVSurLimits* limits,
                                          KOVGeometry_var& canonical);

    // Maths reference elements

    // Always succeeds; geometry without a class gives no maths RGE.
    static HRESULT GetMathRGE(const KOVGeometry_var& geometry, std::unique_ptr<KOVMathRGE>& mathRGE);
    static HRESULT GetMathematicalRGEChracteristics(const KOVIRGE_var& rge, KOVMmrTTRSClass& ttrsClass,
                                                    std::unique_ptr<KOVMathRGE>& mathRGE);
    // Writes those of the three that the geometry has, then places all three where the RGE is seen.
    static HRESULT GetGeometries(const KOVIRGE_var& rge, KOVMathPoint& point, KOVMathLine& line,
                                 KOVMathPlane& plane);
    static HRESULT GetDirectionVector(const KOVITTRS_var& ttrs, KOVMathVector& direction);

    // Retrieval

    // S_OK exactly when a TTRS has these components, in any order. Removes duplicates from the list.
    static HRESULT RetrieveTTRS(KOVList<KOVISpecObject_var>& components, KOVITTRS_var& ttrs);
    static HRESULT RetrieveTTRS(KOVListValKOVBaseUnknown_var& components, KOVITTRS_var& ttrs);
    // Finding no RGE is no failure for these two: test the handle.
    static HRESULT RetrieveRGE(const KOVBaseUnknown_var& element, KOVIRGE_var& rge,
                               const KOVIProduct_var& product = {});
    static HRESULT RetrieveRGEInMBDContext(const KOVIContainer_var& container,
                                           const KOVBaseUnknown_var& element, KOVIRGE_var& rge);
    // Order does not count, repetitions do. Consumes the second list.
    static HRESULT IsSameLists(const KOVListValKOVBaseUnknown_var* first,
                               KOVListValKOVBaseUnknown_var* second, bool* same);

    // Removal

    // The allowance is the number of users tolerated beside the TTRS's own set.
    static HRESULT CheckRemoveTTRSIfPossible(const KOVITTRS_var& ttrs, int allowance, bool checkPattern,
                                             bool& removable);
    // S_FALSE when the TTRS is still in use. The components of a node go with it unless they are in use.
    // Given `among`, whatever is not in it stays too.
    static HRESULT RemoveTTRSIfPossible(const KOVITTRS_var& ttrs,
                                        const std::unordered_set<KOVITTRS_var>* among = nullptr);
    static HRESULT RemoveFeature(const KOVBaseUnknown_var& object);

    // The cells and geometries behind an element

    static HRESULT GetSelCellFromFeat(const KOVBaseUnknown_var& element, KOVBaseUnknown_var& cellOrGeometry);
    static HRESULT GetGeomFromCtx(const KOVBaseUnknown_var& element, KOVGeometry_var& geometry);
    // Falls back on the element itself, whatever it is.
    static HRESULT GetGeometry(const KOVBaseUnknown_var& element, KOVBaseUnknown_var& geometry);
    static HRESULT GetGeometry(const KOVBaseUnknown_var& element, KOVGeometry_var& geometry);
    // The canonical geometry of the RGE's cell of highest dimension; kAmbiguousCells when there
    // is no single one.
    static HRESULT GetGeometryUsingCells(const KOVIRGE_var& rge, KOVGeometry_var& geometry);
    static HRESULT AllCellsConnected(const KOVBaseUnknown_var& element, bool& connected);

    // Feature context

    static HRESULT IsNotUnderAnOGSOrAnHybridBody(const KOVISpecObject_var& feature, bool* flag);
    static HRESULT IsRecusiveSearchOfDisplayedChildrenNeeded(const KOVISpecObject_var& feature);
    static HRESULT GetTTRSAndRGEFactory(const KOVBaseUnknown_var& object, KOVITTRSFactory_var& ttrsFactory,
                                        KOVIRGEFactory_var& rgeFactory);

private:
    static KOVMmrTTRSClass AnalyseTTRSClass(const KOVBaseUnknown_var& element,
                                            const KOVBaseUnknown_var& context, const KOVIRGE_var& rge);
    static KOVMmrTTRSClass GetLocalTTRSClass(const KOVBaseUnknown_var& element,
                                             const KOVBaseUnknown_var& context, const KOVIRGE_var& rge);

    static HRESULT GetMathPoint(const KOVGeometry_var& geometry, KOVMathPoint& point);
    static HRESULT GetLocalMathLine(const KOVGeometry_var& geometry, bool isCanonical, KOVMathLine& line);
    static HRESULT GetMathLine(const KOVGeometry_var& geometry, KOVMathLine& line);
    static HRESULT GetMathPlane(const KOVGeometry_var& geometry, KOVMathPlane& plane);
    static HRESULT GetLocalMathRGE(const KOVGeometry_var& geometry, const KOVBaseUnknown_var& context,
                                   std::unique_ptr<KOVMathRGE>& mathRGE);
    static std::unique_ptr<KOVMathRGE> ComposeGeometries(const KOVListValKOVBaseUnknown_var& geometries,
                                                         const KOVBaseUnknown_var& element);

    static HRESULT CheckRemoveTTRSIfPossibleIntraPatternStructure(const KOVITTRS_var& ttrs);

    static HRESULT GetSelCellListFromFeat(const KOVBaseUnknown_var& element,
                                          KOVListValKOVBaseUnknown_var& list);
    static HRESULT TryGettingGeomListFromDifCtxt(const KOVBaseUnknown_var& element,
                                                 KOVListValKOVBaseUnknown_var& list);
    static HRESULT GetGeomListFromCtx(const KOVBaseUnknown_var& element, KOVListValKOVBaseUnknown_var& list);
    static HRESULT GetGeometryList(const KOVBaseUnknown_var& element, KOVListValKOVBaseUnknown_var& list,
                                   bool orElementItself);
    static KOVGeometry_var FirstGeometryOf(const KOVBaseUnknown_var& element);
    static HRESULT GetHighestDimensionCell(const KOVList<KOVCell_var>& cells, KOVCell_var& cell);
};
