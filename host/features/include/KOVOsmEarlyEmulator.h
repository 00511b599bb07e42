// Early data: the hooks of a feature type, and the blocks from which its attributes are declared.
#pragma once

#include "KOVISpecObject.h"

// Hooks that the feature modeler calls on the features of exactly one late type.
class KOVOsmEarlyEmulator {
public:
    KOVOsmEarlyEmulator() = default;
    KOVOsmEarlyEmulator(const KOVOsmEarlyEmulator&) = delete;
    KOVOsmEarlyEmulator& operator=(const KOVOsmEarlyEmulator&) = delete;
    // Withdraws the emulator.
    virtual ~KOVOsmEarlyEmulator();

    // False when the type already has an emulator.
    bool Register(const std::string& lateType);
    static KOVOsmEarlyEmulator* Find(const std::string& lateType);
    // In the order of their registration.
    static std::vector<std::string> ListEmulatedTypes();

    // Called before the feature loses anything. Its answer cannot stop the removal.
    virtual bool OnRemove(const KOVBaseUnknown_var& feature, bool closing);
    // Called on a new feature, but not on one that is read back or cloned.
    virtual void AfterCreation(const KOVBaseUnknown_var& feature, const KOVBaseUnknown_var& container);
    virtual void BeforeStream(const KOVBaseUnknown_var& feature);
    // Called when a feature that was up to date is reached by a change.
    virtual void AfterNotifyImpact(const KOVBaseUnknown_var& feature);
    // S_FALSE makes the feature count as stale.
    virtual HRESULT BeforeIsUpToDate(const KOVBaseUnknown_var& feature);
    virtual void AfterSetUpToDate(const KOVBaseUnknown_var& feature, bool upToDate);
    // Called once the inputs are built, just before the feature's own build. A failure fails the build.
    virtual HRESULT BeforeUpdate(const KOVBaseUnknown_var& feature);
};

// A type of early-data block. Constructing one, as a static object, registers it under its name.
class KOVEarlyData {
public:
    // A block of values: what they are, and the shape they take when declared as a list.
    KOVEarlyData(std::string name, KOVAttrType type, KOVAttrShape listShape = KOVAttrShape::List);
    // A block that brings attributes of its own.
    KOVEarlyData(std::string name, std::vector<KOVAttrDeclaration> keys);
    KOVEarlyData(const KOVEarlyData&) = delete;
    KOVEarlyData& operator=(const KOVEarlyData&) = delete;
    ~KOVEarlyData();

    const std::string& GetName() const { return _name; }
    // The attribute of that name and the block's own keys. A key of the same name stands for the attribute.
    std::vector<KOVAttrDeclaration> Declare(KOVAttrKey name, KOVAttrMode mode, bool isList) const;

private:
    std::string _name;
    KOVAttrType _type;
    KOVAttrShape _listShape;
    std::vector<KOVAttrDeclaration> _keys;
};

// The block type registered under a name; null when there is none.
const KOVEarlyData* KOVOsmCreateEarlateBlockByName(std::string_view name);
