// The keep tests: each computes one value of a TTRS again, and tells whether the stored one still holds.

#include "KOVTTRSBuild.h"

#include "KOVIEarlySpec.h"
#include "KOVISpecObject.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVMathComputeRGE.h"
#include "KOVTTRSAdmissibleTypeComputer.h"
#include "KOVTTRSFeatureOfSize.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSSurfCanonicity.h"
#include "KOVTTRSTraces.h"

namespace {

// A value that was never computed counts as kept.
template <class Compute, class Value>
bool Keep(std::string_view test, KOVITTRSPriv& ttrs, std::string_view attribute,
          HRESULT (KOVITTRSPriv::*set)(Value), Compute compute)
{
    // Without KOVIEarlySpec the test fails before anything is computed or stored, and the caller
    // reports the value as modified.
    KOVTTRSTraces::TraceTTRS(test, KOVISpecObject_var{&ttrs}, kTracePlain);
    if (!KOVAnswers<KOVIEarlySpec>(&ttrs))
        return false;
    const Value value = compute();
    // A missing attribute reads as 0, the mark of a value never computed. With 0 stored and 4
    // computed, 4 is stored and the value counts as kept; with 2 stored, 4 is stored and the test
    // fails; with 4 stored, nothing is written.
    const int stored = StoredInteger(&ttrs, attribute).value_or(0);
    if (value != stored)
        (ttrs.*set)(value);
    return value == stored || stored == 0;
}

bool IsSizedOnlyByAnalysis(const KOVITTRSCanonicityRespec_var& respec)
{
    int redefined = KOVFoSRedefined::kNo;
    return respec && SUCCEEDED(respec->GetFoSRedefined(&redefined)) &&
           redefined == KOVFoSRedefined::kOnlyByAnalysis;
}

// The caller must pass a respecification that is not null. A failed call gives an empty optional,
// which equals none of the kinds, so the canonicity ends as unknown.
std::optional<int> RespecifiedKindOf(const KOVITTRSCanonicityRespec_var& respec)
{
    int kind = 0;
    return SUCCEEDED(respec->GetRespecifiedCode(&kind)) ? std::optional{kind} : std::nullopt;
}

KOVMmrTTRSSurfaceCanonicity RespecifiedCanonicityOf(const KOVITTRSCanonicityRespec_var& respec)
{
    const std::optional<int> kind = RespecifiedKindOf(respec);
    // The size is the stored one, as KeepSurfCanonicity runs before KeepFoS in a build. For a
    // declared element KeepFoS hands back that same stored value, so the two agree.
    const bool hasSize = StoredInteger(respec, KOVAttr::kFoS) == KOVFoS::kYes;
    if (kind == KOVRespecPoint)
        return hasSize ? KOVCanonicitySphere : KOVCanonicitySmallSphere;
    // The prismatic line has to be tested before the general one, which would otherwise take it
    // for a cylinder.
    if (kind == KOVRespecLine && RespecifiedClassOf(respec) == KOVMmrPrismaticTTRSClass)
        return hasSize ? KOVCanonicityThread : KOVCanonicityRespecified;
    if (kind == KOVRespecLine)
        return hasSize ? KOVCanonicityCylinder : KOVCanonicitySmallCylinder;
    return kind == KOVRespecPlane ? KOVCanonicityPlane : KOVCanonicityUnknown;
}

// Only the two small forms change; any other canonicity passes through.
KOVMmrTTRSSurfaceCanonicity WithSize(KOVMmrTTRSSurfaceCanonicity canonicity)
{
    if (canonicity == KOVCanonicitySmallSphere)
        return KOVCanonicitySphere;
    return canonicity == KOVCanonicitySmallCylinder ? KOVCanonicityCylinder : canonicity;
}

void Trace(std::string_view text)
{
    KOVTTRSTraces::TraceTTRS(" KOVTTRSBuild::KeepClass : " + std::string{text});
}

KOVMathRGEList ElementsOfRGEs(const KOVListValKOVBaseUnknown_var& components)
{
    Trace("c'est un TTRS support referencant plusieurs RGE");
    KOVMathRGEList list;
    for (const KOVBaseUnknown_var& component : components) {
        const KOVIRGE_var rge{component};
        // Anything but S_OK leaves the component out, other success codes included, so the
        // composition may rest on fewer elements than there are components.
        if (std::unique_ptr<KOVMathRGE> elements; rge && rge->GetMathRGE(elements) == S_OK)
            list.push_back(std::move(elements));
        KOVTTRSTraces::TraceTTRS(" KOVTTRSBuild::KeepClass : calculer le MRGE en utilisant",
                                 KOVISpecObject_var(component)->GetDisplayName(), kTracePlain);
    }
    return list;
}

// Asks each component TTRS for its elements instead of going down to its geometry. For a TTRS
// built by this class these are the stored ones, which is why a node can still be composed when
// the geometry is not loaded.
KOVMathRGEList ElementsOfTTRSs(const KOVListValKOVBaseUnknown_var& components)
{
    Trace("c'est un TTRS KOVMmrNodeTTRS referencant plusieurs TTRS de plus bas niveau");
    KOVMathRGEList list;
    for (const KOVITTRSPriv_var& component : Answering<KOVITTRSPriv>(components)) {
        if (std::unique_ptr<KOVMathRGE> elements; component->GetMRGE(elements) == S_OK)
            list.push_back(std::move(elements));
    }
    return list;
}

} // namespace

