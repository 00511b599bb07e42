/*
 * Checks which product and which path the services choose for sets of TTRSs, for PLOs and for
 * imports. The fixture stacks two assemblies over the inherited root, so a part can be reached
 * from R, from U or from T, and the expected product tells which level was chosen. The location
 * setting changes some of the answers; once written it stays until the base fixture's destructor
 * removes it, so the order of the calls within a test matters.
 */
#include "Connections.h"
#include "KOVIPrtPart.h"
#include "KOVRepresentation.h"

using testing::ElementsAre;

namespace {

// T holds U.1 and the pin Q.1. U holds R.1, which holds A.1, P.1 and N.1, and the part M.1.
class Context : public AssemblyTest {
protected:
    Context()
    {
        middle.Add(root, "R.1");
        middle.Add(other, "M.1");
        top.Add(middle, "U.1");
        top.Add(Pin(4, 10), "Q.1");
    }

    // Both strings are paths from T: the face is seen through the occurrence at `from`, and the
    // import is made in the part occurrence at `into`.
    KOVIBRepAccess_var Import(const char* from, const KOVIBRepAccess_var& face, const char* into) const
    {
        return FaceOf(KOVImportInContext(PathIn(top[from], face), top[into]));
    }

    Part other;
    Assembly middle{"U"}, top{"T"};
};

TEST_F(Context, OfASetIsThatOfItsImportsOrElseItsFirstOccurrence)
{
    // N.1 already places the same part, so only an import that keeps the occurrence it was made in
    // can lead to N.2 instead of the first one.
    root.Add(skeleton, "N.2");
    KOVPathElement_var path;
    KOVIPrdObject_var product;
    const KOVITTRS_var imported = Support(Import("U.1/R.1/A.1", Top(), "U.1/R.1/N.2"));
    ASSERT_EQ(services->GetTTRSSetContext(KOVCreateKOVITTRSList({imported}), path, &product), S_OK);
    EXPECT_EQ(path->Search<KOVIProduct>(), top["U.1/R.1/N.2"]);
    EXPECT_EQ(path->GetLeaf(), skeleton.Root());
    EXPECT_EQ(product, skeleton.Product());

    ASSERT_EQ(services->GetTTRSSetContext(KOVCreateKOVITTRSList({Support(Top())}), path, &product), S_OK);
    const KOVRepInstance_var representation = block.Product()->GetRepInstances().at(0);
    EXPECT_THAT(path->GetElements(),
                ElementsAre(top.Product(), top["U.1"], top["U.1/R.1"], top["U.1/R.1/A.1"], representation,
                            representation->GetRepresentation(), block.Root()));

    // An empty list fails and leaves the product of the call before in place; a null list is told
    // apart by E_INVALIDARG.
    EXPECT_EQ(services->GetTTRSSetContext(KOVCreateKOVITTRSList(), path, &product), E_FAIL);
    EXPECT_EQ(product, block.Product());
    EXPECT_EQ(services->GetTTRSSetContext(nullptr, path), E_INVALIDARG);
}

TEST_F(Context, OfPLOsIsTheFatherOfTheirDeepestCommonInstance)
{
    struct Case {
        std::vector<const char*> connected;
        KOVConnectionLocation location;
        HRESULT result;
        const Assembly& product;
    };
    // A.1 and P.1 meet in U.1/R.1, whose father is U. With KOVAboveAnnotatedProduct the annotated
    // U.1/M.1 counts too, so they meet only in U.1 and the father is T. S_FALSE marks the fall
    // back to the root, both when nothing below T is shared and when a single PLO is given.
    const std::vector<Case> cases{
        {{"U.1/R.1/A.1", "U.1/R.1/P.1"}, KOVAboveConnectedProducts, S_OK, middle},
        {{"U.1/R.1", "U.1/R.1/P.1"}, KOVAboveConnectedProducts, S_OK, middle},
        {{"U.1/R.1/A.1", "U.1/R.1/P.1"}, KOVAboveAnnotatedProduct, S_OK, top},
        {{"U.1/R.1/A.1", "Q.1"}, KOVAboveConnectedProducts, S_FALSE, top},
        {{"U.1/R.1/A.1", "U.1/R.1/P.1", "Q.1"}, KOVAboveConnectedProducts, S_FALSE, top},
        {{"U.1/R.1/A.1"}, KOVAboveConnectedProducts, S_FALSE, top}};

    // The leading null is passed over; the cases still get their answer from M.1.
    const KOVListValKOVBaseUnknown_var annotated{nullptr, PLOOf(top["U.1/M.1"])};
    KOVIPrdObject_var product;
    for (const Case& one : cases) {
        SCOPED_TRACE(&one - cases.data());
        SetLocation(one.location);
        KOVListValKOVBaseUnknown_var plos;
        for (const char* path : one.connected)
            plos.Append(PLOOf(top[path]));
        EXPECT_EQ(services->GetFirstCommonRootFatherProduct(plos, annotated, product), one.result);
        EXPECT_EQ(product, one.product.Product());
    }

    EXPECT_EQ(services->GetFirstCommonRootFatherProduct({PLOOf(root["A.1"])}, annotated, product), S_FALSE);
    EXPECT_EQ(product, root.Product());
    // These two calls differ only in their second list: an empty one gives E_INVALIDARG, one whose
    // object is no PLO gives E_FAIL. The product was R before them, so the null afterwards shows
    // that it is cleared.
    EXPECT_EQ(services->GetFirstCommonRootFatherProduct(annotated, {}, product), E_INVALIDARG);
    EXPECT_EQ(services->GetFirstCommonRootFatherProduct(annotated, {block.Root()}, product), E_FAIL);
    EXPECT_FALSE(product);
}

TEST_F(Context, OfImportsDependsOnTheSetting)
{
    const KOVIBRepAccess_var blockTop = Import("U.1/R.1/A.1", Top(), "U.1/M.1");
    const KOVITTRS_var one = Support(blockTop),
                       two = Support({blockTop, Import("U.1/R.1/P.1", Wall(), "U.1/M.1")});
    const KOVITTRS_var samePart =
        Support({blockTop, Import("U.1/R.1/A.1", block.FaceAt({50, 30, 0}), "U.1/M.1")});
    const KOVITTRS_var withOwn = Node({pin.FaceAt({0, 0, 30}), SupportIn(pin, {RGEIn(pin, top["Q.1"])})});
    const auto productOf = [&](const KOVITTRS_var& ttrs, HRESULT expected = S_OK) {
        KOVIPrdObject_var product;
        EXPECT_EQ(services->GetFirstCommonRootFatherProductOfImport(KOVCreateKOVITTRSList({ttrs}), product),
                  expected);
        return product;
    };

    // Where the PLOs of A.1 and P.1 gave U, imports from them give R, the product that directly
    // holds the sources.
    EXPECT_EQ(productOf(one), root.Product());
    EXPECT_EQ(productOf(two), root.Product());
    EXPECT_EQ(productOf(samePart), root.Product());
    EXPECT_EQ(productOf(withOwn, S_FALSE), top.Product());
    // Each call of productOf starts from a null product, so T was filled in here although the call
    // failed.
    EXPECT_EQ(productOf(Support(Top()), E_FAIL), top.Product());

    SetLocation(KOVAboveAnnotatedProduct);
    // The part that receives the imports now counts as well: M.1 and R.1 meet in U.
    EXPECT_EQ(productOf(two), middle.Product());

    // A part that holds a sub-assembly and imports from it is itself the deepest common instance.
    const Part inner = Pin(4, 10);
    Assembly{other.Product()}.Add(inner, "I.1");
    const KOVITTRS_var fromChild = Support(Import("U.1/M.1/I.1", inner.FaceAt({0, 0, 10}), "U.1/M.1"));
    EXPECT_EQ(productOf(fromChild), middle.Product());
    SetLocation(KOVInAnnotatedProduct);
    EXPECT_EQ(productOf(fromChild), other.Product());
}

TEST_F(Context, CollectsEachRepresentationOnce)
{
    // A.2 places the block a second time, which makes four instances but three representations,
    // expected in the order in which they are first met.
    root.Add(block, "A.2");
    for (const KOVBaseUnknown_var& product :
         {KOVBaseUnknown_var{root.Product()}, KOVBaseUnknown_var{root[""]}}) {
        KOVListValKOVBaseUnknown_var found;
        EXPECT_EQ(KOVTTRSMCXServices::CollectRepresentations(product, found, /*noRecursion*/ true), S_OK);
        EXPECT_TRUE(found.IsEmpty());
        EXPECT_EQ(KOVTTRSMCXServices::CollectRepresentations(product, found), S_OK);
        EXPECT_THAT(found, ElementsAre(KOVRepReference::Of(Top()), KOVRepReference::Of(Wall()),
                                       KOVRepReference::Of(skeleton.Root())));
    }
}

} // namespace
