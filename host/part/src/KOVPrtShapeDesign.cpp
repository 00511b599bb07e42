// Sketches, extrudes, thicknesses and translations, with the way back from their results to their inputs.
#include "KOVGeoFactory.h"
#include "KOVModeling.h"
#include "KOVPrtDefinition.h"
#include "KOVPrtFeature.h"
#include "KOVPrtProfileCurves.h"
#include "KOVShapeDesign.h"
#include "KOVStartUp.h"

#include <string>

namespace {

constexpr char kInputKey[] = "Element";
constexpr char kParametersKey[] = "Parameters";
const KOVAttrDeclaration kInputAttribute{kInputKey, KOVAttrType::SpecObject};
const KOVAttrDeclaration kParametersAttribute{kParametersKey, KOVAttrType::Double, KOVAttrShape::List};
constexpr double kMillimetresPerMetre = 1000.0;

// A shape feature made from one input, which keeps the history of the operation that made its result.
class KOVPrtDerivedShape : public KOVPrtShapeFeature, public KOVINUVHistory {
public:
    std::vector<KOVIBRepAccess_var> GetOrigins(const KOVIBRepAccess_var& result) override
    {
        std::vector<KOVIBRepAccess_var> origins;
        const KOVPrtFeature_var input{GetSpecObject(kInputKey)};
        const KOVCell_var cell = result ? result->GetCell() : nullptr;
        if (!_history || !input || !cell)
            return origins;
        for (const KOVOrigin& origin : _history->GetOrigins(cell)) {
            if (const KOVCell_var from{origin.input})
                if (const KOVIBRepAccess_var access = input->Decode(from))
                    origins.push_back(access);
        }
        return origins;
    }

protected:
    std::vector<double> Parameters() const { return GetDoubles(kParametersKey); }

    const KOVNamedBody& Input() const { return GetResultOf(GetSpecObject(kInputKey)); }

    KOVNamedBody Keep(const KOVNamedBody& input, const KOVModelingResult& made)
    {
        _history = made.history;
        KOVNamedBody named{made.body};
        named.Inherit(input, made.history);
        return named;
    }

    std::optional<KOVHistory> _history;
};

class KOVPrtSketchFeature final : public KOVPrtShapeFeature, public KOVISketch {
public:
    std::optional<KOVMathPlane> GetAbsoluteAxis() override { return Profile().plane; }

private:
    KOVPrtProfile Profile() const { return KOVPrtArchive::Read<KOVPrtProfile>(*this); }

    std::optional<KOVNamedBody> Compute() override
    {
        const KOVPrtProfile profile = Profile();
        const auto closure = profile.vertices.empty() ? KOVPrtClosure::Closed : KOVPrtClosure::Open;
        const std::vector<KOVCurve_var> curves = KOVMakeProfileCurves(GetGeoFactory(), profile, closure);
        const KOVModelingResult wire = KOVMakeWire(curves);
        KOVNamedBody named{wire.body};
        for (std::size_t i = 0; i < curves.size(); ++i)
            named.Name(wire.history.GetResults(curves[i]), GetId(), "segment" + std::to_string(i));
        return named;
    }
};

class KOVPrtExtrudeFeature final : public KOVPrtDerivedShape, public KOVINUVExtrude {
public:
    KOVISpecObject_var GetProfile() override { return GetSpecObject(kInputKey); }

    std::optional<KOVMathVector> GetDirection() override
    {
        const std::vector<double> values = Parameters();
        if (values.at(0) == 0)
            return std::nullopt;
        return KOVMathVector{values.at(1), values.at(2), values.at(3)};
    }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        const KOVNamedBody& profile = Input();
        const KOVISketch_var sketch{GetProfile()};
        const std::optional<KOVMathPlane> plane = sketch ? sketch->GetAbsoluteAxis() : std::nullopt;
        const std::optional<KOVMathVector> given = GetDirection();
        if (!given && !plane)
            KOVThrow("An automatic extrude needs a sketch");
        const KOVMathDirection direction{given ? *given : plane->GetNormal()};
        const KOVModelingResult made = KOVExtrude(profile.GetBody(), direction, 0, Parameters().at(4));
        _history = made.history;
        KOVNamedBody named{made.body};
        named.NameAfter(profile, made.history, KOVDescent::Generated, GetId(), "side");
        named.NameAfter(profile, made.history, KOVDescent::Start, GetId(), "start");
        named.NameAfter(profile, made.history, KOVDescent::End, GetId(), "end");
        return named;
    }
};

// It stands for a thin part: the sheet stays as it is, and carries the two offsets of the material.
class KOVPrtThicknessFeature final : public KOVPrtDerivedShape, public KOVINUVThickness {
public:
    HRESULT GetFirstOffset(double& offset) override { return Read(0, offset); }
    HRESULT GetSecondOffset(double& offset) override { return Read(1, offset); }
    HRESULT GetOrientation(int& sense) override
    {
        sense = 1;
        return S_OK;
    }

private:
    HRESULT Read(std::size_t position, double& value) const
    {
        const std::vector<double> values = Parameters();
        if (position >= values.size())
            return E_FAIL;
        value = values[position];
        return S_OK;
    }

