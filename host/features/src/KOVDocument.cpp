/*
 * Leads a document from Create or Open to Close and keeps the list of open documents. Both ways in
 * pass through JoinSession, which resumes links into the other documents and restores the
 * features; Open then lets the other documents resume their links into the new one. Close takes
 * this back: it leaves the list, suspends incoming links, removes the features and retires the
 * containers. The destructor calls Close too, so Close has to bear a second call.
 */
#include "KOVDocument.h"

#include "KOVDocumentFile.h"
#include "KOVDocumentReader.h"
#include "KOVDocumentWriter.h"
#include "KOVFeature.h"
#include "KOVMetaClass.h"
#include "KOVUuid.h"

namespace {

// Oldest first. Never destroyed: documents that static objects hold close as the process ends.
std::vector<KOVDocument*>& OpenDocuments()
{
    static auto& documents = *new std::vector<KOVDocument*>;
    return documents;
}

// Runs a file operation, and turns the error that it raises into the last error.
template <class Block>
HRESULT ReportingErrors(const char* failure, const std::filesystem::path& file, Block block)
{
    RMQTkCompatCtx context;
    if (context.Run(block))
        return S_OK;
    // The parts join into a sentence such as: Cannot open "a.doc": the file is not a document.
    return KOVSetLastError(
        KOVFormat("%s \"%s\": %s.", failure, file.c_str(), context.GetError()->GetNLSMessage().c_str()));
}

} // namespace

KOVDocument::KOVDocument(std::string_view lateType, std::string uuid)
    : _type(KOVMetaClass::Named(lateType)), _uuid(std::move(uuid))
{}

KOVDocument::~KOVDocument()
{
    Close();
}

KOVDocument_var KOVDocument::Create(std::string_view lateType)
{
    const auto document = KOVDocument_var::Adopt(new KOVDocument(lateType, KOVNewUuid()));
    document->JoinSession();
    return document;
}

HRESULT KOVDocument::Open(const std::filesystem::path& file, KOVDocument_var& document)
{
    // Read into a local handle, so the caller's document stays as it was when opening fails.
    KOVDocument_var read;
    const HRESULT result = ReportingErrors(
        "Cannot open", file, [&] { read = KOVDocumentReader::Read(KOVReadDocumentFile(file)); });
    if (FAILED(result))
        return result;

    read->JoinSession();
    for (KOVDocument* other : OpenDocuments()) {
        // The reader has already attached the links that stay within the document.
        if (other == read.get())
            continue;
        for (const KOVFeature_var& feature : other->ListFeatures())
            feature->ResumeLinksInto(*read);
    }
    document = read;
    return S_OK;
}

// Makes the document one of the open ones, and gives its features back their targets and their results.
void KOVDocument::JoinSession()
{
    const std::vector<KOVFeature_var> features = ListFeatures();
    // Holds all the features before the first Restore call, which is given the whole set.
    std::unordered_set<const KOVFeature*> pending;
    for (const KOVFeature_var& feature : features) {
        pending.insert(feature.get());
        // Newest first, as in Find, so that of two open documents with one uuid the later is
        // offered first.
        for (const KOVDocument* other : OpenDocuments() | std::views::reverse)
            feature->ResumeLinksInto(*other);
    }
    // Joins the list only after the loop above, which therefore never offers the document to its
    // own features, and before Restore, which can already find it there.
    OpenDocuments().push_back(this);
    for (const KOVFeature_var& feature : features)
        feature->Restore(pending);
}

KOVDocument_var KOVDocument::Find(std::string_view uuid)
{
    // Opening a file twice gives two open documents with one uuid; the newest is then found.
    const auto newestFirst = OpenDocuments() | std::views::reverse;
    const auto found = std::ranges::find(newestFirst, uuid, &KOVDocument::_uuid);
    return found == newestFirst.end() ? nullptr : *found;
}

HRESULT KOVDocument::Save(const std::filesystem::path& file)
{
    return ReportingErrors("Cannot save", file, [&] {
        // Thrown inside the block, so a closed document is reported in the same way as a disk
        // error.
        if (IsNull())
            KOVThrow("the document is closed");
        KOVWriteDocumentFile(file, KOVDocumentWriter::Write(*this));
    });
}

void KOVDocument::Close()
{
    // Keeps the document alive until the end of the call, even if the removals below release the
    // last handle held elsewhere.
    const KOVDocument_var self{this};
    // Once off the list, the document can no longer be found by its uuid while it is being taken
    // apart. On a second call nothing is erased and wasOpen is false.
    const bool wasOpen = std::erase(OpenDocuments(), this) != 0;
    _history = {};

    const std::vector<KOVFeature_var> features = ListFeatures();
    // Done for all features before the first one goes, so that links from other documents are
    // suspended while their targets still exist.
    for (const KOVFeature_var& feature : features)
        feature->SuspendLinksFromOtherDocuments();
    // From here on GetDocument gives null to the life cycles that run below.
    for (const KOVContainer_var& container : _containers)
        container->_document = nullptr;

    // Newest first, so that lists shrink from their ends. A document that failed to open has no life cycles
    // to end.
    for (const KOVFeature_var& feature : features | std::views::reverse) {
        if (const LifeCycleObject_var lifeCycle{feature}; lifeCycle && wasOpen)
            KOVGuarded([&] { lifeCycle->remove(kRemovalOnClose); });
        // Runs for each feature, also for one without a life cycle.
        feature->Remove(kRemovalOnClose);
    }
    // The exchange empties the member first, so a container's retirement, or a second Close, finds
    // no containers here.
    for (const KOVContainer_var& container : std::exchange(_containers, {}))
        container->Retire();
    Retire();
}

void KOVDocument::Upgrade()
{
    // The loop runs over a copy of the list, so an upgrade may add or remove features; those it
    // adds are not visited.
    for (const KOVFeature_var& feature : ListFeatures()) {
        if (const KOVIUpgrade_var upgrade{feature}) {
            const KOVUpgradeContext context{feature->GetFeatContainer()};
            upgrade->Upgrade(&context);
        }
    }
}

KOVContainer_var KOVDocument::AddContainer(const std::string& name, std::string_view lateType)
{
    // The reader relies on the null for a name in use to detect two containers of one name.
    if (IsNull() || GetContainer(name))
        return nullptr;
    return _containers.emplace_back(KOVNew<KOVContainer>(*this, name, lateType));
}

KOVContainer_var KOVDocument::GetContainer(std::string_view name) const
{
    const auto found = std::ranges::find(_containers, name, &KOVContainer::GetName);
    return found == _containers.end() ? nullptr : *found;
}

std::vector<KOVFeature_var> KOVDocument::ListFeatures() const
{
    std::vector<KOVFeature_var> features;
    // Goes container by container, in id order within each, so Close, which walks backwards, takes
    // the highest ids of a container first.
    for (const KOVContainer_var& container : _containers)
        std::ranges::copy(container->ListFeatures(), std::back_inserter(features));
    return features;
}

KOVFeature_var KOVDocument::FindFeature(int id) const
{
    for (const KOVContainer_var& container : _containers) {
        if (KOVFeature_var feature = container->FindFeature(id))
            return feature;
    }
    return nullptr;
}
