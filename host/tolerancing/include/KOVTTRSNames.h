// The names under which tolerancing features and their attributes are stored. They never change.
#pragma once

#include "KOVAttribute.h"

#include <array>

namespace KOVLateType {
// The text is what stored objects carry, so a constant may be renamed but its text may not.
// KOVERGEBuildPath.cpp writes three of these names out as literals, which a change made here would
// not reach.
inline constexpr const char* kRGE = "KOVMmrRGE";
inline constexpr const char* kTTRS = "KOVMmrTTRS";
inline constexpr const char* kSet = "TTRSSet";
// Shares the KOVMF prefix of the legacy RGEs but is a type of its own, for which
// KOVERGEExtensionInternal is registered separately.
inline constexpr const char* kRGEExtension = "KOVMFRGEExtension";
inline constexpr const char* kContainer = "KOVTTRSCont";

// The legacy names carry the surface class in the type name, beside one plain name without a
// class. A test for a legacy RGE therefore has to cover all seven.
inline constexpr const char* kLegacyRGE = "KOVMFRGE";
inline constexpr const char* kLegacySphericalRGE = "KOVMFSphericalRGE";
inline constexpr const char* kLegacyCylindricalRGE = "KOVMFCylindricalRGE";
inline constexpr const char* kLegacyPlanarRGE = "KOVMFPlanarRGE";
inline constexpr const char* kLegacyPrismaticRGE = "KOVMFPrismaticRGE";
inline constexpr const char* kLegacyRevoluteRGE = "KOVMFRevoluteRGE";
inline constexpr const char* kLegacyComplexRGE = "KOVMFComplexRGE";

// Seven names again, but spelled with a small f: KOVMf here against KOVMF for the RGEs. A test on
// the prefix must not assume one spelling for both.
inline constexpr const char* kLegacyTTRS = "KOVMfTTRS";
inline constexpr const char* kLegacySphericalTTRS = "KOVMfSphericalTTRS";
inline constexpr const char* kLegacyCylindricalTTRS = "KOVMfCylindricalTTRS";
inline constexpr const char* kLegacyPlanarTTRS = "KOVMfPlanarTTRS";
inline constexpr const char* kLegacyPrismaticTTRS = "KOVMfPrismaticTTRS";
inline constexpr const char* kLegacyRevoluteTTRS = "KOVMfRevoluteTTRS";
inline constexpr const char* kLegacyComplexTTRS = "KOVMfComplexTTRS";
} // namespace KOVLateType

// The feature catalog that holds the startup of the TTRS set.
inline constexpr const char* kTTRSFeatureCatalog = "TTRSModelFeature.feat";

