// Finds the canonical shape that the surfaces of a TTRS form together, and the dimensions of that shape.
//
// A scan compares the geometry of every RGE with that of the first; a decision for the class of the TTRS then
// turns the findings into a code. The decisions and checks give KOVCanonicityUnknown when they find no shape.
#pragma once

#include "KOVMathLists.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSCodes.h"
#include "KOVTTRSModelExport.h"

#include <array>
#include <optional>

KOV_DECLARE_HANDLE(KOVITTRS);

class KOVTTRSMODEL_API KOVTTRSSurfCanonicity {
public:
    using Code = KOVMmrTTRSSurfaceCanonicity;

    // The modes of GetSurfCanonicity.
    static constexpr int kClassify = 0;
    static constexpr int kMeasure = 1;

    // One segment of a chain of circular sweeps, between the planes of the swept circle at its two ends.
    struct SweepRecord {
        KOVIRGE_var rge;
        KOVMathPlane start, end;
        double area = 0;
    };

    explicit KOVTTRSSurfCanonicity(const KOVBaseUnknown_var& ttrs);
    virtual ~KOVTTRSSurfCanonicity() = default;

    // KOVCanonicityNone for a TTRS of no canonical shape; KOVCanonicityUnknown only without a TTRS.
    Code GetSurfCanonicity(int mode);

    // Appends the diameters, widths, lengths or angle of the shape. S_FALSE for a shape that has none.
    HRESULT GetGeometricalCharacteristics(KOVRawColldouble& values);

    // Orders the segments of a sweep from one end: plane i and plane i + 1 bound RGE i. Given records are
    // used up, and the radius is then not written.
    HRESULT GetCircularSweepPlaneSkeleton(KOVListValKOVMathPlane& planes, KOVListValKOVBaseUnknown_var& rges,
                                          double& radius, double& area,
                                          std::vector<SweepRecord>* records = nullptr);

    // The stored values, without respecification.
    static HRESULT GetAssociationCase(const KOVBaseUnknown_var& feature, int& associationCase);
    static HRESULT GetAdmissibleType(const KOVBaseUnknown_var& feature, int& admissibleType);

private:
    // What the last general scan found.
    struct Findings {
        bool coplanar = false;
        bool sameRadius = false;
        bool sameRevolution = false; // the cones, tori or circles have one size and one apex or centre
        bool sameMaterial = false;
        bool mixedRevolution = false;
        bool small = false;
        bool closed = false;
        bool fillet = false;
        bool circularSweep = false;

        // The kinds that a revolute scan met.
        struct Counts {
            int cones = 0, tori = 0, circles = 0, spheres = 0, cylinders = 0, revolutions = 0;

            std::array<int, 6> All() const { return {cones, tori, circles, spheres, cylinders, revolutions}; }
        } counts;
    };

    // The first RGE of each kind, with which the later ones are compared.
    struct RGEInfo {
        double radius = 0;
        KOVMathPlane plane;
        double coneAngle = 0;
        double tubeRadius = 0;
        double centreCircleRadius = 0;
        KOVMathPoint centre; // of a circle or a torus; the apex of a cone
        std::vector<SweepRecord> sweeps;
    };

    struct Measures {
        double width = 0;
        double angle = 0;
        double firstLength = 0;
        double secondLength = 0;
        double cornerDiameter = 0;
    };

    // The scans. A step takes the geometry of one RGE and tells whether the scan goes on.
    void CheckGeomCharacteristicsForThreadCase();
    HRESULT CheckGeomCharacteristicsForOtherCases(const KOVListValKOVBaseUnknown_var& rges);
    bool Scan(const KOVRGEGeometryServices& geometry, const KOVIRGE_var& rge, int position, int count);
    bool ScanRound(const KOVRGEGeometryServices& geometry, bool first);
    bool ScanPlanar(const KOVRGEGeometryServices& geometry, bool first);
    bool ScanPrismatic(const KOVRGEGeometryServices& geometry, bool first);
    bool ScanComplex(const KOVRGEGeometryServices& geometry, const KOVIRGE_var& rge, int position, int count);
    bool CheckNewRevolGeomCharactristic(const KOVRGEGeometryServices& geometry);
    bool CheckOldRevolGeomCharactristic(const KOVRGEGeometryServices& geometry, bool first);

