/*
 * Gives the cells of a body names built from the features that made them and from their
 * neighbours, so that a cell can be found again after a rebuild. Give fills one table with names
 * that come from a role, from an input body or from the origins in a history. Edges and vertices
 * left without such a name get one from the cells around them, in a second table that is built at
 * the first lookup that needs it. A later Give throws that second table away. Faces are therefore
 * best named first, since the derived names quote theirs.
 */
#include "KOVNamedBody.h"

#include "KOVCellHand.h"
#include "KOVHashTable.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

using Cells = std::vector<KOVCell_var>;

// Fewer faces than this do not fix a vertex.
constexpr std::size_t kFacesOfACorner = 3;

// Maker 12 and role "side" give "12:side". The leading number keeps these names apart from the
// derived ones, which begin with "E(" or "V(".
std::string RoleName(int maker, std::string_view role)
{
    return std::to_string(maker) + ":" + std::string{role};
}

// "(a|b|c)": each name once, in an order that owes nothing to the body.
std::string Listed(const std::vector<const KOVNamedBody::Entry*>& entries)
{
    std::vector<std::string_view> names;
    for (const KOVNamedBody::Entry* entry : entries)
        AppendOnce(names, entry->name);
    std::ranges::sort(names);

    std::string text;
    for (const std::string_view name : names)
        text.append(text.empty() ? "" : "|").append(name);
    return "(" + text + ")";
}

// Edges between the same faces are pieces of one edge when they share a curve or run on from each other.
// The edges around a single face all run on from each other, so there only the curve counts.
bool ArePiecesOfOne(const KOVCell_var& a, const KOVCell_var& b, bool betweenFaces)
{
    // Cells other than edges are not joined, so a vertex is a place by itself.
    if (a->GetDimension() != kEdgeDimension)
        return false;
    return (betweenFaces && !a->GetCommonBorder(b, kVertexDimension).empty()) ||
           a->GetGeometry()->IsSameGeometry(b->GetGeometry());
}

std::vector<Cells> GroupIntoPlaces(const Cells& cells, bool betweenFaces)
{
    std::vector<Cells> places;
    for (const KOVCell_var& cell : cells) {
        Cells joined;
        // A cell can touch several places found so far, and it then joins them all into one. With
        // edges A and C apart and B touching both, [A] and [C] become [A, C, B]. Without the
        // merge, the result would depend on the order of the cells.
        std::erase_if(places, [&](const Cells& place) {
            const auto isPiece = [&](const KOVCell_var& other) {
                return ArePiecesOfOne(cell, other, betweenFaces);
            };
            if (std::ranges::none_of(place, isPiece))
                return false;
            joined.insert(joined.end(), place.begin(), place.end());
            return true;
        });
        joined.push_back(cell);
        places.push_back(std::move(joined));
    }
    return places;
}

// The centre of a place, in whole steps of the resolution so that rounding cannot decide a rank.
std::array<long, 3> GridPosition(const Cells& place, const KOVMathTransformation& toDrawing)
{
    KOVMathVector moment;
    double total = 0;
    for (const KOVCell_var& cell : place) {
        // Edges count by their length, so cutting an edge into pieces does not shift the centre of
        // the place. A vertex has no length to weigh it by and counts as 1.
        const double weight = cell->GetDimension() == kVertexDimension ? 1 : cell->GetMeasure();
        moment += weight * (toDrawing * cell->GetCentroid()).AsVector();
        total += weight;
    }
    // One division does two jobs: by the total weight for the mean, and by the resolution for
    // whole steps. With a resolution of 0.001, a coordinate of 12.3456 becomes 12346.
    const KOVMathVector steps = moment / (total * KOVGetDefaultTolerance().resolution);
    return {std::lround(steps.x), std::lround(steps.y), std::lround(steps.z)};
}

double LengthOf(const Cells& place)
{
    double length = 0;
    for (const KOVCell_var& cell : place)
        length += cell->GetMeasure();
    return length;
}

// "#x2/2" for the second of two places along x, the direction in which they lie farthest apart. More places
// than two are ranked along every direction, and concentric ones by length ("l"). With all that and the
// count in the name, an edit that rearranges the places loses them.
std::vector<std::string> RankSuffixes(const std::vector<Cells>& places,
                                      const KOVMathTransformation& toDrawing)
{
    if (places.size() == 1)
        return {""};

    std::vector<std::array<long, 3>> positions;
    positions.reserve(places.size());
    for (const Cells& place : places)
        positions.push_back(GridPosition(place, toDrawing));

    std::vector axes{0, 1, 2};
    if (places.size() == 2) {
        const auto spread = [&](int axis) { return std::abs(positions[0][axis] - positions[1][axis]); };
        // On a tie the first of x, y and z is taken, so the choice does not depend on the order of
        // the places.
        axes = {std::ranges::max(axes, {}, spread)};
    }

    std::vector<std::string> suffixes;
    for (std::size_t i = 0; i < places.size(); ++i) {
        std::string suffix = "#";
        for (const int axis : axes) {
            const auto isBefore = [&](const auto& other) { return other[axis] < positions[i][axis]; };
            // The rank is one more than the number of places strictly before this one. Coordinates
            // 10, 10 and 40 get ranks 1, 1 and 3.
            suffix += "xyz"[axis] + std::to_string(std::ranges::count_if(positions, isBefore) + 1);
        }
        // Two circles around one centre, of lengths 31 and 63, become "#x1l1/2" and "#x1l2/2".
        // Places equal in both position and length share a suffix, and may thus end up in one
        // entry.
        if (std::ranges::count(positions, positions[i]) > 1) {
            int rank = 1;
            for (std::size_t other = 0; other < places.size(); ++other)
                rank += positions[other] == positions[i] && LengthOf(places[other]) < LengthOf(places[i]);
            suffix += "l" + std::to_string(rank);
        }
        suffixes.push_back(suffix + "/" + std::to_string(places.size()));
    }
    return suffixes;
}

} // namespace

