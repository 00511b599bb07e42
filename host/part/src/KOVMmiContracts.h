// The contracts that the factories make.
#pragma once

#include "KOVIMmiContract.h"
#include "KOVISpecObject.h"

// Static or dynamic, by its level.
class KOVMmiContract final : public KOVIMmiContractDynamic {
public:
    explicit KOVMmiContract(int level) : _level(level) {}

    // The terms under which every B-rep feature works.
    static KOVIMmiContract_var Kept(int level);

    // Static contracts share this class and so derive from the dynamic interface too. They have to
    // deny it here, or a caller could treat a static contract as a dynamic one.
    bool Answers(const IID& iid) const override
    {
        return iid != IIDOf<KOVIMmiContractDynamic>() || IsDynamic();
    }

    void SetPropagation(int mode) override { _terms.propagation = mode; }
    void SetRelimitation(int mode) override { _terms.relimitation = mode; }
    void SetFederation(bool on) override { _terms.federation = on; }
    void SetSplitPolicy(int mode) override { _terms.splitPolicy = mode; }
    void SetOrientation(int mode) override { _terms.orientation = mode; }
    void SetDuplication(int mode) override { _terms.duplication = mode; }
    void SetNotification(bool on) override { _terms.notification = on; }
    void SetRerouting(int mode) override { _terms.rerouting = mode; }
    void SetScope(int mode) override { _terms.scope = mode; }

    // Compares all the terms at once, so a single deviating setter is enough for a no. A contract
    // fresh from a factory has a split policy of 0 and fails until SetSplitPolicy(1); a dynamic
    // one needs SetNotification(true) as well.
    bool CanBeKept() const { return _terms == KeptTerms(); }
    bool ReadsFinalScope() const { return _level != KOVMmrContractFactoryServices::StaticInSelectingFeature; }

private:
    struct Terms {
        int propagation = 0, relimitation = 0, splitPolicy = 0, orientation = 0, duplication = 0;
        int rerouting = 0, scope = 0;
        bool federation = false, notification = false;

        // Being defaulted, the comparison takes in a newly added term by itself; KeptTerms then
        // has to hold the right value for it.
        bool operator==(const Terms&) const = default;
    };

    bool IsDynamic() const { return _level == KOVMmrContractFactoryServices::DynamicInFinalScope; }
    // Terms not listed keep their defaults of 0 and false. Notification is expected of a dynamic
    // contract and refused in a static one.
    Terms KeptTerms() const { return {.splitPolicy = 1, .notification = IsDynamic()}; }

    int _level;
    Terms _terms;
};

class KOVMmiBRepFeatureContract final : public KOVIMmiBrepFtrContractClassic {
public:
    void SetSharing(int mode) override { _shared = mode != 0; }
    void SetFather(const KOVBaseUnknown_var& father) override { _father = KOVISpecObject_var{father}; }
    void SetVisibility(int mode) override { _visible = mode != 0; }
    void SetUpdateOnCreation(int mode) override { _updated = mode != 0; }

    // Father and update do not matter here, because Finish can honour whatever was set for them.
    bool CanBeKept() const { return !_shared && !_visible; }
    // Gives a new B-rep feature its father and its first update, as agreed.
    void Finish(const KOVISpecObject_var& feature) const;

private:
    bool _shared = false, _visible = false, _updated = false;
    KOVISpecObject_var _father;
};
