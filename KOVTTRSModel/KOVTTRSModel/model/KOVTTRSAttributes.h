// The names under which RGEs and TTRSs store their attributes. Documents depend on them.
#pragma once

#include <string_view>

namespace KOVAttr {
// Of both
inline constexpr std::string_view kClass = "TTRSClass";
// These three names are used by RGEs and TTRSs alike, so a change to one reaches the attributes of
// both.
inline constexpr std::string_view kRelease = "ZENTARelease";
inline constexpr std::string_view kRelatedMCX = "RelatedMCX";

// Of an RGE
inline constexpr std::string_view kType = "Type";
inline constexpr std::string_view kReferencedGeom = "ReferencedGeom";
// The spelling belongs to the stored name. Correcting it here would leave the attribute of
// existing documents unfound.
inline constexpr std::string_view kAgregatedGeom = "AgregatedGeom";

// Of a TTRS
inline constexpr std::string_view kComponents = "Components";
inline constexpr std::string_view kNature = "Nature";
inline constexpr std::string_view kConstructedRGE = "ConstructedRGE";
inline constexpr std::string_view kMRGEPoint = "MRGEPoint";
inline constexpr std::string_view kMRGELine = "MRGELine";
inline constexpr std::string_view kMRGEPlane = "MRGEPlane";
inline constexpr std::string_view kAssocCase = "AssocCase";
inline constexpr std::string_view kPMP = "PMP";
// Only the quoted text is stored. The constant can be renamed freely, the text cannot, and the two
// need not match: kRespec stands for "TTRSRespec".
inline constexpr std::string_view kSurfCan = "SurfCan";
inline constexpr std::string_view kAdmisType = "AdmisType";
inline constexpr std::string_view kFoS = "FoS";
inline constexpr std::string_view kValidity = "Validity";
inline constexpr std::string_view kLocalAxis = "LocalAxis";
inline constexpr std::string_view kRepresentedTTRS = "RepresentedTTRS";
inline constexpr std::string_view kRespec = "TTRSRespec";
} // namespace KOVAttr
