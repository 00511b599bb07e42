// A representation makes a document part of a product structure. Both classes are made by
// KOVProductReference::AddRepresentation.
#pragma once

#include "KOVIContainer.h"
#include "KOVIModelEvents.h"
#include "KOVIVisProperties.h"
#include "KOVPLMComponent.h"
#include "KOVProductInterfaces.h"

#include <filesystem>

KOV_DECLARE_HANDLE(KOVProductReference);
KOV_DECLARE_HANDLE(KOVRepInstance);
KOV_DECLARE_HANDLE(KOVRepReference);

// The document of a feature, a container, a document or a B-rep access; null for anything else.
KOVDocument_var KOVDocumentOf(const KOVBaseUnknown_var& object);

// Its identifier is that of its document, which stays its document when it is closed and opened again.
class KOVRepReference : public KOVPLMComponent,
                        public KOVVisProperties,
                        public KOVModelEvents,
                        public KOVIPrdObject,
                        public KOVIPLMNavRepReference,
                        public KOVIPsiRepresentationReference,
                        public KOVIPsiRepRefApplicativeDataAccess,
                        public PLMIRepresentationLoadMode {
public:
    KOVRepReference(KOVDocument_var document, KOVUnicodeString name);
    // A representation whose document stays in its file until the edit mode is asked for.
    KOVRepReference(KOVUnicodeString identifier, std::filesystem::path file, KOVUnicodeString name);

    // The representation of a document, or of the document that holds an object; null when there is none.
    static KOVRepReference_var Of(const KOVBaseUnknown_var& object);

    // Null unless the representation is in the edit mode.
    KOVDocument_var GetDocument() const;
    std::vector<KOVRepInstance_var> GetUses() const;

    KOVPLMType GetPLMType() const override { return KOVPLMType::RepReference; }
    bool IsReferenceProduct() const override { return true; }
    KOVIPrdObject_var GetReferenceProduct() override { return this; }
    KOVIPrdObject_var GetFatherProduct() override { return nullptr; }
    std::vector<KOVIPLMNavRepInstance_var> ListNavRepInstances() override;
    std::vector<KOVBaseUnknown_var> GetInstances() override;
    KOVBaseUnknown_var GetApplicativeContainer(const KOVUnicodeString& name) override;
    KOVRepresentationLoadMode GetLoadMode() const override { return _mode; }
    // A lighter mode hides the document and keeps it, so that unsaved work is never lost. A change of mode is
    // told to the subscribers of the dispatcher.
    HRESULT SetLoadMode(KOVRepresentationLoadMode mode) override;
    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override;

private:
    friend class KOVProductFile;
    friend class KOVRepInstance;

    KOVDocument_var HeldDocument() const;

    mutable KOVDocument_var _document;
    std::filesystem::path _file;
    KOVRepresentationLoadMode _mode;
    std::vector<KOVWeak<KOVRepInstance>> _uses;
};

class KOVRepInstance : public KOVPLMComponent,
                       public KOVVisProperties,
                       public KOVIPrdObject,
                       public KOVIPrdRepInstance,
                       public KOVIPLMNavRepInstance,
                       public KOVILinkableObject,
                       public PLMIRepresentationLoadMode {
public:
    KOVRepInstance(const KOVProductReference_var& owner, KOVRepReference_var representation,
                   KOVUnicodeString name);

    KOVProductReference_var GetOwner() const;
    const KOVRepReference_var& GetRepresentation() const { return _representation; }

    KOVPLMType GetPLMType() const override { return KOVPLMType::RepInstance; }
    bool IsReferenceProduct() const override { return false; }
    KOVIPrdObject_var GetReferenceProduct() override { return _representation; }
    KOVIPrdObject_var GetFatherProduct() override;
    KOVIPrdObject_var GetProduct() override { return GetFatherProduct(); }
    KOVIPLMNavReference_var GetOwnerReference() override;
    KOVIPLMNavRepReference_var GetRepReferenceInstanceOf() override { return _representation; }
    KOVDocument_var GetDocument() override { return _representation->GetDocument(); }
    KOVRepresentationLoadMode GetLoadMode() const override { return _representation->GetLoadMode(); }
    HRESULT SetLoadMode(KOVRepresentationLoadMode mode) override
    {
        return _representation->SetLoadMode(mode);
    }
    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override;

private:
    KOVWeak<KOVProductReference> _owner;
    KOVRepReference_var _representation;
};
