/*
 * Checks how a TTRS answers once a respecification is declared on it, either from the declared
 * frame and class or through another TTRS that represents it. The Respecification fixture supplies
 * a drilled block and the TTRS of its top face; a test creates the respecification, writes to it,
 * then compares class, elements and stored attributes. For a TTRS respecified as a plane,
 * questions pass on to the representing TTRS, and the later tests drive that path into a failing
 * measure and into a ring of two. Several tests reopen the part and ask again, so that the stored
 * state is covered too.
 */
#include "KOVCke.h"
#include "KOVError.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSQuantitativeData.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

using testing::ElementsAre;

namespace {

// Members are initialised in the order they are declared: the part, the TTRS on it, then the
// respecification interface of that TTRS. No respecification exists until a test calls Create,
// which lets a test look at the state before it.
class Respecification : public testing::Test {
protected:
    // The assertion sits in a void helper, so a failure ends the helper and not the calling test.
    // A second call on the same TTRS succeeds and fills up what is missing.
    void Create(int mode = KOVRespecMode::kFrameAndSize)
    {
        ASSERT_EQ(TTRSFactoryOf(_part)->CreateRespecification(_top, mode), S_OK);
    }

    // Origin, direction and size; -1 for a missing parameter.
    std::vector<double> Lengths() const
    {
        // Parameters are numbered from 1, so parameter 7, the size, lands in slot 6. The getter's
        // result is dropped: a parameter that is not there leaves its slot at -1.
        std::vector<double> lengths(KOVRespecSize, -1);
        for (int index = KOVRespecXOrigin; index <= KOVRespecSize; ++index)
            _respec->GetRespecifiedLength(index, &lengths[index - 1]);
        return lengths;
    }

    // Takes a single TTRS or a whole set back to a given release level, so that the rules for
    // documents of that level apply to it from then on.
    static void Stamp(const KOVBaseUnknown_var& feature, KOVTTRSReleaseLevel release, KOVTTRSModelLevel level)
    {
        KOVITTRSVersionningServices_var versions;
        ASSERT_EQ(CreateKOVITTRSVersionningServices(versions), S_OK);
        ASSERT_EQ(versions->SetReleaseLevel(feature, release, level), S_OK);
    }

