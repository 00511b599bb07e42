/*
 * Makes supports and nodes from picked geometry and reads back what they store. Work on a part
 * starts from its TTRS set, which also serves as the factory of RGEs and TTRSs. Support goes
 * through a selection factory instead, and Node builds on Support for the components that are not
 * TTRSs yet. Failed results pass through Require, which turns them into exceptions naming the
 * step.
 */
#include "Tolerancing.h"

#include "KOVDictionary.h"
#include "KOVIEarlySpec.h"
#include "KOVIPrtPart.h"
#include "KOVIRGETopology.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVPathElement.h"

#include <stdexcept>

namespace {

// Only failure codes throw; a success code other than S_OK passes.
void Require(HRESULT result, const char* what)
{
    if (FAILED(result))
        throw std::runtime_error(KOVFormat("%s failed with 0x%08X", what, static_cast<unsigned>(result)));
}

Picks FacesAt(const Part& part, const std::vector<KOVMathPoint>& points)
{
    Picks faces;
    for (const KOVMathPoint& point : points)
        faces.push_back(part.FaceAt(point));
    return faces;
}

} // namespace

// Creates the set if the part has none, so the functions that only list its contents can be called
// on a fresh part too.
KOVITTRSSet_var SetOf(const Part& part)
{
    KOVITTRSSetManagementServices_var services;
    Require(CreateKOVITTRSSetManagementServices(services), "Creating the set management");
    KOVITTRSSet_var set;
    Require(services->GetTTRSSet(part.Root(), KOVTTRSSetMode::FindOrCreate, set), "Finding the set");
    return set;
}

KOVIRGEFactory_var RGEFactoryOf(const Part& part)
{
    // The factory is the set itself, seen through another interface.
    return KOVIRGEFactory_var{SetOf(part)};
}

KOVITTRSFactory_var TTRSFactoryOf(const Part& part)
{
    return KOVITTRSFactory_var{SetOf(part)};
}

std::vector<KOVIRGE_var> RGEsIn(const Part& part)
{
    KOVListValKOVBaseUnknown_var rges;
    Require(SetOf(part)->GetAggregatedRGEs(rges), "Listing the RGEs");
    return Answering<KOVIRGE>(rges);
}

std::vector<KOVITTRS_var> TTRSsIn(const Part& part)
{
    KOVListValKOVBaseUnknown_var ttrss;
    Require(SetOf(part)->GetAggregatedTTRSs(ttrss), "Listing the TTRSs");
    return Answering<KOVITTRS>(ttrss);
}

KOVITTRS_var Support(const KOVBaseUnknown_var& pick)
{
    return Support(Picks{pick});
}

KOVITTRS_var Support(const Picks& picks)
{
    KOVITTRSFactoryTTRS_var factory;
    Require(KOVInstantiateComponent(kTTRSFactoryComponent, factory), "Creating the selection factory");
    KOVITTRS_var support;
    // The one-support mode joins all the picks in one TTRS. No product is passed as context here,
    // whereas View::Support passes its own.
    Require(factory->CreateTTRSFromSelection(KOVListValKOVBaseUnknown_var{picks}, support, nullptr, 0,
                                             KOVTTRSOneSupport),
            "Creating a support");
    return support;
}

KOVIRGE_var RGEOf(const KOVBaseUnknown_var& pick)
{
    KOVListValKOVBaseUnknown_var components;
    Require(Support(pick)->GetComponents(components), "Reading the components");
    // These lists count from 1, so this is the first component. For a support over several RGEs
    // the others are not returned.
    return KOVIRGE_var{components[1]};
}

KOVITTRS_var Node(const Picks& components)
{
    KOVListValKOVBaseUnknown_var ttrss;
    // A TTRS is taken as it is, which lets nodes be nested; anything else gets a support of its
    // own first.
    for (const KOVBaseUnknown_var& component : components)
        ttrss.Append(KOVAnswers<KOVITTRS>(component) ? KOVITTRS_var{component} : Support(component));

    // The node is made by the factory that holds the first component, so the order of the
    // components decides where it goes. At least one is needed.
    const KOVITTRSFactory_var factory{KOVISpecObject_var(ttrss[1])->GetFather()};
    KOVITTRS_var node;
    Require(factory->CreateTTRS(ttrss, node), "Creating a node");
    return node;
}

KOVITTRS_var SupportAt(const Part& part, const KOVMathPoint& point)
{
    return Support(part.FaceAt(point));
}

KOVITTRS_var SupportOfFaces(const Part& part, const std::vector<KOVMathPoint>& points)
{
    return Support(FacesAt(part, points));
}

KOVITTRS_var NodeOfFaces(const Part& part, const std::vector<KOVMathPoint>& points)
{
    return Node(FacesAt(part, points));
}

int Stored(const KOVBaseUnknown_var& feature, std::string_view attribute, int cell)
{
    const KOVISpecAttrAccess_var attributes{feature};
    // Checked first, so that a misspelt name is reported by name.
    if (!attributes->Carries(attribute))
        throw std::runtime_error("The feature has no attribute " + std::string{attribute});
    return attributes->GetInteger(attribute, cell);
}

KOVMmrTTRSClass StoredClass(const KOVBaseUnknown_var& feature)
{
    return KOVTTRSClassOfCode(Stored(feature, "TTRSClass"));
}

void StoreRepresentedTTRS(const KOVITTRS_var& ttrs, const KOVITTRS_var& represented)
{
    // Writes the attribute directly instead of calling SetRepresentedTTRS, and so gets past its
    // refusal of rings.
    const KOVIEarlySpec_var feature{ttrs};
    // Declared as a list on first use. A later call finds it there and writes cell 1 again.
    if (!feature->HasAttribute("RepresentedTTRS"))
        Require(feature->AddAttribute("RGESpecObject", "RepresentedTTRS", KOVAttrMode::Input, /*isList*/ true,
                                      /*select*/ true),
                "Declaring the represented TTRS");
    Require(
        KOVISpecAttrAccess_var(ttrs)->SetSpecObject("RepresentedTTRS", KOVISpecObject_var{represented}, 1),
        "Storing the represented TTRS");
}

std::unique_ptr<KOVMathRGE> ElementsOf(const KOVBaseUnknown_var& rgeOrTTRS)
{
    std::unique_ptr<KOVMathRGE> elements;
    // The handle is empty if the object is no RGE; it is then taken for a TTRS, so it must be one
    // of the two.
    const KOVIRGE_var rge{rgeOrTTRS};
    const HRESULT result = rge ? rge->GetMathRGE(elements) : KOVITTRS_var(rgeOrTTRS)->GetMathRGE(elements);
    // A call that succeeds but gives no elements counts as failed too, so the caller never gets a
    // null pointer.
    Require(elements ? result : E_FAIL, "Reading the reference elements");
    return elements;
}

std::vector<KOVCell_var> DesignatedCells(const KOVIRGE_var& rge)
{
    KOVListPtrKOVCell cells;
    Require(KOVIRGETopology_var(rge)->GetCells(cells), "Reading the cells");
    return {cells.begin(), cells.end()};
}