    // Each takes the first of its kind as the reference, and tells whether a later one is the same.
    enum class Comparison { Same, Different, Unmeasured };
    bool CompareRadius(double radius, bool first);
    Comparison CompareCone(const KOVRGEGeometryServices& geometry, bool first);
    Comparison CompareTorus(const KOVRGEGeometryServices& geometry, bool first);
    Comparison CompareCircle(const KOVRGEGeometryServices& geometry, bool first);
    Comparison Record(bool measured, bool same, bool first);

    void RefineSameMaterialSenseForNode(const KOVListValKOVBaseUnknown_var& rges);
    void InspectMaterialSenseForPlanarCase(const KOVListValKOVBaseUnknown_var& rges);

    Code DecideByClass();
    Code GetSphericalSurfCanonicity() const;
    Code GetCylindricalSurfCanonicity() const;
    Code GetPlanarSurfCanonicity();
    Code GetRevoluteSurfCanonicity() const;
    Code GetPrismaticSurfCanonicity();
    Code GetComplexSurfCanonicity();

    Code CheckPairOfSupports();
    Code CheckElongatedRoundPinHole(const KOVListValKOVBaseUnknown_var& members);
    Code CheckRectangularOrSquarePinHole(const KOVListValKOVBaseUnknown_var& members);
    Code CheckRectangularOrSquareRoundPinHole(const KOVListValKOVBaseUnknown_var& members);
    Code CheckNotCylPinHole() const;
    bool CloseUp(std::vector<std::array<KOVMathPoint, 2>> curves) const;
    bool CheckRoundCorner(const KOVBaseUnknown_var& firstTabSlot, const KOVBaseUnknown_var& secondTabSlot,
                          const KOVBaseUnknown_var& corners);
    bool CheckTangencyOfCylinderPlanPlan(const KOVMathAxis& axis, double radius,
                                         const std::array<KOVMathPlane, 2>& planes) const;

    static std::optional<SweepRecord> ReadSweep(const KOVRGEGeometryServices& geometry,
                                                const KOVIRGE_var& rge, double& radius);
    std::optional<std::size_t> FindStartOfChain(std::vector<SweepRecord>& records) const;
    HRESULT ReadSweepRecords(std::vector<SweepRecord>& records, double& radius) const;
    bool Touch(const KOVMathPlane& a, const KOVMathPlane& b) const;
    bool Touch(const SweepRecord& record, const KOVMathPlane& plane) const
    {
        return Touch(record.start, plane) || Touch(record.end, plane);
    }

    bool IsNodeOfTwoSupports() const { return _nature == KOVMmrNodeTTRS && _supports.Size() == 2; }
    // False while the length precision is unknown.
    bool SameLength(double a, double b) const;
    bool SamePoint(const KOVMathPoint& a, const KOVMathPoint& b) const
    {
        return SameLength(a.DistanceTo(b), 0);
    }

    int _mode = kClassify;
    KOVITTRS_var _ttrs;
    KOVMmrTTRSClass _class = KOVMmrNoTTRSClass;
    KOVMmrTTRSNature _nature = KOVMmrSupportTTRS;
    KOVListValKOVBaseUnknown_var _supports; // the TTRS itself, or the supports under a node
    bool _legacy = true;                    // the set predates the rules on material sense and threads
    bool _thread = false;
    std::optional<double> _lengthPrecision;
    std::optional<double> _angularPrecision;
    Findings _found;
    RGEInfo _reference;
    Measures _measures;
};
