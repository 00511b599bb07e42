// Reads and writes what a TTRS is declared to be: its respecification, redefined feature of size and gender.
#include "KOVCheck.h"
#include "KOVCke.h"
#include "KOVDictionary.h"
#include "KOVIEarlySpec.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVIWEPTTRS.h"
#include "KOVPassedOnQuestion.h"
#include "KOVTTRSFeatureOfSize.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRespecLayout.h"

using namespace KOVRespecLayout;

// Extends a TTRS with its declared nature, kept in attributes of the TTRS. Some questions are
// passed on to the TTRS that represents this one, if there is one: the redefinitions in all cases,
// the frame depending on the version. The class, kind and lengths are read and written here
// directly.
class KOVETTRSCanonicityRespec : public KOVITTRSCanonicityRespec {
public:
    HRESULT SetRespecifiedClass(KOVMmrTTRSClass respecifiedClass, bool flag) override;
    HRESULT GetRespecifiedClass(KOVMmrTTRSClass* respecifiedClass, bool* flag) override;
    HRESULT SetRespecifiedMRGEKind(int kind) override;
    HRESULT GetRespecifiedCode(int* kind) override;
    HRESULT ReservedA() override { return E_FAIL; }
    HRESULT ReservedB() override { return E_FAIL; }
    HRESULT SetRespecifiedLength(int index, double millimetres) override;
    HRESULT GetRespecifiedLength(int index, double* millimetres) override;
    HRESULT GetRespecParameter(int index, KOVICkeParm_var* parameter) override;
    HRESULT FindRespecifiedTTRS(KOVBaseUnknown_var& representing) override;
    HRESULT GetRespecVersion(int* version) override;
    HRESULT GetRespecifiedFrame(const std::string& attributeName, double* x, double* y, double* z, double* dx,
                                double* dy, double* dz) override;
    HRESULT GetFoSRedefined(int* value) override;
    HRESULT SetFoSRedefined(int value) override;
    HRESULT GetGenderRedefined(int* value) override;
    HRESULT SetGenderRedefined(int value) override;

private:
    // The attributes of the TTRS, provided that it carries this one.
    KOVISpecAttrAccess_var Carrying(KOVAttrKey attribute) const;

    // The respecification of the TTRS that represents this one, or null.
    KOVITTRSCanonicityRespec_var Representing() const
    {
        return KOVITTRSCanonicityRespec_var{RespecifyingTTRSOf(this)};
    }

    HRESULT WriteRedefinition(KOVAttrKey attribute, int value);
};

KOV_EXTENSION(KOVETTRSCanonicityRespec, KOVLateType::kTTRS, KOVITTRSCanonicityRespec);

namespace {

// One of the three tests is enough. Pairs compare the release first and then the service pack: for
// version 5, release 24 with service pack 1 is too early, 24 with 2 qualifies, and so does 25 with
// 0.
bool WasCreatedWithDelegation(const KOVBaseUnknown_var& ttrs)
{
    constexpr KOVTTRSModelLevel kFirstDelegatingLevel = 10;
    // The first releases that delegated, before the model level said so.
    constexpr std::pair kFirstDelegatingOfVersion5{24, 2}; // release, service pack
    constexpr int kFirstDelegatingOfVersion6 = 217;
    KOVITTRSVersionningServices_var versions;
    int version = 0, release = 0, servicePack = 0;
    KOVTTRSModelLevel level = KOVModelLevel::kNone;
    if (SUCCEEDED(CreateKOVITTRSVersionningServices(versions)))
        versions->GetReleaseInfo(ttrs, version, release, servicePack, &level);
    return level >= kFirstDelegatingLevel ||
           (version == KOVVersion5 && std::pair{release, servicePack} >= kFirstDelegatingOfVersion5) ||
           (version == KOVVersion6 && release >= kFirstDelegatingOfVersion6);
}

} // namespace

// Null stands both for a TTRS without attribute access and for one that lacks this attribute, so
// callers need a single test.
KOVISpecAttrAccess_var KOVETTRSCanonicityRespec::Carrying(KOVAttrKey attribute) const
{
    KOVISpecAttrAccess_var attributes{this};
    return attributes && attributes->Carries(attribute) ? attributes : nullptr;
}

HRESULT KOVETTRSCanonicityRespec::SetRespecifiedClass(KOVMmrTTRSClass respecifiedClass, bool flag)
{
    const KOVISpecAttrAccess_var attributes = Carrying(KOVAttr::kRespec);
    // Class and flag share one integer cell. GetRespecifiedClass takes them apart with the same
    // bit, so no class value may use it.
    return attributes ? attributes->SetInteger(KOVAttr::kRespec, respecifiedClass | (flag ? kFlagBit : 0),
                                               kClassCell)
                      : E_FAIL;
}