    Part _part = Block(100, 60, 20).WithHole(30, 30, 10);
    // The point lies on the top at z = 20, clear of the hole, which spans x = 25 to 35.
    KOVITTRS_var _top = SupportAt(_part, {50, 30, 20});
    KOVITTRSCanonicityRespec_var _respec{_top};
};

TEST_F(Respecification, MustBeCreatedBeforeItIsWritten)
{
    int kind = -1;
    KOVBaseUnknown_var representing;
    // Without a respecification both writing and reading fail, yet removing one that is not there
    // counts as success.
    EXPECT_EQ(_respec->SetRespecifiedClass(KOVMmrPrismaticTTRSClass, true), E_FAIL);
    EXPECT_EQ(_respec->GetRespecifiedCode(&kind), E_FAIL);
    EXPECT_EQ(_respec->SetRespecifiedLength(KOVRespecSize, 25), E_FAIL);
    EXPECT_EQ(_respec->FindRespecifiedTTRS(representing), E_FAIL);
    EXPECT_EQ(TTRSFactoryOf(_part)->RemoveRespecification(_top), S_OK);
    EXPECT_EQ(TTRSFactoryOf(_part)->CreateRespecification(nullptr, KOVRespecMode::kFrameAndSize), E_FAIL);

    Create();
    // A fresh respecification is a plane through the origin with its direction along z and a size
    // of 10.
    EXPECT_THAT(Lengths(), ElementsAre(0, 0, 0, 0, 0, 1, 10));
    EXPECT_EQ(_respec->GetRespecifiedCode(&kind), S_OK);
    EXPECT_EQ(kind, KOVRespecPlane);

    KOVMmrTTRSClass respecified = KOVMmrNoTTRSClass;
    bool flag = false;
    EXPECT_EQ(_respec->SetRespecifiedClass(KOVMmrPrismaticTTRSClass, true), S_OK);
    EXPECT_EQ(_respec->GetRespecifiedClass(&respecified, &flag), S_OK);
    EXPECT_EQ(respecified, KOVMmrPrismaticTTRSClass);
    EXPECT_TRUE(flag);
    EXPECT_EQ(Stored(_top, "TTRSRespec"), 0x8003);
}

TEST_F(Respecification, GainsOnlyTheParametersItLacksAndLosesThemAll)
{
    Create(KOVRespecMode::kSizeOnly);
    EXPECT_THAT(Lengths(), ElementsAre(-1, -1, -1, -1, -1, -1, 10));
    _respec->SetRespecifiedLength(KOVRespecSize, 25);
    // The second creation adds the six missing frame parameters and keeps the 25 already written.
    // The added direction is (0, 0, 0), whereas a respecification created with its frame at once
    // starts with (0, 0, 1).
    Create();
    EXPECT_THAT(Lengths(), ElementsAre(0, 0, 0, 0, 0, 0, 25));

    KOVICkeParm_var size;
    ASSERT_EQ(_respec->GetRespecParameter(KOVRespecSize, &size), S_OK);
    // The parameter holds a thousandth of the length that was set: 25 reads back as 0.025.
    EXPECT_EQ(size->AsReal(), 0.025);
    EXPECT_EQ(KOVISpecObject_var(size)->GetFather(), _top);

    EXPECT_EQ(TTRSFactoryOf(_part)->RemoveRespecification(_top), S_OK);
    EXPECT_THAT(Lengths(), testing::Each(-1));
    // The handle taken before the removal turns null, which shows that the parameter itself is
    // deleted and not just unlinked. The kind stays stored on the TTRS.
    EXPECT_TRUE(size->IsNull());
    EXPECT_EQ(Stored(_top, "TTRSRespec", 2), KOVRespecPlane);
}

TEST_F(Respecification, AsACylinderStandsForTheDeclaredElementAlsoAfterReopening)
{
    Create();
    // An element kind is refused as long as no class has been respecified.
    EXPECT_EQ(_respec->SetRespecifiedMRGEKind(KOVRespecLine), E_FAIL);
    _respec->SetRespecifiedClass(KOVMmrCylindricalTTRSClass, false);
    _respec->SetRespecifiedLength(KOVRespecXOrigin, 12);
    _respec->SetRespecifiedLength(KOVRespecYDirection, 1);
    const KOVMathPoint origin{12, 0, 0};
    const KOVMathVector direction{0, 1, 1};
    // Until an element kind is declared the class stays planar, but the plane already follows the
    // respecified frame: origin (12, 0, 0), and direction (0, 1, 1) from the default z of 1 plus
    // the y just set.
    EXPECT_EQ(ClassOf(_top), KOVMmrPlanarTTRSClass);
    EXPECT_THAT(*ElementsOf(_top)->Plane(), IsSamePlaneAs(KOVMathPlane{origin, direction}));

    // 5 is stored as no usable element, so the TTRS has no elements at all until a known kind
    // replaces it.
    _respec->SetRespecifiedMRGEKind(5);
    EXPECT_FALSE(MathRGEOf(_top));
    _respec->SetRespecifiedMRGEKind(KOVRespecPoint);
    EXPECT_THAT(*ElementsOf(_top)->Point(), IsNear(origin));
    // Declaring the line after the point must also clear the point's flag, which is why the stored
    // flags are compared as a group.
    ASSERT_EQ(_respec->SetRespecifiedMRGEKind(KOVRespecLine), S_OK);
    EXPECT_THAT((std::array{Stored(_top, "MRGEPoint"), Stored(_top, "MRGELine"), Stored(_top, "MRGEPlane")}),
                ElementsAre(0, 1, 0));

    const KOVITTRS_var reopened = TTRSsIn(_part.Reopen()).at(0);
    EXPECT_EQ(ClassOf(reopened), KOVMmrCylindricalTTRSClass);
    EXPECT_THAT(*ElementsOf(reopened)->Line(), IsSameLineAs(KOVMathLine{origin, direction}));
}

TEST_F(Respecification, AsAPlaneAnswersThroughTheTTRSThatRepresentsIt)
{
    Create();
    _respec->SetRespecifiedClass(KOVMmrPlanarTTRSClass, true);
    const KOVITTRS_var hole = SupportAt(_part, {35, 30, 10});
    hole->SetRepresentedTTRS(_top);
    // Being represented is not enough: the hole answers for the top only once its secondary nature
    // is 0 as well.
    EXPECT_FALSE(RespecifyingTTRSOf(_top));
    hole->SetSecondaryNature(0);
    ASSERT_EQ(RespecifyingTTRSOf(_top), hole);

    EXPECT_EQ(ClassOf(_top), KOVMmrCylindricalTTRSClass);
    EXPECT_EQ(CanonicityOf(_top), KOVCanonicityCylinder);
    EXPECT_EQ(FeatureOfSizeKindOf(_top), KOVFoS::kYes);
    EXPECT_THAT(*ElementsOf(_top)->Line(), IsSameLineAs(KOVMathLine{{30, 30, 0}, KOVMathK}));
    KOVMathPoint o;
    KOVMathVector d;
    ASSERT_EQ(_respec->GetRespecifiedFrame("MRGELine", &o.x, &o.y, &o.z, &d.x, &d.y, &d.z), S_OK);
    EXPECT_THAT(KOVMathLine(o, d), IsSameLineAs(KOVMathLine{{30, 30, 0}, KOVMathK}));
    // Redefinitions travel the same way as questions: written through the top, the value ends up
    // on the hole and the top keeps its 0.
    EXPECT_EQ(_respec->SetGenderRedefined(-2), S_OK);
    EXPECT_EQ(Stored(hole, "GenderRedefined"), -2);
    EXPECT_EQ(Stored(_top, "GenderRedefined"), 0);

    // Before version 5, release 24, service pack 2, every value lived on the TTRS itself.
    Stamp(_top, 52401, 9);
    EXPECT_EQ(ClassOf(_top), KOVMmrPlanarTTRSClass);
    EXPECT_EQ(CanonicityOf(_top), KOVCanonicityPlane);
    // 52401 and 52402 are neighbours, so the two stamps pin the exact level at which the top
    // starts to answer through the hole.
    Stamp(_top, 52402, 9);
    EXPECT_EQ(ClassOf(_top), KOVMmrCylindricalTTRSClass);
}

// A plane that a tab or a V stands for has no sides of its own to measure: the measure fails, and the part
// goes on updating, saving and reopening.
TEST(RespecifiedPlane, RepresentedByTwoPlanesFailsOnlyItsMeasure)
{
    struct Case {
        Part part;
        KOVMathPoint first, second;
        KOVMmrTTRSSurfaceCanonicity canonicity;
    };
    // Elements of an initializer list are const, so each case is bound by value; the body changes
    // the height of its part. In the V, the points (45, 15) and (55, 15) in x and z are the
    // middles of the two flanks.
    for (auto [part, first, second, canonicity] :
         {Case{Block(100, 60, 20), {50, 30, 20}, {50, 30, 0}, KOVCanonicityTabSlot},
          Case{Block(100, 60, 20).WithCutAlongY({{40, 20}, {50, 10}, {60, 20}}),
               {45, 30, 15},
               {55, 30, 15},
               KOVCanonicityAngularTabSlot}}) {
        SCOPED_TRACE(canonicity);
        // At z = 10 the point stays on the side face for each height used: 20, 25 and 30.
        const KOVMathPoint onSide{100, 30, 10};
        const KOVITTRS_var side = SupportAt(part, onSide);
        ASSERT_EQ(TTRSFactoryOf(part)->CreateRespecification(side, KOVRespecMode::kFrameAndSize), S_OK);
        KOVITTRSCanonicityRespec_var(side)->SetRespecifiedClass(KOVMmrPlanarTTRSClass, true);
        const KOVITTRS_var pair = NodeOfFaces(part, {first, second});
        ASSERT_EQ(pair->SetRepresentedTTRS(side), S_OK);
        pair->SetSecondaryNature(0);
        ASSERT_EQ(CanonicityOf(side), canonicity);

        for (const double height : {25, 30}) {
            SCOPED_TRACE(height);
            // The TTRS is looked up again in both rounds, because the round before ended by
            // reopening the part. The nature check then proves that the link to the pair was
            // loaded too.
            const KOVITTRS_var respecified = SupportAt(part, onSide);
            ASSERT_EQ(RespecifyingTTRSOf(respecified)->GetNature(), KOVMmrNodeTTRS);
            EXPECT_EQ(KOVITTRSQuantitativeData_var(respecified)->Compute(), E_FAIL);
            EXPECT_THAT(KOVGetLastError()->GetNLSMessage(), testing::HasSubstr("no sides to measure"));
            part.SetHeight(height);
            EXPECT_NO_THROW(part.Update());
            // The measure has just failed on this TTRS, and it must still reach the up-to-date
            // state after the change of height.
            EXPECT_TRUE(KOVISpecObject_var(respecified)->IsUpToDate());
            part.Reopen();
        }
    }
}

// Two TTRSs respecified as planes, each represented by the other. No new document can hold them so, but an
// older one may: every question passed on around them comes back where it began.
class RepresentationRing : public Respecification {
protected:
    // The first link goes through the interface and the second is stored directly, which closes
    // the ring. Both TTRSs need the plane class and secondary nature 0 beforehand, or the
    // questions would not be passed on and there would be no ring to test. A failed assertion here
    // keeps the test body from running.
    void SetUp() override
    {
        for (const KOVITTRS_var& ttrs : {_top, _hole}) {
            ASSERT_EQ(TTRSFactoryOf(_part)->CreateRespecification(ttrs, KOVRespecMode::kFrameAndSize), S_OK);
            KOVITTRSCanonicityRespec_var(ttrs)->SetRespecifiedClass(KOVMmrPlanarTTRSClass, true);
            ttrs->SetSecondaryNature(0);
        }
        ASSERT_EQ(_hole->SetRepresentedTTRS(_top), S_OK);
        StoreRepresentedTTRS(_top, _hole);
        ASSERT_EQ(RespecifyingTTRSOf(_top), _hole);
        ASSERT_EQ(RespecifyingTTRSOf(_hole), _top);
    }

