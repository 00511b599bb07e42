/*
 * Copies cells into a container under a rigid motion, together with the surfaces, curves and
 * bounding cells they depend on. Each request descends from a cell to what it is made of, and a
 * map from originals to images makes sure that whatever is shared is copied once. The map lives as
 * long as the copier, so cells copied by separate calls still share the images of their common
 * edges and vertices.
 */
#include "KOVTransfoManager.h"

#include "KOVKernelCell.h"

class KOVTransfoManager::Copier {
public:
    Copier(const gp_Trsf& motion, KOVGeoFactory_var container)
        : _motion(motion), _place(motion), _container(std::move(container))
    {}

    template <class Kind>
    KOVHandle<Kind> ImageOf(const KOVHandle<Kind>& original)
    {
        // The copy is complete before it is entered, and making it enters the images of what it
        // depends on. The descent ends because it goes from a cell to its boundary and geometry,
        // never back.
        if (!_images.contains(original))
            _images.emplace(original, Copy(original));
        return KOVHandle<Kind>{_images.at(original)};
    }

    template <class Kind>
    std::vector<KOVHandle<Kind>> ImagesOf(std::vector<KOVHandle<Kind>> originals)
    {
        for (KOVHandle<Kind>& original : originals)
            original = ImageOf(original);
        return originals;
    }

private:
    KOVGeometry_var Copy(const KOVGeometry_var& original)
    {
        if (const KOVHandle<KOVKernelSurface> surface{original}) {
            const KOVHandle<KOVKernelSurface> image{
                KOVKernelSurface::Make(_container, Moved(surface->GetCarrier()), surface->GetLimits(),
                                       surface->GetRecord(), surface->GetFound().Moved(_motion))};
            image->SetOutline(surface->GetOutline());
            return image;
        }
        if (const KOVHandle<KOVKernelEdgeCurve> curve{original}) {
            return KOVKernelEdgeCurve::Make(_container, Moved(curve->GetCarrier()), curve->GetLimits(),
                                            ImagesOf(curve->GetSurfaces()));
        }

        const auto& cell = Unwrap<KOVKernelCell>(original);
        // Moving a shape changes only its location; the underlying kernel shape is shared with the
        // original. Carriers, by contrast, are transformed into new geometry.
        const TopoDS_Shape shape = cell.GetShape().Moved(_place);
        if (const KOVHandle<KOVKernelFace> face{original}) {
            KOVKernelFace::Layout layout = face->GetLayout();
            // The layout is a copy, whose loops are pointed at the images of their edges; the rest
            // of it is kept.
            for (KOVLoop& loop : layout.loops)
                loop.edges = ImagesOf(loop.edges);
            return KOVNew<KOVKernelFace>(shape, ImageOf(face->GetSurface()), std::move(layout));
        }
        if (const KOVEdge_var edge{original}) {
            return KOVNew<KOVKernelEdge>(shape, ImageOf(edge->GetCurve()), edge->GetLimits(),
                                         ImageOf(edge->GetStartVertex()), ImageOf(edge->GetEndVertex()));
        }
        if (cell.GetDimension() == kVertexDimension)
            return KOVNew<KOVKernelVertex>(_container, shape);
        return KOVNew<KOVKernelVolume>(_container, shape, ImagesOf(cell.GetBoundary()));
    }

    template <class Carrier>
    Handle(Carrier) Moved(const Handle(Carrier) & carrier) const
    {
        // The kernel returns its general geometry type, though the object is of the same kind as
        // the carrier, so the cast restores the type.
        return Handle(Carrier)::DownCast(carrier->Transformed(_motion));
    }

    gp_Trsf _motion;
    TopLoc_Location _place;
    KOVGeoFactory_var _container;
    std::unordered_map<KOVGeometry_var, KOVGeometry_var> _images;
};

KOVTransfoManager::KOVTransfoManager(const KOVMathTransformation& transformation, KOVGeoFactory_var container)
{
    const KOVMath3x3Matrix& matrix = transformation.GetMatrix();
    // The determinant rules out what a uniform matrix still allows: a scaling by 2 gives 8 and a
    // mirror gives -1.
    Require(matrix.IsScaling() && std::abs(matrix.Determinant() - 1) < KOVGetDefaultTolerance().epsilon,
            "Cells can only be copied by a rigid transformation.");
    _copier = std::make_shared<Copier>(ToKernel(transformation), std::move(container));
}

KOVCell_var KOVTransfoManager::ComputeImage(const KOVCell_var& cell)
{
    return CallKernel("The copy of a cell", [&] { return _copier->ImageOf(cell); });
}

std::vector<KOVCell_var> KOVTransfoManager::ComputeImages(const std::vector<KOVCell_var>& cells)
{
    return CallKernel("The copy of cells", [&] { return _copier->ImagesOf(cells); });
}
