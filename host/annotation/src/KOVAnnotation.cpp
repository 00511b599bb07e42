/*
 * Creates an annotation over a set of TTRSs and lets position and orientation features be attached
 * to it later. On makes two features in one container: the annotation, which links the TTRSs, and
 * a drawing, held as its component, which gathers the followers. AddPosition and AddOrientation
 * both go through AddFollower, which needs that drawing and returns null without it. Replacement
 * notices take a separate path: AfterReplace queues them in the annotation and changes no link.
 */
#include "KOVAnnotation.h"

#include "KOVDraftingInterfaces.h"
#include "KOVStartUp.h"

using namespace KOVAnnotationAttr;

namespace {

constexpr char kAnnotationType[] = "VAQAnnotation";
constexpr char kDrawingType[] = "DrwAnnotation";
constexpr char kPositionType[] = "DrwAssociativePosition";
constexpr char kOrientationType[] = "DrwAssociativeOrientation";

// The two classes differ only in the interface they answer; that interface, not any data, tells a
// position from an orientation.
class KOVDrwPosition final : public KOVFeature, public KOVIDrwAssociativePosition {};
class KOVDrwOrientation final : public KOVFeature, public KOVIDrwAssociativeOrientation {};

KOVAttrDeclaration ListOfLinks(KOVAttrKey key)
{
    return {std::string{key}, KOVAttrType::SpecObject, KOVAttrShape::List};
}

// Shared by both follower types, so an orientation also keeps what it follows under the positional
// key.
const KOVAttrDeclaration kFollowed{std::string{kPositionalReference}, KOVAttrType::SpecObject};

const KOVStartUp kAnnotationStartUp{{.type = kAnnotationType,
                                     .attributes = {ListOfLinks(kTTRS),
                                                    ListOfLinks(kRepresentedTTRS),
                                                    ListOfLinks(kReferencedTTRS),
                                                    {std::string{kDrawing}, KOVAttrType::Component}},
                                     .make = KOVMakeFeature<KOVAnnotation>}};
const KOVStartUp kDrawingStartUp{
    {.type = kDrawingType,
     .attributes = {{std::string{kFeatureListKey}, KOVAttrType::Component, KOVAttrShape::List}}}};
const KOVStartUp kPositionStartUp{
    {.type = kPositionType, .attributes = {kFollowed}, .make = KOVMakeFeature<KOVDrwPosition>}};
const KOVStartUp kOrientationStartUp{
    {.type = kOrientationType, .attributes = {kFollowed}, .make = KOVMakeFeature<KOVDrwOrientation>}};

} // namespace

KOVAnnotation_var KOVAnnotation::On(const std::vector<KOVBaseUnknown_var>& ttrss)
{
    const std::vector<KOVISpecObject_var> features = Answering<KOVISpecObject>(ttrss);
    const KOVIContainer_var container = features.empty() ? nullptr : features.front()->GetFeatContainer();
    // All or nothing: if one of three TTRSs is no feature, features holds two, the sizes differ
    // and nothing is created. An empty argument stops here too, as it gives no container. The
    // first TTRS decides the container for the annotation and its drawing.
    if (!container || features.size() != ttrss.size())
        return nullptr;

    const KOVAnnotation_var annotation{Create(kAnnotationType, "Annotation", container)};
    annotation->SetSpecObject(kDrawing, Create(kDrawingType, "Drawing", container));
    for (const KOVISpecObject_var& ttrs : features)
        annotation->SetSpecObject(kTTRS, ttrs);
    return annotation;
}

KOVISpecObject_var KOVAnnotation::AddPosition(const KOVBaseUnknown_var& reference)
{
    return AddFollower(kPositionType, reference);
}

KOVISpecObject_var KOVAnnotation::AddOrientation(const KOVBaseUnknown_var& reference)
{
    return AddFollower(kOrientationType, reference);
}

HRESULT KOVAnnotation::AfterReplace(const KOVIRGE_var& rge, const KOVBaseUnknown_var& newElement,
                                    bool changed)
{
    // Each notice is kept in order of arrival, with those whose geometry is unchanged among them,
    // so a reader must look at the flag itself.
    _replacements.push_back({rge, newElement, changed});
    return S_OK;
}

KOVISpecObject_var KOVAnnotation::AddFollower(std::string_view type, const KOVBaseUnknown_var& reference)
{
    const KOVISpecAttrAccess_var drawing{GetSpecObject(kDrawing)};
    const KOVISpecObject_var followed{reference};
    // Tested before Create, so that a reference that is no feature leaves no unattached follower
    // in the container.
    if (!drawing || !followed)
        return nullptr;

    // The follower lives in the annotation's container, wherever the reference lives; the drawing
    // then owns it through its component list, while the reference is only linked.
    const KOVFeature_var follower = Create(type, KOVUnicodeString{type}, GetFeatContainer());
    follower->SetSpecObject(kPositionalReference, followed);
    drawing->SetSpecObject(kFeatureListKey, follower);
    return follower;
}
