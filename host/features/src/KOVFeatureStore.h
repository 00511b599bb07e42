// How a feature stores its attributes. Shared by the files of KOVFeature and by the document's reader and
// writer.
#pragma once

#include "KOVFeature.h"

// Where a feature of a closed document will be found again.
struct KOVFeatureAddress {
    std::string document;
    int id = 0;
    int stamp = 0; // the feature's update stamp when last seen, or kUnseen

    // No build gives a feature this stamp.
    static constexpr int kUnseen = 0;
};

// An object cell. A live link has an entry in its target's reverse index; a dormant one has only an address.
struct KOVFeature::Link {
    KOVFeature* target = nullptr;
    KOVLinkKind kind = KOVLinkKind::Reference;
    std::unique_ptr<KOVFeatureAddress> address;

    bool IsEmpty() const { return !target && !address; }
};

struct KOVFeature::Attribute {
    const KOVAttrDeclaration* declaration; // shared by all the features that declare it alike
    std::vector<int> integers;
    std::vector<double> doubles;
    std::vector<std::string> strings;
    std::vector<Link> links;

    bool IsInput() const { return declaration->mode == KOVAttrMode::Input; }

    KOVLinkKind DefaultLinkKind() const
    {
        return declaration->type == KOVAttrType::Component ? KOVLinkKind::Component : KOVLinkKind::Reference;
    }

    // The offset that a write at an index goes to, among that many cells.
    std::size_t WriteOffset(int index, std::size_t size) const
    {
        if (index > 0)
            return static_cast<std::size_t>(index) - 1;
        return declaration->shape == KOVAttrShape::Single ? 0 : size;
    }
};

// The cell that a read at an index comes from, or null.
template <class Value>
const Value* CellAt(const std::vector<Value>& cells, int index)
{
    const auto offset = static_cast<std::size_t>(index == 0 ? 0 : index - 1);
    return index >= 0 && offset < cells.size() ? &cells[offset] : nullptr;
}
