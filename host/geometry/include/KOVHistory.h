// What a modelling operation did: where each face, edge and vertex of its result comes from.
//
// The halves of a closed cell count as one: each half of a result has every half of its input as origin.
// The seam edges and vertices that split a closed cell may have no origin.
#pragma once

#include "KOVBody.h"

#include <unordered_map>

enum class KOVDescent {
    Kept,      // the input itself, trimmed, moved or offset; or one of its pieces
    Generated, // swept, blended or cut from it: a face from an edge, an edge from a vertex or from faces
    Start,     // its copy at the start of a prism, revolution, sweep or thickening
    End        // its copy at the end
};

struct KOVOrigin {
    KOVDescent descent = KOVDescent::Kept;
    KOVGeometry_var input; // a cell of an input body; for KOVMakeWire, one of its curves

    bool operator==(const KOVOrigin&) const = default;
};

class KOVHistory {
public:
    // Several when inputs were merged or met there.
    const std::vector<KOVOrigin>& GetOrigins(const KOVCell_var& result) const;

    // Empty for an input that has vanished.
    std::vector<KOVCell_var> GetResults(const KOVGeometry_var& input,
                                        KOVDescent descent = KOVDescent::Kept) const;

    void Add(const KOVCell_var& result, const KOVOrigin& origin);

private:
    std::unordered_map<KOVCell_var, std::vector<KOVOrigin>> _origins;
    std::unordered_map<KOVGeometry_var, std::vector<std::pair<KOVCell_var, KOVDescent>>> _results;
};

struct KOVModelingResult {
    KOVBody_var body;
    KOVHistory history;

    // The two operations as one: `next` took this body as an input, and its history is traced back through
    // this one. A cell that `next` kept has the descent it had here.
    KOVModelingResult Then(const KOVModelingResult& next) const;
};
