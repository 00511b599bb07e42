/*
 * Exercises the factory that makes RGEs in a part from features, faces, mathematical elements or
 * other RGEs, and that decides when an existing one is returned instead. Designate and Bare go
 * through the fixture's factory, and the tests read back the stored type and class, the geometry
 * and the list of RGEs in the part. Ownership matters throughout: a referenced point keeps its
 * place, while B-rep features and elements made for an RGE become its children. Refused calls are
 * also checked for leaving nothing behind. The later tests cover the numbering of default aliases
 * and a report on stderr.
 */
#include "KOVFeatureInterfaces.h"
#include "KOVIMfBRep.h"
#include "KOVIPrtPart.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSSet.h"
#include "KOVIWireframe.h"
#include "KOVSpecServices.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "ScopedEnvironment.h"
#include "Tolerancing.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

namespace {

class RGEFactory : public testing::Test {
protected:
    // Takes the geometry by value, so callers can pass temporaries and const handles although
    // CreateRGE is handed a modifiable variable. The result may be an RGE that already existed.
    KOVIRGE_var Designate(KOVBaseUnknown_var geometry)
    {
        KOVIRGE_var rge;
        EXPECT_EQ(factory->CreateRGE(geometry, rge), S_OK);
        return rge;
    }

    // Makes an RGE with a class and a type but no geometry. With nothing to recognise it by,
    // repeated calls give separate RGEs, as the alias tests need.
    KOVIRGE_var Bare()
    {
        KOVIRGE_var rge;
        EXPECT_EQ(factory->CreateRGEFeature(rge, KOVMmrPlanarTTRSClass, KOVMmrRGEReferenced), S_OK);
        return rge;
    }

    KOVISpecObject_var Point() { return KOVINUVFactory_var(part.Container())->CreatePoint({1, 2, 3}); }
    KOVISpecObject_var TopBRep() { return KOVIFeaturize_var(part.FaceAt({50, 30, 20}))->Featurize(); }

