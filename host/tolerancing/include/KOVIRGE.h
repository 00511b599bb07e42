// The interfaces of a reference geometric element (RGE): a feature that designates one piece of geometry.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSCodes.h"

#include <memory>

KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVIRGEInternal);
KOV_DECLARE_HANDLE(KOVIRGEWEPServices);
KOV_DECLARE_HANDLE(KOVLine);
KOV_DECLARE_HANDLE(KOVPlane);
KOV_DECLARE_HANDLE(KOVPoint);
class KOVMathRGE;

class KOVIRGE : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GetTTRSClass(KOVMmrTTRSClass& ttrsClass) = 0;

    // The geometry of the point, line and plane features that represent the RGE. E_FAIL when it has none.
    virtual HRESULT GetRepresentations(KOVPoint_var& point, KOVLine_var& line, KOVPlane_var& plane) = 0;

    // The designated element, provided that it still resolves to geometry.
    virtual HRESULT GetReferencedGeometry(KOVBaseUnknown_var& element) = 0;

    // No RGE provides it: always E_FAIL.
    virtual HRESULT Reserved() = 0;

    // Replaces the designated element by an equivalent one that carries no RGE yet.
    virtual HRESULT SetReferencedGeometry(const KOVBaseUnknown_var& element) = 0;

    virtual HRESULT GetMathRGE(std::unique_ptr<KOVMathRGE>& mathRGE) = 0;
};

class KOVIRGEInternal : public virtual KOVBaseUnknown {
public:
    // The route by which the RGE reaches its element.
    virtual KOVMmrRGEType GetType() = 0;

    // The designated element, even a B-rep feature whose cells are gone.
    virtual HRESULT GetReferencedObject(KOVBaseUnknown_var& element) = 0;

    // S_FALSE when the RGE has no associative link to a B-rep element.
    virtual HRESULT HasStaticBRepLinkInOrderedBody(bool& answer) = 0;

    // Whether two RGEs of annotation views have connectors on the same geometry.
    virtual HRESULT IsSameConnectorGeometry(const KOVIRGE_var& other, bool& same) = 0;
};

// The features that represent an RGE on referenced or owned geometry. E_FAIL for any other RGE, and for an
// element that the class does not have.
class KOVIRGEWEPServices : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GetPointRepresentation(KOVBaseUnknown_var& feature) = 0;
    virtual HRESULT GetLineRepresentation(KOVBaseUnknown_var& feature) = 0;
    virtual HRESULT GetPlaneRepresentation(KOVBaseUnknown_var& feature) = 0;
};

// Answered by the RGEs of an application that gives their geometry identifiers of its own.
KOV_DECLARE_HANDLE(KOVIRGEGenerateRMQIds);
class KOVIRGEGenerateRMQIds : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GenerateRMQIds(const KOVBaseUnknown_var& argument) = 0;
};