HRESULT KOVETTRSCanonicityRespec::GetRespecifiedClass(KOVMmrTTRSClass* respecifiedClass, bool* flag)
{
    if (!respecifiedClass)
        return E_FAIL;
    *respecifiedClass = KOVMmrSphericalTTRSClass;
    // Without a respecification the class given is the spherical one, still with S_OK, and the
    // flag is left as the caller had it. The flag pointer may be null.
    if (const KOVISpecAttrAccess_var attributes = Carrying(KOVAttr::kRespec)) {
        const int stored = attributes->GetInteger(KOVAttr::kRespec, kClassCell);
        *respecifiedClass = static_cast<KOVMmrTTRSClass>(stored & ~kFlagBit);
        if (flag)
            *flag = stored & kFlagBit;
    }
    return S_OK;
}

HRESULT KOVETTRSCanonicityRespec::SetRespecifiedMRGEKind(int kind)
{
    if (!HasDeclaredElement(this))
        return E_FAIL;
    const KOVISpecAttrAccess_var attributes{this};
    // At most one of the three booleans ends up true, and a kind other than point, line or plane
    // clears them all. The kind is also stored as a number, which is what GetRespecifiedCode
    // reads, so the two have to be written together.
    attributes->SetBoolean(KOVAttr::kMRGEPoint, kind == KOVRespecPoint);
    attributes->SetBoolean(KOVAttr::kMRGELine, kind == KOVRespecLine);
    attributes->SetBoolean(KOVAttr::kMRGEPlane, kind == KOVRespecPlane);
    return attributes->SetInteger(KOVAttr::kRespec, kind, kKindCell);
}

HRESULT KOVETTRSCanonicityRespec::GetRespecifiedCode(int* kind)
{
    const KOVISpecAttrAccess_var attributes = Carrying(KOVAttr::kRespec);
    if (!kind || !attributes)
        return E_FAIL;
    *kind = attributes->GetInteger(KOVAttr::kRespec, kKindCell);
    return S_OK;
}

HRESULT KOVETTRSCanonicityRespec::GetRespecParameter(int index, KOVICkeParm_var* parameter)
{
    const KOVISpecAttrAccess_var attributes = Carrying(KOVAttr::kRespec);
    // Parameters start at KOVRespecXOrigin, and a smaller index is refused. An index whose cell
    // holds no parameter gives E_FAIL further down, with a null handle.
    if (!parameter || !attributes || index < KOVRespecXOrigin)
        return E_FAIL;
    *parameter = KOVICkeParm_var{attributes->GetSpecObject(KOVAttr::kRespec, index)};
    return *parameter ? S_OK : E_FAIL;
}

HRESULT KOVETTRSCanonicityRespec::SetRespecifiedLength(int index, double millimetres)
{
    KOVICkeParm_var parameter;
    if (FAILED(GetRespecParameter(index, &parameter)))
        return E_FAIL;
    // Parameters hold metres while callers speak in millimetres: 25 is stored as 0.025, and
    // GetRespecifiedLength turns it back into 25.
    return parameter->Valuate(millimetres / kMillimetresPerMetre);
}

HRESULT KOVETTRSCanonicityRespec::GetRespecifiedLength(int index, double* millimetres)
{
    KOVICkeParm_var parameter;
    // The output is written only after all three tests, so on failure it keeps the caller's value.
    if (!millimetres || FAILED(GetRespecParameter(index, &parameter)) || !parameter->AsReal())
        return E_FAIL;
    *millimetres = *parameter->AsReal() * kMillimetresPerMetre;
    return S_OK;
}

HRESULT KOVETTRSCanonicityRespec::FindRespecifiedTTRS(KOVBaseUnknown_var& representing)
{
    // The question is answered for planar respecifications only.
    if (RespecifiedClassOf(this) != KOVMmrPlanarTTRSClass)
        return E_FAIL;
    const KOVISpecAttrAccess_var attributes{this};
    if (!KOVCheckPointer(attributes))
        return E_UNEXPECTED;
    for (const KOVITTRS_var& user : attributes->ListPointingObjects<KOVITTRS>()) {
        // Among the TTRSs that point at this one, the first that is free and represents it is
        // taken. If there is none, the result is still S_OK and the caller's handle is untouched,
        // so it should be null on entry to tell the two apart.
        if (SecondaryNatureOf(user) == KOVSecondaryNature::kFree && RepresentedTTRSOf(user) == attributes) {
            representing = user;
            break;
        }
    }
    return S_OK;
}

HRESULT KOVETTRSCanonicityRespec::GetRespecVersion(int* version)
{
    if (!version)
        return E_FAIL;
    // A TTRS that represents another is judged by the age of the one it represents, so that both
    // give the same version.
    const KOVBaseUnknown_var represented = RepresentedTTRSOf(this);
    *version =
        WasCreatedWithDelegation(represented ? represented : this) ? kDelegatingVersion : kFirstVersion;
    return S_OK;
}

