/*
 * Builds the display bag of an RGE from the geometry that it references. GetRep places a product
 * by a matrix computed from its occurrences; for other geometry it first tries the element's own
 * representation or a copy of a plane, where the options allow it. If the bag is still empty,
 * AddGeometry takes a body or cells from the RGE and passes them to AddFromCache, which gets their
 * representations from the RGE's cache, then colours and places them. Children in the bag are the
 * sign of success throughout, and a bag without any is returned as null.
 */
#include "KOVETTRS3DGeoVisuRGE.h"

#include "KOVBody.h"
#include "KOVDictionary.h"
#include "KOVGeoFactory.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIPrtPart.h"
#include "KOVIRGERepCacheMngt.h"
#include "KOVIRGETopology.h"
#include "KOVISpecObject.h"
#include "KOVIVisProperties.h"
#include "KOVIWireframe.h"
#include "KOVImportInterfaces.h"
#include "KOVPLMInterfaces.h"
#include "KOVPathElement.h"
#include "KOVProductInterfaces.h"
#include "KOVRGEGeometryServices.h"
#include "KOVRep.h"
#include "KOVRepOverrides.h"
#include "KOVTTRSBaseServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVVAQRMQOperatorsToolBox.h"

KOV_EXTENSION(KOVETTRS3DGeoVisuRGE, KOVLateType::kRGE, KOVITTRS3DGeoVisu);
KOV_EXTENSION(KOVETTRS3DGeoVisuRGE, KOVLateType::kRGEExtension, KOVITTRS3DGeoVisu);

namespace {

constexpr double kScratchResolution = 0.001;

// The bag itself exists from the start, so only its children tell whether a step produced
// something or the next fallback has to run.
bool HasRep(const KOV3DBagRep& bag)
{
    return !bag.GetChildren().empty();
}

// Adds a representation in a bag of its own.
void AddPlaced(KOV3DBagRep& bag, const KOVRep_var& rep, const KOV4x4Matrix& matrix = {})
{
    // The matrix goes on this new bag and not on the representation passed in, which can be the
    // one that the element itself displays.
    const KOV3DBagRep_var child = KOV3DBagRep::CreateRep();
    child->AddChild(rep);
    child->SetMatrix(matrix);
    child->SetPickedAsWhole(true);
    bag.AddChild(child);
}

KOVRep_var CurrentRepOf(const KOVBaseUnknown_var& element)
{
    const KOVI3DGeoVisu_var visu{element};
    return visu ? visu->GiveRep() : nullptr;
}

// Nothing for an element that has no representation or no properties.
std::optional<bool> IsShown(const KOVBaseUnknown_var& element)
{
    const KOVIVisProperties_var properties{element};
    if (!properties || !KOVAnswers<KOVI3DGeoVisu>(element))
        return std::nullopt;
    KOVVisPropertiesValues values;
    properties->GetPropertiesAtt(values, KOVVisProperty::Show, KOVVisGeometry::Whole);
    return !values.hidden;
}

// Axis systems are left out even when they count as high-level features, so GetRep sends them on
// to AddGeometry.
bool ShowsAsAWhole(const KOVBaseUnknown_var& element)
{
    bool highLevel = false;
    KOVTTRSBaseServices::IsHighLevelFeature(element, &highLevel);
    return highLevel && !KOVAnswers<KOVIMf3DAxisSystem>(element);
}

// A hidden body gives way to its first result, which replaces the element, and a hidden import to its source.
void AddHighLevelFeature(KOV3DBagRep& bag, KOVBaseUnknown_var& element)
{
    // No value is not the same as hidden: the element is then left as it is and the bag empty, so
    // that GetRep goes on to AddGeometry.
    const std::optional<bool> shown = IsShown(element);
    if (!shown)
        return;
    if (*shown)
        return bag.AddChild(CurrentRepOf(element));

    // The assignment changes the caller's element. If the bag stays empty, GetRep passes this
    // first result, not the body, to AddGeometry.
    if (const KOVIBodyRequest_var body{element}) {
        if (const auto results = Answering<KOVIGeometricalElement>(body->GetResults("")); !results.empty())
            element = results.front();
    }
    // Tested after the body step, so a first result that is itself an import is also followed to
    // its source. A source that is not shown adds nothing.
    if (const KOVIMechanicalImportInternal_var import{element}) {
        if (const KOVBaseUnknown_var source = import->GetImportedElement(); IsShown(source).value_or(false))
            bag.AddChild(CurrentRepOf(source));
    }
}

void AddPlaneCopy(KOV3DBagRep& bag, const KOVIMfBRep_var& bRep)
{
    // The support stands in when the BRep gives no feature.
    const KOVISpecObject_var feature = bRep->GetFeature() ? bRep->GetFeature() : bRep->GetSupport();
    if (!feature || !(feature->IsSubTypeOf("MechanicalRefPlane") || feature->IsSubTypeOf("NUVPlane")))
        return;
    // The work is done on a duplicate because the copy is made visible even when the plane is
    // hidden; clearing the flag on the plane's own representation would make the plane itself
    // appear.
    if (const KOVRep_var copy = KOVVisGeomServices::KOVDuplicateRep(CurrentRepOf(feature))) {
        copy->SetHidden(false);
        AddPlaced(bag, copy);
    }
}

KOVIVisProperties_var HighlightedPropertiesOf(const KOVBaseUnknown_var& rge)
{
    const KOVPathElement_var path = HighlightPathOf(rge);
    return path ? path->Search<KOVIVisProperties>() : nullptr;
}

// What is null or cannot be moved gets a default transformation, so ComputePositionMatrix can
// multiply positions without testing each one.
KOVMathTransformation PositionOf(const KOVBaseUnknown_var& occurrence)
{
    const KOVIMovable_var movable{occurrence};
    return movable ? movable->GetPosition() : KOVMathTransformation{};
}

} // namespace

