/*
 * Builds trace lines from a text and an optional number, feature or string, indented by the
 * nesting depth of the traced calls. The overloads lead to TraceTTRSPrint, which alone changes the
 * shared depth counter, so a call that opens a level must be followed by one that closes it.
 * Overloads that convert a value test the channel first and build no text while it is off.
 */
#include "KOVTTRSTraces.h"

#include "KOVIMfBRep.h"
#include "KOVISpecObject.h"

#include <algorithm>

int KOVTTRSTraces::_trace_cst_on = 1;
int KOVTTRSTraces::_trace_cst_level = 0;
int KOVTTRSTraces::_mode_analyse = 0;

void KOVTTRSTraces::TraceTTRS(std::string_view text, int level)
{
    TraceTTRSPrint(text, level);
}

void KOVTTRSTraces::TraceTTRS(std::string_view text, int number, int level)
{
    if (_trace_cst.IsActive())
        TraceTTRS(text, std::to_string(number), level);
}

void KOVTTRSTraces::TraceTTRS(std::string_view text, const KOVISpecObject_var& feature, int level)
{
    if (_trace_cst.IsActive())
        TraceTTRSPrint(KOVString{text} + TraceTTRSObjs({feature}), level);
}

void KOVTTRSTraces::TraceTTRS(std::string_view text, const KOVUnicodeString& value, int level)
{
    if (_trace_cst.IsActive())
        TraceTTRSPrint(KOVString{text} + " " + value, level);
}

KOVString KOVTTRSTraces::GetTraceName(const KOVISpecObject_var& feature)
{
    if (!feature)
        return "NULL_var";
    const KOVIMfBRep_var bRep{feature};
    const KOVISpecObject_var related = bRep ? bRep->GetFeature() : nullptr;
    return related ? feature->GetName() + "/" + related->GetName() : feature->GetName();
}

KOVString KOVTTRSTraces::TraceTTRSObjs(const KOVList<KOVISpecObject_var>& features)
{
    if (!_trace_cst.IsActive())
        return {};
    KOVString text = " (";
    for (int position = 1; position <= features.Size(); ++position)
        text += (position > 1 ? ", " : "") + GetTraceName(features[position]);
    return text + ")";
}

void KOVTTRSTraces::TraceTTRSPrint(std::string_view text, int level)
{
    if (!_trace_cst.IsActive() || _trace_cst_on == 0)
        return;

    if (level >= kTracePlain)
        ++_trace_cst_level;

    constexpr int kBlanksPerLevel = 3;
    // From depth 0, an opening call raises it to 1 and prints with no blanks; a plain call inside
    // goes to 2, prints with 3 blanks and drops back to 1; the closing call prints with none and
    // returns to 0.
    KOVString line(std::max(kBlanksPerLevel * (_trace_cst_level - 1), 0), ' ');
    line += level > kTracePlain ? "IN  " : level < kTracePlain ? "OUT " : "    ";
    _trace_cst.Compose(line.append(text));

    if (level <= kTracePlain)
        --_trace_cst_level;
}
