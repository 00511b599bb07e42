#include "KOVSettings.h"

#include "KOVRegistry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <strings.h>

std::optional<std::string> KOVGetEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>{value} : std::nullopt;
}

bool KOVOmxGetBoolEnvValue(const char* name, bool fallback)
{
    constexpr std::array kFalse{"", "0", "false", "no", "off"};
    const std::optional<std::string> value = KOVGetEnv(name);
    if (!value)
        return fallback;
    return std::ranges::none_of(kFalse,
                                [&](const char* word) { return strcasecmp(word, value->c_str()) == 0; });
}

int KOVOmxGetIntEnvValue(const char* name, int fallback)
{
    const std::string text = KOVGetEnv(name).value_or("");
    const char* end = text.data() + text.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end ? value : fallback;
}

KOVSettingRepository& KOVSettingRepository::GetRepository(std::string_view name)
{
    static KOVRegistry<KOVSettingRepository> repositories;
    return EntryOf(repositories, name);
}

std::optional<int> KOVSettingRepository::ReadSetting(std::string_view name) const
{
    const auto found = _settings.find(name);
    return found == _settings.end() ? std::nullopt : std::optional{found->second};
}

void KOVSettingRepository::WriteSetting(std::string_view name, int value)
{
    EntryOf(_settings, name) = value;
}

void KOVSettingRepository::RemoveSetting(std::string_view name)
{
    _settings.erase(std::string{name});
}

int KOVGetZENTALevelInfo(KOVLevelInfo& level)
{
    level = {.version = 8, .release = 250, .servicePack = 2};
    return 0;
}
