/*
 * Checks that documents survive being saved, closed and opened again, with their values, links and
 * update state, and that failures leave files and open documents as they were. Each test gets a
 * folder of its own, builds Sum features in the fixture's document and writes them out. Links may
 * cross documents, so several tests open the two files in both orders. Features are found again by
 * id, which follows the order of their creation within a document.
 */
#include "KOVOmbLinks.h"
#include "KOVSpecServices.h"
#include "KOVUuid.h"
#include "Sums.h"

#include <cinttypes>
#include <fstream>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Binary mode keeps line ends as they are, so that two results can be compared byte for byte. A
// file that cannot be opened gives an empty string.
std::string BytesOf(const fs::path& file)
{
    std::ifstream stream{file, std::ios::binary};
    return {std::istreambuf_iterator<char>{stream}, {}};
}

// A file whose checksum is right, whatever its content says.
std::string Sealed(const std::string& content)
{
    // This is 64-bit FNV-1a, whose product is meant to wrap. The bytes must be unsigned: a
    // negative char would be sign-extended and alter the upper bits of the hash.
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const unsigned char byte : content)
        hash = (hash ^ byte) * 0x100000001b3;
    // The checksum covers what follows the header line, not the header, and is written as 16
    // hexadecimal digits with leading zeros.
    return KOVFormat("KOVDocument 1 %016" PRIx64 "\n", hash) + content;
}

// Changes the first occurrence only. If the text sought is absent, replace throws
// std::out_of_range, so a test case that no longer fits the file format fails instead of testing
// an unchanged file.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

class Documents : public SumTest {
protected:
    Documents() { fs::create_directory(_folder); }
    ~Documents() override { fs::remove_all(_folder); }

    // The expectation does not end the test; after a failure the caller gets whatever handle Open
    // left.
    static KOVDocument_var Open(const fs::path& file)
    {
        KOVDocument_var document;
        EXPECT_EQ(KOVDocument::Open(file, document), S_OK);
        return document;
    }

    static Sum_var Find(const KOVDocument_var& document, int id)
    {
        return Sum_var{document->FindFeature(id)};
    }

    // Declared before the two files because their initializers use it. The unique name keeps tests
    // that run at the same time apart.
    fs::path _folder = fs::temp_directory_path() / KOVNewUuid();
    fs::path _file = _folder / "first.doc";
    fs::path _otherFile = _folder / "second.doc";
};

TEST_F(Documents, ReadBackWithTheirValuesLinksAndUpdateState)
{
    // Values that are easily lost in text: 0.1 has no exact binary form, and JSON has no number
    // for infinity.
    const std::vector<double> reals{0.1, -1e-300, std::numeric_limits<double>::infinity()};
    const Sum_var top = New("top"), input = New("input", 3), child = New("child");
    top->SetSpecObject("Inputs", input);
    // Positions 1 and 2 stay empty, and the child must still be at 3 after reading.
    top->SetSpecObject("Slots", child, 3);
    top->SetDoubles("Value", reals);
    top->SetAlias("Größe \"1\"");
    KOVIProperty_var(top)->SetProperty("Tag", "T1");
    top->Update();
    // Has id 4 and is not updated, so its stale state must come back as well.
    New("stale");
    KOVRemoveFeature(New("removed"));
    ASSERT_EQ(_document->Save(_file), S_OK);
    _document->Close();
    TakeLog();

    const KOVDocument_var read = Open(_file);
    // Features are opened after those they refer to: input and child come before top, although top
    // is older.
    EXPECT_THAT(TakeLog(), ElementsAre("open input", "open child", "open top", "open stale"));
    const Sum_var readTop = Find(read, 1);
    EXPECT_EQ(read->IsA(), "Sheet");
    EXPECT_EQ(readTop->GetFeatContainer()->IsA(), "SheetContainer");
    EXPECT_EQ(readTop->GetDisplayName(), "Größe \"1\"");
    EXPECT_EQ(readTop->GetDoubles("Value"), reals);
    EXPECT_EQ(KOVIProperty_var(readTop)->GetProperty("Tag"), "T1");
    EXPECT_EQ(readTop->GetSpecObject("Slots", 3)->GetFather(), readTop);
    EXPECT_TRUE(readTop->IsUpToDate());
    EXPECT_FALSE(Find(read, 4)->IsUpToDate());
    // Ids 1 to 5 were given out, the last one to the removed feature, and it is not used again
    // after reopening.
    EXPECT_EQ(NewSum(read, "new")->GetId(), 6);

    Find(read, 2)->SetInteger("Number", 8);
    // The sum follows its input's new number, so the link read from the file works and is not just
    // listed.
    readTop->Update();
    EXPECT_EQ(readTop->GetInteger("Value"), 8);
}

