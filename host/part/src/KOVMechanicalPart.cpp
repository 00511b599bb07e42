// The document, the container and the root feature of a part, and its geometrical sets.
#include "KOVMechanicalPart.h"
#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVIGeometryContainerAccess.h"
#include "KOVMechanicalTool.h"
#include "KOVStartUp.h"

namespace {

constexpr char kPartType[] = "MechanicalPart";
// KOVGeometricalSet also makes the features of kOrderedSetType, so the type alone tells the two
// kinds of set apart.
constexpr char kSetType[] = "NUVTool";

class KOVGeometricalSet final : public KOVPrtTreeFeature, public KOVIMechanicalTool, public KOVIBodyRequest {
public:
    KOVISpecObject_var GetOwner() override
    {
        // Null when the set does not lie in another mechanical tool.
        return KOVAnswers<KOVIMechanicalTool>(GetFather()) ? GetFather() : nullptr;
    }

    std::vector<KOVISpecObject_var> GetResults(const std::string& view) override
    {
        // A set makes no solid of its own: its results are its children, for an empty view name or
        // the default 3D view.
        return IsAViewOfAPart(view) ? GetSpecObjects(kFeatureListKey) : std::vector<KOVISpecObject_var>{};
    }
};

// Bodies and sets share one child list, and a type is what tells them apart. FindChild takes the
// first match and AddChild makes a new feature.
class KOVMechanicalPart final : public KOVPrtTreeFeature, public KOVIPrtPart, public KOVIPartRequest {
public:
    // The first body in the list, or null. Unlike GetDefaultGeometricalSet, this makes nothing.
    KOVISpecObject_var GetMainBody() override { return FindChild(kBodyType); }
    KOVISpecObject_var AddBody() override { return AddChild(kBodyType); }

    KOVISpecObject_var AddGeometricalSet(bool ordered) override
    {
        return AddChild(ordered ? kOrderedSetType : kSetType);
    }

    // May change the part, as it adds a set when there is none. An ordered set does not count,
    // because its type derives from kMechanicalFeatureType and not from kSetType.
    KOVISpecObject_var GetDefaultGeometricalSet() override
    {
        const KOVISpecObject_var set = FindChild(kSetType);
        return set ? set : AddChild(kSetType);
    }

    std::vector<KOVISpecObject_var> GetAllBodies(const std::string& view) override
    {
        if (!IsAViewOfAPart(view))
            return {};
        // Geometrical sets are listed too, since they are mechanical tools as well.
        return Answering<KOVISpecObject>(ListMembers<KOVIMechanicalTool>(kFeatureListKey));
    }

    // What stands above the part is the business of whoever extends its document.
    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override
    {
        // Tried first, because adding the part to a context that already runs through it would put
        // it there twice.
        path = context ? context->GetSubPath(this) : nullptr;
        if (path)
            return S_OK;
        // Cloned, since the part is added below and the caller's context must stay as it is.
        path = context ? context->Clone() : BuildPathOf(GetDocument());
        // Without a context or a path for the document, the path consists of the part alone, so
        // this still succeeds.
        if (!path)
            path = KOVNew<KOVPathElement>();
        path->AddChildElement(this);
        return S_OK;
    }

private:
    KOVISpecObject_var AddChild(std::string_view type)
    {
        // The child goes into the same container as the part, and is then linked into the child
        // list, where FindChild looks.
        const KOVISpecObject_var child = KOVCreatePrtFeature(GetFeatContainer(), type);
        SetSpecObject(kFeatureListKey, child);
        return child;
    }

    KOVISpecObject_var FindChild(std::string_view type) const
    {
        for (const KOVISpecObject_var& child : GetSpecObjects(kFeatureListKey)) {
            // Subtypes match as well, and the first in list order wins.
            if (child->IsSubTypeOf(type))
                return child;
        }
        return nullptr;
    }
};

// Extends the container with what a part needs there: quick access to the root feature, and the
// factory for geometry. KOVGetPartOf and GetResultContainer both come through here.
class KOVEPrtContainer final : public KOVIPrtContainer, public KOVIGeometryContainerAccess {
public:
    KOVISpecObject_var GetPart() override
    {
        // The container is searched only while no live part is known, so a lookup is repeated if
        // the part was not there yet or has gone. If there are several parts, the first is kept.
        if (const KOVIContainer_var container{this}; container && _part.IsExpired()) {
            const std::vector<KOVIPrtPart_var> parts = container->ListMembers<KOVIPrtPart>();
            if (!parts.empty())
                _part = parts.front();
        }
        return _part.Lock();
    }

