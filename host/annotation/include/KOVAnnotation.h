// An annotation, reduced to its hold on geometry: the TTRSs that it points to, the drafting position and
// orientation that follow one of them, and what it has heard of replacements.
#pragma once

#include "KOVFeature.h"
#include "KOVIVAQAfterReplace.h"

KOV_DECLARE_HANDLE(KOVAnnotation);

namespace KOVAnnotationAttr {
// Lists of TTRSs: those that are toleranced, those that the annotation stands for, and its datums.
inline constexpr KOVAttrKey kTTRS = "TTRS";
inline constexpr KOVAttrKey kRepresentedTTRS = "RepresentedTTRS";
inline constexpr KOVAttrKey kReferencedTTRS = "ReferencedTTRS";
// The drafting object that draws the annotation.
inline constexpr KOVAttrKey kDrawing = "Annotation";
// Of a drafting position or orientation: the feature that it follows.
inline constexpr KOVAttrKey kPositionalReference = "PositionnalReference";
} // namespace KOVAnnotationAttr

class KOVAnnotation final : public KOVFeature, public KOVIVAQAfterReplace {
public:
    struct Replacement {
        KOVBaseUnknown_WR rge;
        KOVBaseUnknown_WR newElement;
        bool changed = false;
    };

    // A new annotation in the container of its first TTRS. Null unless there are some, and all are features.
    static KOVAnnotation_var On(const std::vector<KOVBaseUnknown_var>& ttrss);

    std::vector<KOVISpecObject_var> GetTTRSs() const { return GetSpecObjects(KOVAnnotationAttr::kTTRS); }

    // Each gives a new drafting feature that follows the reference and goes with the annotation.
    KOVISpecObject_var AddPosition(const KOVBaseUnknown_var& reference);
    KOVISpecObject_var AddOrientation(const KOVBaseUnknown_var& reference);

    // What it has been told since the last call, oldest first. This is not saved.
    std::vector<Replacement> TakeReplacements() { return std::exchange(_replacements, {}); }

    HRESULT AfterReplace(const KOVIRGE_var& rge, const KOVBaseUnknown_var& newElement, bool changed) override;

private:
    KOVISpecObject_var AddFollower(std::string_view type, const KOVBaseUnknown_var& reference);

    std::vector<Replacement> _replacements;
};