TEST_F(Documents, AFeatureOlderThanAnAttributeHasItsKeyOnly)
{
    KOVCreateEarlySpec("old", "Growing", _container);
    _document->Save(_file);

    // Declares the attribute only after the file was written. The feature read back knows the key
    // from its type but has no storage for it.
    const KOVStartUp later{{.type = "Growing", .attributes = {{"Added", KOVAttrType::Integer}}}};
    const KOVDocument_var read = Open(_file);
    EXPECT_TRUE(read->FindFeature(1)->HasKey("Added"));
    EXPECT_FALSE(read->FindFeature(1)->Carries("Added"));
}

TEST_F(Documents, LinksBetweenThemSurviveOpeningInEitherOrder)
{
    KOVDocument_var other = NewDocument();
    // The user lives in the other document, so its input is a link from one file to another.
    const Sum_var user = NewSum(other, "user", 0, {New("source", 5)});
    user->SetExternalObject("Note", New("noted"));
    user->Update();
    _document->Save(_file);

    _document->Close();
    KOVISpecObject_var found;
    EXPECT_FALSE(user->GetSpecObject("Inputs"));
    // The closed document leaves a link that cannot be followed at position 1, which is told apart
    // from position 2, where there is nothing.
    EXPECT_EQ(KOVSpecDUAServices::GetSpecObject(found, user, "Inputs", 1), E_FAIL);
    EXPECT_EQ(KOVSpecDUAServices::GetSpecObject(found, user, "Inputs", 2),
              KOVSpecDUAServices::kEmptyReference);
    // Clearing the position while the source is away does not cut the link: it is saved and leads
    // to the source again below.
    user->SetSpecObject("Inputs", nullptr, 1);
    other->Save(_otherFile);
    other->Close();

    for (const bool sourceFirst : {true, false}) {
        KOVDocument_var sources = sourceFirst ? Open(_file) : nullptr;
        const KOVDocument_var users = Open(_otherFile);
        if (!sourceFirst)
            sources = Open(_file);

        EXPECT_EQ(Find(users, 1)->GetSpecObject("Inputs"), Find(sources, 1));
        // The source is the same as when the user was built, so opening alone must not make the
        // user stale, in either order.
        EXPECT_TRUE(Find(users, 1)->IsUpToDate());
        KOVListValKOVBaseUnknown_var linking;
        KOVOmbLinkApplicativeServices::FindPointingObjectsInSessionV2(Find(sources, 2), linking);
        // Feature 2 is "noted", which the user reaches through SetExternalObject.
        EXPECT_EQ(NamesOf(linking), "user");
    }
}

TEST_F(Documents, AnInputEditedInAbsenceMakesItsUserStale)
{
    const Sum_var source = New("source", 5);
    KOVDocument_var other = NewDocument();
    NewSum(other, "user", 0, {source})->Update();
    other->Save(_otherFile);
    other->Close();

    // The user's file still says it was built from 5, so the change to 6 can be noticed only when
    // that file is opened.
    source->SetInteger("Number", 6);
    source->Update();
    other = Open(_otherFile);
    EXPECT_FALSE(Find(other, 1)->IsUpToDate());
    Find(other, 1)->Update();
    EXPECT_EQ(Find(other, 1)->GetInteger("Value"), 6);
}

// What a user built while its input's document was closed does not hold once the input is back, whichever
// document opens first, and also when the user was saved in between.
TEST_F(Documents, AUserBuiltInTheAbsenceOfAnInputIsStaleOnceItIsBack)
{
    const KOVDocument_var other = NewDocument();
    const Sum_var user = NewSum(other, "user", 1, {New("source", 5)});
    user->Update();
    _document->Save(_file);
    _document->Close();
    // The input is closed, so the sum is the user's own number alone.
    const auto buildAlone = [&](int number) {
        user->SetInteger("Number", number);
        user->Update();
        ASSERT_EQ(user->GetInteger("Value"), number);
    };

    buildAlone(2);
    KOVDocument_var sources = Open(_file);
    // The user was built as 2 without its input; now that the 5 is back that result is out of
    // date, although the source was not edited. Updating gives 2 + 5 = 7.
    EXPECT_FALSE(user->IsUpToDate());
    user->Update();
    EXPECT_EQ(user->GetInteger("Value"), 7);

    sources->Close();
    buildAlone(3);
    // Saves the result built alone, 3, so that the state must be recognized from the file as well.
    other->Save(_otherFile);
    other->Close();
    for (const bool sourceFirst : {true, false}) {
        SCOPED_TRACE(sourceFirst);
        sources = sourceFirst ? Open(_file) : nullptr;
        const KOVDocument_var users = Open(_otherFile);
        if (!sourceFirst)
            sources = Open(_file);
        EXPECT_FALSE(Find(users, 1)->IsUpToDate());
        Find(users, 1)->Update();
        EXPECT_EQ(Find(users, 1)->GetInteger("Value"), 8);
        // The updated user is not saved, so the second round reads the same stale file as the
        // first.
        users->Close();
        sources->Close();
    }
}