    // The factory belongs to the part it was got from: part has to be declared first, and a test
    // that replaces part has to fetch the factory again.
    Part part = Block(100, 60, 20);
    KOVIRGEFactory_var factory = RGEFactoryOf(part);
};

TEST_F(RGEFactory, ReferencesAFeatureOnceAndFollowsIt)
{
    const KOVISpecObject_var point = Point();
    const KOVIRGE_var rge = Designate(point);
    EXPECT_EQ(Stored(rge, "Type"), 1);
    EXPECT_EQ(StoredClass(rge), KOVMmrSphericalTTRSClass);
    // The point is only referenced and gets no father, unlike a B-rep feature, which the RGE takes
    // in.
    EXPECT_FALSE(point->GetFather());
    EXPECT_EQ(Designate(point), rge);

    const KOVITTRS_var support = Support(rge);
    // The support exists before the point moves, so the new position shows that it follows the
    // point and holds no old copy.
    KOVIMfPoint_var(point)->SetPoint({4, 5, 6});
    part.Update();
    EXPECT_THAT(ElementsOf(support)->Point().value(), IsNear(KOVMathPoint{4, 5, 6}));

    // With two RGEs on it there is no telling which to reuse.
    KOVIRGE_var second;
    // For a point that already has an RGE, CreateRGEOnObject makes another one, where CreateRGE
    // returned the first.
    ASSERT_EQ(factory->CreateRGEOnObject(point, second), S_OK);
    const KOVIRGE_var third = Designate(point);
    EXPECT_THAT(RGEsIn(part), ElementsAre(rge, second, third));
}

TEST_F(RGEFactory, TakesABRepFeatureFromItsFather)
{
    const KOVISpecObject_var orphan = TopBRep(), child = TopBRep();
    // The child starts under the part's root, so the loop covers a B-rep feature without a father
    // and one that has to leave its father.
    KOVIDescendants_var(part.Root())->AddChild(child);
    for (const KOVISpecObject_var& bRep : {orphan, child}) {
        const KOVIRGE_var rge = Designate(bRep);
        EXPECT_EQ(bRep->GetFather(), rge);
        EXPECT_EQ(ReferencedGeometryOf(rge), bRep);
        EXPECT_EQ(Stored(rge, "Type"), 5);
        EXPECT_EQ(Designate(bRep), rge);
    }
    // Position 0 means that the root no longer lists the child: it was moved to the RGE, not
    // shared with it.
    EXPECT_EQ(KOVIDescendants_var(part.Root())->GetChildPosition(child), 0);
}

// A face given as its access or its cell, not as a feature, is designated as a selection designates it.
TEST_F(RGEFactory, DesignatesABareFaceThroughABRepFeatureOfItsOwn)
{
    const KOVIBRepAccess_var top = part.FaceAt({50, 30, 20}), bottom = part.FaceAt({50, 30, 0});
    const auto onObject = [&](const KOVBaseUnknown_var& object) {
        KOVIRGE_var rge;
        EXPECT_EQ(factory->CreateRGEOnObject(object, rge), S_OK);
        return rge;
    };
    // The two faces go in by different calls and in different forms, the top as an access through
    // CreateRGE and the bottom as a cell through CreateRGEOnObject.
    const std::pair<KOVIRGE_var, KOVIBRepAccess_var> made[] = {{Designate(top), top},
                                                               {onObject(bottom->GetCell()), bottom}};
    for (const auto& [rge, face] : made) {
        EXPECT_EQ(Stored(rge, "Type"), 5);
        EXPECT_EQ(StoredClass(rge), KOVMmrPlanarTTRSClass);
        const KOVISpecObject_var bRep{ReferencedGeometryOf(rge)};
        ASSERT_TRUE(KOVAnswers<KOVIMfBRep>(bRep));
        EXPECT_EQ(bRep->GetFather(), rge);
        EXPECT_THAT(DesignatedCells(rge), ElementsAre(face->GetCell()));
        EXPECT_EQ(Support(rge)->GetValidity(), 0);

        // Asked again in any form, the same RGE.
        const KOVIBRepAccess_var again = part.FaceAt(face->GetCell()->GetCentroid());
        // The face is looked up anew from its centroid, so the RGE has to be recognised by the
        // face it designates.
        EXPECT_EQ(Designate(again), rge);
        EXPECT_EQ(Designate(KOVBaseUnknown_var{again->GetCell()}), rge);
        EXPECT_EQ(onObject(again), rge);
    }
    EXPECT_THAT(RGEsIn(part), ElementsAre(made[0].first, made[1].first));

    // An RGE holds its B-rep feature, which cannot lie in another part.
    const Part other = Block(10, 10, 10);
    const KOVIBRepAccess_var foreign = other.FaceAt({5, 5, 10});
    KOVIRGE_var rge;
    KOVBaseUnknown_var foreignFace{foreign};
    // Both calls have to refuse the face of the other part, and the count below stays at the two
    // RGEs made before.
    EXPECT_EQ(factory->CreateRGE(foreignFace, rge), E_FAIL);
    EXPECT_EQ(factory->CreateRGEOnObject(foreign->GetCell(), rge), E_FAIL);
    EXPECT_EQ(RGEsIn(part).size(), 2U);
}

// An older or damaged document may have two RGEs on one B-rep feature, so that neither is reused.
TEST_F(RGEFactory, LeavesABRepFeatureToTheRGEThatHoldsIt)
{
    const KOVISpecObject_var bRep = TopBRep();
    KOVIRGE_var holder, sharer;
    // The sharer is made before the holder, which fixes their order in the list checked below.
    ASSERT_EQ(factory->CreateRGEFeature(sharer, KOVMmrPlanarTTRSClass, KOVMmrRGELinkedBRep), S_OK);
    ASSERT_EQ(factory->CreateRGEFeature(holder, KOVMmrPlanarTTRSClass, KOVMmrRGELinkedBRep), S_OK);
    const KOVISpecAttrAccess_var sharing{sharer}, holding{holder};
    // The sharer's link is set and its aggregation then turned off, so it points to the B-rep
    // feature without being its father. The holder's link stays aggregated and makes the holder
    // the father.
    sharing->SetSpecObject("AgregatedGeom", bRep, 1);
    sharing->SetAggregation("AgregatedGeom", bRep, false);
    holding->SetSpecObject("AgregatedGeom", bRep, 1);
    ASSERT_EQ(bRep->GetFather(), holder);

    // Two RGEs lie on the B-rep feature, so a third is made, and it must not take the feature away
    // from the holder.
    const KOVIRGE_var third = Designate(bRep);
    EXPECT_THAT(RGEsIn(part), ElementsAre(sharer, holder, third));
    EXPECT_EQ(bRep->GetFather(), holder);
    EXPECT_EQ(ReferencedGeometryOf(holder), bRep);
    const KOVIBRepAccess_var top = part.FaceAt({50, 30, 20});
    EXPECT_THAT(DesignatedCells(holder), ElementsAre(top->GetCell()));

    // The new RGE designates the same face through a B-rep feature of its own.
    const KOVISpecObject_var own{ReferencedGeometryOf(third)};
    ASSERT_TRUE(KOVAnswers<KOVIMfBRep>(own));
    EXPECT_NE(own, bRep);
    EXPECT_EQ(own->GetFather(), third);
    EXPECT_EQ(Stored(third, "Type"), 5);
    EXPECT_THAT(DesignatedCells(third), ElementsAre(top->GetCell()));
}

TEST_F(RGEFactory, RefusesWhatItCannotDesignateAndCreatesNothing)
{
    KOVIRGE_var rge;
    // One handle is null, and the other is the part's set, which has no class that an RGE could
    // take.
    KOVBaseUnknown_var nothing, classless = SetOf(part);
    // One list is empty, and the other holds a point, which is not an RGE.
    KOVListValKOVBaseUnknown_var none, noRGE{Point()};
    EXPECT_EQ(factory->CreateRGE(nothing, rge), E_FAIL);
    EXPECT_EQ(factory->CreateRGE(classless, rge), E_FAIL);
    EXPECT_EQ(factory->CreateRGE(none, rge), E_FAIL);
    EXPECT_EQ(factory->CreateRGE(noRGE, rge), E_FAIL);
    EXPECT_EQ(factory->CreateRGE(KOVIRGE_var{}, KOVIRGE_var{}, rge), E_FAIL);
    // Null gives E_INVALIDARG here, but E_FAIL from CreateRGE.
    EXPECT_EQ(factory->CreateRGEOnObject(nullptr, rge), E_INVALIDARG);
    // CreateRGEOnObject refuses a B-rep feature, which CreateRGE accepts.
    EXPECT_EQ(factory->CreateRGEOnObject(TopBRep(), rge), E_FAIL);
    // The same handle went through all the calls above, so none of them may have set it.
    EXPECT_FALSE(rge);
    EXPECT_THAT(RGEsIn(part), IsEmpty());
}

TEST_F(RGEFactory, OwnsTheElementsOfAMathsRGE)
{
    const KOVMathPoint point{10, 20, 30};
    const KOVMathLine line{point, KOVMathVector{1, 1, 0}};
    const KOVMathPlane plane{point, KOVMathK};
    // Lists the type of feature expected in cells 1 to 4 for each class. A single element lies in
    // cell 1; in the combined classes the point has cell 2, the line cell 3 and the plane cell 4.
    // A revolute RGE thus fills cells 2 and 3.
    const std::pair<KOVMmrTTRSClass, std::array<std::string, 4>> cases[] = {
        {KOVMmrSphericalTTRSClass, {"NUVPoint", "", "", ""}},
        {KOVMmrCylindricalTTRSClass, {"NUVLine", "", "", ""}},
        {KOVMmrPlanarTTRSClass, {"NUVPlane", "", "", ""}},
        {KOVMmrPrismaticTTRSClass, {"", "", "NUVLine", "NUVPlane"}},
        {KOVMmrRevoluteTTRSClass, {"", "NUVPoint", "NUVLine", ""}},
        {KOVMmrComplexTTRSClass, {"", "NUVPoint", "NUVLine", "NUVPlane"}}};

    for (const auto& [ttrsClass, cellTypes] : cases) {
        SCOPED_TRACE(ttrsClass);
        KOVIRGE_var rge;
        // All three elements are passed every time, and the class decides which of them are made.
        ASSERT_EQ(factory->CreateRGE(*KOVMathRGE::Create(ttrsClass, point, line, plane), rge), S_OK);
        part.Update();
        EXPECT_EQ(Stored(rge, "Type"), 2);
        EXPECT_EQ(StoredClass(rge), ttrsClass);
        // Cells count from 1 and the array from 0, hence cell - 1 below.
        for (int cell = 1; cell <= 4; ++cell) {
            const KOVISpecObject_var owned =
                KOVISpecAttrAccess_var(rge)->GetSpecObject("AgregatedGeom", cell);
            EXPECT_EQ(owned ? owned->GetType() : "", cellTypes[cell - 1]);
            EXPECT_TRUE(!owned || owned->GetFather() == rge);
        }

        const std::unique_ptr<KOVMathRGE> read = ElementsOf(rge);
        // An element that the class lacks is replaced by the expected value and passes. That the
        // right ones are present is shown by the cells above.
        EXPECT_THAT(read->Point().value_or(point), IsNear(point));
        EXPECT_THAT(read->Line().value_or(line), IsSameLineAs(line));
        EXPECT_THAT(read->Plane().value_or(plane), IsSamePlaneAs(plane));
    }
}

TEST_F(RGEFactory, IsOfTheClassOfTheElementsThatItCouldMake)
{
    // The host makes no point this far out.
    const KOVMathPoint beyond{2e6, 0, 0};
    const KOVMathLine line{{10, 20, 30}, KOVMathVector{1, 1, 0}};
    const KOVMathPlane plane{{10, 20, 30}, KOVMathK};
    // Each pair holds the class asked for and the class left without the point: a revolute one
    // keeps its line and becomes cylindrical, a complex one keeps line and plane and becomes
    // prismatic.
    const std::pair<KOVMmrTTRSClass, KOVMmrTTRSClass> cases[] = {
        {KOVMmrRevoluteTTRSClass, KOVMmrCylindricalTTRSClass},
        {KOVMmrComplexTTRSClass, KOVMmrPrismaticTTRSClass}};

    for (const auto& [made, owned] : cases) {
        SCOPED_TRACE(made);
        KOVIRGE_var rge;
        ASSERT_EQ(factory->CreateRGE(*KOVMathRGE::Create(made, beyond, line, plane), rge), S_OK);
        EXPECT_EQ(StoredClass(rge), owned);
        const std::unique_ptr<KOVMathRGE> read = ElementsOf(rge);
        EXPECT_EQ(read->GetTTRSClass(), owned);
        EXPECT_FALSE(read->Point());
        EXPECT_THAT(read->Line().value(), IsSameLineAs(line));
    }
    // The first RGE comes from the revolute case. Its line lies in cell 1, as in any cylindrical
    // RGE, and not in cell 3, where a revolute one has it.
    const KOVISpecObject_var onlyLine =
        KOVISpecAttrAccess_var(RGEsIn(part).at(0))->GetSpecObject("AgregatedGeom", 1);
    EXPECT_EQ(onlyLine->GetType(), "NUVLine");

    // A point and a plane without their line are of no class: no RGE, and nothing left of them.
    const int members = part.Container()->ListMembers(IIDOf<KOVISpecObject>()).Size();
    KOVIRGE_var rge;
    // This line starts at the far point and cannot be made, while the point and the plane given
    // with it are within reach. Comparing the number of members before and after shows that
    // neither of them stays in the part.
    const KOVMathLine far{beyond, KOVMathVector{1, 1, 0}};
    EXPECT_EQ(
        factory->CreateRGE(*KOVMathRGE::Create(KOVMmrComplexTTRSClass, line.GetOrigin(), far, plane), rge),
        E_FAIL);
    EXPECT_FALSE(rge);
    EXPECT_EQ(RGEsIn(part).size(), 2U);
    EXPECT_EQ(part.Container()->ListMembers(IIDOf<KOVISpecObject>()).Size(), members);
}

TEST_F(RGEFactory, ComposesRGEs)
{
    const KOVIRGE_var top = RGEOf(part.FaceAt({50, 30, 20})), bottom = RGEOf(part.FaceAt({50, 30, 0}));
    KOVIRGE_var rge;
    // An RGE joined with itself or with null is returned as it is, and no new one is made. Two
    // nulls are refused, as tested above.
    for (const auto& [first, second] : {std::pair{top, top}, {top, nullptr}, {nullptr, top}}) {
        EXPECT_EQ(factory->CreateRGE(first, second, rge), S_OK);
        EXPECT_EQ(rge, top);
    }

    ASSERT_EQ(factory->CreateRGE(top, bottom, rge), S_OK);
    // Two parallel planes give the one midway between them: (20 + 0) / 2 = 10.
    EXPECT_THAT(ElementsOf(rge)->Plane().value(), IsSamePlaneAs(KOVMathPlane{{0, 0, 10}, KOVMathK}));

    KOVListValKOVBaseUnknown_var list{top, RGEOf(part.FaceAt({100, 30, 10})), top};
    ASSERT_EQ(factory->CreateRGE(list, rge), S_OK);
    // The call changes the caller's list: the second top is dropped, so three entries become two.
    EXPECT_EQ(list.Size(), 2);
    EXPECT_EQ(StoredClass(rge), KOVMmrPrismaticTTRSClass);
    // The planes z = 20 and x = 100 meet in a line along y, through (100, 0, 20).
    EXPECT_THAT(ElementsOf(rge)->Line().value(), IsSameLineAs(KOVMathLine{{100, 0, 20}, KOVMathJ}));
}

TEST_F(RGEFactory, WritesNoMajorVersionOverTheClass)
{
    const KOVIRGE_var rge = Bare();
    EXPECT_EQ(Stored(rge, "TTRSClass"), 2);
    EXPECT_EQ(Stored(rge, "Type"), 1);
    EXPECT_FALSE(ReferencedObjectOf(rge));
}

TEST_F(RGEFactory, NumbersOnFromTheLastNumberedAlias)
{
    // With no RGE in the part, numbering starts at 0. The later number counts even if it is lower:
    // a.9 and then b2 lead to 3. Aliases that follow without taking over the count still move it
    // on, so a.5 and three more give 5 + 3 + 1 = 9. The last case goes past the largest 32-bit int
    // and must not wrap.
    const std::pair<std::vector<std::string>, std::string> cases[] = {{{}, ".0"},
                                                                      {{"a.1", "a.2", "a.3"}, ".4"},
                                                                      {{"a.7"}, ".8"},
                                                                      {{"a.9", "b2"}, ".3"},
                                                                      {{"a.5", "12", "a.0", "a"}, ".9"},
                                                                      {{"a", "a", "a", "a.1"}, ".4"},
                                                                      {{"a.2147483647"}, ".2147483648"}};
    for (const auto& [aliases, ending] : cases) {
        // Each case needs a new part, since RGEs of the case before would be counted too.
        part = Part{};
        factory = RGEFactoryOf(part);
        for (const std::string& alias : aliases)
            KOVIAlias_var(Bare())->SetAlias(alias);
        EXPECT_EQ(KOVIAlias_var(Bare())->GetAlias(), "Reference element" + ending);
    }
}

// The walk goes over what remains after removals, as if the removed RGEs had never been.
TEST_F(RGEFactory, NumbersOnFromWhatRemains)
{
    part = Part{};
    factory = RGEFactoryOf(part);
    const KOVIRGE_var first = Bare(), ninth = Bare(), plain = Bare();
    KOVIAlias_var(first)->SetAlias("a.1");
    KOVIAlias_var(ninth)->SetAlias("a.9");
    KOVIAlias_var(plain)->SetAlias("a");
    const KOVIRGE_var next = Bare();
    // The alias a.9 sets the count to 9, the plain a after it takes 10, and the next is 11.
    EXPECT_EQ(KOVIAlias_var(next)->GetAlias(), "Reference element.11");

    KOVRemoveFeature(KOVISpecObject_var{ninth});
    // This one has to go as well, since its own alias ends in .11 and would be counted. What
    // remains is a.1 and a, which stand for 1 and 2, so the next is 3.
    KOVRemoveFeature(KOVISpecObject_var{next});
    EXPECT_EQ(KOVIAlias_var(Bare())->GetAlias(), "Reference element.3");
}

TEST_F(RGEFactory, ReportsWhatIsDesignatedOnRequest)
{
    const KOVISpecObject_var point = Point();
    KOVIAlias_var(point)->SetAlias("Datum");
    // The variable has to be set before Designate, the call that writes the report.
    const ScopedEnvironment report{"KOV_VAQ_HOXU_Part_ARM", ""};
    testing::internal::CaptureStderr();
    Designate(point);
    // Only the end of the output is compared, so anything written to stderr before these two lines
    // does no harm. The escapes give the exact bytes, whatever the encoding of the source.
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        EndsWith("CreateRGE GeomAlias = Datum  \xB0\xB0\xB0\nCreateRGE GeomName = Datum  \xB0\xB0\xB0\n"));
}

} // namespace