// Adds a cell under a name and returns the entry when the name is new, null otherwise, so that
// Give lists an entry under its maker once. A name already present keeps its first maker. The
// order and knownAs hold pointers into the entries, so an entry must not move once it is added.
const KOVNamedBody::Entry* KOVNamedBody::Table::Add(const KOVCell_var& cell, const std::string& name,
                                                    int maker)
{
    const auto [found, isNew] = entries.try_emplace(name, Entry{name, maker, {}});
    Entry& entry = found->second;
    AppendOnce(entry.cells, cell);
    // The first name of a cell stays the one that Find returns for it; a later name still leads to
    // the cell when looked up as text.
    knownAs.try_emplace(cell, &entry);
    if (!isNew)
        return nullptr;
    order.push_back(&entry);
    return &entry;
}

KOVNamedBody::KOVNamedBody(KOVBody_var body, const KOVMathTransformation& placement)
    : _body(std::move(body)), _placement(placement)
{}

void KOVNamedBody::Give(const KOVCell_var& cell, const std::string& name, int maker)
{
    // Derived names are made of given ones, so a new given name outdates them. Pointers to derived
    // entries from an earlier Find end here.
    _derived.reset();
    // The halves of a cell get the same name, whichever of them the caller passed.
    for (const KOVCell_var& half : _body->GetHalves(cell)) {
        if (const Entry* added = _given->Add(half, name, maker))
            _byMaker[maker].push_back(added);
    }
}

void KOVNamedBody::Name(const std::vector<KOVCell_var>& cells, int maker, std::string_view role)
{
    const std::string name = RoleName(maker, role);
    for (const KOVCell_var& cell : cells)
        Give(cell, name, maker);
}

void KOVNamedBody::Inherit(const KOVNamedBody& input, const KOVHistory& history)
{
    // Following the order of the input keeps the precedence of names, because the first name given
    // to a cell is the one it is known by.
    for (const Entry* entry : input._given->order) {
        for (const KOVCell_var& cell : entry->cells) {
            // A cell that lives on as several cells passes its name to all of them, and they
            // become pieces of one entry.
            for (const KOVCell_var& kept : history.GetResults(cell, KOVDescent::Kept))
                Give(kept, entry->name, entry->maker);
        }
        // Comes after the cells, since Dress finds an entry only once a cell has been given the
        // name. A name whose cells are all gone is skipped there.
        if (entry->dresser != 0)
            Dress(entry->name, entry->dresser);
    }
}

void KOVNamedBody::Dress(const std::string& name, int dresser)
{
    if (const auto found = _given->entries.find(name); found != _given->entries.end())
        found->second.dresser = dresser;
}

// Names new cells after the input cells they come from. With maker 7 and role "round", a face that
// comes from the edge "E(3:side|3:top)" is called "7:round(E(3:side|3:top))". Named cells and seam
// edges are passed over, and a cell without a named origin of the wanted descent stays unnamed.
void KOVNamedBody::NameAfter(const KOVNamedBody& input, const KOVHistory& history, KOVDescent descent,
                             int maker, std::string_view role, int dimension)
{
    for (const KOVCell_var& cell : _body->GetCells(dimension)) {
        if (_given->knownAs.contains(cell) || _body->IsSeamEdge(cell))
            continue;
        std::vector<const Entry*> origins;
        for (const KOVOrigin& origin : history.GetOrigins(cell)) {
            if (const Entry* entry =
                    origin.descent == descent ? input.Find(KOVCell_var{origin.input}) : nullptr)
                origins.push_back(entry);
        }
        if (!origins.empty())
            Give(cell, RoleName(maker, role) + Listed(origins), maker);
    }
}

void KOVNamedBody::NameRemainingFaces(int maker, std::string_view role)
{
    // Collected first, so that no name depends on the order of the faces.
    std::vector<std::pair<KOVCell_var, std::string>> names;
    for (const KOVCell_var& face : _body->GetCells(kFaceDimension)) {
        // Give names all the halves, so handling the first one is enough.
        if (_given->knownAs.contains(face) || _body->GetHalves(face).front() != face)
            continue;
        std::vector<const Entry*> neighbours;
        for (const KOVCell_var& half : _body->GetHalves(face)) {
            for (const KOVCell_var& neighbour : _body->GetAdjacentCells(half)) {
                // A neighbour without a name is left out, so the name rests on named cells alone.
                // Faces with the same named neighbours get the same name and become pieces of one
                // entry.
                if (const Entry* entry = Find(neighbour))
                    neighbours.push_back(entry);
            }
        }
        names.emplace_back(face, RoleName(maker, role) + Listed(neighbours));
    }
    for (const auto& [face, name] : names)
        Give(face, name, maker);
}

