// A B-rep access as it is seen through an occurrence: its cells and body are a copy in the frame of the root.
// Its name, its features and what it decodes elsewhere are those of the access itself.
#pragma once

#include "KOVIBRepAccess.h"
#include "KOVProduct.h"

class KOVPlacedBRepAccess : public KOVIBRepAccess, public KOVIBuildPath, public KOVIPathAccess {
public:
    KOVPlacedBRepAccess(KOVIBRepAccess_var access, KOVOccurrence_var occurrence);

    // The path with its leaf placed, when that is a B-rep access and the occurrence is not at the origin.
    static KOVPathElement_var PlaceLeaf(const KOVPathElement_var& path, const KOVOccurrence_var& occurrence);
    // The access behind a placed one; any other object as it is.
    static KOVBaseUnknown_var Unplaced(const KOVBaseUnknown_var& object);

    KOVCell_var GetCell() override;
    std::vector<KOVCell_var> GetCells() override;
    std::vector<KOVIBRepAccess_var> GetBRepAccesses() override;
    KOVBody_var GetBody() override;

    const std::string& GetBRepName() const override { return _access->GetBRepName(); }
    int GetDimension() const override { return _access->GetDimension(); }
    KOVISpecObject_var GetFeature() override { return _access->GetFeature(); }
    KOVISpecObject_var GetSupport() override { return _access->GetSupport(); }
    KOVISpecObject_var GetSelectingFeature() override { return _access->GetSelectingFeature(); }
    std::vector<KOVISpecObject_var> GetFeatureList() override { return _access->GetFeatureList(); }
    std::vector<KOVIBRepAccess_var> DecodeIn(const KOVISpecObject_var& feature) override;
    std::vector<KOVIBRepAccess_var> GetAdjacentFaces(const KOVISpecObject_var& feature) override;
    bool IsSameName(const KOVIBRepAccess_var& other) override { return _access->IsSameName(other); }
    unsigned GetFeatureSupportMask() const override { return _access->GetFeatureSupportMask(); }
    HRESULT CreateBRepFeature(unsigned mask, const std::string& name, KOVBaseUnknown_var& feature) override;

    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override;
    KOVPathElement_var GetPaths() override { return BuildPathOf(this); }

private:
    KOVCell_var Place(const KOVCell_var& cell) const;

    KOVIBRepAccess_var _access;
    KOVOccurrence_var _occurrence;
};
