// Keeps the thickness measured between two faces while the values of a TTRS are derived. The quantitative
// data, the feature-of-size rules and the side of the material each ask whether the sides of a node are a
// wall, and measuring across two curved faces is the costliest of what they do. Nothing changes the geometry
// while a memo lives, so each pair is measured once; without a memo, each time.
#pragma once

#include "KOVCell.h"

#include <optional>
#include <vector>

class KOVWallThicknessMemo {
public:
    // The first memo of a thread holds until it ends; those made meanwhile share it.
    KOVWallThicknessMemo();
    ~KOVWallThicknessMemo();
    KOVWallThicknessMemo(const KOVWallThicknessMemo&) = delete;
    KOVWallThicknessMemo& operator=(const KOVWallThicknessMemo&) = delete;

    // As KOVJEBWallThickness gives it.
    static std::optional<double> WallThickness(const KOVFace_var& first, const KOVFace_var& second);

private:
    struct Measured {
        KOVFace_var first, second; // held, so that no other face takes their place
        std::optional<double> thickness;
    };

    std::vector<Measured> _measured;
    bool _holds = false;
};