HRESULT KOVETTRSCanonicityRespec::GetRespecifiedFrame(const std::string& attributeName, double* x, double* y,
                                                      double* z, double* dx, double* dy, double* dz)
{
    const std::array outputs{x, y, z, dx, dy, dz};
    // All six outputs are required, and none is written unless the frame can be read.
    if (Contains(outputs, nullptr))
        return E_FAIL;
    int version = kFirstVersion;
    GetRespecVersion(&version);
    // Passing the question on takes both a representing TTRS and the delegating version. A TTRS of
    // the first version answers from its own attribute even when another one represents it.
    if (const KOVITTRSCanonicityRespec_var representing = Representing();
        representing && version == kDelegatingVersion)
        return KOVPassedOnQuestion::Ask(this, "GetRespecifiedFrame", [&] {
            return representing->GetRespecifiedFrame(attributeName, x, y, z, dx, dy, dz);
        });

    const KOVISpecAttrAccess_var attributes = Carrying(attributeName);
    // The attribute also holds a boolean that says whether the frame is to be used; when it is
    // false there is no frame to give.
    if (!attributes || !attributes->GetBoolean(attributeName))
        return E_FAIL;
    int cell = 0;
    // The cells count from 1 and follow the order of the outputs: x is read from cell 1, dx from
    // cell 4 and dz from cell 6.
    for (double* output : outputs)
        *output = attributes->GetDouble(attributeName, ++cell);
    return S_OK;
}

// The result tells where the value comes from: S_OK for one that was stored, S_FALSE for one
// evaluated because nothing was stored. E_FAIL means that the evaluation gave neither yes nor no,
// although the value is then set to no.
HRESULT KOVETTRSCanonicityRespec::GetFoSRedefined(int* value)
{
    if (!value)
        return E_FAIL;
    if (const KOVITTRSCanonicityRespec_var representing = Representing()) {
        *value = KOVFoSRedefined::kNo;
        return KOVPassedOnQuestion::Ask(this, "GetFoSRedefined",
                                        [&] { return representing->GetFoSRedefined(value); });
    }
    if (const KOVISpecAttrAccess_var attributes = Carrying(KOVAttr::kFoSRedefined)) {
        *value = attributes->GetInteger(KOVAttr::kFoSRedefined);
        return S_OK;
    }
    const KOVTTRSFeatureOfSizeKind evaluated = KOVTTRSFeatureOfSize{this}.Evaluate();
    *value = evaluated == KOVFoS::kYes ? KOVFoSRedefined::kYes : KOVFoSRedefined::kNo;
    return evaluated == KOVFoS::kYes || evaluated == KOVFoS::kNo ? S_FALSE : E_FAIL;
}

HRESULT KOVETTRSCanonicityRespec::SetFoSRedefined(int value)
{
    if (const KOVITTRSCanonicityRespec_var representing = Representing())
        return KOVPassedOnQuestion::Ask(this, "SetFoSRedefined",
                                        [&] { return representing->SetFoSRedefined(value); });
    // The test relies on the order of the constants: whatever lies between these two, ends
    // included, is accepted.
    const bool known = value >= KOVFoSRedefined::kOnlyByRules && value <= KOVFoSRedefined::kOnlyByAnalysis;
    return known ? WriteRedefinition(KOVAttr::kFoSRedefined, value) : E_FAIL;
}

HRESULT KOVETTRSCanonicityRespec::GetGenderRedefined(int* value)
{
    if (!value)
        return E_FAIL;
    if (const KOVITTRSCanonicityRespec_var representing = Representing()) {
        *value = KOVGender::kNone;
        return KOVPassedOnQuestion::Ask(this, "GetGenderRedefined",
                                        [&] { return representing->GetGenderRedefined(value); });
    }
    // Unlike the feature of size, a gender that was not stored is not evaluated: the value is none
    // and the result E_FAIL.
    const KOVISpecAttrAccess_var attributes = Carrying(KOVAttr::kGenderRedefined);
    *value = attributes ? attributes->GetInteger(KOVAttr::kGenderRedefined) : KOVGender::kNone;
    return attributes ? S_OK : E_FAIL;
}

HRESULT KOVETTRSCanonicityRespec::SetGenderRedefined(int value)
{
    if (const KOVITTRSCanonicityRespec_var representing = Representing())
        return KOVPassedOnQuestion::Ask(this, "SetGenderRedefined",
                                        [&] { return representing->SetGenderRedefined(value); });
    // Here too the constants must stay in order, from external to internal. Anything outside that
    // range is refused before the TTRS is touched.
    const bool known = value >= KOVGender::kDeclaredExternal && value <= KOVGender::kDeclaredInternal;
    return known ? WriteRedefinition(KOVAttr::kGenderRedefined, value) : E_FAIL;
}

// Both setters end here once they have tested the value and found no representing TTRS. A TTRS
// below model level 15 is refused and stays unchanged.
HRESULT KOVETTRSCanonicityRespec::WriteRedefinition(KOVAttrKey attribute, int value)
{
    const KOVIWEPTTRS_var ttrs{this};
    if (!ttrs || !ttrs->IsSetModelLevelAtLeast15())
        return E_FAIL;
    // The block is added at the first redefinition, before the value is set. Later calls find it
    // in place and only write the value.
    if (const KOVIEarlySpec_var feature{this}; !feature->HasAttribute(KOVAttr::kRedefinitionBloc))
        feature->AddAttribute(KOVBlock::kRedefinition, KOVAttr::kRedefinitionBloc, KOVAttrMode::Input,
                              /*isList*/ false,
                              /*select*/ true);
    return KOVISpecAttrAccess_var(this)->SetInteger(attribute, value);
}
