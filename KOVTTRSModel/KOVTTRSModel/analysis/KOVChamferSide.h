// The faces of an RGE where they have their neighbours, for the rules that look across a chamfer. For an
// imported face that is in the solid that it was copied from.
#pragma once

#include "KOVBody.h"

KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVPathElement);

struct KOVChamferSide {
    KOVFace_var face;               // the first of the cells
    std::vector<KOVCell_var> cells; // several for a closed face
    KOVBody_var body;
    KOVPathElement_var sourcePath; // null unless the face is imported

    // Nothing unless the RGE designates a face.
    static std::optional<KOVChamferSide> Of(const KOVIRGE_var& rge);

    // The first edge that `face` shares with a cell of the other side, or null.
    KOVEdge_var FindCommonEdge(const KOVChamferSide& other) const;

    // The straight edges of `face` that run along a straight one within an angle, in either sense.
    std::vector<KOVEdge_var> FindEdgesParallelTo(const KOVEdge_var& edge, double angle) const;

    // The circular edges of `face` for which a test on their distance from a circular one holds.
    using CircleTest = bool (*)(bool otherRadius, bool otherCentre);
    std::vector<KOVEdge_var> FindCirclesApartFrom(const KOVEdge_var& edge, double precision,
                                                  CircleTest test) const;
};