// CheckRepresentedTTRS passes over exactly these TTRSs: they point to another one but are free of
// it.
bool KOVTTRSBuild::IsRepresentingTTRS()
{
    return RepresentedTTRSOf(this) && SecondaryNatureOf(this) == KOVSecondaryNature::kFree;
}

bool KOVTTRSBuild::KeepAdmissibleType()
{
    // The computer never gives 0, so a stored 0 can only mean that the type was not computed yet.
    return Keep("KOVTTRSBuild::KeepAdmissibleType(rge,can_be_deleted)", *this, KOVAttr::kAdmisType,
                &KOVITTRSPriv::SetAdmissibleType,
                [this] { return KOVTTRSAdmissibleTypeComputer{this}.ComputeAdmissibleType(); });
}

bool KOVTTRSBuild::KeepSurfCanonicity()
{
    const auto compute = [this] {
        const KOVITTRSCanonicityRespec_var respec{this};
        if (!respec)
            return KOVCanonicityUnknown;
        const KOVMmrTTRSSurfaceCanonicity canonicity =
            HasDeclaredElement(this)
                ? RespecifiedCanonicityOf(respec)
                : KOVTTRSSurfCanonicity{this}.GetSurfCanonicity(KOVTTRSSurfCanonicity::kClassify);
        // A point or a line to which the user gave a size stands for a sphere or a cylinder.
        const bool sized = RespecifiedClassOf(this) == KOVMmrRevoluteTTRSClass ||
                           (IsRepresentingTTRS() && IsSizedOnlyByAnalysis(respec));
        return sized ? WithSize(canonicity) : canonicity;
    };
    return Keep("KOVTTRSBuild::KeepSurfCanonicity", *this, KOVAttr::kSurfCan,
                &KOVITTRSPriv::SetSurfaceCanonicity, compute);
}

// Where the size was declared, or set only by analysis, the stored value is handed back as the
// computed one, so that the evaluation does not overwrite it.
bool KOVTTRSBuild::KeepFoS()
{
    const auto compute = [this] {
        const bool declared =
            HasDeclaredElement(this) ||
            (IsRepresentingTTRS() && IsSizedOnlyByAnalysis(KOVITTRSCanonicityRespec_var{this}));
        return declared ? StoredInteger(this, KOVAttr::kFoS).value_or(KOVFoS::kNotComputed)
                        : KOVTTRSFeatureOfSize{this}.Evaluate();
    };
    return Keep("KOVTTRSBuild::KeepFoS", *this, KOVAttr::kFoS, &KOVITTRSPriv::SetFeatureOfSize, compute);
}

// Recomputes the elements and the class, and gives the elements to the caller through mrge. A true
// result does not promise elements: mrge may be null for a declared element or a single RGE, and
// stays null for components of the wrong type.
bool KOVTTRSBuild::KeepClass(std::unique_ptr<KOVMathRGE>& mrge)
{
    KOVTTRSTraces::TraceTTRS("KOVTTRSBuild::KeepClass(rge,can_be_deleted)", KOVISpecObject_var{this},
                             kTracePlain);
    if (HasDeclaredElement(this)) {
        // The TTRS builds these from the respecification, whatever its components are.
        mrge = MathRGEOf(this);
        return true;
    }

    const KOVListValKOVBaseUnknown_var components = ComponentsOf(this);
    if (components.IsEmpty())
        return false;
    KOVTTRSTraces::TraceTTRS(" KOVTTRSBuild::KeepClass : nb composants = ", components.Size(), kTracePlain);

    // Lists count from 1, so this is the first component, and it alone decides how all are read.
    // Components of the other kind are then left out by the functions that gather the elements.
    const bool ofRGEs = KOVAnswers<KOVIRGE>(components[1]);
    // A single RGE has nothing to compose with, so its own elements serve as they are. A node left
    // with a single TTRS has lost its class.
    if (components.Size() == 1) {
        if (ofRGEs) {
            Trace("c'est un TTRS support n'ayant qu'un MRGE => rien a faire");
            mrge = MathRGEOf(components[1]);
        }
        return ofRGEs;
    }
    if (!ofRGEs && !KOVAnswers<KOVITTRS>(components[1])) {
        Trace("les composants ne sont pas du bon type");
        return true;
    }

    KOVMathComposition composition =
        KOVMathComputeRGE::Compose(ofRGEs ? ElementsOfRGEs(components) : ElementsOfTTRSs(components));
    mrge = std::move(composition.rge);
    KOVMmrTTRSClass oldClass = KOVMmrNoTTRSClass;
    // The old class must be read before SetTTRSClass below replaces it, or the comparison would
    // always hold.
    GetTTRSClass(oldClass);
    const KOVMmrTTRSClass newClass = mrge ? mrge->GetTTRSClass() : KOVMmrNoTTRSClass;
    // A changed class is stored although the test fails. If cylindrical becomes planar, this build
    // reports the loss, and the next one compares planar with planar. If nothing could be
    // composed, the old values stay.
    if (mrge) {
        const auto& [a, b, c, d] = composition.counts;
        SetTTRSClass(newClass);
        SetPMP(a, b, c, d);
        SetAssociationCase(composition.associationCase);
        SetMRGE(mrge.get());
    }
    if (newClass != oldClass)
        KOVTTRSTraces::TraceTTRS("KOVTTRSBuild::KeepClass : classe NON conservee");
    return newClass == oldClass;
}
