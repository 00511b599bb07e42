/*
 * Presents B-rep geometry in the position an occurrence gives it, without touching the original
 * body. Cells are taken from a transformed copy, which is cached on the occurrence and found again
 * through the history of the transformation. Paths get their leaf wrapped on the way out, and the
 * wrapper is removed before a target is recorded, so stored locations do not depend on placement.
 */
#include "KOVPlacedBRepAccess.h"

#include "KOVDictionary.h"
#include "KOVModeling.h"
#include "KOVRepresentation.h"

namespace {

// The placed copies of an occurrence's bodies. Accesses of one body share a copy, so their cells are
// neighbours.
class KOVPlacedBodies : public virtual KOVBaseUnknown {
public:
    // The cache is reached by converting the occurrence to its extension. The returned reference
    // points into a vector, so take what is needed before asking the same occurrence for a body of
    // another feature.
    static const KOVModelingResult& CopyOf(const KOVBody_var& body, const KOVOccurrence_var& occurrence)
    {
        const KOVHandle<KOVPlacedBodies> bodies{occurrence};
        return bodies->Get(body, occurrence->GetPosition());
    }

private:
    // The owner is the key and is held weakly. The original is kept by handle, so its address
    // cannot be reused by a new body while it serves for comparison.
    struct Copy {
        KOVWeak<KOVBaseUnknown> owner;
        KOVBody_var original;
        KOVMathTransformation position;
        KOVModelingResult result;
    };

    const KOVModelingResult& Get(const KOVBody_var& body, const KOVMathTransformation& position)
    {
        // One copy for each feature: a rebuilt body replaces its predecessor.
        auto copy = std::ranges::find(_copies, KOVWeak<KOVBaseUnknown>{body->GetOwner()}, &Copy::owner);
        // The new entry has no original yet, so the test below is bound to fill it.
        if (copy == _copies.end())
            copy = _copies.insert(copy, Copy{body->GetOwner()});
        // The two positions agree when one undoes the other: a copy made at x = 10 and asked for
        // at x = 15 leaves a shift of 5 and is made again.
        if (copy->original != body || !(copy->position.ComputeInverse() * position).IsIdentity())
            *copy = {copy->owner, body, position, KOVTransform(body, position)};
        return copy->result;
    }

    std::vector<Copy> _copies;
};

KOV_EXTENSION(KOVPlacedBodies, "KOVOccurrence", KOVPlacedBodies);

} // namespace

KOVPlacedBRepAccess::KOVPlacedBRepAccess(KOVIBRepAccess_var access, KOVOccurrence_var occurrence)
    : _access(std::move(access)), _occurrence(std::move(occurrence))
{}

KOVPathElement_var KOVPlacedBRepAccess::PlaceLeaf(const KOVPathElement_var& path,
                                                  const KOVOccurrence_var& occurrence)
{
    const KOVIBRepAccess_var access{path->GetLeaf()};
    const std::vector<KOVBaseUnknown_var>& elements = path->GetElements();
    // At the identity position the original geometry already lies right, so the path is returned
    // as it is. Two elements are needed because the new path is cut at the one before the leaf.
    if (!access || elements.size() < 2 || occurrence->GetPosition().IsIdentity())
        return path;
    // With four elements the cut is at index 2, and the placed access takes the place of index 3.
    const KOVPathElement_var placed = path->GetSubPath(elements[elements.size() - 2]);
    placed->AddChildElement(KOVNew<KOVPlacedBRepAccess>(access, occurrence));
    return placed;
}

KOVBaseUnknown_var KOVPlacedBRepAccess::Unplaced(const KOVBaseUnknown_var& object)
{
    const KOVHandle<KOVPlacedBRepAccess> placed{object};
    return placed ? KOVBaseUnknown_var{placed->_access} : object;
}

KOVCell_var KOVPlacedBRepAccess::GetCell()
{
    return Place(_access->GetCell());
}

std::vector<KOVCell_var> KOVPlacedBRepAccess::GetCells()
{
    std::vector<KOVCell_var> cells = _access->GetCells();
    // Order and count are kept: a cell with no image in the copy becomes null in its slot.
    for (KOVCell_var& cell : cells)
        cell = Place(cell);
    return cells;
}

std::vector<KOVIBRepAccess_var> KOVPlacedBRepAccess::GetBRepAccesses()
{
    std::vector<KOVIBRepAccess_var> pieces = _access->GetBRepAccesses();
    // Pieces keep the same occurrence, so those of one body draw on the same copy.
    for (KOVIBRepAccess_var& piece : pieces)
        piece = KOVNew<KOVPlacedBRepAccess>(piece, _occurrence);
    return pieces;
}

KOVBody_var KOVPlacedBRepAccess::GetBody()
{
    const KOVBody_var body = _access->GetBody();
    return body ? KOVPlacedBodies::CopyOf(body, _occurrence).body : nullptr;
}

std::vector<KOVIBRepAccess_var> KOVPlacedBRepAccess::DecodeIn(const KOVISpecObject_var& feature)
{
    return _access->DecodeIn(feature);
}

std::vector<KOVIBRepAccess_var> KOVPlacedBRepAccess::GetAdjacentFaces(const KOVISpecObject_var& feature)
{
    return _access->GetAdjacentFaces(feature);
}

HRESULT KOVPlacedBRepAccess::CreateBRepFeature(unsigned mask, const std::string& name,
                                               KOVBaseUnknown_var& feature)
{
    return _access->CreateBRepFeature(mask, name, feature);
}

HRESULT KOVPlacedBRepAccess::ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path)
{
    const KOVPathElement_var toOccurrence = context ? context : BuildPathOf(_occurrence);
    // The path is built for the inner access, below its representation, and the leaf is placed
    // afterwards.
    const KOVPathElement_var unplaced =
        BuildPathOf(_access, BuildPathOf(KOVRepReference::Of(_access), toOccurrence));
    if (!toOccurrence || !unplaced)
        return E_FAIL;
    // The leaf is a newly made placed access, not this object, or the plain access when the
    // occurrence has the identity position.
    path = PlaceLeaf(unplaced, _occurrence);
    return S_OK;
}

KOVCell_var KOVPlacedBRepAccess::Place(const KOVCell_var& cell) const
{
    if (!cell)
        return nullptr;

    // The history leads to both halves of a closed cell: take the one that lies where this one went.
    const KOVMathPoint centroid = _occurrence->GetPosition() * cell->GetCentroid();
    const auto images = KOVPlacedBodies::CopyOf(_access->GetBody(), _occurrence).history.GetResults(cell);
    // A cell with its centroid at x = 1, seen through a shift of 10, is expected at 11; of images
    // at 11 and 9 the first is taken.
    const auto nearest = std::ranges::min_element(
        images, {}, [&](const KOVCell_var& image) { return image->GetCentroid().DistanceTo(centroid); });
    // With no images the search returns the end, which must not be dereferenced.
    return nearest == images.end() ? nullptr : *nearest;
}
