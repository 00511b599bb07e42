// The one implementation of a B-rep access. Other layers extend it by its class name.
#pragma once

#include "KOVIMfBRep.h"
#include "KOVPrtFeature.h"

// Holds no cell: an access is a weak reference to its support, a name, a dimension and a piece
// index, and GetCell looks the cell up again through FindCell at each call. A cell that came back
// earlier is therefore no proof that the next call finds one.
class KOVBRepAccess final : public KOVIRSur,
                            public KOVIREdge,
                            public KOVIBorderREdge,
                            public KOVIBuildPath,
                            public KOVIPathAccess,
                            public KOVIFeaturize,
                            public KOVIMmiFeaturize,
                            public KOVVisProperties {
public:
    KOVBRepAccess(KOVPrtFeature* support, std::string name, int dimension, std::size_t piece);

    bool Answers(const IID& iid) const override;

    const std::string& GetBRepName() const override { return _name; }
    int GetDimension() const override { return _dimension; }
    KOVCell_var GetCell() override { return FindCell(); }
    std::vector<KOVCell_var> GetCells() override;
    // Decodes in the support itself, so DecodeIn is handed null once the support is gone.
    std::vector<KOVIBRepAccess_var> GetBRepAccesses() override { return DecodeIn(GetSupport()); }
    KOVBody_var GetBody() override;
    KOVISpecObject_var GetFeature() override;
    // Null once the support no longer exists, since Lock cannot revive it. Callers have to check.
    KOVISpecObject_var GetSupport() override { return _support.Lock(); }
    KOVISpecObject_var GetSelectingFeature() override;
    std::vector<KOVISpecObject_var> GetFeatureList() override;
    std::vector<KOVIBRepAccess_var> DecodeIn(const KOVISpecObject_var& feature) override;
    std::vector<KOVIBRepAccess_var> GetAdjacentFaces(const KOVISpecObject_var& feature) override;
    bool IsSameName(const KOVIBRepAccess_var& other) override;
    unsigned GetFeatureSupportMask() const override;
    HRESULT CreateBRepFeature(unsigned mask, const std::string& name, KOVBaseUnknown_var& feature) override;

    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override;
    // Starts from the access alone, while ExtractPathElement is given a context to work from.
    KOVPathElement_var GetPaths() override { return BuildPathOf(this); }

    KOVISpecObject_var Featurize() override;
    HRESULT Featurize(const KOVIMmiBrepFtrContractClassic_var& featureContract,
                      const KOVIMmiContract_var& contract, KOVBaseUnknown_var& feature) override;

private:
    const KOVNamedBody* FindResult() const;
    const KOVNamedBody::Entry* FindEntry() const;
    KOVCell_var FindCell() const;
    bool IsInDocumentOf(const KOVBaseUnknown_var& feature) const;

    // Weak, so that an access kept by a caller does not keep its support alive.
    KOVWeak<KOVPrtFeature> _support;
    std::string _name;
    int _dimension;
    // An entry of a named body holds a list of cells, so the name alone need not single out one of
    // them.
    std::size_t _piece;
};
