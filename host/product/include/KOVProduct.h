// Products and assemblies.
//
//     auto root = KOVNew<KOVProductReference>("Gearbox");
//     auto shaft = KOVProductReference::OfPart("Shaft", shaftDocument);
//     auto occurrence = root->GetRootOccurrence()->GetChild(root->AddInstance(shaft, "Shaft.1", position));
//
// Ownership runs downwards: a reference keeps its instances, they keep their references, and a representation
// keeps its document. Nothing below keeps a product alive, so hold the root for as long as you work in it.
#pragma once

#include "KOVIModelEvents.h"
#include "KOVIPrtPart.h"
#include "KOVIVisProperties.h"
#include "KOVPLMComponent.h"
#include "KOVProductInterfaces.h"

#include <unordered_map>

KOV_DECLARE_HANDLE(KOVDocument);
KOV_DECLARE_HANDLE(KOVOccurrence);
KOV_DECLARE_HANDLE(KOVProductInstance);
KOV_DECLARE_HANDLE(KOVProductReference);
KOV_DECLARE_HANDLE(KOVRepInstance);

// What references, instances and occurrences all answer from the reference that they stand for.
class KOVProductObject : public KOVIProduct,
                         public KOVVisProperties,
                         public KOVIPrdObject,
                         public KOVIPrdInstance,
                         public KOVIPLMProducts,
                         public KOVIPLMRepInstances,
                         public KOVIPrdReferenceServices {
public:
    virtual KOVProductReference_var GetReference() const = 0;

    bool IsReferenceProduct() const override { return false; }
    KOVIPrdObject_var GetReferenceProduct() override;
    std::vector<KOVIPrdInstance_var> ListInstancesOfReference() override;
    std::vector<KOVIPrdObject_var> ListInstances() override;
    std::vector<KOVIPrdObject_var> ListRepInstances() override;
    std::vector<KOVBaseUnknown_var> GetRepresentations() override { return {}; }
};

// The reference behind a reference, an instance or an occurrence; null for anything else.
KOVProductReference_var KOVReferenceOf(const KOVBaseUnknown_var& product);

class KOVProductReference : public KOVPLMComponent, public KOVProductObject, public KOVIPLMNavReference {
public:
    // An application gives its own kinds of product a late type, and extends that type. Their instances have
    // the same type followed by "Instance".
    explicit KOVProductReference(KOVUnicodeString name, std::string_view lateType = "KOVProductReference");

    // A product whose only representation is the document.
    static KOVProductReference_var OfPart(const KOVUnicodeString& name, const KOVDocument_var& document);

    // Null when this product is read-only or would come to contain itself.
    KOVProductInstance_var AddInstance(const KOVProductReference_var& reference, const KOVUnicodeString& name,
                                       const KOVMathTransformation& position = {});
    // The instance and its occurrences then answer no query. E_FAIL when this product is read-only.
    HRESULT RemoveInstance(const KOVProductInstance_var& instance);

    // A document that is a representation already gets one more instance. Null when this product is
    // read-only.
    KOVRepInstance_var AddRepresentation(const KOVDocument_var& document, const KOVUnicodeString& name);

    const std::vector<KOVProductInstance_var>& GetChildren() const { return _children; }
    const std::vector<KOVRepInstance_var>& GetRepInstances() const { return _repInstances; }
    // The instances of this reference in other products, oldest first.
    std::vector<KOVProductInstance_var> GetUses() const;

    // Unfolds the product on first use.
    KOVOccurrence_var GetRootOccurrence();
    bool IsUnfolded() const { return static_cast<bool>(_rootOccurrence); }
    // Where the product is shown when nothing says which occurrence is meant: under its oldest instance, and
    // so on up to a product that is in no other.
    KOVOccurrence_var GetFirstOccurrence();

    void SetReadOnly(bool readOnly) { _readOnly = readOnly; }
    bool IsReadOnly() const { return _readOnly; }

    // The document of the product's engineering connections; null until it has had one.
    const KOVDocument_var& GetConnections() const { return _connections; }
    void SetConnections(KOVDocument_var document) { _connections = std::move(document); }

    const KOVMetaClass& GetMetaObject() const override { return _type; }
    KOVProductReference_var GetReference() const override { return this; }
    KOVPLMType GetPLMType() const override { return KOVPLMType::Reference; }
    bool IsReferenceProduct() const override { return true; }
    KOVIPrdObject_var GetFatherProduct() override { return nullptr; }
    KOVIPrdObject_var GetOwningProduct() override { return this; }
    std::vector<KOVBaseUnknown_var> GetRepresentations() override;
    std::vector<KOVIPLMNavRepInstance_var> ListNavRepInstances() override;
    // In a context: that path, down to the element that stands for this reference.
    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override;

private:
    friend class KOVProductFile;