const KOVNamedBody::Entry* KOVNamedBody::Find(const KOVCell_var& cell) const
{
    if (const auto given = _given->knownAs.find(cell); given != _given->knownAs.end())
        return given->second;
    // Names are derived for edges and vertices, not for faces. This also ends the recursion, as
    // deriving asks Find for the faces around an edge.
    if (!cell || cell->GetDimension() > kEdgeDimension)
        return nullptr;
    DeriveNames();
    const auto derived = _derived->knownAs.find(cell);
    return derived == _derived->knownAs.end() ? nullptr : derived->second;
}

const KOVNamedBody::Entry* KOVNamedBody::Find(const std::string& name) const
{
    // The prefix picks the table, so looking up a given name does not cost a derivation.
    const bool isDerived = name.starts_with("E(") || name.starts_with("V(");
    if (isDerived)
        DeriveNames();
    const auto& entries = (isDerived ? _derived : _given)->entries;
    const auto found = entries.find(name);
    return found == entries.end() ? nullptr : &found->second;
}

const KOVNamedBody::Entry* KOVNamedBody::FindRole(int maker, std::string_view role) const
{
    return Find(RoleName(maker, role));
}

std::vector<KOVCell_var> KOVNamedBody::GetCellsMadeBy(int maker) const
{
    Cells cells;
    if (const auto made = _byMaker.find(maker); made != _byMaker.end()) {
        for (const Entry* entry : made->second)
            cells.insert(cells.end(), entry->cells.begin(), entry->cells.end());
    }
    // A cell can stand in several entries of the same maker.
    return Distinct(cells);
}

void KOVNamedBody::DeriveNames() const
{
    if (_derived)
        return;
    // Set before it is filled: naming vertices calls Find for edges, which comes back here and
    // must return at once.
    _derived = std::make_unique<Table>();
    // Edges go first, because a vertex where few faces meet is named after its edges.
    DeriveNames(kEdgeDimension);
    DeriveNames(kVertexDimension);
}

void KOVNamedBody::DeriveNames(int dimension) const
{
    struct Namesakes {
        std::vector<const Entry*> around;
        Cells cells;
    };
    // Collects the cells with the same surroundings before naming them, since the suffixes need to
    // know all the rivals. An edge between "3:side" and "3:top" goes under "E(3:side|3:top)".
    std::map<std::string, Namesakes> byName;
    for (const KOVCell_var& cell : _body->GetCells(dimension)) {
        if (_given->knownAs.contains(cell))
            continue;
        std::vector<const Entry*> around = FindNamesAround(cell);
        Namesakes& namesakes = byName[(dimension == kEdgeDimension ? "E" : "V") + Listed(around)];
        namesakes.around = std::move(around);
        namesakes.cells.push_back(cell);
    }

    // Positions are compared in the frame before placement, so that moving the body does not
    // change the ranks.
    const KOVMathTransformation toDrawing = _placement.ComputeInverse();
    for (const auto& [name, namesakes] : byName) {
        int maker = 0;
        // The cell counts as made by the feature with the highest number around it, or by 0 when
        // nothing around it has a name.
        for (const Entry* entry : namesakes.around)
            maker = std::max(maker, entry->maker);

        const std::vector<Cells> places = GroupIntoPlaces(namesakes.cells, namesakes.around.size() > 1);
        const std::vector<std::string> suffixes = RankSuffixes(places, toDrawing);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const std::string fullName = name + HandOf(places[i], *this) + suffixes[i];
            // Pieces of one place share the full name and are told apart by their index in the
            // entry.
            for (const KOVCell_var& cell : places[i])
                _derived->Add(cell, fullName, maker);
        }
    }
}

// The faces along an edge or at a vertex; the edges, for a vertex where few faces meet.
std::vector<const KOVNamedBody::Entry*> KOVNamedBody::FindNamesAround(const KOVCell_var& cell) const
{
    const auto addNeighbours = [&](const KOVCell_var& of, std::vector<const Entry*>& names) {
        for (const KOVCell_var& neighbour : _body->GetNeighbours(of)) {
            if (const Entry* entry = Find(neighbour))
                AppendOnce(names, entry);
        }
    };

    std::vector<const Entry*> names;
    if (cell->GetDimension() == kVertexDimension) {
        // Goes through the edges to reach the faces that meet at the vertex.
        for (const KOVCell_var& edge : _body->GetNeighbours(cell))
            addNeighbours(edge, names);
        if (names.size() >= kFacesOfACorner)
            return names;
        // One or two faces can meet at several vertices, so their names give way to those of the
        // edges.
        names.clear();
    }
    addNeighbours(cell, names);
    return names;
}
