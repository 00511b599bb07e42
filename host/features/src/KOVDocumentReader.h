// Builds a document from the text of KOVDocumentWriter, trusting nothing in it.
#pragma once

#include "KOVDocumentFormat.h"

class KOVDocumentReader {
public:
    // A document that is not yet open: its links into other documents are dormant.
    // Raises a platform error for a text that describes no sound document.
    static KOVDocument_var Read(const std::string& text);

private:
    // A link within the document, which waits until all features exist.
    struct PendingLink {
        KOVFeature* holder;
        std::size_t attribute;
        std::size_t cell;
        int target;
    };

    void ReadDocument(const Json& json);
    void ReadFeature(const Json& json, KOVContainer& container);
    void ReadAttribute(const Json& json, KOVFeature& feature);
    void ReadLink(const Json& json, KOVFeature& feature);
    void AttachLinks();

    KOVDocument_var _document;
    std::vector<PendingLink> _links;
};