    std::optional<KOVNamedBody> Compute() override
    {
        const KOVNamedBody& sheet = Input();
        return Keep(sheet, KOVTransform(sheet.GetBody(), {}, GetGeoFactory()));
    }
};

class KOVPrtTranslateFeature final : public KOVPrtDerivedShape, public KOVINUVTranslate {
public:
    KOVISpecObject_var GetElement() override { return GetSpecObject(kInputKey); }
    Mode GetMode() override { return static_cast<Mode>(Parameters().at(0)); }
    KOVMathVector GetDirection() override { return VectorAt(1); }
    double GetDistance() override { return Parameters().at(7); }
    std::pair<KOVMathPoint, KOVMathPoint> GetPoints() override
    {
        return {KOVMathPoint{} + VectorAt(1), KOVMathPoint{} + VectorAt(4)};
    }
    KOVMathVector GetCoordinates() override { return VectorAt(1); }

private:
    KOVMathVector VectorAt(std::size_t position) const
    {
        const std::vector<double> values = Parameters();
        return {values.at(position), values.at(position + 1), values.at(position + 2)};
    }

    // In millimetres.
    KOVMathVector Translation()
    {
        switch (GetMode()) {
        case kDirectionAndDistance:
            return kMillimetresPerMetre * GetDistance() * KOVMathDirection{GetDirection()};
        case kTwoPoints: {
            const auto [from, to] = GetPoints();
            return to - from;
        }
        case kCoordinates:
            return kMillimetresPerMetre * GetCoordinates();
        }
        KOVThrow("Unknown mode of translation");
    }

    std::optional<KOVNamedBody> Compute() override
    {
        const KOVNamedBody& element = Input();
        return Keep(element,
                    KOVTransform(element.GetBody(), KOVMathTransformation::Translation(Translation()),
                                 GetGeoFactory()));
    }
};

template <class Feature>
KOVStartUp::Definition Declare(const char* type, std::vector<KOVAttrDeclaration> attributes)
{
    return {.type = type,
            .superType = kShapeFeatureType,
            .attributes = std::move(attributes),
            .make = KOVMakeFeature<Feature>};
}

const KOVStartUp kSketch{Declare<KOVPrtSketchFeature>("NUVSketch", {kDefinitionAttribute})};
const KOVStartUp kExtrude{
    Declare<KOVPrtExtrudeFeature>("NUVExtrude", {kInputAttribute, kParametersAttribute})};
const KOVStartUp kThickness{
    Declare<KOVPrtThicknessFeature>("NUVThickness", {kInputAttribute, kParametersAttribute})};
const KOVStartUp kTranslate{
    Declare<KOVPrtTranslateFeature>("NUVTranslate", {kInputAttribute, kParametersAttribute})};

// In the tree, and up to date; a definition that the modeller cannot take raises its error.
KOVISpecObject_var Add(const KOVIContainer_var& container, const KOVStartUp& startUp,
                       const KOVISpecObject_var& input, const std::vector<double>& parameters)
{
    const KOVFeature_var feature{KOVCreatePrtFeature(container, startUp.GetDefinition().type)};
    feature->SetSpecObject(kInputKey, input);
    feature->SetDoubles(kParametersKey, parameters);
    KOVINUVProceduralView_var
    {
        feature
        } -> InsertInProceduralView();
    feature->Update();
    return feature;
}

} // namespace

KOVISpecObject_var KOVAddSketch(const KOVIContainer_var& container, const KOVPrtProfile& profile)
{
    const KOVFeature_var feature{KOVCreatePrtFeature(container, kSketch.GetDefinition().type)};
    KOVPrtArchive::Write(*feature, profile);
    KOVINUVProceduralView_var
    {
        feature
        } -> InsertInProceduralView();
    feature->Update();
    return feature;
}

KOVISpecObject_var KOVAddExtrude(const KOVIContainer_var& container, const KOVISpecObject_var& profile,
                                 const std::optional<KOVMathVector>& direction, double length)
{
    const KOVMathVector along = direction.value_or(KOVMathVector{});
    return Add(container, kExtrude, profile, {direction ? 1.0 : 0.0, along.x, along.y, along.z, length});
}

KOVISpecObject_var KOVAddThickness(const KOVIContainer_var& container, const KOVISpecObject_var& sheet,
                                   double firstOffset, double secondOffset)
{
    return Add(container, kThickness, sheet, {firstOffset, secondOffset});
}

KOVISpecObject_var KOVAddTranslate(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                   KOVINUVTranslate::Mode mode, const KOVMathVector& first,
                                   const KOVMathVector& second, double distance)
{
    return Add(
        container, kTranslate, element,
        {static_cast<double>(mode), first.x, first.y, first.z, second.x, second.y, second.z, distance});
}
