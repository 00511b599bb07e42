// A body of a part: the history of a solid, and the solid that replaying it gives.
#pragma once

#include "KOVPrtFeature.h"

inline constexpr char kBodyType[] = "MechanicalTool";

class KOVMechanicalTool final : public KOVPrtFeature,
                                public KOVIMechanicalTool,
                                public KOVIBodyRequest,
                                public KOVISpecNavigator {
public:
    // The solid after one of its features; nothing when the feature is not in the history.
    std::optional<KOVNamedBody> ReplayUpTo(const KOVPrtSolidFeature_var& last);

    KOVPrtFeature_var GetDelegate() override;
    std::vector<KOVCell_var> GetOwnCells(const KOVNamedBody& result) override;

    KOVISpecObject_var GetOwner() override { return nullptr; }
    std::vector<KOVISpecObject_var> GetResults(const std::string& view) override;
    std::vector<KOVISpecObject_var> GetChildren(const std::string&) override { return {}; }
    KOVISpecObject_var GetLastSingleChild(const std::string& context) override;

private:
    std::optional<KOVNamedBody> Compute() override;
    void AfterImpact() override;
    std::vector<KOVPrtSolidFeature_var> ListSteps();

    KOVWeak<KOVPrtFeature> _last; // of the history that gave the result
};

bool IsAViewOfAPart(const std::string& view);
