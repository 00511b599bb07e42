// The feature modeler's own behaviour, as extensions. A feature type derives from one of them to add to it.
#pragma once

#include "KOVFeatureInterfaces.h"
#include "KOVIReplace.h"

class KOVSpecLifeCycleObjectExt : public LifeCycleObject {
public:
    void remove(int flag = kOrdinaryRemoval) override;
};

// The children are the members of "_FtrList".
class KOVSpecDescendantsExt : public KOVIDescendants {
public:
    void AddChild(const KOVISpecObject_var& child) override;
    void AddAggregatedChild(const KOVISpecObject_var& child) override;
    void InsertChildAt(const KOVISpecObject_var& child, int position) override;
    void RemoveChild(const KOVISpecObject_var& child) override;
    int GetChildPosition(const KOVISpecObject_var& child) override;
    void SetChildAggregation(const KOVISpecObject_var& child, bool aggregated) override;
    KOVISpecObject_var GetChild(int index) override;
    int GetChildCount() override;
    void GetAllChildren(const IID& interface, KOVListValKOVISpecObject_var& children) override;
};

// Puts a feature in the place of another in the attribute that the role names.
class KOVSpecReplaceExt : public KOVIReplace {
public:
    HRESULT IsElementValidForReplace(const KOVUnicodeString& role, const KOVBaseUnknown_var& element,
                                     KOVUnicodeString& message, int& validity) override;
    HRESULT Replace(const KOVUnicodeString& role, const KOVBaseUnknown_var& newElement,
                    const KOVBaseUnknown_var& oldValue) override;
};

// Passes every operation on to the extended feature.
class KOVSpecObjectExt : public KOVISpecObject {
public:
    KOVUnicodeString GetName() const override;
    KOVUnicodeString GetDisplayName() override;
    KOVUnicodeString GetType() const override;
    bool IsSubTypeOf(std::string_view type) const override;
    KOVISpecObject_var GetStartUp() override;
    void SetBindParameter(int binding) override;
    KOVIContainer_var GetFeatContainer() const override;
    KOVISpecObject_var GetFather() const override;
    HRESULT ChangeFather(KOVAttrKey oldKey, const KOVISpecObject_var& newFather, KOVAttrKey newKey) override;
    HRESULT RemoveComponent(const KOVISpecObject_var& child) override;
    HRESULT AddAttribute(const KOVAttrDeclaration& declaration) override;
    std::vector<KOVSpecPointing> ListPointing() const override;
    KOVListValKOVBaseUnknown_var GetImplementationValue(std::string_view className) override;
    bool IsUpToDate() override;
    void SetUpToDate(bool upToDate) override;
    int GetUpdateStamp() const override;
    void Update() override;
};
