/*
 * Stores a thread as attributes of its feature, and works out from the finished solid where it
 * runs and whether it is external or tapped. A thread step keeps the names of its cylinder and
 * limit face. At each replay it looks them up in the solid so far, records a start point and hands
 * on a copy with the face marked. Axis and nature are not stored but found anew at each call, and
 * the axis relies on the start point of the last replay. Going back from a face to its thread is
 * done by comparing names.
 */
#include "KOVPrtThreading.h"

#include "KOVITerTechResBase.h"
#include "KOVModeling.h"
#include "KOVPrtDefinedFeature.h"

namespace {

constexpr char kPrefix[] = "ThreadPrefix";
constexpr char kDiameter[] = "ThreadDiameter"; // 0 without a thread
constexpr char kDepth[] = "ThreadDepth";
constexpr char kPitch[] = "ThreadPitch";
constexpr char kLeftHanded[] = "ThreadLeftHanded";

constexpr char kFace[] = "Face";
constexpr char kLimit[] = "Limit";

// Raises an error unless all three lengths pass IsALength and stay below the infinite length of
// the tolerances. A length equal to that limit is refused too.
void CheckSize(const KOVThreadSize& size)
{
    const auto isSound = [](double length) {
        return IsALength(length) && length < KOVGetDefaultTolerance().infinite;
    };
    Require(std::ranges::all_of(std::array{size.diameter, size.depth, size.pitch}, isSound),
            "A thread needs a diameter, a depth and a pitch.");
}

// Null for a null face and for a face that is not a cylinder, so callers can use the result as a
// test.
KOVCylinder_var CylinderOf(const KOVCell_var& face)
{
    return KOVCylinder_var{face ? face->GetGeometry() : nullptr};
}

// The step that threads a face. The face keeps its name, so its tolerances outlive the thread.
class KOVPrtThreadFeature final : public KOVPrtSolidFeature, public KOVPrtThreading, public KOVIPrtThread {
public:
    void SetThread(const std::optional<KOVPrtThread>& thread) override
    {
        // The shared SetThread takes an empty value to mean that the thread is removed. A thread
        // step cannot exist without one, so it refuses the empty value before anything is written.
        Require(thread.has_value(), "A thread feature needs a thread.");
        KOVPrtThreading::SetThread(thread);
    }

    HRESULT IsLeftHanded(bool& leftHanded) override
    {
        const std::optional<KOVPrtThread> thread = GetThread();
        if (!thread)
            return E_FAIL;
        leftHanded = thread->leftHanded;
        return S_OK;
    }

    // When the face cannot be found there is no nature to report, and external is the fallback.
    // FindNature tells the two cases apart.
    KOVThreadNature GetNature() override { return FindNature().value_or(KOVThreadExternal); }

    const KOVNamedBody::Entry* FindThreadedFace(const KOVNamedBody& solid) const override
    {
        return solid.Find(GetString(kFace));
    }

    std::vector<KOVCell_var> GetOwnCells(const KOVNamedBody& result) override
    {
        const KOVNamedBody::Entry* face = FindThreadedFace(result);
        return face ? face->cells : std::vector<KOVCell_var>{};
    }

private:
    Effect GetEffect() const override { return Effect::Reshapes; }

    KOVNamedBody Make(const KOVNamedBody* solid) override
    {
        const KOVNamedBody::Entry *face = FindThreadedFace(*solid), *limit = solid->Find(GetString(kLimit));
        if (!face || !limit || !CylinderOf(face->cells.front()))
            KOVThrow("A face of " + GetDisplayName() + " no longer exists.");
        // The limit face is needed only here: its centroid marks the end at which the thread
        // starts. This runs at each replay, since the limit may have moved with the steps before.
        StartThreadNear(limit->cells.front()->GetCentroid(), *solid);

        // The empty transformation moves nothing; it gives a copy with a history. Inherit uses
        // that history to carry the names over, and Dress can then mark the face in the copy
        // instead of in the solid that came in.
        const KOVModelingResult copy = KOVTransform(solid->GetBody(), {});
        KOVNamedBody result{copy.body, solid->GetPlacement()};
        result.Inherit(*solid, copy.history);
        result.Dress(face->name, GetId());
        return result;
    }
};

std::vector<KOVAttrDeclaration> ThreadFeatureAttributes()
{
    std::vector<KOVAttrDeclaration> attributes = KOVPrtThreading::Attributes();
    attributes.insert(attributes.end(), {{kFace, KOVAttrType::String}, {kLimit, KOVAttrType::String}});
    return attributes;
}

const KOVStartUp kThread{{.type = "Thread",
                          .superType = kSolidFeatureType,
                          .attributes = ThreadFeatureAttributes(),
                          .make = KOVMakeFeature<KOVPrtThreadFeature>}};

} // namespace

std::vector<KOVAttrDeclaration> KOVPrtThreading::Attributes()
{
    return {{kPrefix, KOVAttrType::String},
            {kDiameter, KOVAttrType::Double},
            {kDepth, KOVAttrType::Double},
            {kPitch, KOVAttrType::Double},
            {kLeftHanded, KOVAttrType::Boolean}};
}

