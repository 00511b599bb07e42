// A solid read from a STEP file, exact or as a mesh. Its text, or the shapes that a product's reading gave
// it, and its sag never change, so the place of a face in it is that face's history.
#include "KOVPartDesign.h"
#include "KOVPrtFeature.h"
#include "KOVStartUp.h"
#include "KOVStep.h"
#include "KOVTopologicalOperators.h"

namespace {

constexpr char kType[] = "StepSolid";
constexpr char kText[] = "StepText";
constexpr char kShapes[] = "StepShapes"; // kept in place of the text by a part of a product
constexpr char kMeshSag[] = "MeshSag";   // 0 for the exact solid
constexpr double kMeshAngle = 0.5;

std::string Role(int number)
{
    return "face" + std::to_string(number);
}

class KOVPrtImportedSolid final : public KOVPrtSolidFeature, public KOVIPrtImportedSolid {
public:
    // Spares reading what it keeps a second time.
    void Adopt(const char* key, const std::string& kept, KOVBody_var body)
    {
        SetString(key, kept);
        _body = std::move(body);
    }

    Effect GetEffect() const override { return Effect::Adds; }

    KOVNamedBody Make(const KOVNamedBody*) override
    {
        // A body has one owner, so each result needs a body of its own.
        KOVBody_var body = _body ? std::exchange(_body, nullptr) : ReadKept();
        if (const double sag = GetDouble(kMeshSag); sag > 0)
            body = KOVJEBCreateTopPolyhedron(GetGeoFactory(), body, sag, kMeshAngle);
        KOVNamedBody named{body};
        _faceCount = 0;
        for (const KOVCell_var& face : body->GetCells(kFaceDimension)) {
            if (!named.Find(face))
                named.Name({face}, GetId(), Role(++_faceCount));
        }
        return named;
    }

    std::vector<KOVIBRepAccess_var> GetFacesOfFile() override
    {
        const KOVPrtFeature_var scope = GetFinalScope();
        const KOVNamedBody* result = scope->GetResult();
        std::vector<KOVIBRepAccess_var> faces;
        for (int number = 1; result && number <= _faceCount; ++number) {
            const KOVNamedBody::Entry* entry = result->FindRole(GetId(), Role(number));
            faces.push_back(entry ? scope->GetAccess(entry->name, kFaceDimension) : nullptr);
        }
        return faces;
    }

private:
    // Documents written before parts of products kept their shapes hold the text alone.
    KOVBody_var ReadKept() const
    {
        const std::string shapes = GetString(kShapes);
        return shapes.empty() ? KOVParseStep(GetGeoFactory(), GetString(kText))
                              : KOVReadStepShapesText(GetGeoFactory(), shapes);
    }

    KOVBody_var _body;
    int _faceCount = 0;
};

const KOVStartUp kStartUp{{.type = kType,
                           .superType = kSolidFeatureType,
                           .attributes = {{kText, KOVAttrType::String},
                                          {kShapes, KOVAttrType::String},
                                          {kMeshSag, KOVAttrType::Double}},
                           .make = KOVMakeFeature<KOVPrtImportedSolid>}};

} // namespace

KOVISpecObject_var KOVImportStep(const KOVISpecObject_var& body, const std::filesystem::path& file)
{
    return KOVImportStepText(body, KOVLoadStepText(file));
}

KOVISpecObject_var KOVImportStepText(const KOVISpecObject_var& body, const std::string& text)
{
    KOVBody_var solid = KOVParseStep(KOVIPrtContainer_var(body->GetFeatContainer())->GetGeoFactory(), text);

    const KOVHandle<KOVPrtImportedSolid> feature{KOVAddSolidFeature(body, kType)};
    feature->Adopt(kText, text, std::move(solid));
    return feature;
}

KOVISpecObject_var KOVImportStepShapes(const KOVISpecObject_var& body, const KOVStepShapes& shapes)
{
    KOVBody_var solid =
        KOVBuildStepShapes(KOVIPrtContainer_var(body->GetFeatContainer())->GetGeoFactory(), shapes);

    const KOVHandle<KOVPrtImportedSolid> feature{KOVAddSolidFeature(body, kType)};
    feature->Adopt(kShapes, KOVStepShapesText(shapes), std::move(solid));
    return feature;
}

KOVISpecObject_var KOVImportStepAsMesh(const KOVISpecObject_var& body, const std::filesystem::path& file,
                                       double sag)
{
    if (!(sag > 0))
        KOVThrow("A mesh needs a positive sag.");
    const KOVHandle<KOVPrtImportedSolid> feature{KOVImportStep(body, file)};
    feature->SetDouble(kMeshSag, sag);
    return feature;
}
