// Where a product object occurs: in its father, in the root, or in the product that it shares with an RGE.
#include "KOVRGEGeometryServices.h"

#include "KOVIRGE.h"
#include "KOVISpecObject.h"
#include "KOVITTRSPrdAccessServices.h"
#include "KOVITTRSSet.h"
#include "KOVOccurrenceServices.h"

#include <algorithm>

namespace {

using OccurrencePath = std::vector<KOVIPrdObject_var>;

bool IsNullOrFeature(const KOVBaseUnknown_var& object)
{
    return !object || KOVAnswers<KOVISpecObject>(object);
}

KOVIPrdObject_var ReferenceSideOf(const KOVIPrdObject_var& product)
{
    // Null goes in and comes out, which lets callers chain this on a father or an owner without
    // testing it.
    return product ? product->GetReferenceProduct() : nullptr;
}

// The object itself when it is an instance, otherwise its reference product when that one answers
// as an instance. Null if neither does.
KOVIPrdInstance_var InstanceOf(const KOVIPrdObject_var& product)
{
    const KOVIPrdInstance_var instance{product};
    return instance ? instance : KOVIPrdInstance_var{ReferenceSideOf(product)};
}

// The path reads from the top down: the code below takes front() as the highest product and back()
// as the deepest.
OccurrencePath PathOfOccurrence(const KOVIPLMNavOccurrence_var& occurrence)
{
    return KOVGetOccurrenceServices()->GetOccurrencePath(occurrence);
}

KOVITTRSSet_var FatherSetOf(const KOVIRGE_var& rge)
{
    const KOVISpecObject_var feature{rge};
    // Null when the RGE is no feature, has no father, or has a father that is not a set.
    return KOVITTRSSet_var{feature ? feature->GetFather() : nullptr};
}

// A root is the product that owns itself as its only instance.
KOVIPrdObject_var RootAbove(const KOVIPrdInstance_var& instance)
{
    // Climbs depth first through all the instances of the same reference, and the first root met
    // wins. For a part in assembly A in root R, it goes from the part to A, then to R, whose owner
    // is R itself, and returns R.
    const std::vector<KOVIPrdInstance_var> siblings = instance->ListInstancesOfReference();
    for (const KOVIPrdInstance_var& sibling : siblings) {
        const KOVIPrdObject_var owner = sibling->GetOwningProduct();
        const KOVIPrdInstance_var above = InstanceOf(owner);
        // Self-ownership must be tested before the recursion, which would otherwise never end on a
        // root. With other instances around, the product is also used elsewhere, so the loop goes
        // on with those.
        if (above == instance) {
            if (siblings.size() == 1)
                return owner;
        } else if (KOVIPrdObject_var root = above ? RootAbove(above) : nullptr) {
            return root;
        }
    }
    return nullptr;
}

} // namespace

HRESULT KOVRGEGeometryServices::GetOccurrenceInContextProduct(const KOVBaseUnknown_var& object,
                                                              const KOVIPrdObject_var& context,
                                                              KOVIPLMNavOccurrence_var& occurrence)
{
    if (IsNullOrFeature(object) || !context)
        return E_INVALIDARG;
    // Cleared before the lookup, so that an earlier occurrence does not pass for the new one.
    occurrence = nullptr;
    return KOVGetOccurrenceServices()->GetOccurrenceInContext(object, context, occurrence);
}

HRESULT KOVRGEGeometryServices::GetOccurrenceInFatherProduct(const KOVBaseUnknown_var& object,
                                                             KOVIPLMNavOccurrence_var& occurrence,
                                                             KOVIPrdObject_var& father)
{
    if (IsNullOrFeature(object))
        return E_INVALIDARG;
    occurrence = nullptr;
    const KOVIPrdObject_var product{object};
    // The father is taken on its reference side, which is the context that the lookup is given. It
    // is written even when the occurrence is then not found.
    father = product ? ReferenceSideOf(product->GetFatherProduct()) : nullptr;
    return father ? GetOccurrenceInContextProduct(object, father, occurrence) : E_FAIL;
}

