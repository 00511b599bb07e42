#include "KOVWEPMCXDebugServices.h"

#include "KOVCheck.h"
#include "KOVFeatureInterfaces.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSPrdAccessServices.h"
#include "KOVPathElement.h"
#include "KOVTTRSDumpPath.h"

namespace {

constexpr std::array kProxyTypeNames{"Int",
                                     "Double",
                                     "Boolean",
                                     "Octet",
                                     "String",
                                     "Specobject",
                                     "Externalobject",
                                     "Externallink",
                                     "Specattribute",
                                     "MCXckeparm",
                                     "MCXExternal",
                                     "MCXTTRSlink",
                                     "MCXSpecobject",
                                     "MCXToVAQSpecobject",
                                     "MCXToVAQckeparm",
                                     "MCXToVAQTTRSlink",
                                     "MCXToVAQExternal"};

constexpr std::array kPLOTypeNames{"NA", "OccurrencePLO", "OccurrenceRepInstPLO", "TargetInRepPLO",
                                   "PLMObjectPLO"};

constexpr char kPLOListRule[] =
    "------*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*------\n";

template <class Names, class Code>
KOVUnicodeString NameOf(const Names& names, Code code, const char* fallback)
{
    const auto index = static_cast<std::size_t>(code);
    return index < names.size() ? names[index] : fallback;
}

KOVUnicodeString Field(const char* label, const KOVUnicodeString& value)
{
    return KOVFormat(" °@° %s = %s", label, value.c_str());
}

KOVUnicodeString AttributeField(const char* label, const KOVUnicodeString& value)
{
    return KOVFormat(" °@°@° %s = %s", label, value.c_str());
}

KOVUnicodeString InstancesBanner(const char* end)
{
    return KOVFormat("°°°°°°@@@@@@ ExplorePathOfFirstInstances %s °°°°°°°@@@@@@\n", end);
}

KOVUnicodeString PLOBanner(const char* end)
{
    return KOVFormat("°°°°°°@@@@@@@@@@@@@@@@@@@ ExploreDisplayKOVIPrdLinkableObjectMediator %s "
                     "°°°°°°°@@@@@@@@@@@@@@@@@\n",
                     end);
}

KOVUnicodeString SectionTitle(const KOVUnicodeString& title)
{
    return " °°°°°°°°°°°°° " + title + " °°°°°°°°°°°°° \n";
}

// The section of a question whose answer is an object.
template <class Answer>
KOVUnicodeString Section(const KOVITTRSPrdAccessServices_var& services,
                         HRESULT (KOVITTRSPrdAccessServices::*question)(Answer&), const char* title,
                         const char* failureTitle)
{
    Answer answer;
    if (FAILED(std::invoke(question, *services, answer)))
        return SectionTitle(failureTitle);
    return SectionTitle(title) + KOVWEPMCXDebugServices::ExploreDisplayObjectVar(answer, true);
}

KOVUnicodeString NumberedDump(const char* label, const KOVListValKOVBaseUnknown_var& list, bool withFathers)
{
    KOVUnicodeString text;
    for (int position = 1; position <= list.Size(); ++position) {
        text += KOVFormat("       *** %s[%d] :: ", label, position);
        text += KOVWEPMCXDebugServices::ExploreDisplayObjectVar(list[position], withFathers);
    }
    return text;
}

} // namespace

KOVUnicodeString KOVWEPMCXDebugServices::ConvertProxyAttrTypeToString(ProxyAttrType type)
{
    return NameOf(kProxyTypeNames, type, "No type Defined !!");
}

