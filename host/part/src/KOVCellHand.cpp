#include "KOVCellHand.h"

#include <map>
#include <set>

namespace {

constexpr int kSamplesPerEdge = 8;

using FacePair = std::array<KOVFace_var, 2>;

// In the order of their names; none for a border or a seam.
std::optional<FacePair> FacesAlong(const KOVCell_var& edge, const KOVNamedBody& named)
{
    const std::vector<KOVCell_var>& faces = named.GetBody()->GetNeighbours(edge);
    if (faces.size() != 2)
        return std::nullopt;
    const KOVNamedBody::Entry *a = named.Find(faces[0]), *b = named.Find(faces[1]);
    if (!a || !b || a == b)
        return std::nullopt;
    const std::size_t first = a->name < b->name ? 0 : 1;
    return FacePair{KOVFace_var{faces[first]}, KOVFace_var{faces[1 - first]}};
}

std::string Sign(double value)
{
    if (std::abs(value) < KOVGetDefaultTolerance().resolution)
        return "";
    return value > 0 ? "+" : "-";
}

template <class Surface>
std::optional<std::size_t> FirstOn(const FacePair& faces)
{
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (KOVAnswers<Surface>(faces[i]->GetSurface()))
            return i;
    }
    return std::nullopt;
}

// Which of two faces has the axis that their common edge runs along or winds around. Of two cylinders
// that cross, it is the thinner.
std::optional<std::size_t> FindGuide(const FacePair& faces, bool isStraight)
{
    if (const KOVCylinder_var a{faces[0]->GetSurface()}, b{faces[1]->GetSurface()}; a && b && !isStraight)
        return b->GetRadius() < a->GetRadius() - KOVGetDefaultTolerance().resolution ? 1 : 0;
    // A plane cuts a cylinder or a cone in one curve, unless it does so in lines.
    if (!isStraight && FirstOn<KOVPlane>(faces))
        return FirstOn<KOVTorus>(faces);
    if (const auto cylinder = FirstOn<KOVCylinder>(faces))
        return cylinder;
    return FirstOn<KOVCone>(faces);
}

// Adds the ways in which the boundary of the guiding face runs along an edge: up or down its axis for a
// line, else one way or the other around it.
void CollectHands(const KOVEdge_var& edge, const FacePair& faces, std::set<std::string>& hands)
{
    const KOVEdgeCurve_var curve = edge->GetCurve();
    const bool isStraight = KOVAnswers<KOVLine>(curve);
    const std::optional<std::size_t> guide = FindGuide(faces, isStraight);
    if (!guide)
        return;

    const KOVFace_var& face = faces[*guide];
    const KOVMathAxis axis = KOVElementarySurface_var(face->GetSurface())->GetAxis();
    for (int sample = 0; sample < kSamplesPerEdge; ++sample) {
        const double at = edge->GetLimits().At((sample + 0.5) / kSamplesPerEdge);
        const KOVMathDirection course = *face->GetSideOf(edge) * curve->EvalFirstDeriv(at);
        const KOVMathDirection around =
            Cross(axis.GetThirdDirection(), curve->EvalPoint(at) - axis.GetOrigin());
        const std::string sign = Sign(Dot(course, isStraight ? axis.GetThirdDirection() : around));
        if (!sign.empty())
            hands.insert("ab"[*guide] + sign);
    }
}

std::string HandOfEdge(const std::vector<KOVCell_var>& pieces, const KOVNamedBody& named)
{
    std::set<std::string> hands;
    for (const KOVCell_var& piece : pieces) {
        if (const std::optional<FacePair> faces = FacesAlong(piece, named))
            CollectHands(KOVEdge_var{piece}, *faces, hands);
    }
    return hands.size() == 1 ? *hands.begin() : "";
}

// Whether the boundary of the first face arrives or leaves along its edge with the second: the order in
// which the faces stand around the vertex.
std::string HandOfVertex(const KOVCell_var& vertex, const KOVNamedBody& named)
{
    std::map<std::pair<std::string, std::string>, int> arrivals;
    for (const KOVEdge_var& edge : Answering<KOVEdge>(named.GetBody()->GetNeighbours(vertex))) {
        if (const std::optional<FacePair> faces = FacesAlong(edge, named)) {
            const auto& [first, second] = *faces;
            arrivals[{named.Find(first)->name, named.Find(second)->name}] +=
                *first->GetSideOf(edge) * (edge->GetEndVertex() == vertex ? 1 : -1);
        }
    }
    return arrivals.empty() ? "" : Sign(arrivals.begin()->second);
}

} // namespace

std::string HandOf(const std::vector<KOVCell_var>& place, const KOVNamedBody& named)
{
    return place.front()->GetDimension() == kVertexDimension ? HandOfVertex(place.front(), named)
                                                             : HandOfEdge(place, named);
}
