/*
 * Wraps the library's interfaces so that the rest of the program deals in faces, TTRSs, strings
 * and exceptions. Propose, Choose and TTRSOf send their faces through PathsOf first, so a bare
 * face and a path are accepted alike. Describe then reads a TTRS through one small helper for each
 * cell. Its cells must keep the order and number of kColumns, because callers pair the two by
 * index.
 */
#include "Client.h"

#include "KOVDictionary.h"
#include "KOVError.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSAdvisorServices.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSExpertAdvisor.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVITTRSFeatureOfSize.h"
#include "KOVIWEPTTRS.h"
#include "KOVMathVector.h"
#include "KOVPathElement.h"
#include "KOVRelationScope.h"

#include <array>
#include <dlfcn.h>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace {

constexpr char kNothing[] = "-";

// Throws on a failed result. The text continues "cannot ...", so `what` has to be a verb phrase,
// such as "create the TTRS factory".
void Require(HRESULT result, const char* what)
{
    if (FAILED(result))
        throw std::runtime_error(KOVFormat("cannot %s (0x%08X)", what, static_cast<unsigned>(result)));
}

KOVITTRSAdvisorServices_var Advisor()
{
    KOVITTRSAdvisorServices_var advisor;
    Require(CreateKOVITTRSAdvisorServices(advisor), "create the advisor services");
    return advisor;
}

// Keeps the order of the faces. One that is already a path goes through unchanged, so the
// occurrence in which it was picked is not lost.
Selection PathsOf(const Selection& faces)
{
    Selection paths;
    for (const KOVBaseUnknown_var& face : faces)
        paths.Append(KOVAnswers<KOVPathElement>(face) ? face : KOVBaseUnknown_var{BuildPathOf(face)});
    return paths;
}

std::string ClassOf(const KOVITTRS_var& ttrs)
{
    // The value of the class is the index into this table, so its order has to follow that of
    // KOVMmrTTRSClass. A value beyond the last name makes at() throw rather than print a wrong
    // class.
    constexpr std::array names{"spherical", "cylindrical", "planar", "prismatic",
                               "revolute",  "complex",     "none"};
    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    ttrs->GetTTRSClass(ttrsClass);
    return names.at(ttrsClass);
}

std::string CanonicityOf(const KOVITTRS_var& ttrs)
{
    const KOVITTRSAdvanced_var advanced{ttrs};
    KOVMmrTTRSSurfaceCanonicity canonicity = KOVCanonicityUnknown;
    advanced->GetSurfaceCanonicity(canonicity);
    return std::to_string(canonicity);
}

std::string SizeOf(const KOVITTRS_var& ttrs)
{
    const KOVITTRSFeatureOfSize_var sizes{ttrs};
    constexpr bool kRespecified = false;
    double value = 0;
    KOVITTRS_var carrier;
    bool several = false;
    // The first size that is answered wins: a width is asked for only when there is no diameter,
    // and an angle only when there is neither.
    if (SUCCEEDED(sizes->GetDiameter(value, carrier, several, kRespecified)) ||
        SUCCEEDED(sizes->GetWidth(value, carrier, several, kRespecified)))
        return KOVFormat("%g", value);
    // The angle is converted before it is printed, so a right angle reads 90 rather than 1.5708.
    if (SUCCEEDED(sizes->GetAngle(value, carrier, several, kRespecified)))
        return KOVFormat("%g", KOVToDegrees(value));
    return kNothing;
}

std::string GenderOf(const KOVITTRS_var& ttrs)
{
    const KOVIWEPTTRS_var application{ttrs};
    KOVTTRSGenderRedefinedType gender = KOVGender::kNone;
    application->GetRedefinedGender(gender);
    // That is the gender of its faces. The planes of a slot have none, but the slot itself has.
    if (const KOVITTRSCanonicityRespec_var stored{ttrs};
        gender == KOVGender::kNone && ttrs->GetNature() == KOVMmrNodeTTRS)
        stored->GetGenderRedefined(&gender);
    // From here on only the sign counts: above zero prints +1, below it -1.
    if (gender == KOVGender::kNone)
        return kNothing;
    return gender > 0 ? "+1" : "-1";
}

