// The base of the maths forms of curves: the unbounded line, the circle and the ellipse.
#pragma once

#include "KOVMathVector.h"

#include <string_view>

class KOVMathCurve {
public:
    virtual ~KOVMathCurve() = default;

    // "KOVMathLine", "KOVMathCircle" or "KOVMathEllipse".
    virtual std::string_view IsA() const = 0;
    virtual KOVMathPoint EvalPoint(double parameter) const = 0;

    // This curve as a line, circle or ellipse; null when it is of another kind.
    template <class Kind>
    const Kind* As() const
    {
        return dynamic_cast<const Kind*>(this);
    }

protected:
    KOVMathCurve() = default;
    KOVMathCurve(const KOVMathCurve&) = default;
    KOVMathCurve& operator=(const KOVMathCurve&) = default;
};
