// Internal checks. A failed check is logged and answers false; nothing is thrown.
//
//     if (!KOVCheckPointer(product))
//         return E_UNEXPECTED;
#pragma once

#include "KOVHandle.h"

#include <string>
#include <string_view>
#include <vector>

// Where a check stands: by default, the place of the call.
struct KOVSourceLine {
    explicit KOVSourceLine(const char* inFile = __builtin_FILE(), int atLine = __builtin_LINE())
        : file(inFile), line(atLine)
    {}

    const char* file;
    int line;
};

bool KOVCheckPointer(const void* pointer, const char* detail = "", KOVSourceLine where = KOVSourceLine{});
bool KOVCheckBool(bool condition, const char* detail = "", KOVSourceLine where = KOVSourceLine{});

// `condition` is what must hold of `value`, which the log shows.
bool KOVCheckInt(bool condition, int value, const char* detail = "", KOVSourceLine where = KOVSourceLine{});

// A failure of no particular kind.
void KOVCheckFailed(const char* detail, KOVSourceLine where = KOVSourceLine{});

template <class T>
bool KOVCheckPointer(const KOVHandle<T>& handle, KOVSourceLine where = KOVSourceLine{})
{
    return KOVCheckPointer(handle.GetIdentity(), "NULL handler", where);
}

// The process's log of failed checks. It keeps the most recent ones.
class KOVLog {
public:
    enum class Severity { Error, Abend };
    struct Entry {
        Severity severity;
        std::string text;
    };

    // In a development stage a failed check is also printed, and counts as an abend.
    static void SetDevelopmentStage(bool development);

    static void FailedCheck(std::string text);

    // Hands the entries over, oldest first, and empties the log.
    static std::vector<Entry> Take();
};