KOV3DBagRep_var KOVETTRS3DGeoVisuRGE::GetRep(KOVRGERepOption options)
{
    KOVBaseUnknown_var element = ReferencedGeometryOf(this);
    if (!element)
        return nullptr;

    const KOV3DBagRep_var bag = KOV3DBagRep::CreateRep();
    if (const KOVIPrdObject_var product{element}) {
        AddProduct(*bag, product);
    } else {
        // The options are compared as a whole here, while AddGeometry tests single bits. A default
        // or plane-copy request combined with another flag therefore skips both branches and goes
        // to AddGeometry.
        if (options == KOVRepOption::kDefault && ShowsAsAWhole(element))
            AddHighLevelFeature(*bag, element);
        else if (const KOVIMfBRep_var bRep{element}; bRep && options == KOVRepOption::kPlaneCopy)
            AddPlaneCopy(*bag, bRep);
        if (!HasRep(*bag))
            AddGeometry(*bag, element, options);
    }
    return HasRep(*bag) ? bag : nullptr;
}

HRESULT KOVETTRS3DGeoVisuRGE::GetRepCenter(double& /*x*/, double& /*y*/, double& /*z*/)
{
    return E_NOTIMPL;
}

void KOVETTRS3DGeoVisuRGE::AddProduct(KOV3DBagRep& bag, const KOVIPrdObject_var& product)
{
    if (const KOVRep_var rep = CurrentRepOf(product))
        AddPlaced(bag, rep, ComputePositionMatrix(product));
}

// The body when asked for, else the cells, else the element itself.
void KOVETTRS3DGeoVisuRGE::AddGeometry(KOV3DBagRep& bag, const KOVBaseUnknown_var& element,
                                       KOVRGERepOption options)
{
    const KOVIRGETopology_var topology{this};
    if (!topology)
        return;
    // Without this option the properties stay null, and AddFromCache then leaves the colours as
    // they are.
    const KOVIVisProperties_var properties =
        options & KOVRepOption::kVisProperties ? HighlightedPropertiesOf(this) : nullptr;
    KOVMathTransformation placement;
    const KOV4x4Matrix matrix =
        SUCCEEDED(topology->GetTransformation(placement)) ? KOV4x4Matrix(placement) : KOV4x4Matrix{};

    if (options & KOVRepOption::kAsBody) {
        KOVBody_var body;
        KOVVAQRMQOperatorsToolBox::CreateBodyFromTTRSorRGE(KOVCreateRMQContainer(kScratchResolution), this,
                                                           body);
        AddFromCache(bag, body, matrix, properties);
    }

    KOVListPtrKOVCell cells;
    // The cells are a fallback: they are skipped once the body has given a representation. If the
    // cells cannot be obtained, nothing is added, not even the element.
    if (HasRep(bag) || FAILED(topology->GetCells(cells)))
        return;
    for (const KOVCell_var& cell : cells)
        AddFromCache(bag, cell, matrix, properties);
    // Reached with success but no cells: the element is shown itself, without the highlighted
    // properties.
    if (cells.IsEmpty())
        AddFromCache(bag, element, matrix, nullptr);
}

void KOVETTRS3DGeoVisuRGE::AddFromCache(KOV3DBagRep& bag, const KOVBaseUnknown_var& geometry,
                                        const KOV4x4Matrix& matrix, const KOVIVisProperties_var& properties)
{
    KOV3DBagRep_var rep;
    KOVIRGERepCacheMngt_var(this)->GetRep(KOVI3DGeoVisu_var{geometry}, &rep);
    if (!rep)
        return;
    if (properties)
        ApplyOverrides(*rep, *properties);
    rep->SetMatrix(matrix);
    rep->SetPickedAsWhole(true);
    bag.AddChild(rep);
}

KOV4x4Matrix KOVETTRS3DGeoVisuRGE::ComputePositionMatrix(const KOVIPrdObject_var& product)
{
    using Services = KOVRGEGeometryServices;
    KOVIPLMNavOccurrence_var inSetProduct, other;
    KOVIPrdObject_var setProduct, unused;

    // A product's representation stands where its father puts it, so that position is taken out again.
    if (SUCCEEDED(Services::GetOccurrenceInAnnotationSetProduct(KOVIRGE_var{this}, product, inSetProduct,
                                                                setProduct))) {
        // Example with shifts along x: the product stands at 10 in its father and at 110 in the
        // set's product. The matrix is 110 - 10 = 100, and the representation, already at 10,
        // appears at 110. Without the inverse the 10 would count twice.
        Services::GetOccurrenceInFatherProduct(product, other, unused);
        return KOV4x4Matrix(PositionOf(inSetProduct) * PositionOf(other).ComputeInverse());
    }

    // It lies outside the set's product: go up to the root and down to its father.
    if (setProduct)
        Services::GetOccurrenceInRootProduct(setProduct, other, unused, false);
    const KOVIPLMNavOccurrence_var occurrence{product};
    // Example with shifts along x from the root: the set's product at 100 and the father at 130
    // give -100 + 130 = 30. A representation at 10 in its father then appears at 40 in the set's
    // product, which is 140 from the root.
    return KOV4x4Matrix(PositionOf(other).ComputeInverse() *
                        PositionOf(occurrence ? occurrence->GetParent() : nullptr));
}
