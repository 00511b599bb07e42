// The RGE factory that every TTRS set carries. The kind of geometry decides the route by which a new RGE
// reaches it, and the RGE stores that route as its "Type".
#pragma once

#include "KOVIRGEFactory.h"

KOV_DECLARE_HANDLE(KOVIAnnAnnotable);
KOV_DECLARE_HANDLE(KOVIBRepAccess);
KOV_DECLARE_HANDLE(KOVIContainer);
KOV_DECLARE_HANDLE(KOVIMfBRep);
KOV_DECLARE_HANDLE(KOVINUVFactory);
KOV_DECLARE_HANDLE(KOVIPLMNavOccurrence);
KOV_DECLARE_HANDLE(KOVISpecObject);

class KOVETTRSSetRGEFactory : public KOVIRGEFactory {
public:
    HRESULT ReservedA() override { return E_FAIL; }
    HRESULT CreateRGE(const KOVMathRGE& mathRGE, KOVIRGE_var& rge) override;
    HRESULT CreateRGE(KOVListValKOVBaseUnknown_var& rges, KOVIRGE_var& rge) override;
    HRESULT CreateRGE(const KOVIRGE_var& rge1, const KOVIRGE_var& rge2, KOVIRGE_var& rge12) override;
    HRESULT CreateRGE(KOVBaseUnknown_var& geometry, KOVIRGE_var& rge,
                      const KOVIProduct_var& product) override;
    HRESULT ReservedB() override { return E_FAIL; }
    HRESULT CreateRGEOnObject(const KOVBaseUnknown_var& object, KOVIRGE_var& rge) override;
    HRESULT CreateRGEFeature(KOVIRGE_var& rge, KOVMmrTTRSClass ttrsClass, KOVMmrRGEType type) override;

private:
    // The container of the set; null once the set is removed.
    KOVIContainer_var Container() const;
    bool IsInAnnotationView() const;
    // The access of a face, an edge or a vertex given as such or as its cell; null for a cell of no body of
    // the set's part.
    KOVIBRepAccess_var ElementAccessOf(const KOVBaseUnknown_var& geometry) const;
    KOVIRGE_var RGEDesignating(const KOVIBRepAccess_var& access) const;

    // The routes
    HRESULT CreateOnFeature(KOVBaseUnknown_var& geometry, KOVIRGE_var& rge);
    HRESULT CreateOnBRep(const KOVIMfBRep_var& bRep, KOVIRGE_var& rge);
    // A face, an edge or a vertex given bare: the RGE of the set that designates it, or a new one on a B-rep
    // feature of its own.
    HRESULT CreateOnElement(const KOVIBRepAccess_var& access, KOVIRGE_var& rge);
    HRESULT CreateOnOwnBRep(const KOVIBRepAccess_var& access, KOVIRGE_var& rge);
    HRESULT CreateOnOccurrence(const KOVIPLMNavOccurrence_var& occurrence, KOVIRGE_var& rge);
    HRESULT CreateInAnnotationView(const KOVBaseUnknown_var& geometry, KOVIRGE_var& rge);
    HRESULT CreateOnAnnotable(const KOVIAnnAnnotable_var& annotable, KOVIRGE_var& rge);

    // Starts a route: the class of the geometry and a new feature, or E_FAIL and no feature without a class.
    HRESULT Begin(const KOVBaseUnknown_var& geometry, KOVMmrTTRSClass& ttrsClass, KOVIRGE_var& rge);
    // Ends a route, or a reuse. What goes wrong here does not undo the RGE.
    static void Finish(const KOVIRGE_var& rge);

    HRESULT CreateRGEFeature(const KOVIContainer_var& container, KOVIRGE_var& rge);
    // Each of the point, the line and the plane may be null; the class follows from those that are there.
    HRESULT CreateOwnedGeometryRGE(const KOVISpecObject_var& point, const KOVISpecObject_var& line,
                                   const KOVISpecObject_var& plane, KOVIRGE_var& rge);
    KOVINUVFactory_var GetShapeDesignFactory() const;

    static HRESULT WriteRGEAttributes(const KOVIRGE_var& rge, KOVMmrTTRSClass ttrsClass, KOVMmrRGEType type,
                                      const KOVBaseUnknown_var& referenced = {});
    // Aggregates a B-rep feature or a connector, which its father, if it has one, holds under `formerKey`.
    static void Adopt(const KOVIRGE_var& rge, const KOVBaseUnknown_var& element, std::string_view formerKey);
    static HRESULT UpdateRGE(const KOVIRGE_var& rge);
    static HRESULT NotifyRGELifeCycle(const KOVIRGE_var& rge);
};
