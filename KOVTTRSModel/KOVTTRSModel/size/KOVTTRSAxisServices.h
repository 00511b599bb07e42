// The axis system of a TTRS, from its own reference elements and those of up to three "boxes": the TTRSs
// that make it up, by precedence, as in the boxes of a datum frame.
//
//     KOVMathAxis axis;
//     KOVTTRSAxisServices{corner}.RetrieveTTRSAxis({top, front, side}, axis, KOVAxisLevel::kPlain, 0);
#pragma once

#include "KOVITTRS.h"
#include "KOVMathAxis.h"
#include "KOVMathPlane.h"
#include "KOVTTRSModelExport.h"

KOV_DECLARE_HANDLE(KOVITTRSFactory);

// Each construction level adds to those below it.
namespace KOVAxisLevel {
inline constexpr int kPlain = 0;
inline constexpr int kPrismAlongZ = 1;
inline constexpr int kOriented = 2;   // directions follow the material, and patterns are centred
inline constexpr int kFromVertex = 3; // a surface of revolution starts at its own point
} // namespace KOVAxisLevel

class KOVTTRSMODEL_API KOVTTRSAxisServices {
public:
    explicit KOVTTRSAxisServices(const KOVITTRS_var& ttrs) : _ttrs(ttrs) {}
    virtual ~KOVTTRSAxisServices() = default;

    // A list of one stands for the TTRS itself. With two or three boxes, the node of the first two is added
    // to their set if it is not there. The system may be left-handed; without a class it is the world's.
    // E_FAIL, with the axis untouched, when the elements leave a direction open.
    HRESULT RetrieveTTRSAxis(const KOVListValKOVBaseUnknown_var& boxes, KOVMathAxis& axis, int level,
                             int orientationMode);

private:
    // What is known of one TTRS. The elements that its class lacks keep their defaults.
    struct Record {
        KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
        KOVMathPoint point;
        KOVMathLine line;
        KOVMathPlane plane;
        KOVMathPoint centre; // of its display
        KOVMathVector direction;
        KOVMathVector normal; // a pattern of cylinders replaces that of its plane
        int sign = 0;

        KOVMathVector Oriented(const KOVMathVector& vector) const { return sign == -1 ? -vector : vector; }
        KOVMathVector OrientedNormal() const { return Oriented(normal); }
    };

    // The directions as a construction finds them: of any length, and null where it finds none.
    struct Frame {
        KOVMathPoint origin;
        KOVMathVector x = KOVMathI, y = KOVMathJ, z = KOVMathK;

        static Frame FromYZ(const KOVMathPoint& origin, const KOVMathVector& y, const KOVMathVector& z);
        static Frame FromXY(const KOVMathPoint& origin, const KOVMathVector& x, const KOVMathVector& y);
        static Frame FromXZ(const KOVMathPoint& origin, const KOVMathVector& x, const KOVMathVector& z);
        static Frame Around(const KOVMathPoint& origin, const KOVMathVector& z);
    };

    KOVITTRSFactory_var GetTTRSFactoryFromTTRS() const;
    KOVITTRS_var CreateBox1UBox2NodeTTRS(const KOVITTRS_var& box1, const KOVITTRS_var& box2) const;
    static Record ReadRecord(const KOVITTRS_var& ttrs, int level, int orientationMode);
    static void ManagePrismaticPatternCylinder(const KOVITTRS_var& ttrs, Record& record);
    static void ManagePlanarPatternTabsSlots(const KOVITTRS_var& ttrs, Record& record);

    Frame CreateAxisSystem(int level) const;
    Frame CreateAxisSystemForSphericalTTRS() const;
    Frame CreateAxisSystemForCylindricalTTRS() const;
    Frame CreateAxisSystemForPlanarTTRS(int level) const;
    Frame CreateAxisSystemForPrismaticTTRS(int level) const;
    Frame CreateAxisSystemForRevoluteTTRS(int level) const;
    Frame CreateAxisSystemForComplexTTRS(int level) const;
    KOVMathPoint OriginOfRevolution() const;

    // The complex construction, by the class of the first box, then by that of the second.
    Frame FromPrism(bool oriented) const;
    Frame FromRevolution() const;
    Frame FromAxis(bool oriented) const;
    Frame FromPlane(bool oriented) const;
    Frame FromPoint(bool oriented) const;
    Frame FromAxisAndRevolution() const;
    Frame FromAxisAndAxis(bool oriented) const;
    Frame FromAxisAndPlane(bool oriented) const;
    Frame FromAxisAndPoint() const;
    Frame FromPlaneAndNormalAxis(bool oriented) const;
    Frame FromPlaneAndParallelAxis(bool oriented) const;
    Frame FromPlaneAndPlane(bool oriented) const;
    Frame FromPlaneAndPoint(bool oriented) const;
    Frame FromPointAndAxis() const;
    Frame FromPointAndPlane(bool oriented) const;
    Frame FromPointAndPoint(bool oriented) const;

    static Frame OnPlane(const Record& planar, const KOVMathPoint& origin, const KOVMathVector& y,
                         bool oriented);
    Frame AroundAxisOnPlane(const Record& axial, const Record& planar) const;
    KOVMathVector TowardsThirdAxis(const Record& planar, const KOVMathPoint& origin,
                                   const KOVMathPoint& onAxis) const;
    std::optional<KOVMathPoint> StopAlong(const KOVMathLine& line, const KOVMathPlane& plane,
                                          const KOVMathPoint& unpierced = KOVMathO) const;

    // A direction across a line or a plane's normal, and across the line of a box. Where the two are parallel
    // the first gives the fallback, and the second turns to the plane of the box.
    template <class Element>
    static KOVMathVector AcrossLineOr(const Element& element, const Record& box,
                                      const KOVMathVector& fallback);
    template <class Element>
    static KOVMathVector AcrossLineOrPlane(const Element& element, const Record& box);

    // Not normalised. With a plane, parallel vectors give the first direction of the (first) plane.
    static KOVMathVector GetVectorProduct(const KOVMathLine& first, const KOVMathLine& second);
    static KOVMathVector GetVectorProduct(const KOVMathLine& line, const KOVMathPlane& plane);
    static KOVMathVector GetVectorProduct(const KOVMathPlane& first, const KOVMathPlane& second);
    static KOVMathVector GetVectorProduct(const KOVMathPlane& plane, const KOVMathLine& line);

    // Each gives `otherwise` unless there is exactly one point.
    static KOVMathPoint PlaneLineIntersect(const KOVMathPlane& plane, const KOVMathLine& line,
                                           const KOVMathPoint& otherwise = KOVMathO);
    static KOVMathPoint LineLineIntersect(const KOVMathLine& first, const KOVMathLine& second,
                                          const KOVMathPoint& otherwise = KOVMathO);

    static KOVMathPoint ProjectPointOnPlane(const KOVMathPlane& plane, const KOVMathPoint& point);
    static KOVMathLine ProjectLineOnPlane(const KOVMathPlane& plane, const KOVMathLine& line);
    static bool AreLinesColinear(const KOVMathLine& first, const KOVMathLine& second, bool acceptParallel);

    // Of the plane through a point and a line; null when the point is on the line.
    static KOVMathVector NormalThrough(const KOVMathPoint& point, const KOVMathLine& line);

    KOVITTRS_var _ttrs;
    Record _own, _box1, _box2, _box3;
    KOVMmrTTRSClass _nodeClass = KOVMmrNoTTRSClass; // of the first two boxes together
};
