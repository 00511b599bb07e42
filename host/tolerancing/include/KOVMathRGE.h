// Maths RGEs: the minimum reference elements (a point, a line, a plane) that stand for a surface of each
// class.
#pragma once

#include "KOVMathPlane.h"
#include "KOVResult.h"
#include "KOVTTRSCodes.h"

#include <memory>
#include <optional>

class KOVMathRGE {
public:
    virtual ~KOVMathRGE() = default;

    // The maths RGE of a class, from those of the three elements that the class has. Null without a class.
    static std::unique_ptr<KOVMathRGE> Create(KOVMmrTTRSClass ttrsClass, const KOVMathPoint& point,
                                              const KOVMathLine& line, const KOVMathPlane& plane);
    std::unique_ptr<KOVMathRGE> Clone() const;

    virtual KOVMmrTTRSClass GetTTRSClass() const = 0;

    // Each is empty when the class has no such element.
    const std::optional<KOVMathPoint>& Point() const { return _point; }
    const std::optional<KOVMathLine>& Line() const { return _line; }
    const std::optional<KOVMathPlane>& Plane() const { return _plane; }

    // Each gives E_FAIL, and writes nothing, when the class has no such element.
    HRESULT GetMathPoint(KOVMathPoint& point) const;
    HRESULT GetMathLine(KOVMathLine& line) const;
    HRESULT GetMathPlane(KOVMathPlane& plane) const;

protected:
    KOVMathRGE(const std::optional<KOVMathPoint>& point, const std::optional<KOVMathLine>& line,
               const std::optional<KOVMathPlane>& plane)
        : _point(point), _line(line), _plane(plane)
    {}
    KOVMathRGE(const KOVMathRGE&) = default;
    KOVMathRGE& operator=(const KOVMathRGE&) = default;

private:
    std::optional<KOVMathPoint> _point;
    std::optional<KOVMathLine> _line;
    std::optional<KOVMathPlane> _plane;
};

class KOVMathSphericalRGE final : public KOVMathRGE {
public:
    explicit KOVMathSphericalRGE(const KOVMathPoint& point) : KOVMathRGE(point, {}, {}) {}
    KOVMmrTTRSClass GetTTRSClass() const override { return KOVMmrSphericalTTRSClass; }
};

class KOVMathCylindricalRGE final : public KOVMathRGE {
public:
    explicit KOVMathCylindricalRGE(const KOVMathLine& line) : KOVMathRGE({}, line, {}) {}
    KOVMmrTTRSClass GetTTRSClass() const override { return KOVMmrCylindricalTTRSClass; }
};

class KOVMathPlanarRGE final : public KOVMathRGE {
public:
    explicit KOVMathPlanarRGE(const KOVMathPlane& plane) : KOVMathRGE({}, {}, plane) {}
    KOVMmrTTRSClass GetTTRSClass() const override { return KOVMmrPlanarTTRSClass; }
};

class KOVMathPrismaticRGE final : public KOVMathRGE {
public:
    KOVMathPrismaticRGE(const KOVMathLine& line, const KOVMathPlane& plane) : KOVMathRGE({}, line, plane) {}
    KOVMmrTTRSClass GetTTRSClass() const override { return KOVMmrPrismaticTTRSClass; }
};

class KOVMathRevoluteRGE final : public KOVMathRGE {
public:
    KOVMathRevoluteRGE(const KOVMathPoint& point, const KOVMathLine& line) : KOVMathRGE(point, line, {}) {}
    KOVMmrTTRSClass GetTTRSClass() const override { return KOVMmrRevoluteTTRSClass; }
};

class KOVMathComplexRGE final : public KOVMathRGE {
public:
    KOVMathComplexRGE(const KOVMathPoint& point, const KOVMathLine& line, const KOVMathPlane& plane)
        : KOVMathRGE(point, line, plane)
    {}
    KOVMmrTTRSClass GetTTRSClass() const override { return KOVMmrComplexTTRSClass; }
};
