// A feature as a member of its document: its names, its place in the tree and its update.
#pragma once

#include "KOVAttribute.h"
#include "KOVHandle.h"
#include "KOVList.h"

#include <vector>

KOV_DECLARE_HANDLE(KOVIContainer);
KOV_DECLARE_HANDLE(KOVISpecAttrAccess);
KOV_DECLARE_HANDLE(KOVISpecObject);
using KOVListValKOVISpecObject_var = KOVList<KOVISpecObject_var>;

// One attribute that points to a feature.
struct KOVSpecPointing {
    KOVISpecAttrAccess_var access;
    std::string key;
};

class KOVISpecObject : public virtual KOVBaseUnknown {
public:
    virtual KOVUnicodeString GetName() const = 0;
    // The alias, which is the name until one is given.
    virtual KOVUnicodeString GetDisplayName() = 0;
    virtual KOVUnicodeString GetType() const = 0;
    // True for the feature's own type and for its super types.
    virtual bool IsSubTypeOf(std::string_view type) const = 0;
    // The feature that this one was cloned from while that one lives, else this feature.
    virtual KOVISpecObject_var GetStartUp() = 0;
    virtual void SetBindParameter(int binding) = 0;
    virtual KOVIContainer_var GetFeatContainer() const = 0;

    // The feature that aggregates this one; null for a root.
    virtual KOVISpecObject_var GetFather() const = 0;
    // Leaves the attribute oldKey of the present father, if there is one, for the end of newKey of newFather.
    // E_FAIL, with nothing changed, when newFather lacks that attribute or lies under this feature.
    virtual HRESULT ChangeFather(KOVAttrKey oldKey, const KOVISpecObject_var& newFather,
                                 KOVAttrKey newKey) = 0;
    // Removes an aggregated child from the document, through its life cycle. E_FAIL for any other feature.
    virtual HRESULT RemoveComponent(const KOVISpecObject_var& child) = 0;

    // E_FAIL when the feature already has an attribute of that name.
    virtual HRESULT AddAttribute(const KOVAttrDeclaration& declaration) = 0;
    // The attributes that point to this feature, oldest first, the father's included.
    virtual std::vector<KOVSpecPointing> ListPointing() const = 0;
    // The results of the last build that are of the named class, such as "KOVBody"; none by default.
    virtual KOVListValKOVBaseUnknown_var GetImplementationValue(std::string_view className) = 0;

    virtual bool IsUpToDate() = 0;
    virtual void SetUpToDate(bool upToDate) = 0;
    // Changes each time the feature is built.
    virtual int GetUpdateStamp() const = 0;
    // Builds the stale inputs, then the feature if it is stale. A failed build does not stop the builds that
    // depend on it: they run and stay stale, and the first failure is thrown as a platform error at the end.
    // A build may call Update; a feature whose update is under way is then left alone.
    virtual void Update() = 0;
};
