// Feature types, and the making of features. A type is declared by one static object:
//
//     const KOVStartUp kPad{{.type = "Pad",
//                            .superType = "MechanicalFeature",
//                            .attributes = {{"Length", KOVAttrType::Double}},
//                            .make = KOVMakeFeature<KOVPad>}};
//
// A type inherits the attributes, the C++ class and the extensions of its super type.
#pragma once

#include "KOVISpecObject.h"

KOV_DECLARE_HANDLE(KOVFeature);

// The super type of all feature types.
inline constexpr const char* kRootFeatureType = "KOVFeature";

template <class Feature>
KOVFeature_var KOVMakeFeature()
{
    return KOVNew<Feature>();
}

class KOVStartUp {
public:
    struct Definition {
        std::string type;
        std::string superType = kRootFeatureType; // needs no startup of its own
        std::vector<KOVAttrDeclaration> attributes = {};
        KOVFeature_var (*make)() = nullptr; // the class derived from KOVFeature, if the type has one
        std::string catalog = {};           // the name under which KOVOsmSUHandler looks for the type
    };

    explicit KOVStartUp(Definition definition);
    KOVStartUp(const KOVStartUp&) = delete;
    KOVStartUp& operator=(const KOVStartUp&) = delete;
    ~KOVStartUp();

    static const KOVStartUp* Find(std::string_view type);
    // The definitions of a type and of its super types, the most general first.
    static std::vector<const Definition*> Lineage(std::string_view type);

    const Definition& GetDefinition() const { return _definition; }

private:
    Definition _definition;
};

// A new feature of a type, which needs no startup. Null for a null or closed container.
KOVISpecObject_var KOVCreateEarlySpec(const KOVUnicodeString& name, std::string_view lateType,
                                      const KOVIContainer_var& container);

// Makes features from a startup of a catalog.
class KOVOsmSUHandler {
public:
    KOVOsmSUHandler(std::string_view type, std::string_view clientId, std::string_view catalog);

    // E_FAIL when the catalog has no such startup or the container takes no feature.
    HRESULT Instanciate(KOVISpecObject_var& feature, const KOVIContainer_var& container,
                        const KOVUnicodeString& name) const;

private:
    const KOVStartUp* _startUp;
};