std::string TypesOf(const KOVITTRS_var& ttrs)
{
    const std::array<KOVITTRS_var, 2> alone{ttrs, nullptr};
    KOVRawCollint codes;
    KOVListValKOVUnicodeString names;
    Advisor()->GetAdmissibleFeatureTypes(alone.data(), codes, names, KOVWordingISO);
    std::string text;
    // The library's lists count from 1, and codes[i] belongs to names[i]. The separator comes
    // before every entry but the first, so none trails at the end.
    for (int i = 1; i <= codes.Size(); ++i)
        text += KOVFormat("%s%d %s", i > 1 ? "; " : "", codes[i], names[i].c_str());
    return text.empty() ? kNothing : text;
}

} // namespace

std::filesystem::path LibraryPath()
{
    // The link names the running program, so the library is found from the program's own
    // directory, whatever the working directory is.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / KOV_LIBRARY_FROM_PROGRAM;
}

void LoadLibrary()
{
    // The handle is not kept and nothing closes it, so the library stays loaded until the process
    // ends.
    if (!dlopen(LibraryPath().c_str(), RTLD_LAZY))
        throw std::runtime_error(dlerror());
}

std::vector<FeatureType> Propose(const Selection& faces, const KOVPathElement_var& context)
{
    const Selection paths = PathsOf(faces);
    KOVRawCollint codes;
    KOVListValKOVUnicodeString names;
    int proposed = KOVAdvisorNoProposal;
    // Held in a variable because the context and the question must reach the same advisor; each
    // call of Advisor() makes a new one.
    const KOVITTRSAdvisorServices_var advisor = Advisor();
    if (context)
        advisor->SetContext(context);
    // The advisor keeps none of the TTRSs that it makes, so nothing made for them is kept either.
    const KOVRelationScope scope;
    // The last error outlives the call that set it. Without this, an empty answer below could be
    // blamed on an earlier failure.
    KOVCleanLastError();
    Require(advisor->GetProposedFeatureTypes(&paths, codes, names, proposed, nullptr, KOVWordingISO,
                                             KOVStandardLevelISO11012012),
            "propose feature types");
    // The advisor proposes nothing for faces that cannot be taken together, and the library says why.
    if (const KOVError_var reason = KOVGetLastError(); names.IsEmpty() && reason)
        throw std::runtime_error(reason->GetNLSMessage());

    std::vector<FeatureType> types;
    // `proposed` is a position in the lists, not a code: 2 marks the second type. At most one type
    // is marked.
    for (int i = 1; i <= names.Size(); ++i)
        types.push_back({codes[i], names[i], i == proposed});
    return types;
}

KOVITTRS_var Choose(const Selection& faces, KOVTTRSFeatureType code)
{
    const Selection paths = PathsOf(faces);
    KOVITTRS_var ttrs;
    // Success is not enough here. A null TTRS is turned into an error as well, since Describe uses
    // the TTRS without testing it.
    Require(Advisor()->GetOrCreateTTRS(&paths, code, ttrs, nullptr), "create the TTRS of a feature type");
    if (!ttrs)
        throw std::runtime_error(KOVFormat("the faces cannot be of feature type %d", code));
    return ttrs;
}

KOVITTRS_var TTRSOf(const KOVBaseUnknown_var& face)
{
    KOVITTRSFactoryTTRS_var factory;
    Require(KOVInstantiateComponent(kTTRSFactoryComponent, factory), "create the TTRS factory");
    KOVITTRS_var ttrs;
    Require(factory->CreateTTRSFromSelection(PathsOf({face}), ttrs), "create the TTRS of a face");
    return ttrs;
}

std::vector<std::string> Describe(const KOVITTRS_var& ttrs)
{
    return {ClassOf(ttrs),
            CanonicityOf(ttrs),
            SizeOf(ttrs),
            GenderOf(ttrs),
            KOVFormat("0x%X", ttrs->GetValidity()),
            TypesOf(ttrs)};
}

void PrintRow(const std::string& label, const std::vector<std::string>& cells)
{
    std::cout << label;
    for (const std::string& cell : cells)
        std::cout << '\t' << cell;
    std::cout << '\n';
}

// Only the types go to the standard output. The remark on an empty answer goes to standard error,
// so a program that reads the rows sees none.
void PrintProposal(const std::vector<FeatureType>& types)
{
    // An empty answer is still an answer, such as for a pin in a hole with room between them.
    if (types.empty())
        std::cerr << "ttrs-inspect: no feature type fits these faces together.\n";
    for (const FeatureType& type : types)
        std::cout << type.code << '\t' << type.name << (type.proposed ? "\t(proposed)\n" : "\n");
}