    KOVGeoFactory_var GetGeoFactory() override { return _factory; }
    KOVGeoFactory_var GetGeometryContainer() override { return _factory; }

private:
    // Weak, as this is a shortcut to the part and must not keep it alive.
    KOVWeak<KOVISpecObject> _part;
    // Made along with the extension, so both getters hand out the same factory.
    KOVGeoFactory_var _factory = KOVCreateRMQContainer();
};

class KOVEPartDocument final : public KOVIContainerOfDocument, public KOVIDocRoots {
public:
    HRESULT GetSpecContainer(KOVIContainer_var& container) override
    {
        const KOVDocument_var document{this};
        container = document ? document->GetContainer(kPartContainerType) : nullptr;
        return container ? S_OK : E_FAIL;
    }

    HRESULT GetResultContainer(KOVBaseUnknown_var& container) override
    {
        KOVIContainer_var features;
        // The return value can be ignored: on failure features stays null, so do part and
        // container, and the method ends in E_FAIL.
        GetSpecContainer(features);
        const KOVIPrtContainer_var part{features};
        container = part ? part->GetGeoFactory() : nullptr;
        return container ? S_OK : E_FAIL;
    }

    std::optional<KOVListValKOVBaseUnknown_var> GetDocRoots() override
    {
        KOVListValKOVBaseUnknown_var roots;
        // A document without a part gives an empty list, not an empty optional.
        if (const KOVIPrtPart_var part = KOVGetPartOf(this))
            roots.Append(part);
        return roots;
    }
};

const KOVStartUp kPartStartUp{
    {.type = kPartType,
     .superType = kMechanicalFeatureType,
     .attributes = {kChildrenAttribute,
                    {kFaceAttributesKey, KOVAttrType::String, KOVAttrShape::List, KOVAttrMode::Neutral}},
     .make = KOVMakeFeature<KOVMechanicalPart>}};
const KOVStartUp kSetStartUp{{.type = kSetType,
                              .superType = kMechanicalFeatureType,
                              .attributes = {kChildrenAttribute},
                              .make = KOVMakeFeature<KOVGeometricalSet>}};
const KOVStartUp kOrderedSetStartUp{{.type = kOrderedSetType,
                                     .superType = kMechanicalFeatureType,
                                     .attributes = {kChildrenAttribute},
                                     .make = KOVMakeFeature<KOVGeometricalSet>}};

} // namespace

// Binds the class to the container type, which is how KOVIPrtContainer_var{features} finds it.
KOV_EXTENSION(KOVEPrtContainer, kPartContainerType, KOVIPrtContainer, KOVIGeometryContainerAccess);
KOV_EXTENSION(KOVEPartDocument, kPartDocumentType, KOVIContainerOfDocument, KOVIDocRoots);

KOVDocument_var KOVCreatePartDocument()
{
    const KOVDocument_var document = KOVDocument::Create(kPartDocumentType);
    // The container has to exist before the part can be created in it. The part is not kept here,
    // since KOVGetPartOf finds it through the container.
    KOVCreatePartIn(document->AddContainer(kPartContainerType, kPartContainerType));
    return document;
}

KOVIPrtPart_var KOVCreatePartIn(const KOVBaseUnknown_var& container)
{
    const KOVIPrtPart_var part{KOVCreatePrtFeature(KOVIContainer_var{container}, kPartType)};
    KOVIAlias_var(part)->SetAlias("Part");
    // Each new part gets a body at once, so GetMainBody has one to return from the start.
    KOVIAlias_var(part->AddBody())->SetAlias("PartBody");
    return part;
}

// Goes from a feature or a document to its container, and from there to the part. Anything else
// leaves features null, and the answer is null.
KOVIPrtPart_var KOVGetPartOf(const KOVBaseUnknown_var& documentOrFeature)
{
    KOVIContainer_var features;
    if (const KOVISpecObject_var feature{documentOrFeature})
        features = feature->GetFeatContainer();
    else if (const KOVIContainerOfDocument_var document{documentOrFeature})
        document->GetSpecContainer(features);

    const KOVIPrtContainer_var container{features};
    return KOVIPrtPart_var{container ? container->GetPart() : nullptr};
}
