// The implementation of every RGE feature. It holds nothing: all its answers come from the attributes.
#pragma once

#include "KOVDraftingInterfaces.h"
#include "KOVIRGE.h"

#include <array>

KOV_DECLARE_HANDLE(KOVIBRepAccess);
KOV_DECLARE_HANDLE(PLMIOmbVirtualObjectDescriptor);

class KOVMmrRGEImpl : public KOVIRGE,
                      public KOVIRGEInternal,
                      public KOVIRGEWEPServices,
                      public KOVIDrwConnectorAggregation {
public:
    // KOVIRGE
    HRESULT GetTTRSClass(KOVMmrTTRSClass& ttrsClass) override;
    HRESULT GetRepresentations(KOVPoint_var& point, KOVLine_var& line, KOVPlane_var& plane) override;
    HRESULT GetReferencedGeometry(KOVBaseUnknown_var& element) override;
    HRESULT Reserved() override { return E_FAIL; }
    HRESULT SetReferencedGeometry(const KOVBaseUnknown_var& element) override;
    HRESULT GetMathRGE(std::unique_ptr<KOVMathRGE>& mathRGE) override;

    // KOVIRGEInternal
    KOVMmrRGEType GetType() override;
    HRESULT GetReferencedObject(KOVBaseUnknown_var& element) override;
    HRESULT HasStaticBRepLinkInOrderedBody(bool& answer) override;
    HRESULT IsSameConnectorGeometry(const KOVIRGE_var& other, bool& same) override;

    // KOVIRGEWEPServices
    HRESULT GetPointRepresentation(KOVBaseUnknown_var& feature) override;
    HRESULT GetLineRepresentation(KOVBaseUnknown_var& feature) override;
    HRESULT GetPlaneRepresentation(KOVBaseUnknown_var& feature) override;

    // KOVIDrwConnectorAggregation
    HRESULT AggregateConnector(const KOVBaseUnknown_var& connector) override;

    // Whether the connector of an RGE lies on what the descriptor designates. A strict comparison tells
    // apart the occurrences of one part.
    static HRESULT IsSameBRepGeometry(const PLMIOmbVirtualObjectDescriptor_var& descriptor,
                                      const KOVIRGE_var& other, bool& same, bool strict);
    static bool IsInUnfoldedView(const KOVIBRepAccess_var& brep);

private:
    struct Representation;

    HRESULT GetRepresentation(const Representation& representation, KOVBaseUnknown_var& feature);

    // The point, the line and the plane; null for those that the RGE lacks.
    std::array<KOVBaseUnknown_var, 3> RepresentationFeatures();

    // With checks, a B-rep element must still resolve to cells.
    HRESULT GetReferencedGeometryImpl(KOVBaseUnknown_var& element, bool withChecks);
};
