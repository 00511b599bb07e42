// The library's trace calls. They compose nested lines in the channel "TTRS" and write nothing.
#pragma once

#include "KOVHandle.h"
#include "KOVList.h"
#include "KOVTTRSModelExport.h"
#include "KOVTrace.h"
#include "KOVUnicodeString.h"

#include <string_view>

KOV_DECLARE_HANDLE(KOVISpecObject);

// What a call does to the nesting.
inline constexpr int kTraceOpen = 1;
inline constexpr int kTracePlain = 0;
inline constexpr int kTraceClose = -1;

class KOVTTRSMODEL_API KOVTTRSTraces {
public:
    KOVTTRSTraces() = delete;

    static void TraceTTRS(std::string_view text, int level = kTracePlain);
    static void TraceTTRS(std::string_view text, int number, int level);
    static void TraceTTRS(std::string_view text, const KOVISpecObject_var& feature, int level);
    static void TraceTTRS(std::string_view text, const KOVUnicodeString& value, int level);

    // A feature's name; that of a B-rep feature is followed by the name of the feature it lies on.
    static KOVString GetTraceName(const KOVISpecObject_var& feature);

    static KOVTrace _trace_cst; // built last as the module loads
    static int _trace_cst_on;   // a second switch, beside the channel's own
    static int _trace_cst_level;
    static int _mode_analyse; // for clients

private:
    static KOVString TraceTTRSObjs(const KOVList<KOVISpecObject_var>& features);
    static void TraceTTRSPrint(std::string_view text, int level);
};
