// Turns a document into JSON text, which KOVDocumentReader reads back.
#pragma once

#include "KOVDocumentFormat.h"

class KOVDocumentWriter {
public:
    // Raises a platform error for a document that JSON cannot hold.
    static std::string Write(const KOVDocument& document);

private:
    explicit KOVDocumentWriter(const KOVDocument& document) : _document(document) {}

    Json DocumentToJson() const;
    Json FeatureToJson(KOVFeature& feature) const;
    Json AttributeToJson(const KOVFeature::Attribute& attribute) const;
    Json LinkToJson(const KOVFeature::Link& link) const;

    const KOVDocument& _document;
};
