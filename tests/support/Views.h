// Annotation views and supplemental geometries for the tests.
//
//     View front{root, "Front"};
//     KOVITTRS_var top = front.Support(PathIn(root["A.1"], block.FaceAt({50, 30, 20})));
#pragma once

#include "Assembly.h"
#include "Tolerancing.h"

// A handle on the product: copies are the same view.
class View {
public:
    // A new annotation view, instantiated in the assembly under its own name.
    View(Assembly& assembly, const std::string& name);
    static View Supplemental(Assembly& assembly, const std::string& name);
    // One that is there already, as after reopening.
    explicit View(const KOVOccurrence_var& occurrence) : _product(occurrence->GetReference()) {}

    const KOVProductReference_var& Product() const { return _product; }
    KOVIContainer_var Container() const;
    // Created on first use.
    KOVITTRSSet_var Set() const;
    std::vector<KOVITTRS_var> TTRSs() const;
    std::size_t FeatureCount() const;

    // A path is seen in its occurrence; a B-rep access or a feature in the frame of its own part.
    KOVITTRS_var Support(const KOVBaseUnknown_var& pick) const { return Support(Picks{pick}); }
    KOVITTRS_var Support(const Picks& picks) const;

    void Update() const;

private:
    KOVProductReference_var _product;
};

// Of the first representation of an occurrence's product.
void SetLoadMode(const KOVOccurrence_var& occurrence, KOVRepresentationLoadMode mode);