    bool IsInside(const KOVProductReference* product) const;

    const KOVMetaClass& _type;
    std::vector<KOVProductInstance_var> _children;
    std::vector<KOVRepInstance_var> _repInstances;
    std::vector<KOVWeak<KOVProductInstance>> _uses;
    KOVOccurrence_var _rootOccurrence;
    KOVDocument_var _connections;
    bool _readOnly = false;
};

// Made by KOVProductReference::AddInstance.
class KOVProductInstance : public KOVPLMComponent,
                           public KOVProductObject,
                           public KOVIPLMNavInstance,
                           public KOVIMovable,
                           public KOVIMove,
                           public KOVModelEvents {
public:
    KOVProductInstance(const KOVProductReference_var& owner, KOVProductReference_var reference,
                       KOVUnicodeString name, const KOVMathTransformation& position);

    KOVProductReference_var GetOwner() const { return _owner.Lock(); }

    const KOVMetaClass& GetMetaObject() const override { return _type; }
    KOVProductReference_var GetReference() const override { return _reference; }
    KOVPLMType GetPLMType() const override { return KOVPLMType::Instance; }
    KOVIPrdObject_var GetFatherProduct() override { return GetOwner(); }
    KOVIPrdObject_var GetOwningProduct() override { return GetOwner(); }
    KOVIPLMNavReference_var GetReferenceInstanceOf() override { return _reference; }
    KOVMathTransformation GetPosition() const override { return _position; }
    HRESULT SetPosition(const KOVMathTransformation& position) override;
    std::vector<KOVBaseUnknown_var> GetMovedObjects() override { return {this}; }
    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override;

private:
    friend class KOVProductReference;

    void Remove();

    const KOVMetaClass& _type;
    KOVWeak<KOVProductReference> _owner;
    KOVProductReference_var _reference;
    KOVMathTransformation _position;
};

// Its late type is "KOVOccurrence". It answers no query once its root or one of its instances is gone.
class KOVOccurrence : public KOVProductObject,
                      public KOVIPLMNavOccurrence,
                      public KOVIMovable,
                      public KOVIMove,
                      public KOVIModelEvents,
                      public KOVIAlias,
                      public KOVIBuildPath,
                      public KOVIPathAccess {
public:
    explicit KOVOccurrence(const KOVProductReference_var& root);
    KOVOccurrence(const KOVOccurrence& parent, const KOVProductInstance_var& instance);

    // Null unless the instance is a child of this occurrence's reference.
    KOVOccurrence_var GetChild(const KOVProductInstance_var& instance);
    KOVOccurrence_var GetDescendant(const std::vector<KOVProductInstance_var>& instances);

    KOVProductReference_var GetRoot() const { return _root.Lock(); }
    // From the one under the root to this occurrence's own.
    std::vector<KOVProductInstance_var> GetInstances() const;

    // The same occurrence seen from a product that it runs through; null for any other product.
    KOVOccurrence_var SeenFrom(const KOVProductReference_var& product) const;

    bool Answers(const IID&) const override { return Exists(); }
    KOVProductReference_var GetReference() const override;
    KOVIPrdObject_var GetFatherProduct() override { return _parent.Lock(); }
    KOVIPrdObject_var GetOwningProduct() override;
    KOVIPLMNavOccurrence_var GetParent() override { return _parent.Lock(); }
    KOVIPLMNavInstance_var GetRelatedInstance() override { return GetInstance(); }
    KOVIPLMNavReference_var GetRelatedReference() override { return GetReference(); }
    std::vector<KOVIPLMNavOccurrence_var> ListChildren() override;
    KOVMathTransformation GetPosition() const override;
    HRESULT SetPosition(const KOVMathTransformation& position) override;
    std::vector<KOVBaseUnknown_var> GetMovedObjects() override;
    KOVNotificationDispatcher_var GetDispatcher() override;
    void SetAlias(const KOVUnicodeString& alias) override;
    KOVUnicodeString GetAlias() override;
    // The root reference, then the occurrence of each instance. An occurrence is its own context.
    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override;
    KOVPathElement_var GetPaths() override { return BuildPathOf(this); }

private:
    bool Exists() const;
    KOVProductInstance_var GetInstance() const;
    KOVIAlias_var GetNamed() const;

    KOVWeak<KOVProductReference> _root;
    KOVWeak<KOVOccurrence> _parent;
    std::vector<KOVWeak<KOVProductInstance>> _instances;
    std::unordered_map<KOVUnicodeString, KOVOccurrence_var> _children; // by the identifier of their instance
};