TEST_F(Documents, ABadFileIsRefusedWithAReasonAndChangesNothing)
{
    // The number is there to be found in the saved text, where the cases below replace it as
    // "[12345]".
    const Sum_var father = New("father", 12345);
    father->SetSpecObject("_FtrList", New("child"));
    _document->Save(_file);
    const std::string good = BytesOf(_file);
    const std::string content = good.substr(good.find('\n') + 1);
    const std::string childLink = R"({"kind":"component","id":2})";

    // The cases without Sealed are stopped by the header, the length or the checksum. The sealed
    // ones have a correct checksum, so they get as far as the check of their content. For example,
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold, and a father that lists
    // itself or the same child twice is no tree.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a document"},
        {good.substr(0, 20), "truncated or damaged"},
        {good.substr(0, good.size() / 2), "truncated or damaged"},
        {Replaced(good, "[12345]", "[12346]"), "truncated or damaged"},
        {Replaced(good, "KOVDocument 1", "KOVDocument 2"), "cannot read"},
        {Sealed("[1, 2"), "damaged"},
        {Sealed(Replaced(content, "[12345]", "[1e40]")), "out of range"},
        {Sealed(Replaced(content, "[12345]", "[4294967296]")), "out of range"},
        {Sealed(Replaced(content, R"("id":2,)", R"("id":1,)")), "wrong id"},
        {Sealed(Replaced(content, R"("slots")", R"("heap")")), "unknown"},
        {Sealed(Replaced(content, R"("type":"Sum")", R"("type":"Tally")")), R"(type "Tally")"},
        {Sealed(Replaced(content, R"("attributes":)", R"("atributes":)")), R"(unknown key "atributes")"},
        {Sealed(Replaced(content, R"("integers":)", R"("integer":)")), R"(unknown key "integer")"},
        {Sealed(Replaced(content, R"({"kind")", R"({"knid")")), R"(unknown key "knid")"},
        {Sealed(Replaced(content, childLink, R"({"kind":"component","id":7})")), "leads nowhere"},
        {Sealed(Replaced(content, childLink, R"({"kind":"component","id":1})")), "tree"},
        {Sealed(Replaced(content, childLink, childLink + "," + childLink)), "tree"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(bytes);
        // The temporary stream is closed at the end of this statement, so the whole text is in the
        // file before it is opened.
        std::ofstream{_otherFile, std::ios::binary} << bytes;
        // The handle starts out filled, to show that a refused file leaves the caller's document
        // in place.
        KOVDocument_var document = _document;
        EXPECT_EQ(KOVDocument::Open(_otherFile, document), E_FAIL);
        EXPECT_THAT(KOVGetLastError()->GetNLSMessage(), HasSubstr(reason));
        EXPECT_EQ(document, _document);
        EXPECT_EQ(KOVDocument::Find(_document->GetUuid()), _document);
    }

    KOVDocument_var document;
    EXPECT_EQ(KOVDocument::Open(_folder, document), E_FAIL);
    EXPECT_EQ(KOVDocument::Open(_folder / "missing.doc", document), E_FAIL);
    EXPECT_THAT(KOVGetLastError()->GetNLSMessage(), HasSubstr("missing.doc"));
}

TEST_F(Documents, AFailedSaveLeavesTheFileAndNothingElse)
{
    const Sum_var sum = New("a");
    ASSERT_EQ(_document->Save(_file), S_OK);
    const std::string saved = BytesOf(_file);

    fs::create_directory(_folder / "taken");
    // A folder already has this name, so no file can take it; in the next case the parent folder
    // is missing.
    EXPECT_EQ(_document->Save(_folder / "taken"), E_FAIL);
    EXPECT_EQ(_document->Save(_folder / "missing" / "a.doc"), E_FAIL);
    // The byte 0xff does not occur in UTF-8, so this alias cannot be written as text, and the save
    // fails on the content rather than on the path.
    sum->SetAlias("\xff");
    EXPECT_EQ(_document->Save(_file), E_FAIL);

    EXPECT_EQ(BytesOf(_file), saved);
    // The two entries are the first file and the folder "taken"; a partly written file left behind
    // would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator{_folder}, {}), 2);
}

TEST_F(Documents, TheLastHandleClosesTheDocument)
{
    const Sum_var a = New("a");
    const KOVWeak<Sum> b = New("b", 0, {a});
    // The features now point at each other. If links owned their targets, this cycle would keep
    // both alive after the document has gone.
    a->SetSpecObject("Note", b.Lock());
    const std::string uuid = _document->GetUuid();

    _document = nullptr;
    EXPECT_TRUE(b.IsExpired());
    EXPECT_TRUE(a->IsNull());
    EXPECT_FALSE(KOVDocument::Find(uuid));
    // The container handle outlives its document but can no longer make features.
    EXPECT_FALSE(KOVCreateEarlySpec("late", "Sum", _container));
}

} // namespace
