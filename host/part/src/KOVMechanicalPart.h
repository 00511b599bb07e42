// What the rest of the part modeler knows of the root feature and its sets.
#pragma once

inline constexpr char kOrderedSetType[] = "HybridBody";
inline constexpr char kUserFeatureType[] = "UserFeature";

// The attribute of the part that holds the applicative attributes of its faces.
inline constexpr char kFaceAttributesKey[] = "FaceAttributes";
