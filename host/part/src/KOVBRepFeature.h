// The feature that stores a B-rep name and its support.
#pragma once

#include "KOVIMfBRep.h"
#include "KOVIMmiDelegate.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVPrtFeature.h"

// Unlike an access, this is a feature with attributes, so others can point to it and it can be
// rebuilt. GetBRepAccesses, GetCells and IsResolved take a feature to look in, and an omitted one
// stands for the support.
class KOVBRepFeature final : public KOVFeature,
                             public KOVIBuild,
                             public KOVIMfBRep,
                             public KOVIMmiGeometryAccess,
                             public KOVIMmiDelegateAccess,
                             public KOVIMmiDelegateDispatcher,
                             public KOVIMmiFeaturize,
                             public KOVIBuildPath,
                             public KOVIPathAccess {
public:
    // Create turns the choice into a resolution level and stores that level, not the choice
    // itself.
    enum class Contract { Static, Dynamic };

    // Null when no cell of the support bears the name.
    static KOVISpecObject_var Create(const KOVPrtFeature_var& support, const std::string& name,
                                     Contract contract);

    HRESULT Build() override;

    int GetDimension() override;
    KOVISpecObject_var GetFeature() override;
    KOVISpecObject_var GetSupport() override;
    KOVBody_var GetBody() override;
    std::vector<KOVIBRepAccess_var> GetBRepAccesses(const KOVISpecObject_var& feature = {}) override;
    std::vector<KOVCell_var> GetCells(const KOVISpecObject_var& feature = {}) override;
    // Holds for the given feature alone: a name can have cells in the support and none in another
    // feature.
    bool IsResolved(const KOVISpecObject_var& feature = {}) override { return !GetCells(feature).empty(); }

    KOVIMmiContract_var GetContract() override;
    KOVIBRepAccess_var GetBRepAccess() override;
    KOVISpecObject_var GetDelegate() override;

    HRESULT AddListener(const KOVIMmiDelegateListener_var& listener) override;
    HRESULT RemoveListener(const KOVIMmiDelegateListener_var& listener) override;

    HRESULT Featurize(const KOVIMmiBrepFtrContractClassic_var& featureContract,
                      const KOVIMmiContract_var& contract, KOVBaseUnknown_var& feature) override;

    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override;
    KOVPathElement_var GetPaths() override;

private:
    // How the name was resolved, to tell listeners what has changed since.
    struct Resolution {
        // Weak, so that remembering the last resolution does not keep an old delegate or body
        // alive.
        KOVWeak<KOVISpecObject> delegate;
        KOVWeak<KOVBody> body;
        // A count and not the cells: two cells replaced by two others show up only through a new
        // delegate or body.
        std::size_t pieces = 0;
    };

    void AfterOpen() override { _resolution = Resolve(); }
    Resolution Resolve();
    // Takes the notification as a member pointer, so that one loop serves the three kinds of
    // change.
    void Tell(HRESULT (KOVIMmiDelegateListener::*notification)());

    Resolution _resolution;
    // Weak, since listeners are not owned here and may die without calling RemoveListener.
    std::vector<KOVWeak<KOVIMmiDelegateListener>> _listeners;
};