    // What each question that a respecified plane passes on answers.
    static std::vector<HRESULT> Answers(const KOVITTRS_var& ttrs)
    {
        const KOVITTRSCanonicityRespec_var respec{ttrs};
        const KOVITTRSAdvanced_var advanced{ttrs};
        const KOVIWEPTTRS_var wep{ttrs};
        bool isNode = false, flag = false;
        KOVMathPlane plane;
        KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
        std::unique_ptr<KOVMathRGE> mathRGE;
        KOVMmrTTRSAssociationCase associationCase = 0;
        KOVMmrTTRSSurfaceCanonicity canonicity = KOVCanonicityUnknown;
        KOVTTRSAdmissibleTypeMask admissibleType = 0;
        KOVTTRSFeatureOfSizeKind kind = 0;
        int value = 0;
        double x = 0;
        // Only the results count, so outputs share variables. A braced list is evaluated from left
        // to right, which fixes when the two setters run, and its order must match the expected
        // list in the test entry by entry.
        return {ttrs->GetTTRSClass(ttrsClass),
                ttrs->GetMathRGE(mathRGE),
                respec->GetRespecifiedFrame("MRGEPlane", &x, &x, &x, &x, &x, &x),
                respec->GetFoSRedefined(&value),
                respec->SetFoSRedefined(1),
                respec->GetGenderRedefined(&value),
                respec->SetGenderRedefined(1),
                advanced->GetAssociationCase(associationCase),
                advanced->GetSurfaceCanonicity(canonicity),
                advanced->GetAdmissibleType(admissibleType),
                advanced->GetFeatureOfSizeKind(kind),
                wep->GetClassification(isNode, ttrsClass, admissibleType, canonicity),
                wep->GetSizeAnalysisFlag(flag),
                wep->GetRedefinedGender(value),
                wep->GetPlane(plane)};
    }

