// The object behind every feature: its attributes, its links and its update state.
//
// Clients use a feature through its interfaces. A layer that models its own objects as features either
// extends their late type or derives a class from this one and names it in a KOVStartUp. Whatever is kept in
// attributes is saved and read back; members of a derived class are not, and AfterOpen can recompute them.
#pragma once

#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIContainer.h"
#include "KOVISpecAttrAccess.h"

#include <span>
#include <unordered_set>

KOV_DECLARE_HANDLE(KOVFeature);
class KOVContainer;

enum class KOVLinkKind { Reference, Component, Universal };

class KOVFeature : public KOVISpecObject,
                   public KOVISpecAttrAccess,
                   public KOVILinkableObject,
                   public KOVIAlias,
                   public KOVIUpdateError {
public:
    KOVFeature();
    ~KOVFeature() override;

    // A new feature with the attributes of its startup and of its emulator; null for a closed container.
    // Without a container the feature is volatile and takes no part in links.
    static KOVFeature_var Create(std::string_view type, const KOVUnicodeString& name,
                                 const KOVIContainer_var& container);

    // Unique in the document, never used again there, and the same after reopening.
    int GetId() const { return _id; }
    const KOVMetaClass& GetMetaObject() const override;

    // KOVISpecObject
    KOVUnicodeString GetName() const override { return _name; }
    KOVUnicodeString GetDisplayName() override;
    KOVUnicodeString GetType() const override { return IsA(); }
    bool IsSubTypeOf(std::string_view type) const override { return IsAKindOf(type); }
    KOVISpecObject_var GetStartUp() override;
    void SetBindParameter(int binding) override;
    KOVIContainer_var GetFeatContainer() const override;
    KOVISpecObject_var GetFather() const override { return _father; }
    HRESULT ChangeFather(KOVAttrKey oldKey, const KOVISpecObject_var& newFather, KOVAttrKey newKey) override;
    HRESULT RemoveComponent(const KOVISpecObject_var& child) override;
    HRESULT AddAttribute(const KOVAttrDeclaration& declaration) override;
    // Those of the declarations that it does not carry yet, with room made once for all of them.
    void AddAttributes(std::span<const KOVAttrDeclaration> declarations);
    std::vector<KOVSpecPointing> ListPointing() const override;
    KOVListValKOVBaseUnknown_var GetImplementationValue(std::string_view className) override;
    bool IsUpToDate() override;
    void SetUpToDate(bool upToDate) override;
    int GetUpdateStamp() const override { return _stamp; }
    void Update() override;

    // KOVISpecAttrAccess
    bool HasKey(KOVAttrKey key) const override;
    bool Carries(KOVAttrKey key) const override { return Find(key) != nullptr; }
    bool IsValuated(KOVAttrKey key) const override;
    KOVAttrType GetKeyType(KOVAttrKey key) const override;
    KOVAttrType GetElementType(KOVAttrKey key) const override;
    std::vector<KOVAttrDeclaration> ListAttributes() const override;
    int GetListSize(KOVAttrKey key) const override;
    HRESULT ResetList(KOVAttrKey key) override;
    int GetInteger(KOVAttrKey key, int index = 0) const override;
    HRESULT SetInteger(KOVAttrKey key, int value, int index = 0) override;
    double GetDouble(KOVAttrKey key, int index = 0) const override;
    HRESULT SetDouble(KOVAttrKey key, double value, int index = 0) override;
    std::vector<double> GetDoubles(KOVAttrKey key) const override;
    HRESULT SetDoubles(KOVAttrKey key, const std::vector<double>& values) override;
    KOVUnicodeString GetString(KOVAttrKey key, int index = 0) const override;
    HRESULT SetString(KOVAttrKey key, const KOVUnicodeString& value, int index = 0) override;
    KOVISpecObject_var GetSpecObject(KOVAttrKey key, int index = 0) const override;
    HRESULT SetSpecObject(KOVAttrKey key, const KOVISpecObject_var& feature, int index = 0) override;
    HRESULT InsertSpecObject(KOVAttrKey key, const KOVISpecObject_var& feature, int index) override;
    HRESULT RemoveSpecObject(KOVAttrKey key, const KOVISpecObject_var& feature) override;
    HRESULT SetAggregation(KOVAttrKey key, const KOVISpecObject_var& feature, bool aggregated) override;
    int GetPosition(KOVAttrKey key, const KOVISpecObject_var& feature) const override;
    std::vector<KOVISpecObject_var> GetSpecObjects(KOVAttrKey key) const override;
    HRESULT SetUniversalLink(KOVAttrKey key, const KOVIOmbUniversalLink_var& link, int index = 0) override;
    HRESULT SetExternalObject(KOVAttrKey key, const KOVILinkableObject_var& object, int index = 0) override;
    std::vector<KOVISpecObject_var> GetPointingObjects() const override;

    KOVDocument_var GetDocument() override;
    void SetAlias(const KOVUnicodeString& alias) override;
    KOVUnicodeString GetAlias() override { return _alias.value_or(_name); }
    bool HasUpdateError() const override { return static_cast<bool>(_buildError); }

    // What the modeler's extensions and services are made of.

    // The declaration of a carried attribute, or null. It outlives the feature.
    const KOVAttrDeclaration* FindDeclaration(KOVAttrKey key) const;
    HRESULT SetLink(KOVAttrKey key, int index, const KOVBaseUnknown_var& feature, KOVLinkKind kind);
    // True when the cell holds a link into a document that is not open.
    bool IsLinkDormant(KOVAttrKey key, int index) const;
    std::vector<KOVSpecPointing> ListPointing(KOVLinkKind kind) const;
    // The feature stays in the document.
    void LeaveFather();
    // The features that are built before this one.
    std::vector<KOVFeature_var> ListInputs() const;
    void SetUpdateStamp(int stamp);
    KOVFeature_var CloneInto(const KOVIContainer_var& container);
    // The modeler's own part of LifeCycleObject::remove.
    void Remove(int flag);
    bool IsBeingRemoved() const { return _removing; }

protected:
    // Called once the whole document has been read, on the inputs of a feature before the feature itself.
    // As in a build, writes make nothing stale, and a platform error leaves the feature stale and in error.
    virtual void AfterOpen() {}
    // Called while the feature still has its attributes and its children, also when its document closes.
    virtual void BeforeRemove() {}
    // Called when the feature was up to date and is reached by a change.
    virtual void AfterImpact() {}

private:
    friend class KOVDocument;
    friend class KOVDocumentReader;
    friend class KOVDocumentWriter;

    struct Attribute;
    struct Link;
    // An entry of the reverse index: one link to this feature.
    struct Pointer {
        KOVFeature* holder;
        const KOVAttrDeclaration* attribute;
        KOVLinkKind kind;

        bool operator==(const Pointer&) const = default;
    };
    // A change makes its feature Stale and everything that depends on it Suspect. A suspect feature is stale
    // only if an input is, or has been built since; so undoing the change clears all of them.
    enum class State { Current, Suspect, Stale };

    // A feature without attributes. An id of 0 asks the document for a new one.
    static KOVFeature_var Allocate(std::string_view type, const KOVUnicodeString& name,
                                   KOVContainer* container, int id = 0);
    std::vector<KOVFeature_var> ListChildren() const;

    const Attribute* Find(KOVAttrKey key) const;
    Attribute* Find(KOVAttrKey key);
    template <class Value>
    Value Read(std::vector<Value> Attribute::*cells, KOVAttrKey key, int index) const;
    template <class Value>
    HRESULT Write(std::vector<Value> Attribute::*cells, KOVAttrKey key, int index, const Value& value);

    bool CanLinkTo(const KOVFeature* target, KOVLinkKind kind) const;
    void Attach(const Attribute& attribute, Link& link, KOVFeature& target, KOVLinkKind kind);
    void Detach(const Attribute& attribute, Link& link);
    void Vacate(Attribute& attribute, int cell);
    void CutLink(Pointer pointer);
    void DetachAll();
    void SuspendLinksFromOtherDocuments();
    void ResumeLinksInto(const KOVDocument& document);
    void ForgetAbsentInputs();

    void NoteChange(const Attribute& attribute);
    void NotifyImpact();
    void MakeStale();
    void MakeSuspect();
    void WarnDependents();
    void MakeCurrent();
    bool AreInputsUnchanged();
    KOVError_var Refresh();
    void Rebuild();
    void Restore(std::unordered_set<const KOVFeature*>& pending);

    const KOVMetaClass* _type = nullptr;
    KOVUnicodeString _name;
    std::optional<KOVUnicodeString> _alias;
    int _id = 0;
    KOVContainer* _container = nullptr;
    KOVFeature* _father = nullptr;
    KOVWeak<KOVISpecObject> _original;
    std::vector<Attribute> _attributes;
    std::vector<Pointer> _pointers; // oldest first

    State _state = State::Stale;
    int _stamp = 0;      // the update clock at the last build
    int _verifiedAt = 0; // the update clock when the feature was last known to be up to date
    int _failedPass = 0; // the update in which it or an input last failed, with _failure
    KOVError_var _failure;
    KOVError_var _buildError;
    bool _checking = false;
    bool _updating = false;
    bool _building = false;
    bool _removing = false;
};
