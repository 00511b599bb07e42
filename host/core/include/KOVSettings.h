// What configures a process: its environment, its settings repositories and its software level.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> KOVGetEnv(const char* name);

// False for "", "0", "false", "no" and "off" in any case, true for other values, `fallback` when not set.
bool KOVOmxGetBoolEnvValue(const char* name, bool fallback = false);

// `fallback` when the variable is not set or is no whole number.
int KOVOmxGetIntEnvValue(const char* name, int fallback);

class KOVSettingRepository {
public:
    static KOVSettingRepository& GetRepository(std::string_view name);

    std::optional<int> ReadSetting(std::string_view name) const;
    void WriteSetting(std::string_view name, int value);
    void RemoveSetting(std::string_view name);

private:
    std::map<std::string, int, std::less<>> _settings;
};

struct KOVLevelInfo {
    int version;
    int release;
    int servicePack;
};

// The level of the running software. Answers 0 on success.
int KOVGetZENTALevelInfo(KOVLevelInfo& level);
