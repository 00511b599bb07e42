#include "KOVMCXTraces.h"

#include "KOVSettings.h"
#include "KOVTTRSDumpPath.h"
#include "KOVWEPMCXDebugServices.h"

#include <cstdio>
#include <sstream>

namespace {

using Dump = KOVWEPMCXDebugServices;

constexpr int kGroupsInBanner = 9;
constexpr int kGroupsInHeading = 3;
constexpr char kProductPathGroup[] = "****~~~~@@@";
constexpr char kImpactRule[] = "*********°°°°°°°°°*********°°°°°°°°°*********°°°°°°°°°*********";
constexpr char kValueRule[] = "°°°°********@@@@°°°°@@@@°°°°********@@@@°°°°@@@@°°°°********@@@@°°°°@@@@";

void Line(const KOVUnicodeString& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

KOVUnicodeString Row(const char* group, int count)
{
    KOVUnicodeString row = group;
    while (--count > 0)
        row += KOVFormat("°°%s", group);
    return row;
}

void Value(const char* label, const KOVUnicodeString& text)
{
    Line(KOVFormat("°°°°°°°°° %s = %s", label, text.c_str()));
}

// A maths value under its title, closed by a rule.
template <class Maths>
void Block(const char* title, const Maths& value)
{
    std::ostringstream text;
    text << "°°°°********@@@@ " << title << " = \n" << value;
    Line(text.str());
    Line(kValueRule);
}

} // namespace

bool KOVMCXTraces::IsOn()
{
    return KOVGetEnv("KOV_WEP_DEBUG_CODE_MCX").has_value();
}

void KOVMCXTraces::Banner()
{
    if (IsOn())
        Line(Row("@@@", kGroupsInBanner));
}

void KOVMCXTraces::Title(const char* title)
{
    Banner();
    if (IsOn())
        Line(KOVFormat("@@@°° %s", title));
}

void KOVMCXTraces::Object(const char* label, const KOVBaseUnknown_var& object)
{
    if (IsOn())
        Value(label, Dump::ExploreDisplayObjectVar(object));
}

void KOVMCXTraces::Path(const char* label, const KOVPathElement_var& path)
{
    if (IsOn())
        Value(label, Dump::ExploreDisplayPathElement(path));
}

void KOVMCXTraces::PathWithAdhesion(const char* label, const KOVPathElement_var& path)
{
    if (IsOn())
        Value(label, Dump::ExploreDisplayPathElementWithAdhesion(path));
}

void KOVMCXTraces::PLO(const char* label, const KOVIPrdLinkableObjectMediator_var& plo)
{
    // The dump of a null PLO would log a failed check.
    if (IsOn())
        Value(label, plo ? Dump::ExploreDisplayKOVIPrdLinkableObjectMediator(plo) : "");
}

void KOVMCXTraces::PLOs(const char* label, const KOVListValKOVBaseUnknown_var& plos)
{
    if (IsOn())
        Value(label, Dump::ExploreListOfPLO(plos));
}

void KOVMCXTraces::Instances(const char* label, const KOVListValKOVIPrdObject_var& instances)
{
    if (IsOn())
        Value(label, Dump::ExplorePathOfFirstInstances(instances));
}

void KOVMCXTraces::Count(const char* label, int count)
{
    if (IsOn())
        Value(label, std::to_string(count));
}

void KOVMCXTraces::ConnectionRequest(const KOVBaseUnknown_var& products,
                                     const KOVListValKOVBaseUnknown_var& plos)
{
    Title("RetrieveOrCreateMCX inputs DEB:");
    Object("PLMProducts", products);
    PLOs("PLOList", plos);
    Banner();
}

void KOVMCXTraces::TTRSListRequest(const KOVListValKOVBaseUnknown_var& plos,
                                   const KOVPathElement_var& contextPath)
{
    if (!IsOn())
        return;
    KOVUnicodeString path;
    KOVTTRSDumpPathString(contextPath, path);
    Line("°°°°@@@@°°°°@@@@ GetCorrespondingMCXFromRootTTRSList °°°°@@@@°°°°@@@@");
    Line("°°°°@@@@ PLOList = " + Dump::ExploreListOfPLO(plos));
    Line("°°°°@@@@ ContextPath = " + path);
    Line("°°°°@@@@°°°°@@@@°°°°@@@@°°°°@@@@");
}

void KOVMCXTraces::ImpactWritten(const KOVIMCXAssemblyBase_var& mcx, int index, int countBefore)
{
    if (!IsOn())
        return;
    Line(kImpactRule);
    Count("nbpImpact Before", countBefore);
    Count("nbpImpact After", mcx->GetImpactCount());
    PLO("GetPLOn1stInstStr", mcx->GetImpactPLO(index));
    Object("CurrentContextBUStr", mcx->GetCurrentContext());
    Line(kImpactRule);
    Object("spinputIIStr", mcx->GetImpactPLO(index));
    Object("spContextIIStr", mcx->GetImpactContext(index));
    Line(kImpactRule);
}

KOVUnicodeString KOVMCXTraces::DumpProductPath(const KOVListValKOVIPrdObject_var& path)
{
    if (!IsOn())
        return {};
    Line(Row(kProductPathGroup, kGroupsInBanner));
    KOVUnicodeString text;
    for (int position = 1; position <= path.Size(); ++position) {
        text += Row(kProductPathGroup, kGroupsInHeading) + "****\n";
        text += KOVFormat("%s ~PathElement[%d] = ", kProductPathGroup, position);
        text += Dump::ExploreDisplayObjectVar(path[position], true) + "\n";
    }
    Line(Row(kProductPathGroup, kGroupsInBanner));
    return text;
}

void KOVMCXTraces::ProductPath(const char* heading, const KOVListValKOVIPrdObject_var& path)
{
    if (IsOn())
        Line(KOVFormat("%s ::\n", heading) + DumpProductPath(path));
}

void KOVMCXTraces::WarnIfReference(const char* place, const KOVIPrdObject_var& instance)
{
    if (IsOn() && instance->IsReferenceProduct())
        Line(KOVFormat("!!!!!!!!!@@@°°@@@ spFatherProd->IsReference() %s @@@°°@@@!!!!!!!!!", place));
}

void KOVMCXTraces::Positions(const KOVMathTransformation& local, const KOVMathTransformation& absolute)
{
    if (!IsOn())
        return;
    for (const auto& [title, position] :
         {std::pair{"LocalPos", local}, {"AbsolutePos", absolute}, {"Position", absolute * local}}) {
        Line(kValueRule);
        Block(title, position);
    }
}

void KOVMCXTraces::Candidate(int position, const KOVBaseUnknown_var& candidate,
                             const KOVPathElement_var& path)
{
    if (!IsOn())
        return;
    Line(kValueRule);
    Line(KOVFormat("GetPLOInputFromRGE spElement[%d] = ", position) +
         Dump::ExploreDisplayObjectVar(candidate));
    if (path) {
        Line(KOVFormat("GetPLOInputFromRGE spElementPLOInput Path[%d] = ", position) +
             Dump::ExploreDisplayPathElementWithAdhesion(path));
    }
}

void KOVMCXTraces::Comparison(const KOVCellSignature& reference, const KOVCellSignature& candidate)
{
    if (!IsOn())
        return;
    Line(kValueRule);
    Block("KOVMathPoint RefPoint", reference.point);
    Block("KOVMathDirection RefDirection", reference.direction);
    Block("KOVMathPoint", candidate.point);
    Block("KOVMathDirection", candidate.direction);
}
