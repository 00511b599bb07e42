// A box aligned with the world's axes. The default is empty, and grows around what is added.
#pragma once

#include "KOVMathVector.h"

class KOVMathBox {
public:
    KOVMathBox() = default;
    KOVMathBox(const KOVMathPoint& corner, const KOVMathPoint& opposite);

    void AddInside(const KOVMathPoint& point);
    void AddInside(const KOVMathBox& other);

    bool IsEmpty() const { return _low.x > _high.x; }
    bool Contains(const KOVMathPoint& point, double tolerance = KOVGetDefaultTolerance().resolution) const;

    // The corners of least and of greatest coordinates.
    const KOVMathPoint& GetLow() const { return _low; }
    const KOVMathPoint& GetHigh() const { return _high; }

    // An empty box has its centre at the world origin and no extent.
    KOVMathPoint GetCenter() const { return IsEmpty() ? KOVMathO : Midpoint(_low, _high); }
    double GetDiagonal() const { return IsEmpty() ? 0 : _low.DistanceTo(_high); }

private:
    KOVMathPoint _low{KOVdoubleMax, KOVdoubleMax, KOVdoubleMax};
    KOVMathPoint _high{-KOVdoubleMax, -KOVdoubleMax, -KOVdoubleMax};
};
