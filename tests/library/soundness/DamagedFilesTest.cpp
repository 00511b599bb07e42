// Damaged documents and STEP files give an error or open; they never crash or hang, and the file stays as
// it was. Documents are damaged under a right checksum too, so that the damage reaches what reads them.
#include "KOVBody.h"
#include "KOVError.h"
#include "KOVGeoFactory.h"
#include "KOVIPrtPart.h"
#include "KOVSpecServices.h"
#include "KOVStep.h"
#include "KOVTTRSQueries.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

#include <cinttypes>
#include <fstream>
#include <random>
#include <regex>
#include <sys/stat.h>

namespace {

constexpr int kDamages = 150;

std::string BytesOf(const std::filesystem::path& file)
{
    std::ifstream stream{file, std::ios::binary};
    return {std::istreambuf_iterator<char>{stream}, {}};
}

void Write(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream{file, std::ios::binary | std::ios::trunc} << bytes;
}

// A document's first line seals the rest.
std::string Sealed(const std::string& content)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const unsigned char byte : content)
        hash = (hash ^ byte) * 0x100000001b3;
    return KOVFormat("KOVDocument 1 %016" PRIx64 "\n", hash) + content;
}

// One small damage, of the kinds a disk, a copy or an editor makes.
std::string Damaged(std::string text, std::mt19937& random)
{
    const auto at = [&] {
        return static_cast<std::size_t>(random() % std::max<std::size_t>(text.size(), 1));
    };
    switch (random() % 5) {
    case 0:
        return text.substr(0, at());
    case 1:
        return text.erase(at(), 1 + random() % 40);
    case 2: {
        const std::size_t from = at();
        return text.insert(at(), text.substr(from, 1 + random() % 40));
    }
    case 3: {
        // A digit for another: ids, counts and values that still read as such.
        const std::size_t start = at();
        const std::size_t digit = text.find_first_of("0123456789", start);
        if (digit != std::string::npos)
            text[digit] = static_cast<char>('0' + random() % 10);
        return text;
    }
    default:
        if (!text.empty())
            text[at()] = static_cast<char>(random() % 256);
        return text;
    }
}

// What a user does with a part that has opened.
void UseThePart(const KOVDocument_var& document)
{
    try {
        const KOVISpecObject_var part{KOVGetPartOf(document)};
        if (!part)
            return;
        part->Update();
        for (const KOVFeature_var& feature : document->ListFeatures()) {
            if (const KOVITTRS_var ttrs{feature}) {
                KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
                ttrs->GetTTRSClass(ttrsClass);
                ttrs->GetValidity();
                KOVListValKOVBaseUnknown_var components;
                ttrs->GetComponents(components);
            }
        }
    } catch (const KOVException&) {
        // A platform error that an update reports is an answer too.
    }
}

TEST(DamagedFiles, ADocumentOpensOrSaysWhyAndStaysAsItWas)
{
    Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithGroove(60, 68);
    Node({SupportAt(part, {50, 30, 20}), SupportAt(part, {35, 30, 10})});
    NodeOfFaces(part, {{60, 30, 15}, {68, 30, 15}});
    const ScratchFile saved, damaged;
    ASSERT_EQ(part.Document()->Save(saved.path), S_OK);
    const std::string good = BytesOf(saved.path);
    const std::string content = good.substr(good.find('\n') + 1);

    std::mt19937 random{7};
    for (int damage = 0; damage < kDamages; ++damage) {
        const bool resealed = damage % 2 == 1;
        const std::string bytes = resealed ? Sealed(Damaged(content, random)) : Damaged(good, random);
        Write(damaged.path, bytes);
        SCOPED_TRACE(testing::Message() << "damage " << damage);

        KOVDocument_var document;
        const HRESULT opened = KOVDocument::Open(damaged.path, document);
        if (SUCCEEDED(opened)) {
            UseThePart(document);
            document->Close();
        } else {
            EXPECT_EQ(opened, E_FAIL);
            EXPECT_FALSE(KOVGetLastError()->GetNLSMessage().empty());
        }
        EXPECT_EQ(BytesOf(damaged.path), bytes);
    }
}

TEST(DamagedFiles, AStepFileGivesAShapeOrSaysWhy)
{
    const ScratchFile file;
    KOVWriteStep(Block(40, 30, 10).WithHole(20, 15, 6).Solid(), file.path);
    const std::string good = BytesOf(file.path);
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();

    std::mt19937 random{11};
    for (int damage = 0; damage < kDamages; ++damage) {
        const std::string bytes = Damaged(good, random);
        Write(file.path, bytes);
        SCOPED_TRACE(testing::Message() << "damage " << damage);
        try {
            EXPECT_TRUE(KOVReadStep(factory, file.path));
        } catch (const KOVException& error) {
            EXPECT_STRNE(error.what(), "");
        }
        EXPECT_EQ(BytesOf(file.path), bytes);
    }
}