std::optional<KOVPrtThread> KOVPrtThreading::GetThread() const
{
    const KOVFeature_var feature{this};
    // The diameter alone decides whether there is a thread; the other attributes are not looked at
    // before it passes.
    if (!feature || !IsALength(feature->GetDouble(kDiameter)))
        return std::nullopt;
    return KOVPrtThread{{feature->GetString(kPrefix), feature->GetDouble(kDiameter),
                         feature->GetDouble(kDepth), feature->GetDouble(kPitch)},
                        feature->GetBoolean(kLeftHanded)};
}

void KOVPrtThreading::SetThread(const std::optional<KOVPrtThread>& thread)
{
    // The check comes before the first write, so a refused size leaves the old thread whole.
    if (thread)
        CheckSize(thread->size);
    const auto [size, leftHanded] = thread.value_or(KOVPrtThread{});
    const KOVFeature_var feature{this};
    feature->SetString(kPrefix, size.designationType);
    feature->SetDouble(kDiameter, size.diameter);
    feature->SetDouble(kDepth, size.depth);
    feature->SetDouble(kPitch, size.pitch);
    feature->SetBoolean(kLeftHanded, leftHanded);
}

void KOVPrtThreading::StartThreadNear(const KOVMathPoint& point, const KOVNamedBody& solid)
{
    // The point is stored relative to the placement of the solid, and FindAxis applies the
    // placement of the finished solid again. With a placement that shifts x by 10, a point at x =
    // 12 is stored as 2; if the finished solid is shifted by 30, it comes back at 32.
    _start = solid.GetPlacement().ComputeInverse() * point;
}

const KOVNamedBody* KOVPrtThreading::FinishedSolid() const
{
    const KOVPrtFeature_var feature{this};
    return feature ? feature->GetFinalScope()->GetResult() : nullptr;
}

std::optional<KOVMathLine> KOVPrtThreading::FindAxis() const
{
    const KOVNamedBody* solid = FinishedSolid();
    const KOVNamedBody::Entry* face = solid ? FindThreadedFace(*solid) : nullptr;
    const std::optional<KOVPrtThread> thread = GetThread();
    if (!face || !thread)
        return std::nullopt;

    const KOVMathAxis frame = CylinderOf(face->cells.front())->GetAxis();
    const KOVMathLine axis{frame.GetOrigin(), frame.GetThirdDirection()};
    // The stored point is the centroid of a face and need not lie on the axis, so it is projected
    // there first.
    const KOVMathPoint start = axis.Project(solid->GetPlacement() * _start);
    // The direction of the cylinder may point either way, so the centroid of the face decides
    // where the thread runs. With a start at z = 0, a direction of +z, a centroid at z = -15 and a
    // depth of 10, the product is -15, the sense -1 and the end z = -10.
    const double sense = Dot(face->cells.front()->GetCentroid() - start, axis.GetDirection()) < 0 ? -1 : 1;
    return KOVMathLine{start, start + sense * thread->size.depth * axis.GetDirection()};
}

std::optional<KOVThreadNature> KOVPrtThreading::FindNature() const
{
    const KOVNamedBody* solid = FinishedSolid();
    const KOVNamedBody::Entry* face = solid ? FindThreadedFace(*solid) : nullptr;
    if (!face)
        return std::nullopt;
    return face->cells.front()->GetOrientation() > 0 ? KOVThreadExternal : KOVThreadTap;
}

KOVISpecObject_var KOVAddThread(const KOVISpecObject_var& body, const KOVIBRepAccess_var& face,
                                const KOVIBRepAccess_var& limit, const KOVPrtThread& thread)
{
    const auto isFaceOfBody = [&](const KOVIBRepAccess_var& access) {
        return KOVAnswers<KOVIRSur>(access) && Contains(access->GetFeatureList(), body);
    };
    // The tests run from left to right, so the cell of the face is asked for only once the face is
    // known to belong to the body.
    Require(isFaceOfBody(face) && isFaceOfBody(limit) && CylinderOf(face->GetCell()),
            "A thread needs a cylinder and a limit face of its own body.");
    Require(!KOVGetThreadOf(face), "The face has a thread already.");
    CheckSize(thread.size);

    // The step is added after all the checks, so a refused call leaves the body unchanged. Names
    // are stored instead of cells because a replay builds new solids, in which Make must find the
    // faces again.
    const KOVHandle<KOVPrtThreadFeature> feature{KOVAddSolidFeature(body, kThread.GetDefinition().type)};
    feature->SetThread(thread);
    feature->SetString(kFace, face->GetBRepName());
    feature->SetString(kLimit, limit->GetBRepName());
    return feature;
}

KOVISpecObject_var KOVGetThreadOf(const KOVBaseUnknown_var& element)
{
    const KOVIBRepAccess_var access{element};
    KOVISpecObject_var feature = access ? access->GetFeature() : KOVISpecObject_var{element};
    // A technological result carries no thread itself; its father does.
    if (KOVAnswers<KOVITerTechResBase>(element))
        feature = feature->GetFather();

    const KOVPrtThreading_var threading{feature};
    if (!threading || !threading->GetThread())
        return nullptr;
    if (!access)
        return feature;
    // The feature of a face may have other faces that are not threaded, so the name of the
    // threaded one must match. An element that is not a B-rep access stands for the whole feature
    // and has returned above.
    const KOVNamedBody::Entry* face =
        threading->FindThreadedFace(KOVPrtFeature::GetResultOf(access->GetSupport()));
    return face && face->name == access->GetBRepName() ? feature : nullptr;
}
