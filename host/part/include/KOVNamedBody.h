// A body whose faces, edges and vertices bear persistent names.
//
// A name tells how a cell came to be, never where it stands in a list:
//
//     12:side3                       the face that feature 12 swept from the fourth segment of its profile
//     15:blend(E(12:end|12:side3))   what feature 15 made of that cell of its input
//     E(12:end|14:wall)              the edge between two faces
//     E(12:side0|14:wall)b+          the one that runs up the axis of the second, not its mirror image
//     E(12:side0|14:wall)b+#x2/2     and, of the two places where they now meet, the one further along x
//
// Features name the faces they make; names then pass from body to body through the history of each
// operation. Edges and vertices that no feature named take their names from the cells around them.
// Feature identifiers are never used twice, so a name gives its own cell, the pieces of it, or nothing.
#pragma once

#include "KOVHistory.h"
#include "KOVMathTransformation.h"

#include <string>
#include <string_view>
#include <unordered_map>

class KOVNamedBody {
public:
    struct Entry {
        std::string name;
        int maker = 0; // the identifier of the feature that made the cells
        std::vector<KOVCell_var> cells;
        int dresser = 0; // that of a later feature, such as a thread, that took them over as they were
    };

    // `placement` took the body from where it was drawn to where it is. Places that must be told apart are
    // ranked as drawn, so that moving a body changes no name.
    explicit KOVNamedBody(KOVBody_var body, const KOVMathTransformation& placement = {});

    const KOVBody_var& GetBody() const { return _body; }
    const KOVMathTransformation& GetPlacement() const { return _placement; }

    // Names cells, and their other halves, "maker:role".
    void Name(const std::vector<KOVCell_var>& cells, int maker, std::string_view role);

    // The cells that an operation kept go on under the names they had in one of its inputs. A cell in which
    // inputs were merged answers to all their names, and is known by the first.
    void Inherit(const KOVNamedBody& input, const KOVHistory& history);

    // Names the cells of one descent after their origins in an input: "maker:role(name of the origin)".
    // Only cells of the given dimension are named, and only those that have no name yet.
    void NameAfter(const KOVNamedBody& input, const KOVHistory& history, KOVDescent descent, int maker,
                   std::string_view role, int dimension = kAnyDimension);

    // A feature takes over the faces of a name, which they keep.
    void Dress(const std::string& name, int dresser);

    // Names each face that is still nameless after its named neighbours.
    void NameRemainingFaces(int maker, std::string_view role);

    // Null for a cell of another body, and for a name that no cell bears. Both take constant time; the first
    // question about an edge or a vertex names them all.
    const Entry* Find(const KOVCell_var& cell) const;
    const Entry* Find(const std::string& name) const;
    const Entry* FindRole(int maker, std::string_view role) const;

    // The cells that a feature named, in the order it named them.
    std::vector<KOVCell_var> GetCellsMadeBy(int maker) const;

private:
    // Names and cells, each found from the other.
    struct Table {
        std::unordered_map<std::string, Entry> entries;
        std::unordered_map<KOVCell_var, const Entry*> knownAs;
        std::vector<const Entry*> order;

        // Gives the entry when the name is new.
        const Entry* Add(const KOVCell_var& cell, const std::string& name, int maker);
    };

    void Give(const KOVCell_var& cell, const std::string& name, int maker);
    void DeriveNames() const;
    void DeriveNames(int dimension) const;
    std::vector<const Entry*> FindNamesAround(const KOVCell_var& cell) const;

    KOVBody_var _body;
    KOVMathTransformation _placement;
    // Behind pointers, since entries are known by their addresses.
    std::unique_ptr<Table> _given = std::make_unique<Table>();
    mutable std::unique_ptr<Table> _derived;
    std::unordered_map<int, std::vector<const Entry*>> _byMaker;
};
