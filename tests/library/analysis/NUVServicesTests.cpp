/*
 * Tests that points and lines given as plain mathematics become features through a factory. The
 * first test uses the factory of a real part and reads the geometry back from the features; the
 * second uses a factory whose features cannot be updated and expects the failure to leave the call
 * as an exception.
 */
#include "KOVError.h"
#include "KOVISpecObject.h"
#include "KOVIWireframe.h"
#include "KOVPrtFeature.h"
#include "KOVTTRSNUVServices.h"
#include "MathMatchers.h"
#include "Shapes.h"

TEST(NUVServices, PutLinesAsLongAsTheirScaleAndPointsInThePartsTree)
{
    const Part part;
    const KOVINUVFactory_var factory{part.Container()};
    KOVISpecObject_var feature;
    // A scale of 25 becomes a length of 25; a scale of 0 would leave the line without extent, so a
    // length of 10 is expected instead.
    for (const auto& [scale, length] : {std::pair{25.0, 25.0}, {0.0, 10.0}}) {
        KOVMathLine line{{1, 2, 3}, KOVMathK};
        line.SetLineScale(scale);
        ASSERT_EQ(KOVTTRSNUVServices::CreateLine(factory, line, feature), S_OK);
        const KOVIMfLine_var made{feature};
        EXPECT_THAT(made->GetLine().GetOrigin(), IsNear(KOVMathPoint{1, 2, 3}));
        EXPECT_NEAR(made->GetLine().GetScale(), length, 1e-9);
    }

    ASSERT_EQ(KOVTTRSNUVServices::CreatePoint(factory, {4, 5, 6}, feature), S_OK);
    const KOVIMfPoint_var point{feature};
    EXPECT_THAT(point->GetPoint(), IsNear(KOVMathPoint{4, 5, 6}));
    EXPECT_TRUE(feature->GetFather() && feature->IsUpToDate());
    // A null factory is answered with an error code, unlike a failing update, which throws in the
    // next test.
    EXPECT_EQ(KOVTTRSNUVServices::CreatePoint(nullptr, {}, feature), E_UNEXPECTED);
}

namespace {

// Makes points and lines that have no definition, so that their update fails.
class UndefinedElements : public KOVINUVFactory {
public:
    explicit UndefinedElements(KOVIContainer_var container) : _container(std::move(container)) {}

    KOVISpecObject_var CreatePoint(const KOVMathPoint&) override { return Undefined("NUVPoint"); }
    KOVISpecObject_var CreateLine(const KOVMathPoint&, const KOVMathPoint&) override
    {
        return Undefined("NUVLine");
    }
    KOVISpecObject_var CreateLine(const KOVMathPoint&, const KOVMathVector&) override
    {
        return Undefined("NUVLine");
    }
    KOVISpecObject_var CreatePlane(const KOVMathPlane&) override { return nullptr; }
    KOVISpecObject_var CreateAxisSystem(const KOVMathAxis&) override { return nullptr; }

private:
    KOVISpecObject_var Undefined(std::string_view type) const
    {
        // Creates the bare feature and sets none of its attributes, so nothing goes wrong until
        // the update.
        return KOVCreatePrtFeature(_container, type);
    }

    KOVIContainer_var _container;
};

} // namespace

TEST(NUVServices, PassOnTheErrorOfAnUpdateThatFails)
{
    const Part part;
    const KOVINUVFactory_var factory = KOVNew<UndefinedElements>(part.Container());
    KOVISpecObject_var feature;
    EXPECT_THROW(KOVTTRSNUVServices::CreatePoint(factory, {4, 5, 6}, feature), KOVException);
    EXPECT_THROW(KOVTTRSNUVServices::CreateLine(factory, {{1, 2, 3}, KOVMathK}, feature), KOVException);
}
