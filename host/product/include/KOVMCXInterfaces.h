// Engineering connections. An MCX lives in a product and connects the instances named by its impacts. It
// holds MAX nodes and MSX leaves, and each MSX designates geometry through its inputs. All three are features
// of the product's own document, so other features can point to them. Impacts, inputs and children count
// from 1.
#pragma once

#include "KOVPLOInterfaces.h"

KOV_DECLARE_HANDLE(KOVIMAXBase);
KOV_DECLARE_HANDLE(KOVIMSXBase);

KOV_DECLARE_HANDLE(KOVIMCXType);
class KOVIMCXType : public virtual KOVBaseUnknown {
public:
    virtual const KOVUnicodeString& GetName() const = 0;
};

KOV_DECLARE_HANDLE(KOVIMCXBase);
class KOVIMCXBase : public virtual KOVBaseUnknown {
public:
    virtual HRESULT SetType(const KOVIMCXType_var& type) = 0;
    virtual KOVUnicodeString GetTypeName() = 0;

    // The first MAX that was created in the connection, if any.
    virtual KOVIMAXBase_var GetRootMAX() = 0;

    // Every MAX, MSX and other feature that the connection holds, oldest first.
    virtual std::vector<KOVBaseUnknown_var> ListChildren() = 0;
};

// Two words of flags: one for the impacts, one for the inputs of the MSXs.
struct KOVMCXStatus {
    static constexpr unsigned kUnresolved = 0x80;

    unsigned impacts = 0;
    unsigned inputs = 0;
};

enum KOVMCXState : int { KOVMCXActive = 0, KOVMCXDeactivated = 1 };

KOV_DECLARE_HANDLE(KOVIMCXAssemblyBase);
class KOVIMCXAssemblyBase : public virtual KOVBaseUnknown {
public:
    virtual KOVIPLMProducts_var GetProducts() = 0;

    virtual int GetImpactCount() = 0;
    // Null for an index that holds no impact.
    virtual KOVIPrdLinkableObjectMediator_var GetImpactPLO(int index) = 0;
    virtual KOVIPrdLinkableObjectMediator_var GetImpactContext(int index) = 0;

    // The PLO must designate one instance. `context`, which may be null, is the place of the connection's own
    // product under the root of that PLO. E_FAIL in a read-only product.
    virtual HRESULT SetImpact(int index, const KOVIPrdLinkableObjectMediator_var& plo,
                              const KOVIPrdLinkableObjectMediator_var& context) = 0;

    // The first context that an impact was given.
    virtual KOVIPrdLinkableObjectMediator_var GetCurrentContext() = 0;

    virtual KOVMCXStatus GetStatus() = 0;
    virtual KOVMCXState GetState() = 0;
    virtual void SetState(KOVMCXState state) = 0;

    // A locked connection is read-only, even in a product that is not.
    virtual bool IsLocked() = 0;
    virtual void SetLocked(bool locked) = 0;
};

class KOVIMAXBase : public virtual KOVBaseUnknown {
public:
    // A code of the application's choosing; 0 until it is set.
    virtual HRESULT SetType(int type) = 0;
    virtual int GetTypeCode() = 0;

    virtual int GetChildCount() = 0;
    virtual KOVBaseUnknown_var GetChild(int index) = 0;

    // A child stays in its connection when it is detached.
    virtual HRESULT AddMAX(const KOVIMAXBase_var& child) = 0;
    virtual HRESULT AddMSX(const KOVIMSXBase_var& child) = 0;
    virtual HRESULT RemoveMAX(const KOVIMAXBase_var& child) = 0;
    virtual HRESULT RemoveMSX(const KOVIMSXBase_var& child) = 0;
};

class KOVIMSXBase : public virtual KOVBaseUnknown {
public:
    virtual HRESULT SetType(int type) = 0;
    virtual int GetTypeCode() = 0;
};

KOV_DECLARE_HANDLE(KOVIMSXAssemblyBase);
class KOVIMSXAssemblyBase : public virtual KOVBaseUnknown {
public:
    virtual int GetInputCount() = 0;
    // Null for an index that holds no input.
    virtual KOVIPrdLinkableObjectMediator_var GetInputPLO(int index) = 0;
    virtual KOVIPrdLinkableObjectMediator_var GetInputContext(int index) = 0;

    virtual HRESULT SetInput(int index, const KOVIPrdLinkableObjectMediator_var& plo,
                             const KOVIPrdLinkableObjectMediator_var& context) = 0;
    virtual HRESULT RemoveInput(int index) = 0;

    // The occurrence, feature or B-rep access that the input designates, loading its representation if need
    // be. E_FAIL once its instance or its geometry is gone.
    virtual HRESULT ResolveInput(int index, KOVBaseUnknown_var* object = nullptr) = 0;
};

// The connections of one product. Every change is refused with E_FAIL in a read-only product.
KOV_DECLARE_HANDLE(KOVIMCXAssemblyManager);
class KOVIMCXAssemblyManager : public virtual KOVBaseUnknown {
public:
    virtual HRESULT CreateMCX(KOVIMCXAssemblyBase_var& mcx) = 0;
    // Oldest first.
    virtual std::vector<KOVIMCXAssemblyBase_var> ListMCX() = 0;
    virtual HRESULT DeleteMCX(const KOVIMCXAssemblyBase_var& mcx) = 0;

    // Null for an unknown name.
    virtual KOVIMCXType_var GetMCXType(const KOVUnicodeString& name) = 0;

    virtual HRESULT CreateMSX(const KOVIMCXAssemblyBase_var& mcx, KOVIMSXAssemblyBase_var& msx) = 0;
    virtual HRESULT DeleteMSX(const KOVIMSXAssemblyBase_var& msx) = 0;
};

KOV_DECLARE_HANDLE(KOVIMCXManager);
class KOVIMCXManager : public virtual KOVBaseUnknown {
public:
    virtual HRESULT CreateMAX(const KOVIMCXBase_var& mcx, KOVIMAXBase_var& max) = 0;
    virtual HRESULT DeleteMAX(const KOVIMAXBase_var& max) = 0;
};

class KOVCreateMCXAssemblyManager {
public:
    // Null for null products.
    static KOVIMCXAssemblyManager_var CreateAssemblyManager(const KOVIPLMProducts_var& products);
};

class KOVCreateMCXManager {
public:
    static KOVIMCXManager_var CreateManager();
};
