/*
 * Answers for documents by way of their container: the root is the part of a part container, and
 * the sets of an applicative document are the members of its container. GetRoot relies on
 * GetContainer and CheckContainer, so a document with another container can supply its own.
 */
#include "KOVTTRSDocumentAdapt.h"

#include "KOVCheck.h"
#include "KOVIContainer.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSSet.h"
#include "KOVViewInterfaces.h"

HRESULT KOVTTRSDocumentAdapt::GetRoot(KOVISpecObject_var& root)
{
    KOVIContainer_var container;
    GetContainer(container);
    const KOVIPrtContainer_var partContainer{container};
    // Both tests come before root is written, so a failure leaves the caller's value alone.
    if (!CheckContainer(container) || !KOVCheckPointer(partContainer.get()))
        return E_UNEXPECTED;
    root = partContainer->GetPart();
    return S_OK;
}

bool KOVTTRSDocumentAdapt::CheckContainer(const KOVIContainer_var& container) const
{
    return KOVCheckPointer(container.get());
}

bool KOVTTRSApplicativeDocumentAdapt::CheckContainer(const KOVIContainer_var& container) const
{
    return KOVCheckPointer(container);
}

HRESULT KOVTTRSApplicativeDocumentAdapt::GetTTRSSets(KOVListValKOVBaseUnknown_var& sets)
{
    KOVIContainer_var container;
    if (FAILED(GetContainer(container)))
        return E_FAIL;
    const std::vector<KOVITTRSSet_var> members = container->ListMembers<KOVITTRSSet>();
    // Appended after what the list already holds; the result below depends only on the sets found
    // here.
    sets.AppendAll(members);
    return members.empty() ? E_FAIL : S_OK;
}

HRESULT KOVTTRSApplicativeDocumentAdapt::GetContainer(KOVIContainer_var& container)
{
    const KOVIDifApplicativeContAccess_var access{this};
    if (!access)
        return E_FAIL;
    container = access->GetApplicativeContainer();
    return container ? S_OK : E_FAIL;
}