KOVUnicodeString
KOVWEPMCXDebugServices::ExploreKOVWEPProxyAttributeDesc(const KOVWEPProxyAttributeDesc* description)
{
    if (!description)
        return {};
    return AttributeField("AttributName", description->getName()) +
           AttributeField("AttributType", ConvertProxyAttrTypeToString(description->getType())) +
           AttributeField("Attribut isaList", description->isAList() ? "TRUE" : "FALSE") + "\n";
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreAttributesList(const KOVISpecAttrAccess_var& access)
{
    if (!access)
        return "Invalid_Input_NULL\n";
    KOVUnicodeString text;
    for (const KOVAttrDeclaration& attribute : access->ListAttributes())
        text += attribute.name + "\n";
    return text;
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreParents(const KOVISpecObject_var& feature)
{
    if (!feature)
        return "Invalid_Input_NULLVar\n";
    KOVUnicodeString text;
    for (KOVISpecObject_var ancestor = feature; ancestor; ancestor = ancestor->GetFather())
        text += ancestor->GetDisplayName() + "\n";
    return text;
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplayAliasObject(const KOVIAlias_var& alias)
{
    return alias ? Field("Alias", alias->GetAlias()) + "\n" : "";
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplayObjectVar(const KOVBaseUnknown_var& object,
                                                                 bool withFathers)
{
    return ExploreDisplaySpecObjectVar(KOVISpecObject_var{object}, withFathers) +
           ExploreDisplayAliasObject(KOVIAlias_var{object}) + ExploreDisplayPathElementObjectVar(object);
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplayObject(KOVBaseUnknown* object, bool withFathers)
{
    return ExploreDisplayObjectVar(object, withFathers);
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreIUnknownObject(KOVBaseUnknown* object, bool withFathers)
{
    return ExploreDisplayObjectVar(object, withFathers);
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplaySpecObjectVar(const KOVISpecObject_var& feature,
                                                                     bool withFathers)
{
    if (!feature)
        return {};
    KOVUnicodeString text = Field("DisplayName", feature->GetDisplayName()) + " *-*-*-*-* " +
                            Field("Name", feature->GetName()) + "\n";
    if (withFathers && feature->GetFather())
        text += " °@° Father :: °@°" + ExploreDisplaySpecObjectVar(feature->GetFather(), true);
    return text;
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplaySpecObject(KOVISpecObject* feature, bool withFathers)
{
    return ExploreDisplaySpecObjectVar(feature, withFathers);
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplaySpecAttrAccessVar(const KOVISpecAttrAccess_var& access,
                                                                         bool withFathers)
{
    return ExploreDisplayAliasObject(KOVIAlias_var{access}) +
           ExploreDisplaySpecObjectVar(KOVISpecObject_var{access}, withFathers);
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplaySpecAttrAccess(KOVISpecAttrAccess* access,
                                                                      bool withFathers)
{
    return ExploreDisplaySpecAttrAccessVar(access, withFathers);
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplayPathElement(const KOVPathElement_var& path)
{
    KOVUnicodeString text;
    KOVTTRSDumpPathString(path, text);
    return path ? Field("Path", text) + "\n" : "";
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplayPathElementWithAdhesion(const KOVPathElement_var& path)
{
    KOVUnicodeString text, adhesion;
    KOVTTRSDumpPathStringWithAdhesion(path, text, adhesion);
    return path ? Field("Path", text) + "\n" + Field("PathAdhesion", adhesion) + "\n" : "";
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplayPathElementObjectVar(const KOVBaseUnknown_var& object)
{
    return ExploreDisplayPathElement(BuildPathOf(object));
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplayPathElementObject(KOVBaseUnknown* object)
{
    return ExploreDisplayPathElementObjectVar(object);
}

KOVUnicodeString
KOVWEPMCXDebugServices::ExploreListOfKOVBaseUnknown_var(const KOVListValKOVBaseUnknown_var& list,
                                                        bool withFathers)
{
    return NumberedDump("Element", list, withFathers);
}

KOVUnicodeString
KOVWEPMCXDebugServices::ExploreListOfValKOVBaseUnknown_var(const KOVListValKOVBaseUnknown_var& list,
                                                           bool withFathers)
{
    return ExploreListOfKOVBaseUnknown_var(list, withFathers);
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreListOfPLO(const KOVListValKOVBaseUnknown_var& list,
                                                          bool withFathers)
{
    return kPLOListRule + NumberedDump("PLO", list, withFathers) + kPLOListRule;
}

KOVUnicodeString KOVWEPMCXDebugServices::ExplorePathOfFirstInstances(const KOVListValKOVIPrdObject_var& path,
                                                                     bool withFathers)
{
    KOVUnicodeString text = InstancesBanner("BEG");
    for (int position = 1; position <= path.Size(); ++position)
        text += KOVFormat("Inst[%d]\n", position) + ExploreDisplayObjectVar(path[position], withFathers);
    return text + InstancesBanner("END");
}

KOVUnicodeString KOVWEPMCXDebugServices::ExploreDisplayKOVIPrdLinkableObjectMediator(
    const KOVIPrdLinkableObjectMediator_var& plo)
{
    if (!KOVCheckPointer(plo))
        return "BadInput";
    KOVITTRSPrdAccessServices_var services;
    CreateKOVITTRSPrdAccessServices(services);
    if (!KOVCheckPointer(services))
        return "UnexpectedError";
    services->SetObject(plo);

    KOVUnicodeString text = PLOBanner("BEG");
    if (const KOVListValKOVIPrdObject_var path = plo->GetPathOfFirstInstances(); path.IsEmpty())
        text += SectionTitle("NO GetPathOfFirstInstances");
    else
        text += SectionTitle("GetPathOfFirstInstances") + ExplorePathOfFirstInstances(path, true);

    using Services = KOVITTRSPrdAccessServices;
    text += Section(services, &Services::GetDescriptorObject, "GetRefObj", "NO spRefObj");
    text += Section(services, &Services::GetNavOccurrence, "GetOccurrence", "NO GetOccurrence");
    text += Section(services, &Services::GetDescriptorElement, "GetRoot", "NO GetRoot");
    text += Section(services, &Services::GetRepInstance, "GetRepInstance", "NO GetRepInstance");

    if (KOVPLOType kind{}; FAILED(services->GetDescriptorKind(kind)))
        text += SectionTitle("NO GetType");
    else
        text += SectionTitle("GetType") + "  °+°  PloType = " + NameOf(kPLOTypeNames, kind, "") + "\n";
    return text + PLOBanner("END");
}