    // The hole has its axis at x = 30 and radius 5, so x = 35 is on its wall.
    KOVITTRS_var _hole = SupportAt(_part, {35, 30, 10});
};

TEST_F(RepresentationRing, AnswersWithFailuresAndStillUpdatesAlsoAfterReopening)
{
    // The class, the reference elements, the frame and the redefinitions have no answer; the stored values
    // answer the advanced ones. Without a class there is no side, no gender and no plane.
    const std::vector<HRESULT> expected{E_FAIL, E_FAIL, E_FAIL, E_FAIL, E_FAIL, E_FAIL, E_FAIL,      S_OK,
                                        S_OK,   S_OK,   S_OK,   S_OK,   E_FAIL, E_FAIL, E_INVALIDARG};
    // The first round asks the ring as built, the second as loaded from the reopened part.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const KOVITTRS_var& ttrs : {_top, _hole}) {
            // Read before Answers, which tries to write 1 to both redefinitions; the refused
            // writes must leave the stored values as they were.
            const std::array redefined{Stored(ttrs, "FoSredefined"), Stored(ttrs, "GenderRedefined")};
            EXPECT_EQ(Answers(ttrs), expected);
            EXPECT_EQ(ClassOf(ttrs), KOVMmrNoTTRSClass);
            EXPECT_EQ((std::array{Stored(ttrs, "FoSredefined"), Stored(ttrs, "GenderRedefined")}), redefined);
        }
        // Each is an input of the other, so that neither is ever up to date; their builds still run.
        _part.Update();
        for (const KOVITTRS_var& ttrs : {_top, _hole})
            EXPECT_NO_THROW(KOVISpecObject_var(ttrs)->Update());