// What this version cannot read is refused by name, and no part of the document opens: a type that it does
// not know, a key misspelt in a feature or in an attribute.
TEST(DamagedFiles, ADocumentWithWhatCannotBeReadIsRefusedNamingIt)
{
    Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    SupportAt(part, {35, 30, 10});
    const ScratchFile saved, damaged;
    ASSERT_EQ(part.Document()->Save(saved.path), S_OK);
    const std::string good = BytesOf(saved.path);
    const std::string content = good.substr(good.find('\n') + 1);

    struct Case {
        std::string from, to, named;
    };
    for (const auto& [from, to, named] :
         {Case{R"("type":"Hole")", R"("type":"Bore")", R"("Bore")"},
          Case{R"("type":"TTRSSet")", R"("type":"TTRSSets")", R"("TTRSSets")"},
          Case{R"("attributes":)", R"("atributes":)", R"("atributes")"},
          Case{R"("doubles":)", R"("doubels":)", R"("doubels")"}}) {
        SCOPED_TRACE(to);
        const std::size_t at = content.find(from);
        ASSERT_NE(at, std::string::npos);
        Write(damaged.path, Sealed(std::string{content}.replace(at, from.size(), to)));

        KOVDocument_var document;
        EXPECT_EQ(KOVDocument::Open(damaged.path, document), E_FAIL);
        EXPECT_THAT(KOVGetLastError()->GetNLSMessage(), testing::HasSubstr(named));
        EXPECT_FALSE(document);
        EXPECT_EQ(KOVDocument::Find(part.Document()->GetUuid()), part.Document());
    }
}

// A TTRS stored without components reads as every build finds it, whatever its stored validity says: a
// support's components destroyed, and the class of a planar or prismatic TTRS lost. The support that lost its
// RGE before the save reopens as it was; those whose lists were taken out of the file no longer read as
// sound.
TEST(DamagedFiles, ATTRSStoredWithoutComponentsReadsAsTheBuildFindsIt)
{
    Part part = Block(100, 60, 20);
    const KOVITTRS_var emptied = SupportAt(part, {50, 30, 20});
    const KOVITTRS_var bottom = SupportAt(part, {50, 30, 0});
    Node({bottom, SupportAt(part, {0, 30, 10})});
    ASSERT_EQ(KOVRemoveFeature(FirstComponentOf<KOVIRGE>(emptied)), S_OK);
    part.Update();
    std::vector<KOVMmrTTRSValidity> before;
    for (const KOVITTRS_var& ttrs : TTRSsIn(part))
        before.push_back(ttrs->GetValidity());
    ASSERT_NE(before[0] & KOVValidity::kDestroyedComponent, 0);

    const ScratchFile saved, damaged;
    ASSERT_EQ(part.Document()->Save(saved.path), S_OK);
    const std::string good = BytesOf(saved.path);
    // The lists of components that hold links: the bottom's, the side's and the node's.
    const std::regex componentLinks{R"(("name":"Components"[^{}]*),"links":\[[^\]]*\])"};
    ASSERT_EQ(std::distance(std::sregex_iterator(good.begin(), good.end(), componentLinks), {}), 3);
    Write(damaged.path, Sealed(std::regex_replace(good.substr(good.find('\n') + 1), componentLinks, "$1")));

    constexpr KOVMmrTTRSValidity kLostClass =
        KOVValidity::kModifiedClass | KOVValidity::kModifiedAssociationCase;
    constexpr KOVMmrTTRSValidity kLostSupport = KOVValidity::kDestroyedComponent | kLostClass;
    const std::vector<KOVMmrTTRSValidity> afterDamage{before[0], kLostSupport, kLostSupport, kLostClass};
    for (const auto& [file, expected] :
         {std::pair{saved.path, before}, std::pair{damaged.path, afterDamage}}) {
        SCOPED_TRACE(file);
        KOVDocument_var document;
        ASSERT_EQ(KOVDocument::Open(file, document), S_OK);
        std::vector<KOVMmrTTRSValidity> validities;
        for (const KOVITTRS_var& ttrs : Answering<KOVITTRS>(document->ListFeatures()))
            validities.push_back(ttrs->GetValidity());
        EXPECT_EQ(validities, expected);
        document->Close();
    }
}

// A path that names no file is refused at once: opening a named pipe for reading would wait for a writer.
TEST(DamagedFiles, APathThatIsNotAFileIsRefusedAtOnce)
{
    const ScratchFile pipe, folder;
    ASSERT_EQ(mkfifo(pipe.path.c_str(), S_IRUSR | S_IWUSR), 0);
    ASSERT_TRUE(std::filesystem::create_directory(folder.path));

    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    for (const std::filesystem::path& path : {pipe.path, folder.path}) {
        SCOPED_TRACE(path);
        EXPECT_THAT([&] { KOVReadStep(factory, path); },
                    testing::ThrowsMessage<KOVException>(testing::HasSubstr("is missing or cannot be read")));
        KOVDocument_var document;
        EXPECT_EQ(KOVDocument::Open(path, document), E_FAIL);
        EXPECT_FALSE(KOVGetLastError()->GetNLSMessage().empty());
    }
}

} // namespace
