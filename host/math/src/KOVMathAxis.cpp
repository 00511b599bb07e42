/*
 * Builds an orthonormal axis system from up to three directions, where a null vector stands for
 * one not given. The given vectors are made orthogonal in order, then the gaps are filled with
 * cross products.
 */
#include "KOVMathAxis.h"

#include <ostream>

KOVMathAxis::KOVMathAxis(const KOVMathPoint& origin, const KOVMathVector& third)
    : KOVMathAxis(origin, {}, {}, third)
{}

KOVMathAxis::KOVMathAxis(const KOVMathPoint& origin, const KOVMathVector& first, const KOVMathVector& second,
                         const KOVMathVector& third)
    : _origin(origin)
{
    const std::array given{first, second, third};
    std::array<bool, 3> known{};
    for (std::size_t i = 0; i < 3; ++i) {
        KOVMathVector rest = given[i];
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            if (known[earlier])
                rest = rest.ComponentAcross(_directions[earlier]);
        }
        // The limit is relative to the vector's own length. A direction that depends on earlier
        // ones counts as missing: (2, 0, 0) after (1, 0, 0) leaves nothing.
        known[i] = !given[i].IsNull() && rest.Norm() > KOVGetDefaultTolerance().epsilon * given[i].Norm();
        if (known[i])
            _directions[i] = rest;
    }

    // Complete the system around a direction that is known.
    for (std::size_t i = 0; i < 3; ++i) {
        if (!known[i])
            continue;
        // The cyclic order makes a completed system right-handed; three independent vectors keep
        // their own handedness. With Z alone as the third direction, next is the first, X, and
        // last is the second, Z x X = Y.
        const std::size_t next = (i + 1) % 3, last = (i + 2) % 3;
        if (!known[next]) {
            _directions[next] = known[last] ? KOVMathDirection{Cross(_directions[last], _directions[i])}
                                            : _directions[i].AnyOrthogonal();
        }
        if (!known[last])
            _directions[last] = Cross(_directions[i], _directions[next]);
        return;
    }
}

std::ostream& operator<<(std::ostream& out, const KOVMathAxis& axis)
{
    return out << "axis at " << axis.GetOrigin() << " along " << axis.GetFirstDirection() << ", "
               << axis.GetSecondDirection() << ", " << axis.GetThirdDirection();
}
