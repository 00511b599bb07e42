// What the rest of the part modeler knows of the root feature and its sets.
#pragma once

#include "KOVAttribute.h"

inline constexpr char kOrderedSetType[] = "HybridBody";
inline constexpr char kUserFeatureType[] = "UserFeature";

inline const KOVAttrDeclaration kChildrenAttribute{std::string{kFeatureListKey}, KOVAttrType::Component,
                                                   KOVAttrShape::List};

// Neutral, since a technological result is built from the body that holds its feature.
inline const KOVAttrDeclaration kTechResultAttribute{"TechnologicalResult", KOVAttrType::Component,
                                                     KOVAttrShape::Single, KOVAttrMode::Neutral};

// The attribute of the part that holds the applicative attributes of its faces.
inline constexpr char kFaceAttributesKey[] = "FaceAttributes";
