// An axis system: an origin and three orthonormal directions, of either hand. The default is the world's.
#pragma once

#include "KOVMathVector.h"

#include <array>

class KOVMathAxis {
public:
    KOVMathAxis() = default;

    // A right-handed system around its third direction.
    KOVMathAxis(const KOVMathPoint& origin, const KOVMathVector& third);

    // The vectors are made orthonormal, the earlier ones moving least. One that is null, or that adds
    // nothing to those before it, is chosen so that the system is right-handed.
    KOVMathAxis(const KOVMathPoint& origin, const KOVMathVector& first, const KOVMathVector& second,
                const KOVMathVector& third);

    const KOVMathPoint& GetOrigin() const { return _origin; }
    const KOVMathDirection& GetFirstDirection() const { return _directions[0]; }
    const KOVMathDirection& GetSecondDirection() const { return _directions[1]; }
    const KOVMathDirection& GetThirdDirection() const { return _directions[2]; }
    const std::array<KOVMathDirection, 3>& GetDirections() const { return _directions; }

    void SetOrigin(const KOVMathPoint& origin) { _origin = origin; }

private:
    KOVMathPoint _origin;
    std::array<KOVMathDirection, 3> _directions{KOVMathI, KOVMathJ, KOVMathK};
};

std::ostream& operator<<(std::ostream& out, const KOVMathAxis& axis);
