// The real cells under a TTRS, placed where the TTRS sees them, in the forms that the measures work on.
#pragma once

#include "KOVCell.h"
#include "KOVFaceMeasures.h"
#include "KOVIRGETopology.h"
#include "KOVMathTransformation.h"

KOV_DECLARE_HANDLE(KOVITTRS);

class KOVTTRSSurfaces {
public:
    // A circle of a tube: its centre is the origin of the plane.
    struct TubeCircle {
        KOVMathPlane plane;
        double radius = 0;
    };

    explicit KOVTTRSSurfaces(const KOVITTRS_var& ttrs);

    double Area() const;
    KOVFacets Facets() const;

    // One outline for each face; an edge is its own outline.
    KOVOutlines Outlines() const;
    KOVSegments Edges() const;

    // Of the first face: its normal out of the material, and its axis system if it has one.
    std::optional<KOVMathDirection> Normal() const;
    std::optional<KOVMathAxis> SurfaceAxis() const;

    // The vertices of the body of the first RGE; none without a body.
    std::vector<KOVMathPoint> BodyVertices() const;

    // The swept circle at a station, from 0 to 1, that runs through the faces; none unless they are a tube.
    std::optional<TubeCircle> TubeCircleAt(double station) const;

private:
    template <class Cell>
    struct Placed {
        Cell cell;
        KOVMathTransformation placement;
    };

    // The nodes that the descent is in come first.
    void Collect(const KOVITTRS_var& ttrs, std::vector<const KOVBaseUnknown*>& descending);

    std::vector<Placed<KOVFace_var>> _faces;
    std::vector<Placed<KOVEdge_var>> _edges;
    KOVIRGETopology_var _firstRGE;
};
