// The annotation planes of a TTRS follow from its class and its reference elements, and pass through the
// origin of its axis system.
#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVITTRSAdvanced.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSAnnotationPlaneObject.h"
#include "KOVTTRSAxisServices.h"
#include "KOVTTRSQueries.h"

namespace {

// A level direction at a right angle to another; X for a vertical one.
KOVMathVector HorizontalAcross(const KOVMathVector& direction)
{
    // Compared with the components themselves, not with an angle. Below it, x and y are too small
    // to give a usable direction.
    constexpr double kLeastTilt = 1e-6;
    const bool isVertical = std::abs(direction.x) < kLeastTilt && std::abs(direction.y) < kLeastTilt;
    // The dot product x*y - y*x is 0, hence the right angle. For example, (1, 0, 0) gives (0, -1,
    // 0), and (0, 0, 1) gives X. The result is not scaled to unit length.
    return isVertical ? KOVMathI : KOVMathVector{direction.y, -direction.x, 0};
}

} // namespace

// Call SetTTRS first, then ComputeAnnotationPlanes, then GetAnnotationPlanes. A new TTRS does not
// renew the planes: until the next computation, the old ones are still handed out.
class KOVTTRSAnnotPlaneOperator : public KOVITTRSAnnotPlaneOperator {
public:
    HRESULT SetTTRS(const KOVITTRS_var& ttrs) override
    {
        if (!KOVCheckPointer(ttrs))
            return E_UNEXPECTED;
        // Kept even if the analysis below fails. ComputeAnnotationPlanes then succeeds with an
        // empty list, because the class has been reset.
        _ttrs = ttrs;

        // A TTRS that cannot be analysed has no class, and so gets no plane from its predecessor.
        const std::optional<Analysis> analysis = Analyse(ttrs);
        _analysis = analysis.value_or(Analysis{});
        return KOVCheckBool(analysis.has_value()) ? S_OK : E_UNEXPECTED;
    }

    HRESULT ComputeAnnotationPlanes() override
    {
        // Drops the planes of the previous computation, so pointers handed out earlier become
        // invalid. As this comes before the test, even a failed computation leaves an empty list
        // and not an old one.
        _planes.emplace();
        if (!KOVCheckPointer(_ttrs))
            return E_UNEXPECTED;

        const KOVMathPoint& origin = _analysis.axisOrigin;
        const KOVMathVector& axis = _analysis.line.GetDirection();
        const KOVMathPlane acrossAxis{origin, axis};
        // Spanned by the axis and a level direction across it. A vertical axis thus gives the
        // plane of Z and X, and an axis along X gives a level plane.
        const KOVMathPlane throughAxis{origin, axis, HorizontalAcross(axis)};
        // Used for all but two proposals: the plane across a cylinder and the one for a planar
        // TTRS are outside views whatever the flag says.
        const KOVTTRSViewType view = _analysis.enclosesMaterial ? KOVTTRSOutsideView : KOVTTRSSectionView;

        switch (_analysis.ttrsClass) {
        case KOVMmrSphericalTTRSClass:
            // Placed at the TTRS's own point, unlike the other classes, which use the origin of
            // the axis system.
            Propose({_analysis.point, KOVMathI}, view);
            break;
        case KOVMmrCylindricalTTRSClass:
            // The plane across the axis is proposed before the one through it, and the list keeps
            // this order.
            Propose(acrossAxis, KOVTTRSOutsideView);
            Propose(throughAxis, view);
            break;
        case KOVMmrPlanarTTRSClass:
            // Here the horizontal direction is the normal, so the plane stands at a right angle to
            // the face. A face with normal Z gets a plane with normal X.
            Propose({origin, HorizontalAcross(_analysis.plane.GetNormal())}, KOVTTRSOutsideView);
            break;
        case KOVMmrPrismaticTTRSClass:
            Propose(acrossAxis, view);
            break;
        case KOVMmrRevoluteTTRSClass:
            Propose(throughAxis, view);
            break;
        case KOVMmrComplexTTRSClass:
            Propose({origin, KOVMathI, KOVMathJ}, view);
            break;
        case KOVMmrNoTTRSClass:
            break;
        }
        return S_OK;
    }

    HRESULT GetAnnotationPlanes(KOVRawCollPV& planes) override
    {
        // Fails only before the first computation; a computation that proposed nothing gives an
        // empty list and S_OK.
        if (!_planes)
            return E_FAIL;
        // The pointers lead into this operator's own vector. They hold until the next computation
        // or the end of the operator.
        planes = PointersTo(*_planes);
        return S_OK;
    }

private:
    struct Analysis {
        KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
        KOVMathPoint point;
        KOVMathLine line;
        KOVMathPlane plane;
        KOVMathPoint axisOrigin;
        bool enclosesMaterial = true;
    };

    static std::optional<Analysis> Analyse(const KOVITTRS_var& ttrs)
    {
        Analysis analysis;
        const KOVITTRSAdvanced_var advanced{ttrs};
        KOVMmrTTRSSurfaceCanonicity canonicity{};
        // The class and the surface canonicity must both be readable, or the TTRS counts as one
        // that cannot be analysed.
        if (!KOVCheckBool(SUCCEEDED(ttrs->GetTTRSClass(analysis.ttrsClass))) || !KOVCheckPointer(advanced) ||
            !KOVCheckBool(SUCCEEDED(advanced->GetSurfaceCanonicity(canonicity))))
            return std::nullopt;

        if (const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(ttrs)) {
            elements->GetMathPoint(analysis.point);
            elements->GetMathLine(analysis.line);
            // Only a TTRS without a class may lack a maths RGE, since no plane is proposed for it.
            elements->GetMathPlane(analysis.plane);
        } else if (!KOVCheckBool(analysis.ttrsClass == KOVMmrNoTTRSClass)) {
            return std::nullopt;
        }

        KOVMathAxis axis;
        KOVTTRSAxisServices{ttrs}.RetrieveTTRSAxis({ttrs}, axis, KOVAxisLevel::kPlain, 0);
        analysis.axisOrigin = axis.GetOrigin();

        // Without this interface the flag keeps its default of true, which leads to an outside
        // view.
        if (const KOVIWEPTTRS_var sized{ttrs})
            sized->GetSizeAnalysisFlag(analysis.enclosesMaterial);
        return analysis;
    }

    void Propose(const KOVMathPlane& plane, KOVTTRSViewType viewType)
    {
        // The reference is used at once, before another proposal can make the vector move its
        // elements. Ratio factor and priority keep their defaults of 1 and -1.
        KOVTTRSAnnotationPlaneObject& proposed = _planes->emplace_back();
        proposed.SetAnnotPlane(plane);
        proposed.SetViewType(viewType);
    }

    KOVITTRS_var _ttrs;
    Analysis _analysis;
    std::optional<std::vector<KOVTTRSAnnotationPlaneObject>> _planes;
};

KOV_SERVICE(KOVTTRSAnnotPlaneOperator, KOVITTRSAnnotPlaneOperator);
