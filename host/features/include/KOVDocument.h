// A document: containers of features that are saved, reopened and closed together.
//
// Other layers give a document its interfaces by extending its late type. It is open until Close, or until
// its last handle goes: its features do not keep it alive, so whoever uses them holds the document too.
#pragma once

#include "KOVContainer.h"
#include "KOVOmbUndo.h"

#include <filesystem>

class KOVDocument final : public KOVILinkableObject {
public:
    static KOVDocument_var Create(std::string_view lateType);

    // Reads a document and joins the links between it and the open documents, in both directions. On failure
    // the last error says why, `document` is left alone, and nothing that is open has changed.
    static HRESULT Open(const std::filesystem::path& file, KOVDocument_var& document);

    // The open document with that identifier; the latest, if it was opened more than once.
    static KOVDocument_var Find(std::string_view uuid);

    ~KOVDocument() override;

    // Replaces the file in one step: on failure the last error says why and the file is as it was.
    HRESULT Save(const std::filesystem::path& file);

    // Frees the features. Links to them from other documents wait for the document to be opened again.
    void Close();

    // Lets each feature of an older type replace itself, oldest first.
    void Upgrade();

    const std::string& GetUuid() const { return _uuid; }
    const KOVMetaClass& GetMetaObject() const override { return _type; }
    KOVDocument_var GetDocument() override { return GetImpl() ? this : nullptr; }

    // Null when the name is taken or the document is closed.
    KOVContainer_var AddContainer(const std::string& name, std::string_view lateType);
    KOVContainer_var GetContainer(std::string_view name) const;
    const std::vector<KOVContainer_var>& ListContainers() const { return _containers; }

    std::vector<KOVFeature_var> ListFeatures() const;
    KOVFeature_var FindFeature(int id) const;

    KOVOmbUndoHistory& GetUndoHistory() { return _history; }

private:
    friend class KOVDocumentReader;
    friend class KOVDocumentWriter;
    friend class KOVFeature;

    KOVDocument(std::string_view lateType, std::string uuid);

    void JoinSession();

    const KOVMetaClass& _type;
    std::string _uuid;
    int _lastId = 0;
    std::vector<KOVContainer_var> _containers;
    KOVOmbUndoHistory _history;
};