// Finds the root first, then the occurrence in it. The root stays set when only the second step
// fails, and GetFirstOccurrenceInRootProduct relies on this to try again.
HRESULT KOVRGEGeometryServices::GetOccurrenceInRootProduct(const KOVBaseUnknown_var& object,
                                                           KOVIPLMNavOccurrence_var& occurrence,
                                                           KOVIPrdObject_var& root, bool useOccurrencePath)
{
    if (IsNullOrFeature(object))
        return E_INVALIDARG;
    occurrence = nullptr;
    root = nullptr;
    const KOVIPrdInstance_var instance = InstanceOf(KOVIPrdObject_var{object});
    if (!instance)
        return E_FAIL;

    // Climbing the parents keeps to the one path by which the occurrence was reached; climbing the
    // instances may end in another root. The first way needs both an occurrence and the caller's
    // consent.
    if (const KOVIPLMNavOccurrence_var given{object}; given && useOccurrencePath)
        GetVisulizedRootProductOfOccurrence(given, root);
    else
        GetVisulizedRootProduct(instance, root);
    return root ? GetOccurrenceInContextProduct(object, root, occurrence) : E_FAIL;
}

HRESULT KOVRGEGeometryServices::GetFirstOccurrenceInRootProduct(const KOVBaseUnknown_var& object,
                                                                KOVIPLMNavOccurrence_var& occurrence,
                                                                KOVIPrdObject_var& root)
{
    if (!object)
        return E_INVALIDARG;
    if (SUCCEEDED(GetOccurrenceInRootProduct(object, occurrence, root)))
        return S_OK;
    const KOVIPrdInstance_var instance = InstanceOf(KOVIPrdObject_var{object});
    // A null root means that the climb itself failed, so trying other instances would not help.
    if (!root || !instance)
        return E_FAIL;

    // The object occurs more than once: take the first of its instances that the root itself holds.
    for (const KOVIPrdInstance_var& candidate : instance->ListInstancesOfReference()) {
        // Owners are compared on their reference side, since that is how the root is held. An
        // instance deeper in the tree does not match.
        if (ReferenceSideOf(candidate->GetOwningProduct()) == root)
            return GetOccurrenceInContextProduct(candidate, root, occurrence);
    }
    return E_FAIL;
}

HRESULT KOVRGEGeometryServices::GetFirstOccurrenceInRootProductFromOccurrence(
    const KOVIPLMNavOccurrence_var& source, KOVIPLMNavOccurrence_var& occurrence, KOVIPrdObject_var& root,
    bool useOccurrencePath)
{
    if (!source)
        return E_INVALIDARG;
    const OccurrencePath below = PathOfOccurrence(source);
    if (SUCCEEDED(GetOccurrenceInRootProduct(source, occurrence, root, useOccurrencePath)))
        return S_OK;
    if (!root || below.empty())
        return E_FAIL;

    // The source is seen from a sub-assembly: graft its path on the first occurrence of that sub-assembly.
    const KOVIPrdInstance_var top = InstanceOf(below.front());
    // The product that owns the highest element of the path, thus the one from which the source is
    // seen.
    const KOVIPrdObject_var subAssembly = top ? top->GetOwningProduct() : nullptr;
    KOVIPLMNavOccurrence_var graft;
    if (FAILED(GetFirstOccurrenceInRootProduct(subAssembly, graft, root)))
        return E_FAIL;
    OccurrencePath path = PathOfOccurrence(graft);
    // The graft must end on the sub-assembly, or the two halves of the path would not join.
    if (path.empty() || ReferenceSideOf(path.back()) != subAssembly)
        return E_FAIL;
    // A graft of X, S and a source path of B, C give X, S, B, C.
    path.insert(path.end(), below.begin(), below.end());

    KOVIPLMNavOccurrence_var rootOccurrence;
    if (KOVITTRSPrdAccessServices_var products; SUCCEEDED(CreateKOVITTRSPrdAccessServices(products)))
        products->GetRootOccurrence(KOVIPLMNavReference_var{root}, rootOccurrence);
    return KOVGetOccurrenceServices()->MakeOccurrence(rootOccurrence, path, occurrence);
}

