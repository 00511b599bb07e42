#include "KOVCheck.h"

#include "KOVUnicodeString.h"

#include <cstdio>
#include <utility>

namespace {

constexpr std::size_t kLogCapacity = 256;

bool developmentStage = false;
std::vector<KOVLog::Entry> logEntries;

bool Check(bool holds, const char* kind, const char* detail, const KOVSourceLine& where)
{
    if (!holds) {
        KOVLog::FailedCheck(KOVFormat(">> ASSERTION FAILED %.32s: %.40s [File: %.128s:%4d].<<\n", kind,
                                      detail, where.file, where.line));
    }
    return holds;
}

} // namespace

bool KOVCheckPointer(const void* pointer, const char* detail, KOVSourceLine where)
{
    return Check(pointer != nullptr, "ON POINTER ", detail, where);
}

bool KOVCheckBool(bool condition, const char* detail, KOVSourceLine where)
{
    return Check(condition, "BOOL IS FALSE", detail, where);
}

bool KOVCheckInt(bool condition, int value, const char* detail, KOVSourceLine where)
{
    return condition || Check(false, KOVFormat("ON INT VALUE (VAL=%d)", value).c_str(), detail, where);
}

void KOVCheckFailed(const char* detail, KOVSourceLine where)
{
    Check(false, "", detail, where);
}

void KOVLog::SetDevelopmentStage(bool development)
{
    developmentStage = development;
}

void KOVLog::FailedCheck(std::string text)
{
    if (developmentStage)
        std::fputs(text.c_str(), stderr);
    if (logEntries.size() == kLogCapacity)
        logEntries.erase(logEntries.begin());
    logEntries.push_back({developmentStage ? Severity::Abend : Severity::Error, std::move(text)});
}

std::vector<KOVLog::Entry> KOVLog::Take()
{
    return std::exchange(logEntries, {});
}
