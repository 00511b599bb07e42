// The features that rework the solid as it stands: fillets, chamfers and moves.
#include "KOVModeling.h"
#include "KOVPrtDefinedFeature.h"

namespace {

// Holds the names of the edges, not their cells, so that they can be looked up again in each new
// state of the solid. Positions in the list start at 1.
constexpr char kEdges[] = "Edges";

// A fillet or a chamfer, on edges that it knows by name. Each face it makes is named after its edge.
template <class Definition>
class KOVPrtBlendFeature : public KOVPrtDefinedFeature<Definition> {
protected:
    virtual KOVModelingResult Blend(const Definition& definition, const KOVNamedBody& solid,
                                    const std::vector<KOVCell_var>& edges) = 0;

private:
    KOVPrtSolidFeature::Effect GetEffect() const override { return KOVPrtSolidFeature::Effect::Reshapes; }

    // Needs the solid made so far, which it reads without a test for null. The order of the naming
    // steps matters: old cells keep their names, faces that come from an edge are named after it,
    // and the faces still without a name become patches. The joined faces are recorded last
    // because they are looked up by these names.
    KOVNamedBody Make(const Definition& definition, const KOVNamedBody* solid) override
    {
        const KOVModelingResult blended = Blend(definition, *solid, FindEdges(*solid));
        KOVNamedBody result{blended.body, solid->GetPlacement()};
        result.Inherit(*solid, blended.history);
        result.NameAfter(*solid, blended.history, KOVDescent::Generated, this->GetId(), "blend",
                         kFaceDimension);
        result.NameRemainingFaces(this->GetId(), "patch");
        RecordJoinedFaces(*solid, blended.history, result);
        return result;
    }

    // Turns the stored names into cells of the present solid. One name may stand for several
    // cells, and all of them are blended.
    std::vector<KOVCell_var> FindEdges(const KOVNamedBody& solid)
    {
        std::vector<KOVCell_var> edges;
        for (int i = 1; i <= this->GetListSize(kEdges); ++i) {
            const KOVNamedBody::Entry* entry = solid.Find(this->GetString(kEdges, i));
            // A name that is gone and a name that now stands for something other than an edge end
            // in the same error. The first cell speaks for the whole entry.
            if (!entry || entry->cells.front()->GetDimension() != kEdgeDimension)
                KOVThrow("An edge of " + this->GetDisplayName() + " no longer exists.");
            // Each piece is replaced by the first of its halves, so a piece reached through two
            // names gives the same cell and enters the list once.
            for (const KOVCell_var& piece : entry->cells)
                AppendOnce(edges, solid.GetBody()->GetHalves(piece).front());
        }
        return edges;
    }

    // Goes from each blend face back through the history to the edges it came from, and from these
    // to their faces in the solid before the blend. A fillet on the edge between faces A and B is
    // thus recorded with the names of A and B. Origins that are not edges add nothing.
    void RecordJoinedFaces(const KOVNamedBody& solid, const KOVHistory& history, const KOVNamedBody& result)
    {
        // Names of an earlier run may no longer exist, so the map is built afresh.
        _joined.clear();
        for (const KOVCell_var& blend : result.GetCellsMadeBy(this->GetId())) {
            std::vector<std::string>& joined = _joined[result.Find(blend)->name];
            for (const KOVOrigin& origin : history.GetOrigins(blend)) {
                const KOVEdge_var edge{origin.input};
                for (const KOVCell_var& face :
                     edge ? solid.GetBody()->GetNeighbours(edge) : std::vector<KOVCell_var>{})
                    AppendOnce(joined, solid.Find(face)->name);
            }
        }
    }

    // A face that is not a blend of the last run gives an empty list, which this lookup also
    // leaves in the map.
    std::vector<std::string> GetJoinedFaces(const std::string& face) override { return _joined[face]; }

    // From the name of a blend face to the names of the faces that its edges lay between, as of
    // the last run of Make.
    std::unordered_map<std::string, std::vector<std::string>> _joined;
};

class KOVPrtFilletFeature final : public KOVPrtBlendFeature<KOVPrtFillet> {
    void Check(const KOVPrtFillet& fillet) const override
    {
        Require(IsALength(fillet.radius), "A fillet needs a radius.");
    }

    KOVModelingResult Blend(const KOVPrtFillet& fillet, const KOVNamedBody& solid,
                            const std::vector<KOVCell_var>& edges) override
    {
        return KOVFillet(solid.GetBody(), edges, fillet.radius);
    }
};

class KOVPrtChamferFeature final : public KOVPrtBlendFeature<KOVPrtChamfer>, public KOVIChamfer {
    void Check(const KOVPrtChamfer& chamfer) const override
    {
        // The second value is a length or an angle in radians, depending on the mode. Both ends
        // are excluded: 0 and a right angle are refused.
        const bool isAngle = chamfer.second > 0 && chamfer.second < KOVPI / 2;
        Require(IsALength(chamfer.first) &&
                    (chamfer.mode == KOVPrtChamferLengthAngle ? isAngle : IsALength(chamfer.second)),
                "A chamfer needs two lengths, or a length and an acute angle.");
    }

