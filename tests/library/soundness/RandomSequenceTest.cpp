// Random sequences of what users do to toleranced parts: create RGEs and TTRSs, add and remove components,
// ask for proposals, edit, delete, replace, save and reopen. After each step no link points to a removed
// feature, and every RGE still designates the face it was made on, or the one it was replaced by; an RGE
// of a deleted hole designates nothing, even once another hole is drilled where it was.
//
// KOV_RANDOM_STEPS sets the number of steps, KOV_RANDOM_SEED the seed.
#include "KOVFeature.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIReplace.h"
#include "KOVISpecObject.h"
#include "KOVITTRSAdvisorServices.h"
#include "KOVITTRSExpertAdvisor.h"
#include "KOVPathElement.h"
#include "KOVSpecServices.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace {

constexpr double kLength = 100, kWidth = 60;
constexpr int kDefaultSteps = 60;
constexpr unsigned kDefaultSeed = 1;
// Past this many TTRSs, steps that would make more delete one instead: a part holds what a user would put
// on it, however long the sequence.
constexpr std::size_t kMostTTRSs = 40;

int EnvironmentOr(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// A face of the block by what it is, which its position follows through the edits.
enum class Face { Top, Bottom, Left, Right, Front, Back, Hole };

struct Hole {
    KOVISpecObject_var feature; // null while deleted
    double x, y, diameter;
    int drilled = 0; // how many times a hole was drilled in this place
};

struct Designation {
    Face face;
    int hole = -1;   // for a hole wall: its position in the list of holes
    int drilled = 0; // and which of the holes drilled there
};

class Sequence {
public:
    explicit Sequence(unsigned seed) : _random(seed)
    {
        _part = Block(kLength, kWidth, _height);
        for (const auto& [x, y, diameter] : {std::array{20.0, 20.0, 6.0}, {50, 30, 8}, {80, 40, 6}})
            _part = _part.WithHole(x, y, diameter);
        for (const auto& [x, y, diameter] : {std::array{20.0, 20.0, 6.0}, {50, 30, 8}, {80, 40, 6}})
            _holes.push_back({_part.FeatureAt(OnWall({nullptr, x, y, diameter})), x, y, diameter});
    }

    void Step(int step)
    {
        struct Action {
            std::function<void()> run;
            bool adds = false; // a TTRS
        };
        const Action actions[] = {
            {[&] { CreateSupport(); }, true},
            {[&] { CreateSupport(); }, true},
            {[&] { CreateNode(); }, true},
            {[&] { AddComponent(); }},
            {[&] { RemoveComponent(); }},
            {[&] { Propose(); }},
            {[&] { Edit(); }},
            {[&] { Edit(); }},
            {[&] { DeleteTTRS(); }},
            {[&] { DeleteOrDrillHole(); }},
            {[&] { Replace(); }},
            {[&] { Reopen(); }},
        };
        const int action = Below(std::size(actions));
        SCOPED_TRACE(testing::Message() << "step " << step << ", action " << action);
        if (actions[action].adds && TTRSsIn(_part).size() >= kMostTTRSs)
            DeleteTTRS();
        else
            actions[action].run();
        ExpectNoLinkToARemovedFeature();
        ExpectEveryRGEOnItsFace();
    }

private:
    int Below(std::size_t limit) { return static_cast<int>(_random() % limit); }
    double Between(double low, double high) { return std::uniform_real_distribution{low, high}(_random); }

    std::vector<Designation> Existing() const
    {
        std::vector<Designation> faces{{Face::Top},   {Face::Bottom}, {Face::Left},
                                       {Face::Right}, {Face::Front},  {Face::Back}};
        for (int hole = 0; hole < static_cast<int>(_holes.size()); ++hole) {
            if (_holes[hole].feature)
                faces.push_back({Face::Hole, hole, _holes[hole].drilled});
        }
        return faces;
    }

    // A point inside the face, away from its edges and from every hole.
    KOVMathPoint PointOn(const Designation& face) const
    {
        switch (face.face) {
        case Face::Top:
            return {2, 2, _height};
        case Face::Bottom:
            return {2, 2, 0};
        case Face::Left:
            return {0, kWidth / 2, _height / 2};
        case Face::Right:
            return {kLength, kWidth / 2, _height / 2};
        case Face::Front:
            return {kLength / 2, 0, _height / 2};
        case Face::Back:
            return {kLength / 2, kWidth, _height / 2};
        case Face::Hole:
            return OnWall(_holes[face.hole]);
        }
        return {};
    }

    KOVMathPoint OnWall(const Hole& hole) const { return {hole.x + hole.diameter / 2, hole.y, _height / 2}; }

    KOVIBRepAccess_var Pick(const Designation& face) const { return _part.FaceAt(PointOn(face)); }

    Designation AnyFace() { return Existing()[Below(Existing().size())]; }

    void CreateSupport()
    {
        const Designation face = AnyFace();
        const KOVIRGE_var rge = RGEOf(Pick(face));
        _designations.insert_or_assign(NameOf(rge), face);
    }

    void CreateNode()
    {
        const std::vector<KOVITTRS_var> ttrss = TTRSsIn(_part);
        if (ttrss.size() < 2)
            return CreateSupport();
        const KOVITTRS_var a = ttrss[Below(ttrss.size())], b = ttrss[Below(ttrss.size())];
        if (!(a == b))
            Node({a, b});
    }

    void AddComponent()
    {
        const std::vector<KOVITTRS_var> ttrss = TTRSsIn(_part);
        if (ttrss.empty())
            return;
        const KOVITTRS_var ttrs = ttrss[Below(ttrss.size())];
        if (ttrs->GetNature() == KOVMmrNodeTTRS) {
            ttrs->AddComponent(ttrss[Below(ttrss.size())]);
            return;
        }
        const Designation face = AnyFace();
        const KOVIRGE_var rge = RGEOf(Pick(face));
        _designations.insert_or_assign(NameOf(rge), face);
        ttrs->AddComponent(rge);
    }

    void RemoveComponent()
    {
        const std::vector<KOVITTRS_var> ttrss = TTRSsIn(_part);
        if (ttrss.empty())
            return;
        const KOVITTRS_var ttrs = ttrss[Below(ttrss.size())];
        KOVListValKOVBaseUnknown_var components;
        ttrs->GetComponents(components);
        if (!components.IsEmpty())
            ttrs->RemoveComponent(components[1 + Below(components.Size())]);
    }

    void Propose()
    {
        KOVListValKOVBaseUnknown_var paths;
        for (int count = 1 + Below(3); count > 0; --count)
            paths.Append(BuildPathOf(Pick(AnyFace())));
        KOVITTRSAdvisorServices_var advisor;
        ASSERT_EQ(CreateKOVITTRSAdvisorServices(advisor), S_OK);
        KOVRawCollint codes;
        KOVListValKOVUnicodeString names;
        int proposed = KOVAdvisorNoProposal;
        advisor->GetProposedFeatureTypes(&paths, codes, names, proposed, nullptr, KOVWordingISO,
                                         KOVStandardLevelISO11012012);
        // The proposal's own RGEs are new ones on picked faces: learn where they are.
        for (const KOVIRGE_var& rge : RGEsIn(_part)) {
            if (!_designations.contains(NameOf(rge)))
                _designations.insert_or_assign(NameOf(rge), Designated(rge));
        }
    }

    // The face that an RGE designates now, among those that exist.
    Designation Designated(const KOVIRGE_var& rge) const
    {
        const std::vector<KOVCell_var> cells = DesignatedCells(rge);
        for (const Designation& face : Existing()) {
            if (!cells.empty() && IsOnFace(cells, face))
                return face;
        }
        ADD_FAILURE() << "An RGE of a proposal designates no face of the block.";
        return {Face::Top};
    }

    void Edit()
    {
        std::vector<int> holes;
        for (int hole = 0; hole < static_cast<int>(_holes.size()); ++hole) {
            if (_holes[hole].feature)
                holes.push_back(hole);
        }
        const int kind = holes.empty() ? 0 : Below(3);
        if (kind == 0) {
            _height = Between(12, 30);
            _part.SetHeight(_height);
        } else {
            Hole& hole = _holes[holes[Below(holes.size())]];
            if (kind == 1) {
                hole.diameter = Between(4, 9);
                _part.SetDiameter(hole.feature, hole.diameter);
            } else {
                // Each hole keeps to a box of its own, so that no two meet.
                const int box = static_cast<int>(&hole - _holes.data());
                hole.x = 10 + 30 * box + Between(0, 20);
                hole.y = Between(12, kWidth - 12);
                _part.MoveHole(hole.feature, hole.x, hole.y);
            }
        }
        _part.Update();
    }

    void DeleteTTRS()
    {
        const std::vector<KOVITTRS_var> ttrss = TTRSsIn(_part);
        if (!ttrss.empty())
            KOVRemoveFeature(KOVISpecObject_var{ttrss[Below(ttrss.size())]});
    }

    // A deleted hole is drilled again in its place, as a new feature.
    void DeleteOrDrillHole()
    {
        Hole& hole = _holes[Below(_holes.size())];
        if (hole.feature) {
            _part.Delete(hole.feature);
            hole.feature = nullptr;
            _part.Update();
            return;
        }
        hole.diameter = Between(4, 9);
        _part.WithHole(hole.x, hole.y, hole.diameter);
        _part.Update();
        hole.feature = _part.FeatureAt(OnWall(hole));
        ++hole.drilled;
    }

    // An RGE of a face of the block moves to another of them.
    void Replace()
    {
        std::vector<std::pair<std::string, Designation>> candidates;
        for (const auto& [name, face] : _designations) {
            if (face.face != Face::Hole)
                candidates.emplace_back(name, face);
        }
        if (candidates.empty())
            return;
        const auto& [name, face] = candidates[Below(candidates.size())];
        const KOVIRGE_var rge = Find(name);
        const Designation target{static_cast<Face>(Below(6))};
        if (!rge || DesignatedCells(rge).empty())
            return;
        if (KOVIReplace_var(rge)->Replace("", Pick(target), Pick(face)) == S_OK)
            _designations.insert_or_assign(name, target);
    }

    void Reopen()
    {
        _part = _part.Reopen();
        for (Hole& hole : _holes) {
            if (hole.feature)
                hole.feature = _part.FeatureAt(OnWall(hole));
        }
    }

    // Aliases tell RGEs apart, and last through saving.
    static std::string NameOf(const KOVBaseUnknown_var& feature)
    {
        return KOVIAlias_var(feature)->GetAlias().c_str();
    }

    KOVIRGE_var Find(const std::string& name) const
    {
        for (const KOVIRGE_var& rge : RGEsIn(_part)) {
            if (NameOf(rge) == name)
                return rge;
        }
        return nullptr;
    }

    bool IsOnFace(const std::vector<KOVCell_var>& cells, const Designation& face) const
    {
        const std::vector<KOVCell_var> expected = Pick(face)->GetCells();
        return std::ranges::all_of(cells, [&](const KOVCell_var& cell) { return Contains(expected, cell); });
    }

    void ExpectNoLinkToARemovedFeature() const
    {
        const std::vector<KOVFeature_var> features = _part.Document()->ListFeatures();
        std::set<const KOVBaseUnknown*> listed;
        for (const KOVFeature_var& feature : features)
            listed.insert(feature.GetIdentity());
        for (const KOVFeature_var& feature : features) {
            for (const KOVAttrDeclaration& attribute : feature->ListAttributes()) {
                if (attribute.type != KOVAttrType::SpecObject && attribute.type != KOVAttrType::Component)
                    continue;
                for (const KOVISpecObject_var& target : feature->GetSpecObjects(attribute.name)) {
                    ASSERT_TRUE(target->GetImpl()) << feature->GetName().c_str() << "." << attribute.name;
                    ASSERT_TRUE(listed.contains(target.GetIdentity()) ||
                                KOVFeature_var(target)->GetDocument() != _part.Document())
                        << feature->GetName().c_str() << "." << attribute.name
                        << " points to a removed feature";
                }
            }
        }
    }

    // A tracked RGE that still exists designates its face, or nothing once its hole is gone.
    void ExpectEveryRGEOnItsFace()
    {
        std::map<std::string, Designation> alive;
        for (const KOVIRGE_var& rge : RGEsIn(_part)) {
            const auto tracked = _designations.find(NameOf(rge));
            if (tracked == _designations.end())
                continue;
            const Designation& face = tracked->second;
            const std::vector<KOVCell_var> cells = DesignatedCells(rge);
            if (face.face == Face::Hole &&
                (!_holes[face.hole].feature || _holes[face.hole].drilled != face.drilled))
                EXPECT_THAT(cells, testing::IsEmpty()) << NameOf(rge) << " still designates a deleted hole";
            else
                EXPECT_TRUE(!cells.empty() && IsOnFace(cells, face)) << NameOf(rge) << " left its face";
            alive.insert(*tracked);
        }
        _designations = std::move(alive);
    }

    std::mt19937 _random;
    double _height = 20;
    Part _part;
    std::vector<Hole> _holes;
    std::map<std::string, Designation> _designations;
};

TEST(RandomSequence, KeepsLinksSoundAndEveryRGEOnItsFace)
{
    const unsigned seed = EnvironmentOr("KOV_RANDOM_SEED", kDefaultSeed);
    const int steps = EnvironmentOr("KOV_RANDOM_STEPS", kDefaultSteps);
    Sequence sequence{seed};
    for (int step = 0; step < steps && !testing::Test::HasFailure(); ++step)
        sequence.Step(step);
}

} // namespace
