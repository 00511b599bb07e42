/*
 * Makes annotation views and supplemental geometries inside an assembly and reaches the container
 * and TTRS set that belong to their product. The view keeps only the product reference and looks
 * the rest up on each call. Its Support passes that product as context, so the result is made for
 * the view.
 */
#include "Views.h"

#include "KOVAnnotationView.h"
#include "KOVDictionary.h"
#include "KOVError.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVRepresentation.h"
#include "KOVViewInterfaces.h"

// The new product is wrapped in an assembly of its own to be added; the occurrence that comes back
// goes to the other constructor.
View::View(Assembly& assembly, const std::string& name)
    : View(assembly.Add(Assembly{KOVCreateAnnotationView(name)}, name))
{}

View View::Supplemental(Assembly& assembly, const std::string& name)
{
    return View{assembly.Add(Assembly{KOVCreateSupplementalGeometry(name)}, name)};
}

KOVIContainer_var View::Container() const
{
    const KOVIDifApplicativeContAccess_var access{_product};
    return access->GetApplicativeContainer();
}

KOVITTRSSet_var View::Set() const
{
    KOVITTRSSetManagementServices_var services;
    CreateKOVITTRSSetManagementServices(services);
    KOVITTRSSet_var set;
    services->GetTTRSSet(_product, KOVTTRSSetMode::FindOrCreate, set);
    return set;
}

std::vector<KOVITTRS_var> View::TTRSs() const
{
    return Container()->ListMembers<KOVITTRS>();
}

std::size_t View::FeatureCount() const
{
    // Counts the features of the whole document, not just the TTRSs.
    return KOVDocumentOf(Container())->ListFeatures().size();
}

KOVITTRS_var View::Support(const Picks& picks) const
{
    KOVITTRSFactoryTTRS_var factory;
    KOVInstantiateComponent(kTTRSFactoryComponent, factory);
    KOVITTRS_var support;
    if (FAILED(factory->CreateTTRSFromSelection(KOVListValKOVBaseUnknown_var{picks}, support, _product, 0,
                                                KOVTTRSOneSupport)))
        KOVThrow("Creating a support in a view failed");
    return support;
}

void View::Update() const
{
    // Updates the father of the set, and creates the set first if there is none.
    const KOVISpecObject_var set{Set()};
    set->GetFather()->Update();
}

void SetLoadMode(const KOVOccurrence_var& occurrence, KOVRepresentationLoadMode mode)
{
    // Index 0 is the first representation, so the product must have one.
    if (FAILED(occurrence->GetReference()->GetRepInstances().at(0)->SetLoadMode(mode)))
        KOVGetLastError()->raise();
}