    KOVModelingResult Blend(const KOVPrtChamfer& chamfer, const KOVNamedBody& solid,
                            const std::vector<KOVCell_var>& edges) override
    {
        // By name, so that the two values do not change sides from one update to the next.
        const auto nameOf = [&](const KOVCell_var& face) { return solid.Find(face)->name; };
        // Pairs each edge with the neighbour whose name sorts first. The order in which the body
        // lists its faces may change, but between faces named "a" and "b" the choice stays "a".
        std::vector<KOVChamferEdge> sided;
        for (const KOVCell_var& edge : edges) {
            const std::vector<KOVCell_var>& faces = solid.GetBody()->GetNeighbours(edge);
            // Taking the minimum of an empty range is undefined, so this test must come before it.
            Require(!faces.empty(), "A chamfer needs an edge between faces.");
            sided.push_back({edge, std::ranges::min(faces, {}, nameOf)});
        }

        // Both operators are called with the same arguments; the mode decides how the second value
        // is read.
        const auto cut = chamfer.mode == KOVPrtChamferLengthAngle ? KOVChamferAtAngle : KOVChamfer;
        return cut(solid.GetBody(), sided, chamfer.first, chamfer.second);
    }
};

class KOVPrtMoveFeature final : public KOVPrtDefinedFeature<KOVMathTransformation> {
    Effect GetEffect() const override { return Effect::Reshapes; }

    void Check(const KOVMathTransformation& move) const override
    {
        const KOVMath3x3Matrix& matrix = move.GetMatrix();
        // A uniform scale by 2 has determinant 8 and a mirror has -1, so the determinant refuses
        // both. It is not enough alone: a stretch by 2 one way and by 1/2 another has determinant
        // 1, which is why the form of the matrix is tested too.
        Require(matrix.IsScaling() &&
                    std::abs(matrix.Determinant() - 1) < KOVGetDefaultTolerance().angleResolution,
                "A move neither scales nor mirrors.");
    }

    KOVNamedBody Make(const KOVMathTransformation& move, const KOVNamedBody* solid) override
    {
        const KOVModelingResult moved = KOVTransform(solid->GetBody(), move);
        // The move is multiplied on the left because it acts after the placement that the solid
        // already has. No new names are given: the cells inherit theirs.
        KOVNamedBody result{moved.body, move * solid->GetPlacement()};
        result.Inherit(*solid, moved.history);
        return result;
    }
};

const KOVAttrDeclaration kEdgesAttribute{kEdges, KOVAttrType::String, KOVAttrShape::List};

// Has to stay below kEdgesAttribute. Objects at namespace scope in one file are built in the order
// of their definitions, and this one copies that attribute.
const KOVStartUp kFillet{{.type = "EdgeFillet",
                          .superType = kSolidFeatureType,
                          .attributes = {kDefinitionAttribute, kEdgesAttribute},
                          .make = KOVMakeFeature<KOVPrtFilletFeature>}};
const KOVStartUp kChamfer{{.type = "Chamfer",
                           .superType = kSolidFeatureType,
                           .attributes = {kDefinitionAttribute, kEdgesAttribute},
                           .make = KOVMakeFeature<KOVPrtChamferFeature>}};
const KOVStartUp kMove{{.type = "Move",
                        .superType = kSolidFeatureType,
                        .attributes = {kDefinitionAttribute},
                        .make = KOVMakeFeature<KOVPrtMoveFeature>}};

// Shared by fillets and chamfers, which differ here in the start-up entry and the type of the
// definition. The edges are tested before the feature is added, so a refused call leaves the body
// as it was.
template <class Definition>
KOVISpecObject_var AddBlend(const KOVISpecObject_var& body, const KOVStartUp& startUp,
                            const std::vector<KOVIBRepAccess_var>& edges, const Definition& definition,
                            int position)
{
    const auto isEdgeOfBody = [&](const KOVIBRepAccess_var& edge) {
        return KOVAnswers<KOVIREdge>(edge) && Contains(edge->GetFeatureList(), body);
    };
    // The test for an empty list is needed because all_of is true when there is nothing to test.
    Require(!edges.empty() && std::ranges::all_of(edges, isEdgeOfBody),
            "A fillet or a chamfer needs edges of its own body.");

    const KOVPrtSolidFeature_var feature = AddDefinedFeature(body, startUp, definition, position);
    // From here on the feature knows its edges by name alone; FindEdges turns the names back into
    // cells when the feature is made.
    for (const KOVIBRepAccess_var& edge : edges)
        feature->SetString(kEdges, edge->GetBRepName());
    return feature;
}

} // namespace

KOVISpecObject_var KOVAddFillet(const KOVISpecObject_var& body, const std::vector<KOVIBRepAccess_var>& edges,
                                const KOVPrtFillet& fillet, int position)
{
    return AddBlend(body, kFillet, edges, fillet, position);
}

KOVISpecObject_var KOVAddChamfer(const KOVISpecObject_var& body, const std::vector<KOVIBRepAccess_var>& edges,
                                 const KOVPrtChamfer& chamfer, int position)
{
    return AddBlend(body, kChamfer, edges, chamfer, position);
}

// Needs no edges, so the definition alone goes into the feature.
KOVISpecObject_var KOVAddMove(const KOVISpecObject_var& body, const KOVMathTransformation& move, int position)
{
    return AddDefinedFeature(body, kMove, move, position);
}
