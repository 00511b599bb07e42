// Contracts say how a B-rep feature finds its geometry again when the part changes.
// This modeler follows exactly the selected name: featurizing fails under a contract that asks for more.
#pragma once

#include "KOVHandle.h"

// A static contract. New contracts have every setting at 0.
KOV_DECLARE_HANDLE(KOVIMmiContract);
class KOVIMmiContract : public virtual KOVBaseUnknown {
public:
    virtual void SetPropagation(int mode) = 0;  // 0: no neighbouring cell is added
    virtual void SetRelimitation(int mode) = 0; // 0: the cells keep their real limits
    virtual void SetFederation(bool on) = 0;    // false: tangent cells are not joined
    virtual void SetSplitPolicy(int mode) = 0;  // 1: a cell that is cut is followed in all its pieces
    virtual void SetOrientation(int mode) = 0;  // 0: the cells keep their orientation
    virtual void SetDuplication(int mode) = 0;  // 0: the cells are not copied
};

// Follows the end of a body's history, whatever is added to it.
KOV_DECLARE_HANDLE(KOVIMmiContractDynamic);
class KOVIMmiContractDynamic : public virtual KOVIMmiContract {
public:
    virtual void SetNotification(bool on) = 0; // true: delegate listeners are told
    virtual void SetRerouting(int mode) = 0;   // 0: a lost name is never given another cell
    virtual void SetScope(int mode) = 0;       // 0: the name is followed in its own body only
};

// How the B-rep feature itself is made.
KOV_DECLARE_HANDLE(KOVIMmiBrepFtrContractClassic);
class KOVIMmiBrepFtrContractClassic : public virtual KOVBaseUnknown {
public:
    virtual void SetSharing(int mode) = 0;                        // 0: always a new feature
    virtual void SetFather(const KOVBaseUnknown_var& father) = 0; // null: the caller aggregates it
    virtual void SetVisibility(int mode) = 0;                     // 0: it is not displayed
    virtual void SetUpdateOnCreation(int mode) = 0;               // 1: it is built at once
};

struct KOVMmrContractFactoryServices {
    enum KOVMmrStaticResolutionLevel { StaticInSelectingFeature = 0, StaticInFinalScope = 2 };
    enum KOVMmrDynamicResolutionLevel { DynamicInFinalScope = 1 };

    // E_INVALIDARG for another level.
    static HRESULT CreateStaticContract(KOVIMmiContract_var& contract, int level);
    static HRESULT CreateDynamicContract(KOVIMmiContractDynamic_var& contract, int level);
};

struct KOVMmrBrepFtrContractFactoryServices {
    static HRESULT CreateBrepFtrContractClassic(KOVIMmiBrepFtrContractClassic_var& contract);
};

// Answered by B-rep accesses, and by the features that have a result.
KOV_DECLARE_HANDLE(KOVIMmiFeaturize);
class KOVIMmiFeaturize : public virtual KOVBaseUnknown {
public:
    // An access gives a new B-rep feature; a feature gives itself and S_FALSE. A dynamic contract is kept
    // only on a solid: other features have no history to follow, and get a static one.
    virtual HRESULT Featurize(const KOVIMmiBrepFtrContractClassic_var& featureContract,
                              const KOVIMmiContract_var& contract, KOVBaseUnknown_var& feature) = 0;
};
