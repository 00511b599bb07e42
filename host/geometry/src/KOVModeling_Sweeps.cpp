// Prisms, revolutions and sweeps along a path.
#include "KOVModelingModule.h"
#include "KOVShapeToolsModule.h"

// A compound of the connected parts. Wires are chained, so that the faces they sweep have agreeing normals;
// and backwards, as the kernel's normals are the opposite of ours.
TopoDS_Shape ProfileShape(const KOVBody_var& profile)
{
    const auto& body = Unwrap<KOVKernelBody>(profile);
    Require(body.GetDimension() >= kVertexDimension && body.GetDimension() <= kFaceDimension,
            "A profile is made of points, wires or faces.");

    KOVShapes parts;
    for (const KOVDomain& domain : body.GetDomains()) {
        if (domain.dimension == kEdgeDimension)
            parts.push_back(ShapeOfDomain(Reversed(domain), body.ModelOfCell()));
        else if (domain.cells.size() == 1)
            parts.push_back(body.GetModelOf(domain.cells.front()));
        else
            parts.push_back(ShapeOfDomain(domain, body.ModelOfCell()));
    }
    return CompoundOf(parts);
}

KOVModelingResult KOVExtrude(const KOVBody_var& profile, const KOVMathDirection& direction, double start,
                             double end)
{
    return KOVLoadedShapeTools().extrude(profile, direction, start, end);
}

KOVModelingResult KOVRevolve(const KOVBody_var& profile, const KOVMathLine& axis, double angle)
{
    return KOVLoadedShapeTools().revolve(profile, axis, angle);
}

KOVModelingResult KOVSweep(const KOVBody_var& profile, const KOVBody_var& path)
{
    return KOVLoadedModeling().sweep(profile, path);
}
