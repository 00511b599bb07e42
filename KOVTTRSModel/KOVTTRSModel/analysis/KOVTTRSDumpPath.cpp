#include "KOVTTRSDumpPath.h"

#include "KOVFeatureInterfaces.h"
#include "KOVIPrtPart.h"
#include "KOVPLMInterfaces.h"
#include "KOVPathElement.h"
#include "KOVProductInterfaces.h"

namespace {

KOVUnicodeString NameOf(const KOVBaseUnknown_var& element)
{
    if (KOVIAlias_var alias{element})
        return alias->GetAlias();
    return element->IsA();
}

template <class... Interfaces>
KOVUnicodeString AnsweredInterfaces(const KOVBaseUnknown_var& element)
{
    return (... + (KOVAnswers<Interfaces>(element) ? "&&" + IIDOf<Interfaces>().GetName() : ""));
}

} // namespace

void KOVTTRSDumpPathString(const KOVPathElement_var& path, KOVUnicodeString& text)
{
    if (!path)
        return;
    for (const KOVBaseUnknown_var& element : path->GetElements())
        text += "/" + NameOf(element);

    if (!path->GetBrothers().empty()) {
        const std::size_t lastSlash = text.rfind('/');
        text.assign(lastSlash == KOVUnicodeString::npos ? 0 : lastSlash, ' ');
        text += "/" + NameOf(path->GetBrothers().back());
    }
}

void KOVTTRSDumpPathStringWithAdhesion(const KOVPathElement_var& path, KOVUnicodeString& text,
                                       KOVUnicodeString& adhesion)
{
    if (!path)
        return;
    KOVTTRSDumpPathString(path, text);
    for (const KOVBaseUnknown_var& element : path->GetElements()) {
        adhesion += "/";
        adhesion += AnsweredInterfaces<KOVIPLMNavRepInstance, KOVIPLMNavRepReference,
                                       KOVIPsiRepRefApplicativeDataAccess, KOVIPLMNavInstance,
                                       KOVIPLMNavReference, KOVIPsiRepresentationReference,
                                       KOVIPLMNavOccurrence, KOVIPrdObject, KOVIPrtPart>(element);
    }
}
