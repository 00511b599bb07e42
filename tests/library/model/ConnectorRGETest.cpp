/*
 * Runs RGEs that reach their geometry through a connector instead of a direct link to a face. A
 * connector type is registered at start-up, the fixture aggregates an instance of it into a planar
 * RGE, and the tests then compare such RGEs with each other and with B-rep descriptors, or unwrap
 * them to the object behind. Whether the connector was given a face decides which answers can be
 * expected: with none, a comparison fails instead of answering "different".
 */
#include "KOVAnnotationInterfaces.h"
#include "KOVDictionary.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVISpecAttrAccess.h"
#include "KOVMmrRGEImpl.h"
#include "KOVStartUp.h"
#include "KOVTTRSBaseServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "PLMIOmbVirtualObjectDescriptor.h"
#include "Tolerancing.h"

#include <gtest/gtest.h>

namespace {

using Descriptor = PLMIOmbVirtualObjectDescriptor;

// A connector on a B-rep feature, whose descriptor stops at the body.
class FaceConnector : public KOVIAnnBaseConnectorModel, public KOVIAnnApplicativeConnectorBase {
public:
    KOVAnnConnectorMode GetMode() override
    {
        // The mode follows from the "Face" attribute alone: while it is unset the access is null
        // and the connector counts as visualisation only.
        return GetGeometryAccess() ? KOVAnnConnectorResolved : KOVAnnConnectorVisualisation;
    }
    PLMIOmbVirtualObjectDescriptor_var GetDescriptor() override
    {
        return Descriptor::MakeDescriptorFromConcreteOrVirtualObject(
            PathOf(GetGeometryAccess()->GetSupport()));
    }
    std::vector<KOVIAdpPLMIdentificator_var> GetPLMIdentificators() override { return {}; }
    KOVIMmiGeometryAccess_var GetGeometryAccess() override
    {
        return KOVIMmiGeometryAccess_var{KOVISpecAttrAccess_var{this} -> GetSpecObject("Face")};
    }
};

// Built at namespace scope, so the type exists before a test runs. The type name has to match the
// one in KOV_EXTENSION and in On(), and "Face" the name that GetGeometryAccess() reads.
const KOVStartUp kFaceConnector{{.type = "FaceConnector", .attributes = {{"Face", KOVAttrType::SpecObject}}}};
KOV_EXTENSION(FaceConnector, "FaceConnector", KOVIAnnBaseConnectorModel, KOVIAnnApplicativeConnectorBase);

class ConnectorRGE : public testing::Test {
protected:
    // Without a face, the connector's geometry is not in session.
    KOVIRGE_var On(const KOVIBRepAccess_var& face)
    {
        const KOVISpecObject_var connector =
            KOVCreateEarlySpec("Connector", "FaceConnector", _part.MainBody()->GetFeatContainer());
        // The attribute holds a spec object, so the B-rep access must be turned into a feature
        // before it can be stored.
        if (face)
            KOVISpecAttrAccess_var
            {
                connector
                } -> SetSpecObject(
                    "Face", KOVIFeaturize_var { face } -> Featurize());
        KOVIRGE_var rge;
        RGEFactoryOf(_part)->CreateRGEFeature(rge, KOVMmrPlanarTTRSClass, KOVMmrRGEBRepConnector);
        KOVISpecAttrAccess_var
        {
            rge
            } -> SetSpecObject(KOVAttr::kAggregatedGeom, connector, 1);
        return rge;
    }

    static std::pair<HRESULT, bool> Compare(const KOVIRGE_var& first, const KOVIRGE_var& second)
    {
        // Starts as false, so a call that fails without touching the flag is seen as {error,
        // false}.
        bool same = false;
        const HRESULT result = KOVIRGEInternal_var
        {
            first
            } -> IsSameConnectorGeometry(second, same);
        return {result, same};
    }

    Part _part = Block(100, 60, 20).WithHole(30, 30, 10);
    KOVIBRepAccess_var _top = _part.FaceAt({50, 30, 20});
};

TEST_F(ConnectorRGE, IsTheSameAsAnotherOnTheSameFaceOnly)
{
    const KOVIRGE_var rge = On(_top);
    EXPECT_EQ(Compare(rge, On(_top)), std::pair(S_OK, true));
    EXPECT_EQ(Compare(rge, On(_part.FaceAt({50, 30, 0}))), std::pair(S_OK, false));
    // The twin has the same shape at the same coordinates, yet its top face is a different one:
    // the element counts, not its position.
    const Part twin = Block(100, 60, 20).WithHole(30, 30, 10);
    EXPECT_EQ(Compare(rge, On(twin.FaceAt({50, 30, 20}))), std::pair(S_OK, false));

    EXPECT_EQ(Compare(rge, On(nullptr)), std::pair(E_FAIL, false));
    // An RGE set directly on the face is no connector RGE, so it fails as first operand even
    // though both lead to the same face.
    EXPECT_EQ(Compare(RGEOf(_top), rge), std::pair(E_FAIL, false));
    EXPECT_EQ(Compare(rge, nullptr), std::pair(E_INVALIDARG, false));
}

TEST_F(ConnectorRGE, LiesOnBothHalvesOfACylinder)
{
    // The hole of diameter 10 about (30, 30) has its wall at y = 25 and y = 35, on opposite
    // halves. The RGE is built on the second one only, but even the strict comparison accepts
    // both.
    const KOVIRGE_var rge = On(_part.FaceAt({30, 35, 10}));
    for (const double y : {25, 35}) {
        const auto half =
            Descriptor::MakeDescriptorFromConcreteOrVirtualObject(PathOf(_part.FaceAt({30, y, 10})));
        bool same = false;
        EXPECT_EQ(KOVMmrRGEImpl::IsSameBRepGeometry(half, rge, same, /*strict*/ true), S_OK);
        EXPECT_TRUE(same);
    }
}

TEST_F(ConnectorRGE, UnwrapsToWhatItsDescriptorDesignates)
{
    // The call replaces the element in place. The descriptor is made from the support of the face,
    // so what comes out is the main body and not the top face.
    KOVBaseUnknown_var element = ReferencedGeometryOf(On(_top));
    EXPECT_EQ(KOVTTRSBaseServices::GetReferenceGeomFromConnector(element), S_OK);
    EXPECT_EQ(element, _part.MainBody());
}

} // namespace
