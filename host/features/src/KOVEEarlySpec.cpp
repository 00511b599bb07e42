// The select-then-cell view of a feature's attributes.
#include "KOVDictionary.h"
#include "KOVFeature.h"
#include "KOVIEarlySpec.h"
#include "KOVOsmEarlyEmulator.h"
#include "KOVStartUp.h"

class KOVEEarlySpec : public KOVIEarlySpec {
public:
    // A feature class can do without early data by declining the interface.
    bool Answers(const IID& iid) const override { return _feature && _feature->Answers(iid); }

    HRESULT AddAttribute(std::string_view blockType, KOVAttrKey name, KOVAttrMode mode, bool isList,
                         bool select) override
    {
        const KOVEarlyData* block = KOVOsmCreateEarlateBlockByName(blockType);
        if (!block || HasAttribute(name))
            return E_FAIL;
        _feature->AddAttributes(block->Declare(name, mode, isList));
        if (select)
            Select(name);
        return HasAttribute(name) ? S_OK : E_FAIL;
    }

    bool HasAttribute(KOVAttrKey name) const override { return _feature->Carries(name); }

    bool Select(KOVAttrKey name) override
    {
        const KOVAttrDeclaration* declaration = _feature->FindDeclaration(name);
        _selected = declaration ? KOVAttrKey{declaration->name} : KOVAttrKey{};
        return declaration != nullptr;
    }

    int GetSize() const override { return _feature->GetListSize(_selected); }
    int GetInteger(int cell) const override { return _feature->GetInteger(_selected, cell); }
    HRESULT SetInteger(int cell, int value) override { return _feature->SetInteger(_selected, value, cell); }
    double GetDouble(int cell) const override { return _feature->GetDouble(_selected, cell); }
    HRESULT SetDouble(int cell, double value) override { return _feature->SetDouble(_selected, value, cell); }
    std::vector<double> GetDoubles() const override { return _feature->GetDoubles(_selected); }
    HRESULT SetDoubles(const std::vector<double>& values) override
    {
        return _feature->SetDoubles(_selected, values);
    }

    KOVISpecObject_var GetSpecObject(int cell) const override
    {
        return _feature->GetSpecObject(_selected, cell);
    }
    std::vector<KOVISpecObject_var> GetSpecObjects() const override
    {
        return _feature->GetSpecObjects(_selected);
    }

    HRESULT SetSpecObject(int cell, const KOVISpecObject_var& feature) override
    {
        return _feature->SetLink(_selected, cell, feature, KOVLinkKind::Reference);
    }

    HRESULT SetComponent(int cell, const KOVISpecObject_var& feature) override
    {
        return _feature->SetLink(_selected, cell, feature, KOVLinkKind::Component);
    }

    HRESULT RemoveSpecObject(const KOVISpecObject_var& feature) override
    {
        return _feature->RemoveSpecObject(_selected, feature);
    }

    int GetPosition(const KOVISpecObject_var& feature) const override
    {
        return _feature->GetPosition(_selected, feature);
    }

    HRESULT Aggregate(KOVAttrKey oldKey, const KOVISpecObject_var& newFather, KOVAttrKey newKey) override
    {
        return _feature->ChangeFather(oldKey, newFather, newKey);
    }

    HRESULT ReleaseComponent(const KOVISpecObject_var& child) override
    {
        const KOVFeature_var feature{child};
        if (!feature || !IsEqual(feature->GetFather().get()))
            return E_FAIL;
        feature->LeaveFather();
        return S_OK;
    }

    bool IsUpToDate() override { return _feature->IsUpToDate(); }

private:
    void OnAttached() override { _feature = dynamic_cast<KOVFeature*>(GetIdentity()); }

    KOVFeature* _feature = nullptr; // alive while this extension is held, though perhaps removed
    KOVAttrKey _selected;           // no attribute has the empty name
};

KOV_EXTENSION(KOVEEarlySpec, kRootFeatureType, KOVIEarlySpec);