        _part.Reopen();
        // Both handles are fetched anew, so that the next round questions what was loaded.
        _top = SupportAt(_part, {50, 30, 20});
        _hole = SupportAt(_part, {35, 30, 10});
        ASSERT_EQ(TTRSsIn(_part).size(), 2);
        ASSERT_EQ(RespecifyingTTRSOf(_top), _hole);
    }
}

TEST_F(Respecification, RefusesNullOutputsAndUnknownValues)
{
    double x = 0;
    EXPECT_EQ(_respec->GetRespecifiedClass(nullptr), E_FAIL);
    EXPECT_EQ(_respec->GetRespecVersion(nullptr), E_FAIL);
    // One null among the six outputs is enough for a refusal.
    EXPECT_EQ(_respec->GetRespecifiedFrame("MRGEPlane", &x, &x, &x, &x, &x, nullptr), E_FAIL);
    EXPECT_EQ(_respec->GetFoSRedefined(nullptr), E_FAIL);
    EXPECT_EQ(_respec->GetGenderRedefined(nullptr), E_FAIL);
    // The two redefinitions have different ranges: -2 is refused here, while SetGenderRedefined
    // takes it in the test of the represented plane.
    EXPECT_EQ(_respec->SetFoSRedefined(-2), E_FAIL);
    EXPECT_EQ(_respec->SetGenderRedefined(3), E_FAIL);
}

TEST_F(Respecification, InAnOlderSetStoresNoRedefinitionAndEvaluatesInstead)
{
    // The level of the set decides here; the TTRS of the hole is not stamped itself.
    Stamp(SetOf(_part), 60000, 14);
    const KOVITTRSCanonicityRespec_var hole{SupportAt(_part, {35, 30, 10})};
    int value = -1;
    EXPECT_EQ(hole->SetFoSRedefined(2), E_FAIL);
    // The refused write must not leave an empty data block behind.
    EXPECT_FALSE(KOVISpecAttrAccess_var(hole)->Carries("TTRSFoSGenderRedfineDataBloc"));
    // S_FALSE marks a value that was evaluated and not stored. As value starts at -1, the 1 must
    // come from this call.
    EXPECT_EQ(hole->GetFoSRedefined(&value), S_FALSE);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(hole->GetGenderRedefined(&value), E_FAIL);
    EXPECT_EQ(KOVIWEPTTRS_var(hole)->GetRedefinedGender(value), E_NOTIMPL);
}

} // namespace
