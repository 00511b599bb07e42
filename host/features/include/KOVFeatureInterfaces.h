// The small interfaces through which the feature modeler and its clients talk to a feature.
// Every feature answers KOVIAlias, KOVIProperty, KOVIUpdateError and LifeCycleObject, and KOVIDescendants
// when it carries "_FtrList". The others come from the feature's class or from an extension of its type.
#pragma once

#include "KOVISpecObject.h"

#include <optional>

KOV_DECLARE_HANDLE(KOVIAlias);
KOV_DECLARE_HANDLE(KOVIBuild);
KOV_DECLARE_HANDLE(KOVIDescendants);
KOV_DECLARE_HANDLE(KOVINavigateFilter);
KOV_DECLARE_HANDLE(KOVIOsmExtension);
KOV_DECLARE_HANDLE(KOVIParentChildrenList);
KOV_DECLARE_HANDLE(KOVIProjectFlag);
KOV_DECLARE_HANDLE(KOVIProperty);
KOV_DECLARE_HANDLE(KOVIUpdateError);
KOV_DECLARE_HANDLE(KOVIUpgrade);
KOV_DECLARE_HANDLE(LifeCycleObject);

// The name that the user sees.
class KOVIAlias : public virtual KOVBaseUnknown {
public:
    virtual void SetAlias(const KOVUnicodeString& alias) = 0;
    virtual KOVUnicodeString GetAlias() = 0;
};

// Computes a feature's result from its inputs. It fails by its result code or by throwing a platform error.
// What a build writes makes nothing stale.
class KOVIBuild : public virtual KOVBaseUnknown {
public:
    virtual HRESULT Build() = 0;
};

class KOVIUpdateError : public virtual KOVBaseUnknown {
public:
    // True when the last build of the feature failed.
    virtual bool HasUpdateError() const = 0;
};

// The flag of LifeCycleObject::remove.
inline constexpr int kOrdinaryRemoval = 0;
inline constexpr int kRemovalOnClose = 1;

class LifeCycleObject : public virtual KOVBaseUnknown {
public:
    // Removes the feature from its document, with the features it aggregates, and cuts the links to it.
    virtual void remove(int flag = kOrdinaryRemoval) = 0;
};

// The children of a feature, counted from 1.
class KOVIDescendants : public virtual KOVBaseUnknown {
public:
    virtual void AddChild(const KOVISpecObject_var& child) = 0;
    virtual void AddAggregatedChild(const KOVISpecObject_var& child) = 0;
    virtual void InsertChildAt(const KOVISpecObject_var& child, int position) = 0;
    // An aggregated child is removed from the document.
    virtual void RemoveChild(const KOVISpecObject_var& child) = 0;
    virtual int GetChildPosition(const KOVISpecObject_var& child) = 0;
    virtual void SetChildAggregation(const KOVISpecObject_var& child, bool aggregated) = 0;
    virtual KOVISpecObject_var GetChild(int index) = 0;
    virtual int GetChildCount() = 0;
    // Appends the children that answer an interface, given as IIDOf<KOVIAlias>().
    virtual void GetAllChildren(const IID& interface, KOVListValKOVISpecObject_var& children) = 0;
};

// The objects that an object shows below itself in the model tree.
class KOVIParentChildrenList : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GetChildren(KOVListValKOVBaseUnknown_var& children) = 0;
};

// Hides objects from the model tree.
class KOVINavigateFilter : public virtual KOVBaseUnknown {
public:
    virtual bool IsFiltered(const KOVBaseUnknown_var& object) = 0;
};

// Named texts that are stored with a feature and play no part in its update.
class KOVIProperty : public virtual KOVBaseUnknown {
public:
    virtual std::optional<KOVUnicodeString> GetProperty(std::string_view name) = 0;
    // Creates the property when it is missing.
    virtual HRESULT SetProperty(std::string_view name, const KOVUnicodeString& value) = 0;
};

// A feature that adds data to another object.
class KOVIOsmExtension : public virtual KOVBaseUnknown {
public:
    virtual KOVBaseUnknown_var GetBaseObject() = 0;
};

// Marks the documents that hold a kind of container.
class KOVIProjectFlag : public virtual KOVBaseUnknown {
public:
    virtual KOVListValKOVUnicodeString GetFlags() = 0;
    virtual KOVListValKOVUnicodeString GetFlags2() = 0;
};

// What KOVDocument::Upgrade hands to each feature.
struct KOVUpgradeContext {
    KOVIContainer_var container;
};

// Replaces a feature of an older type by one of the current type.
class KOVIUpgrade : public virtual KOVBaseUnknown {
public:
    virtual void Upgrade(const KOVUpgradeContext* context) = 0;
};