namespace KOVAttr {
// RGEs and TTRSs; a set has the release too
inline constexpr KOVAttrKey kTTRSClass = "TTRSClass";
inline constexpr KOVAttrKey kRelease = "ZENTARelease";
inline constexpr KOVAttrKey kMajorVersion = "MajorVersion";

// RGEs
inline constexpr KOVAttrKey kReferencedGeom = "ReferencedGeom";
// The list key is the single key with liste_specobj appended, as with kComponents and
// kComponentsList. The two are separate keys, so reading one does not read the other.
inline constexpr KOVAttrKey kReferencedGeomList = "ReferencedGeomliste_specobj";
// The stored text has one g where the constant has two. Search stored data for the text, not for
// the constant.
inline constexpr KOVAttrKey kAggregatedGeom = "AgregatedGeom";
inline constexpr KOVAttrKey kAggregatedBloc = "AgregatedBloc";
inline constexpr KOVAttrKey kType = "Type";
inline constexpr KOVAttrKey kRMQId = "TTRSRMQId";
inline constexpr KOVAttrKey kRMQIdPart = "TTRSRMQIdPart";
inline constexpr KOVAttrKey kNUVCurve = "NUVCurve";
inline constexpr KOVAttrKey kGeomLink = "GeomLink";

// TTRSs
inline constexpr KOVAttrKey kComponents = "Components";
inline constexpr KOVAttrKey kComponentsList = "Componentsliste_specobj";
inline constexpr KOVAttrKey kNature = "Nature";
inline constexpr KOVAttrKey kConstructedRGE = "ConstructedRGE";
inline constexpr KOVAttrKey kMRGE = "MRGE"; // legacy TTRSs only
inline constexpr KOVAttrKey kMRGEPoint = "MRGEPoint";
inline constexpr KOVAttrKey kMRGELine = "MRGELine";
inline constexpr KOVAttrKey kMRGEPlane = "MRGEPlane";
inline constexpr KOVAttrKey kAssocCase = "AssocCase";
inline constexpr KOVAttrKey kPMP = "PMP";
inline constexpr KOVAttrKey kSurfCan = "SurfCan";
inline constexpr KOVAttrKey kAdmisType = "AdmisType";
inline constexpr KOVAttrKey kFoS = "FoS";
inline constexpr KOVAttrKey kValidity = "Validity";
// Construction threads and their elements declare an attribute under this key as well, so it is
// not confined to TTRSs.
inline constexpr KOVAttrKey kRepresentedTTRS = "RepresentedTTRS";
// KOVBlock::kRespec has the same text. Here it is the key of an attribute, there the name of a
// block.
inline constexpr KOVAttrKey kRespec = "TTRSRespec";

inline constexpr KOVAttrKey kLocalAxis = "LocalAxis";
inline constexpr KOVAttrKey kLocalAxisComputed = "TTRSLocalAxisComputed";
inline constexpr KOVAttrKey kLocalAxisValues = "TTRSLocalAxisValues";

// The spelling Redfine belongs to the stored key and returns in KOVBlock::kRedefinition, which is
// this text without the final Bloc. The two quantitative keys below pair with their block names in
// the same way.
inline constexpr KOVAttrKey kRedefinitionBloc = "TTRSFoSGenderRedfineDataBloc";
// This key has a small r in redefined and the next one a capital R. Both must stay as they are to
// match stored data.
inline constexpr KOVAttrKey kFoSRedefined = "FoSredefined";
inline constexpr KOVAttrKey kGenderRedefined = "GenderRedefined";

inline constexpr KOVAttrKey kQuantitativeBloc = "TTRSFoSQuantitativeDataBloc";
inline constexpr KOVAttrKey kQuantitativeBloc02 = "TTRSFoSQuantitativeData02Bloc";
// Entry i holds the name that ends in i + 1, so kFoSAreas[0] is FoSArea1 and kFoSAreas[7] is
// FoSArea8. The array size must match the list: a shorter list would compile and leave default
// keys at the end.
inline constexpr std::array<KOVAttrKey, 8> kFoSAreas{"FoSArea1", "FoSArea2", "FoSArea3", "FoSArea4",
                                                     "FoSArea5", "FoSArea6", "FoSArea7", "FoSArea8"};
// Six angles against eight areas and eight lengths, so one loop bound cannot serve the three
// arrays.
inline constexpr std::array<KOVAttrKey, 6> kFoSAngles{"FoSAngle1", "FoSAngle2", "FoSAngle3",
                                                      "FoSAngle4", "FoSAngle5", "FoSAngle6"};
inline constexpr std::array<KOVAttrKey, 8> kFoSLengths{"FoSLength1", "FoSLength2", "FoSLength3",
                                                       "FoSLength4", "FoSLength5", "FoSLength6",
                                                       "FoSLength7", "FoSLength8"};

// Sets; their members are under kFeatureListKey
inline constexpr KOVAttrKey kName = "Name";

// Links to engineering connections
inline constexpr KOVAttrKey kRelatedMCX = "RelatedMCX";
inline constexpr KOVAttrKey kRelatedMCXBloc = "RelatedMCXBloc";
inline constexpr KOVAttrKey kRelatedMCXCG = "RelatedMCXCG";
inline constexpr KOVAttrKey kReferenceType = "ReferenceType";
} // namespace KOVAttr

namespace KOVBlock {
// For the release it is the block name that ends in Bloc, while the attribute key
// KOVAttr::kRelease is the plain ZENTARelease.
inline constexpr const char* kRelease = "ZENTAReleaseBloc";
inline constexpr const char* kMCXProxy = "MCXProxy";
inline constexpr const char* kMajorVersion = "MajorVersionData";
inline constexpr const char* kApplAttr = "RGEApplAttr";
inline constexpr const char* kMath = "RGEBlocMath";
inline constexpr const char* kComponent = "RGEComponent";
inline constexpr const char* kExtLink = "RGEExtLinkData";
inline constexpr const char* kNUVCurve = "RGENUVCurve";
inline constexpr const char* kGeom = "RGEGeom";
inline constexpr const char* kInteger = "RGEInteger";
inline constexpr const char* kSpecObject = "RGESpecObject";
inline constexpr const char* kRMQId = "TTRSGeomRMQId";
inline constexpr const char* kRMQIdPart = "TTRSGeomRMQIdPart";
inline constexpr const char* kLocalAxis = "TTRSLocalAxis";
inline constexpr const char* kMI = "TTRSMI";
inline constexpr const char* kRespec = "TTRSRespec";
inline constexpr const char* kFeatures = "KOVVAQFeaturesData";
inline constexpr const char* kRedefinition = "TTRSFoSGenderRedfineData";
inline constexpr const char* kQuantitative = "TTRSFoSQuantitativeData";
inline constexpr const char* kQuantitative02 = "TTRSFoSQuantitativeData02";
} // namespace KOVBlock
