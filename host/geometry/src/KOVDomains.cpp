/*
 * Sorts a set of cells into connected groups and builds one kernel shape for them: faces that
 * share edges become a shell, edges that follow one another become a wire, and a cell of another
 * dimension stays alone. GroupIntoDomains takes a cell as a seed and lets Grouping extend it
 * through an index from borders to cells. The shape functions then turn the domains into shells,
 * wires or single shapes, asking the caller's function for the shape of each cell.
 */
#include "KOVDomains.h"

#include "KOVKernelCell.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Wire.hxx>

namespace {

class Grouping {
public:
    explicit Grouping(const std::vector<KOVCell_var>& cells)
    {
        for (const KOVCell_var& cell : cells) {
            for (const KOVCell_var& border : cell->GetBoundary())
                _around[border].push_back(cell);
        }
    }

    bool Take(const KOVCell_var& cell) { return _taken.insert(cell).second; }

    // The seed must already be taken, or growth would come back to it and add it a second time.
    KOVDomain GrowFrom(const KOVCell_var& seed)
    {
        KOVDomain domain{seed->GetDimension(), {seed}};
        if (domain.dimension == kFaceDimension) {
            GrowShell(domain);
        } else if (domain.dimension == kEdgeDimension) {
            domain.senses = {1};
            GrowWire(domain);
            // GrowWire extends only the back, so the wire is turned round to grow from the seed's
            // entry, then turned back, which restores the seed's sense to 1.
            domain = Reversed(std::move(domain));
            GrowWire(domain);
            domain = Reversed(std::move(domain));
        }
        return domain;
    }

private:
    // Depth first, so that a ring is walked round rather than from both sides.
    void GrowShell(KOVDomain& shell)
    {
        std::vector<KOVCell_var> pending;
        const auto postNeighbours = [&](const KOVCell_var& face) {
            for (const KOVCell_var& edge : face->GetBoundary() | std::views::reverse)
                std::ranges::copy(_around[edge], std::back_inserter(pending));
        };
        postNeighbours(shell.cells.front());
        while (!pending.empty()) {
            const KOVCell_var face = std::move(pending.back());
            pending.pop_back();
            // A face may be pending several times, once per shared edge, and its own edges list it
            // too; taking it only here drops the repeats and keeps the walk depth first.
            if (Take(face)) {
                shell.cells.push_back(face);
                postNeighbours(face);
            }
        }
    }

    void GrowWire(KOVDomain& wire)
    {
        for (;;) {
            const KOVCell_var vertex = ExitOf(wire, wire.cells.size() - 1);
            const std::vector<KOVCell_var>& edges = _around[vertex];
            // One edge means a free end, three or more a branch; the wire stops at both. Shells,
            // in contrast, grow across an edge however many faces meet there.
            if (edges.size() != 2)
                return;
            const KOVCell_var& next = edges[0] == wire.cells.back() ? edges[1] : edges[0];
            // In a ring this meets the seed again and ends the loop.
            if (!Take(next))
                return;
            wire.cells.push_back(next);
            wire.senses.push_back(next->GetBoundary().front() == vertex ? 1 : -1);
        }
    }

    std::unordered_map<KOVCell_var, std::vector<KOVCell_var>> _around;
    std::unordered_set<KOVCell_var> _taken;
};

TopoDS_Shape Fill(TopoDS_Shape group, const KOVDomain& domain, const KOVShapeOfCell& shapeOf)
{
    TopTools_MapOfShape added;
    for (std::size_t i = 0; i < domain.cells.size(); ++i) {
        TopoDS_Shape shape = shapeOf(domain.cells[i]);
        if (domain.dimension == kEdgeDimension)
            shape.Orientation(domain.senses[i] > 0 ? TopAbs_FORWARD : TopAbs_REVERSED);
        // The map ignores orientation, so cells that yield the same shape add it once, with the
        // first one's sense.
        if (added.Add(shape))
            BRep_Builder{}.Add(group, shape);
    }
    group.Closed(BRep_Tool::IsClosed(group));
    return group;
}

} // namespace

std::vector<KOVDomain> GroupIntoDomains(const std::vector<KOVCell_var>& cells)
{
    Grouping grouping{cells};
    std::vector<KOVDomain> domains;
    for (const KOVCell_var& cell : cells) {
        if (grouping.Take(cell))
            domains.push_back(grouping.GrowFrom(cell));
    }
    // Higher dimensions come first; equal ones keep the order of their seeds.
    std::ranges::stable_sort(domains, std::greater{}, &KOVDomain::dimension);
    return domains;
}

KOVVertex_var EntryOf(const KOVDomain& wire, std::size_t position)
{
    const KOVEdge_var edge{wire.cells[position]};
    return wire.senses[position] > 0 ? edge->GetStartVertex() : edge->GetEndVertex();
}

KOVVertex_var ExitOf(const KOVDomain& wire, std::size_t position)
{
    const KOVEdge_var edge{wire.cells[position]};
    return wire.senses[position] > 0 ? edge->GetEndVertex() : edge->GetStartVertex();
}

// Cells a, b, c with senses 1, 1, -1 become c, b, a with 1, -1, -1.
KOVDomain Reversed(KOVDomain wire)
{
    std::ranges::reverse(wire.cells);
    std::ranges::reverse(wire.senses);
    std::ranges::transform(wire.senses, wire.senses.begin(), std::negate{});
    return wire;
}

TopoDS_Shape ShapeOfDomain(const KOVDomain& domain, const KOVShapeOfCell& shapeOf)
{
    if (domain.dimension == kFaceDimension) {
        TopoDS_Shell shell;
        BRep_Builder{}.MakeShell(shell);
        return Fill(shell, domain, shapeOf);
    }
    if (domain.dimension == kEdgeDimension) {
        TopoDS_Wire wire;
        BRep_Builder{}.MakeWire(wire);
        return Fill(wire, domain, shapeOf);
    }
    return shapeOf(domain.cells.front());
}

TopoDS_Shape ShapeOfDomains(const std::vector<KOVDomain>& domains, const KOVShapeOfCell& shapeOf)
{
    KOVShapes shapes;
    for (const KOVDomain& domain : domains)
        shapes.push_back(ShapeOfDomain(domain, shapeOf));
    // A lone domain is returned bare, without a compound around it.
    return shapes.size() == 1 ? shapes.front() : CompoundOf(shapes);
}

TopoDS_Shape OwnShape(const KOVCell_var& cell)
{
    return Unwrap<KOVKernelCell>(cell).GetShape();
}
