/*
 * Ties documents to the product structure: a representation reference stands for one document,
 * found by an identifier equal to the document's UUID, and its instances attach it to products. It
 * can exist before its document is loaded, knowing only the identifier and a file, and SetLoadMode
 * opens that file when editing is asked for. Going the other way, an object leads to its document
 * and from there to the representation that holds it. Paths are built from the owner product down,
 * with the instance and then the representation appended.
 */
#include "KOVRepresentation.h"

#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVError.h"
#include "KOVIBRepAccess.h"
#include "KOVLockAll.h"
#include "KOVProduct.h"

namespace {

// Lets the paths of a part start at the root of the product that the part is in.
class KOVEDocumentBuildPath : public KOVIBuildPath {
public:
    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override
    {
        const KOVRepReference_var representation = KOVRepReference::Of(this);
        return representation ? representation->ExtractPathElement(context, path) : E_FAIL;
    }
};

KOV_EXTENSION(KOVEDocumentBuildPath, "KOVPart", KOVIBuildPath);

} // namespace

KOVDocument_var KOVDocumentOf(const KOVBaseUnknown_var& object)
{
    const KOVIBRepAccess_var access{object};
    // A geometric access is resolved through its support; anything else is asked for its document
    // directly.
    const KOVILinkableObject_var linkable{access ? KOVBaseUnknown_var{access->GetSupport()} : object};
    return linkable ? linkable->GetDocument() : nullptr;
}

KOVRepReference::KOVRepReference(KOVDocument_var document, KOVUnicodeString name)
    : KOVPLMComponent(std::move(name), document->GetUuid()), _document(std::move(document)),
      _mode(KOVLoadModeEdit)
{}

KOVRepReference::KOVRepReference(KOVUnicodeString identifier, std::filesystem::path file,
                                 KOVUnicodeString name)
    : KOVPLMComponent(std::move(name), std::move(identifier)), _file(std::move(file)), _mode(KOVLoadModeNone)
{}

KOVRepReference_var KOVRepReference::Of(const KOVBaseUnknown_var& object)
{
    const KOVDocument_var document = KOVDocumentOf(object);
    if (!document)
        return nullptr;
    // The identifier alone does not decide: the candidate must hold this very document, not
    // another one with the same UUID.
    for (const KOVRepReference_var& candidate : Answering<KOVRepReference>(FindAll(document->GetUuid()))) {
        if (candidate->HeldDocument() == document)
            return candidate;
    }
    return nullptr;
}

KOVDocument_var KOVRepReference::GetDocument() const
{
    // In the other modes the document stays hidden even if it is in memory; HeldDocument gives it
    // regardless of the mode.
    return _mode == KOVLoadModeEdit ? HeldDocument() : nullptr;
}

std::vector<KOVRepInstance_var> KOVRepReference::GetUses() const
{
    std::vector<KOVRepInstance_var> uses = LockAll(_uses);
    std::erase_if(uses, [](const KOVRepInstance_var& use) { return !use->GetOwner(); });
    return uses;
}

std::vector<KOVIPLMNavRepInstance_var> KOVRepReference::ListNavRepInstances()
{
    return Answering<KOVIPLMNavRepInstance>(GetUses());
}

std::vector<KOVBaseUnknown_var> KOVRepReference::GetInstances()
{
    return Answering<KOVBaseUnknown>(GetUses());
}

KOVBaseUnknown_var KOVRepReference::GetApplicativeContainer(const KOVUnicodeString& name)
{
    if (const KOVDocument_var document = GetDocument()) {
        for (const KOVContainer_var& container : document->ListContainers()) {
            if (container->IsAKindOf(name))
                return container;
        }
    }
    return nullptr;
}

HRESULT KOVRepReference::SetLoadMode(KOVRepresentationLoadMode mode)
{
    if (mode > KOVLoadModeCoarseVisualization)
        return E_INVALIDARG;
    // Leaving edit mode does not release the document, so coming back to it usually opens no file.
    if (mode == KOVLoadModeEdit && !HeldDocument()) {
        KOVDocument_var document;
        if (const HRESULT result = KOVDocument::Open(_file, document); FAILED(result))
            return result;
        // Checked before anything is stored, so a file with the wrong document leaves both the
        // held document and the mode as they were.
        if (document->GetUuid() != GetIdentifier())
            return KOVSetLastError(_file.string() + " does not hold the document of " + GetAlias() + ".");
        _document = document;
    }
    // The exchange returns the old mode, so setting the same mode twice dispatches once.
    if (std::exchange(_mode, mode) != mode)
        GetDispatcher()->Dispatch();
    return S_OK;
}

HRESULT KOVRepReference::ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path)
{
    for (const KOVRepInstance_var& use : GetUses()) {
        // With several uses, the first that fits the context gives the path.
        if (SUCCEEDED(use->ExtractPathElement(context, path))) {
            path->AddChildElement(this);
            return S_OK;
        }
    }
    return E_FAIL;
}

KOVDocument_var KOVRepReference::HeldDocument() const
{
    // Also picks up a document of this identifier that was opened elsewhere in the session, even
    // if this representation never loaded it.
    if (!_document || _document->IsNull())
        _document = KOVDocument::Find(GetIdentifier());
    return _document;
}

KOVRepInstance::KOVRepInstance(const KOVProductReference_var& owner, KOVRepReference_var representation,
                               KOVUnicodeString name)
    : KOVPLMComponent(std::move(name)), _owner(owner), _representation(std::move(representation))
{
    // Registers the instance with its representation, which must therefore not be null.
    _representation->_uses.emplace_back(this);
}

KOVProductReference_var KOVRepInstance::GetOwner() const
{
    return _owner.Lock();
}

KOVIPrdObject_var KOVRepInstance::GetFatherProduct()
{
    return GetOwner();
}

KOVIPLMNavReference_var KOVRepInstance::GetOwnerReference()
{
    return GetOwner();
}

HRESULT KOVRepInstance::ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path)
{
    const KOVPathElement_var toOwner = BuildPathOf(GetOwner(), context);
    if (!toOwner)
        return E_FAIL;
    toOwner->AddChildElement(this);
    path = toOwner;
    return S_OK;
}