HRESULT KOVRGEGeometryServices::GetOccurrenceInAnnotationSetProduct(const KOVIRGE_var& rge,
                                                                    const KOVBaseUnknown_var& object,
                                                                    KOVIPLMNavOccurrence_var& occurrence,
                                                                    KOVIPrdObject_var& setProduct)
{
    if (!rge || !object)
        return E_INVALIDARG;
    occurrence = nullptr;
    setProduct = nullptr;
    if (const KOVITTRSSet_var set = FatherSetOf(rge))
        set->GetProductObject(setProduct);
    // A null product means that the RGE has no set, or that its set names no product.
    return setProduct ? GetOccurrenceInContextProduct(object, setProduct, occurrence) : E_FAIL;
}

// Places both objects in the root, then follows their two paths down to the last product that they
// share. That product becomes the common father, and both occurrences are looked up again in it.
HRESULT KOVRGEGeometryServices::GetOccurrenceInCommonFatherProduct(
    const KOVIRGE_var& rge, const KOVBaseUnknown_var& context, KOVIPLMNavOccurrence_var& contextOccurrence,
    KOVIPLMNavOccurrence_var& setOccurrence, KOVIPrdObject_var& commonFather, KOVIPrdObject_var& setProduct)
{
    if (!rge || !context)
        return E_INVALIDARG;
    contextOccurrence = nullptr;
    setOccurrence = nullptr;
    commonFather = nullptr;
    KOVIPLMNavReference_var reference;
    if (const KOVITTRSSet_var set = FatherSetOf(rge))
        set->GetNavReference(reference);
    setProduct = KOVIPrdObject_var{reference};

    KOVIPLMNavOccurrence_var setInRoot, contextInRoot;
    // The order matters: the first call writes the root into commonFather, and the second uses it
    // as its context.
    if (FAILED(GetFirstOccurrenceInRootProduct(setProduct, setInRoot, commonFather)) ||
        FAILED(GetOccurrenceInContextProduct(context, commonFather, contextInRoot)))
        return E_FAIL;
    const OccurrencePath contextPath = PathOfOccurrence(contextInRoot), setPath = PathOfOccurrence(setInRoot);
    if (contextPath.empty() || setPath.empty())
        return E_FAIL;

    // The first step of the context's path that differs from the set's. For A, B, C against A, B,
    // D it points to C, and the product before it, B, is the common father.
    const auto fork = std::ranges::mismatch(contextPath, setPath).in1;
    // Nothing is shared below the root, so commonFather keeps the root and the occurrences already
    // found in it are the answer.
    if (fork == contextPath.begin()) {
        contextOccurrence = contextInRoot;
        setOccurrence = setInRoot;
        return S_OK;
    }
    commonFather = ReferenceSideOf(*std::prev(fork));
    if (!commonFather)
        return E_FAIL;
    GetOccurrenceInContextProduct(setInRoot, commonFather, setOccurrence);
    return GetOccurrenceInContextProduct(context, commonFather, contextOccurrence);
}

HRESULT KOVRGEGeometryServices::GetVisulizedRootProduct(const KOVIPrdInstance_var& instance,
                                                        KOVIPrdObject_var& root)
{
    if (!instance)
        return E_INVALIDARG;
    root = RootAbove(instance);
    return root ? S_OK : E_FAIL;
}

HRESULT
KOVRGEGeometryServices::GetVisulizedRootProductOfOccurrence(const KOVIPLMNavOccurrence_var& occurrence,
                                                            KOVIPrdObject_var& root)
{
    // Each pass overwrites the root, so the topmost parent is what remains. An occurrence without
    // a parent gives E_FAIL. The occurrence must not be null, which the caller above tests.
    root = nullptr;
    for (KOVIPLMNavOccurrence_var above = occurrence->GetParent(); above; above = above->GetParent())
        root = KOVIPrdObject_var{above};
    return root ? S_OK : E_FAIL;
}
