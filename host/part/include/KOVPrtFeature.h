// The bases of a part's features. A new kind of feature derives from KOVPrtShapeFeature or from
// KOVPrtSolidFeature, declares its startup, and makes a named body from its attributes:
//
//     std::optional<KOVNamedBody> Compute() override
//     {
//         const KOVNamedBody& input = GetResultOf(GetSpecObject("Element"));
//         const KOVModelingResult moved = KOVOffset(input.GetBody(), GetDouble("Distance"));
//         KOVNamedBody result{moved.body};
//         result.NameAfter(input, moved.history, KOVDescent::Kept, GetId(), "offset");
//         return result;
//     }
//
// B-rep accesses, B-rep features, paths, updating and reopening come with the base.
#pragma once

#include "KOVFeature.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMmiContract.h"
#include "KOVIModelEvents.h"
#include "KOVIPrtPart.h"
#include "KOVIVisProperties.h"
#include "KOVIWireframe.h"
#include "KOVNamedBody.h"
#include "KOVPathElement.h"

KOV_DECLARE_HANDLE(KOVPrtFeature);
KOV_DECLARE_HANDLE(KOVPrtSolidFeature);

// The super types for startups.
inline constexpr char kMechanicalFeatureType[] = "MechanicalFeature";
inline constexpr char kShapeFeatureType[] = "NUVGeom";
inline constexpr char kSolidFeatureType[] = "SolidFeature";

// Anything that stands in the tree of a part.
class KOVPrtTreeFeature : public KOVFeature,
                          public KOVIMechanicalFeature,
                          public KOVIBuildPath,
                          public KOVIPathAccess,
                          public KOVIMove,
                          public KOVVisProperties,
                          public KOVModelEvents {
public:
    std::vector<KOVISpecObject_var> GetAncestors() override;
    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override;
    KOVPathElement_var GetPaths() override { return BuildPathOf(this); }
    std::vector<KOVBaseUnknown_var> GetMovedObjects() override;
};

// A feature with a result.
class KOVPrtFeature : public KOVPrtTreeFeature,
                      public KOVIBuild,
                      public KOVIGeometricalElement,
                      public KOVIMfGeometryAccess,
                      public KOVIMf3DBehavior,
                      public KOVIShapeFeatureBody,
                      public KOVIMmiFeaturize {
public:
    // As of the last update; null when there is none.
    virtual const KOVNamedBody* GetResult() { return GetOwnResult(); }
    // Raises an error for what is no feature or has no result.
    static const KOVNamedBody& GetResultOf(const KOVBaseUnknown_var& feature);

    // The feature in whose result this one's cells end up.
    virtual KOVPrtFeature_var GetFinalScope() { return this; }
    // The feature that gives out the accesses of this one's result.
    virtual KOVPrtFeature_var GetPresenter() { return this; }
    // The feature that a user sees when looking at this one's result.
    virtual KOVPrtFeature_var GetDelegate() { return this; }

    // The access of one of the cells that bear a name, counted from 0: always the same object.
    KOVIBRepAccess_var GetAccess(const std::string& name, int dimension, std::size_t piece = 0);
    KOVIBRepAccess_var Decode(const KOVCell_var& cell);
    std::vector<KOVIBRepAccess_var> Resolve(const std::string& name);

    // The cells that this feature made, among those of a result.
    virtual std::vector<KOVCell_var> GetOwnCells(const KOVNamedBody& result);
    // The names of the faces that a face made by this feature joins, if it is a blend.
    virtual std::vector<std::string> GetJoinedFaces(const std::string& /*face*/) { return {}; }

    HRESULT Build() override;
    KOVBody_var GetBodyResult() override;
    KOVListValKOVBaseUnknown_var GetImplementationValue(std::string_view className) override;
    std::vector<KOVIBRepAccess_var> GetBRepAccesses(const KOVISpecObject_var& feature = {}) override;
    std::vector<KOVCell_var> GetCells(const KOVISpecObject_var& feature = {}) override;
    HRESULT IsASolid() override { return S_OK; }
    HRESULT IsAShape() override { return E_FAIL; }
    KOVISpecObject_var GetResultOut() override { return this; }
    HRESULT Featurize(const KOVIMmiBrepFtrContractClassic_var& featureContract,
                      const KOVIMmiContract_var& contract, KOVBaseUnknown_var& feature) override;

protected:
    // Makes the result from the attributes and from the results of the inputs, or raises an error.
    virtual std::optional<KOVNamedBody> Compute() = 0;

    KOVGeoFactory_var GetGeoFactory() const;
    const KOVNamedBody* GetOwnResult() const { return _result ? &*_result : nullptr; }

    void AfterOpen() override { Build(); }
    void BeforeRemove() override;

private:
    std::optional<KOVNamedBody> _result;
    std::unordered_map<std::string, std::vector<KOVIBRepAccess_var>> _accesses;
};

// A point, a wire or a sheet: a subtype of kShapeFeatureType. It answers the interface of its dimension.
class KOVPrtShapeFeature : public KOVPrtFeature,
                           public KOVIMfZeroDimResult,
                           public KOVIMfMonoDimResult,
                           public KOVIMfBiDimResult,
                           public KOVINUVProceduralView,
                           public KOVIParentChildrenList {
public:
    bool Answers(const IID& iid) const override;
    HRESULT IsASolid() override { return E_FAIL; }
    HRESULT IsAShape() override { return S_OK; }
    HRESULT InsertInProceduralView(const KOVISpecObject_var& father = {}) override;
    // The features that are built on this one.
    HRESULT GetChildren(KOVListValKOVBaseUnknown_var& children) override;
};

// A step in the history of a body: a subtype of kSolidFeatureType. It holds only its parameters. The body
// replays the steps, and makes one boolean of each run of steps that add, or that remove, material.
class KOVPrtSolidFeature : public KOVPrtFeature, public KOVISpecNavigator {
public:
    enum class Effect { Adds, Removes, Reshapes };

    virtual Effect GetEffect() const = 0;
    // The material that it adds or removes; or, when it reshapes, the whole new solid. The solid so far is
    // null only for a step that adds.
    virtual KOVNamedBody Make(const KOVNamedBody* solid) = 0;

    // Appends the steps that this feature stands for.
    virtual void ListSteps(std::vector<KOVPrtSolidFeature_var>& steps) { steps.emplace_back(this); }

    // The solid as it stood after this step. For any step but the last, the first request replays the
    // history.
    const KOVNamedBody* GetResult() override;
    KOVPrtFeature_var GetFinalScope() override;
    KOVPrtFeature_var GetPresenter() override;
    HRESULT Build() override { return S_OK; }

    std::vector<KOVISpecObject_var> GetChildren(const std::string& context) override;
    KOVISpecObject_var GetLastSingleChild(const std::string& context) override;

protected:
    std::optional<KOVNamedBody> Compute() override;

private:
    std::optional<int> _replayedAt; // the update stamp of the body when the result was made
};

// Makes a feature of a solid and puts it in a body, at a position counted from 1; 0 is the end.
// Raises an error when `body` is none.
KOVPrtSolidFeature_var KOVAddSolidFeature(const KOVISpecObject_var& body, std::string_view type,
                                          int position = 0);

// Makes a feature named "Type.N" in a container.
KOVISpecObject_var KOVCreatePrtFeature(const KOVIContainer_var& container, std::string_view type);
