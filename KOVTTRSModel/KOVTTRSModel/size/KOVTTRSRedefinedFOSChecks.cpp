/*
 * Reads stored measures of a TTRS and turns them into yes-or-no answers about opposed material.
 * The tests on a data manager go through Read, which fetches the doubles of one getter, and then
 * through IsShare, which compares a part with its whole against one of two percentages. The two
 * tests on a TTRS itself look instead at the redefined size and gender stored on its two
 * components. Nothing is kept between calls.
 */
#include "KOVTTRSRedefinedFOSChecks.h"

#include "KOVITTRSCanonicityRespec.h"
#include "KOVTTRSQueries.h"

#include <array>

namespace {

using Data = KOVITTRSRespecQuantDataManager;

constexpr double kSome = 1, kMost = 51; // percent

bool IsShare(double part, double whole, double percent)
{
    // A whole no larger than the resolution fails before the division, so a measure left at 0 can
    // neither divide by zero nor pass. The threshold itself passes. With kMost, 184 of 360 degrees
    // is 51.1 percent and passes, while 183 is 50.8 percent and fails.
    return whole > KOVGetDefaultTolerance().resolution && part / whole * 100 >= percent;
}

bool IsMostOfATurn(double degrees)
{
    return IsShare(degrees, KOVDegreesInATurn, kMost);
}

template <class... Outputs>
auto Read(Data& data, HRESULT (Data::*getter)(Outputs...))
{
    // The number of pointer parameters of the getter sets the size of the array, so a caller that
    // unpacks the wrong number of values does not compile. The HRESULT is dropped: a value that
    // the getter leaves unwritten stays 0.
    std::array<double, sizeof...(Outputs)> values{};
    std::apply([&](auto&... value) { (data.*getter)(&value...); }, values);
    return values;
}

// The values are two pairs (part, whole).
bool EitherIsOpposed(const std::array<double, 4>& values)
{
    return IsShare(values[0], values[1], kSome) || IsShare(values[2], values[3], kSome);
}

struct Redefinition {
    int featureOfSize = KOVFoSRedefined::kNo;
    KOVTTRSGenderRedefinedType gender = KOVGender::kNone;
};

std::optional<std::array<Redefinition, 2>> RedefinitionsOfPair(const KOVITTRS_var& ttrs)
{
    const KOVListValKOVBaseUnknown_var components = ComponentsOf(ttrs);
    const auto pair = Answering<KOVITTRSCanonicityRespec>(components);
    // Both counts matter: three components of which only two answer must not pass for a pair.
    if (components.Size() != 2 || pair.size() != 2)
        return std::nullopt;
    std::array<Redefinition, 2> redefinitions;
    for (std::size_t i = 0; i < pair.size(); ++i) {
        // A getter that writes nothing leaves the defaults, kNo and kNone, which the callers then
        // judge like stored values.
        pair[i]->GetGenderRedefined(&redefinitions[i].gender);
        pair[i]->GetFoSRedefined(&redefinitions[i].featureOfSize);
    }
    return redefinitions;
}

bool AreBothOfSize(const std::array<Redefinition, 2>& pair)
{
    return std::ranges::all_of(pair, KOVFoSRedefined::IsFeatureOfSize, &Redefinition::featureOfSize);
}

// A value that a damaged document may hold is neither of size nor not.
bool IsNotOfSize(int featureOfSize)
{
    return featureOfSize == KOVFoSRedefined::kOnlyByRules || featureOfSize == KOVFoSRedefined::kNo;
}

bool IsOfOneSide(const std::array<Redefinition, 2>& pair)
{
    // Declared genders lie further out than computed ones, upwards for internal and downwards for
    // external, so each side is a range. A computed and a declared internal both give 1 and agree;
    // anything outside the two ranges gives 0, which matches nothing, not even another 0.
    const auto sideOf = [](KOVTTRSGenderRedefinedType gender) {
        if (gender >= KOVGender::kInternal && gender <= KOVGender::kDeclaredInternal)
            return 1;
        return gender <= KOVGender::kExternal && gender >= KOVGender::kDeclaredExternal ? -1 : 0;
    };
    const int side = sideOf(pair.front().gender);
    return side != 0 && side == sideOf(pair.back().gender);
}

} // namespace

bool CheckAreasPairForFOS(Data& data)
{
    const auto [part, whole] = Read(data, &Data::GetFoSAreasPair);
    return IsShare(part, whole, kMost);
}

bool CheckAngleForFOS(Data& data)
{
    return IsMostOfATurn(Read(data, &Data::GetFoSAngle).front());
}

bool CheckAngles3ForFOS(Data& data)
{
    return std::ranges::any_of(Read(data, &Data::GetFoSAngles3), IsMostOfATurn);
}

bool CheckTwoAngles3ForFOS(Data& data)
{
    return std::ranges::count_if(Read(data, &Data::GetFoSAngles3), IsMostOfATurn) >= 2;
}

bool CheckAnglesBAnd5to6ForFOS(Data& data)
{
    return std::ranges::any_of(Read(data, &Data::GetFoSAnglesB), IsMostOfATurn) ||
           std::ranges::any_of(Read(data, &Data::GetFoSAngles5to6), IsMostOfATurn);
}

bool CheckAreasForFOS(Data& data)
{
    return EitherIsOpposed(Read(data, &Data::GetFoSAreas));
}

bool CheckAnglesForFOS(Data& data)
{
    return EitherIsOpposed(Read(data, &Data::GetFoSAngles));
}

bool CheckLengthsForFOS(Data& data)
{
    return EitherIsOpposed(Read(data, &Data::GetFoSLengths));
}

bool CheckLengthsBForFOS(Data& data)
{
    return EitherIsOpposed(Read(data, &Data::GetFoSLengthsB));
}

bool CheckLengths5to8ForFOS(Data& data)
{
    return EitherIsOpposed(Read(data, &Data::GetFoSLengths5to8));
}

bool CheckAreasBAnd5to8ForFOS(Data& data)
{
    return EitherIsOpposed(Read(data, &Data::GetFoSAreasB)) &&
           EitherIsOpposed(Read(data, &Data::GetFoSAreas5to8));
}

bool CheckLengthsCForFOS(Data& data)
{
    const auto [firstPart, firstWhole, secondPart, secondWhole] = Read(data, &Data::GetFoSLengthsC);
    return IsShare(firstPart, firstWhole, kSome) && IsShare(secondPart, secondWhole, kSome);
}

KOVComponentsOfSize CheckComponentsForFOS(const KOVITTRS_var& ttrs)
{
    const auto pair = RedefinitionsOfPair(ttrs);
    if (!pair)
        return KOVComponentsOfSize::Undecided;
    // This comes before the test for both, so one component known not to be of size settles the
    // answer even when the value of the other is unknown.
    if (std::ranges::any_of(*pair, IsNotOfSize, &Redefinition::featureOfSize))
        return KOVComponentsOfSize::NotBoth;
    return AreBothOfSize(*pair) ? KOVComponentsOfSize::Both : KOVComponentsOfSize::Undecided;
}

bool CheckComponentsGenderForFOS(const KOVITTRS_var& ttrs)
{
    const auto pair = RedefinitionsOfPair(ttrs);
    return pair && AreBothOfSize(*pair) && IsOfOneSide(*pair);
}
