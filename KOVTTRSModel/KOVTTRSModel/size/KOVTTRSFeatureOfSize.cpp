/*
 * Finds out whether a TTRS has a size and keeps the measured values for the getters. The
 * constructor reads the stored class, nature, canonicity and admissible type; the first call of
 * Evaluate or of a getter does the measuring, and its answer is cached. The shape is tried first,
 * and a node whose shape does not qualify is then tried as a group through the table of rules.
 * Values pass from the readers through Recorder into optional members, where an empty member means
 * that size is missing. A TTRS may therefore qualify while a getter still fails.
 */
#include "KOVTTRSFeatureOfSize.h"

#include "KOVCheck.h"
#include "KOVITTRSPriv.h"
#include "KOVSizeReaders.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSUtility.h"

using namespace KOVSizeReaders;

namespace {

// Serves for lengths and angles alike, since Agree applies one tolerance to each value of a rule.
constexpr double kTolerance = 0.001;

// Pairs a bit of the admissible type with the reader for one component and with the terms on which
// two components agree.
struct GroupRule {
    KOVTTRSAdmissibleTypeMask type;
    Measured (*read)(const KOVBaseUnknown_var& component);
    double tolerance = kTolerance;
    bool takesSupplement = false;
};

// In the order of their trial. Groups of planes, of non-cylindrical holes and of mixed cylinders have no
// size.
constexpr GroupRule kGroupRules[] = {
    {KOVAdmissible::kSpheres, ReadSupport<KOVRGEGeometry::kSphere, ReadSphere>},
    {KOVAdmissible::kTabSlots, ReadTabSlot},
    {KOVAdmissible::kCylinders, ReadSupport<KOVRGEGeometry::kCylinder, ReadCylinder>},
    // Threads agree by their diameters.
    {KOVAdmissible::kThreads, ReadThread, kTolerance / 2},
    // The normals of two planes may point either way.
    {KOVAdmissible::kAngularTabSlots, ReadAngularTabSlot, kTolerance, true},
    {KOVAdmissible::kCircles, ReadSupport<KOVRGEGeometry::kCircle, ReadCircle>},
    {KOVAdmissible::kCones, ReadSupport<KOVRGEGeometry::kCone, ReadCone>},
    {KOVAdmissible::kTori, ReadSupport<KOVRGEGeometry::kTorus, ReadTorus>},
    {KOVAdmissible::kCylindricalTabSlots, ReadCylindricalTabSlot},
};

// A missing value counts as 0, so two components that both lack an angle agree on it. With
// takesSupplement, angles of 1.0472 and 2.0944 agree too, because KOVPI - 2.0944 is about 1.0472.
bool Agree(const Values& a, const Values& b, const GroupRule& rule)
{
    const auto same = [&](std::optional<double> x, std::optional<double> y) {
        return std::abs(x.value_or(0) - y.value_or(0)) <= rule.tolerance;
    };
    return same(a.radius, b.radius) && same(a.secondRadius, b.secondRadius) && same(a.width, b.width) &&
           (same(a.angle, b.angle) || (rule.takesSupplement && same(a.angle, KOVPI - b.angle.value_or(0))));
}

// The values of the first component, when all the others agree with them.
Measured CommonValues(const KOVListValKOVBaseUnknown_var& components, const GroupRule& rule)
{
    Measured first;
    for (const KOVBaseUnknown_var& component : components) {
        const Measured values = rule.read(component);
        // One unreadable component rejects the whole group. The comparison is with the first
        // component and not between neighbours: radii of 5, 5.0009 and 4.9992 pass at a tolerance
        // of 0.001, though the last two differ by 0.0017. An empty list leaves first empty, which
        // also means no common size.
        if (!values || (first && !Agree(*first, *values, rule)))
            return std::nullopt;
        if (!first)
            first = values;
    }
    return first;
}

} // namespace

// Notes the sizes that were measured, if any were, on one element.
struct KOVTTRSFeatureOfSize::Recorder {
    KOVTTRSFeatureOfSize& owner;
    KOVITTRS_var element;
    bool several = false;

    void operator()(const Measured& values) const
    {
        if (!values)
            return;
        // The readers give radii, and the sizes kept are diameters, hence the factor 2; a radius
        // of 4 is noted as 8.
        Note(owner._diameter, values->radius, 2);
        Note(owner._torusSize, values->secondRadius, 2);
        Note(owner._angle, values->angle, 1);
        Note(owner._width, values->width, 1);
    }

    void Note(std::optional<Size>& size, std::optional<double> value, double factor) const
    {
        // An absent value leaves the member as it was rather than clearing it.
        if (value)
            size = Size{factor * *value, element, several};
    }
};

KOVTTRSFeatureOfSize::KOVTTRSFeatureOfSize(const KOVBaseUnknown_var& ttrs) : _ttrs{ttrs}
{
    // Failing either check keeps the defaults of the members, which match no shape and are not
    // those of a node.
    if (!KOVCheckPointer(ttrs.GetIdentity()) || !KOVCheckPointer(_ttrs))
        return;
    if (const KOVITTRSPriv_var stored{ttrs})
        stored->GetTTRSClass(_class);
    _nature = _ttrs->GetNature();
    KOVTTRSUtility::GetSurfCanonicity(ttrs, _canonicity);
    // A missing attribute gives an empty mask, which shares no bit with a rule, so no group is
    // tried.
    _admissibleType = StoredInteger(ttrs, KOVAttr::kAdmisType).value_or(0);
}

KOVTTRSFeatureOfSizeKind KOVTTRSFeatureOfSize::Evaluate()
{
    // The group is tried just when the shape says no. A negative answer is cached as well, so
    // later changes to the TTRS are not seen by this object.
    if (!_result)
        _result = EvaluateShape() || EvaluateGroup() ? KOVFoS::kYes : KOVFoS::kNo;
    return *_result;
}

// Returns true once the class and canonicity match, even if the reader then yields nothing.
// Returning false hands the decision to EvaluateGroup.
bool KOVTTRSFeatureOfSize::EvaluateShape()
{
    if (_class == KOVMmrPrismaticTTRSClass)
        return _nature == KOVMmrNodeTTRS && EvaluatePrismatic();

    const KOVTTRSGeometryServices geometry{_ttrs};
    const Recorder record{*this, _ttrs};
    const auto is = [&](KOVMmrTTRSClass ttrsClass, KOVMmrTTRSSurfaceCanonicity canonicity) {
        return _class == ttrsClass && _canonicity == canonicity;
    };
    if (is(KOVMmrSphericalTTRSClass, KOVCanonicitySphere))
        record(ReadSphere(geometry));
    else if (is(KOVMmrCylindricalTTRSClass, KOVCanonicityThread))
        record(ReadThread(_ttrs));
    else if (is(KOVMmrCylindricalTTRSClass, KOVCanonicityCylinder) ||
             is(KOVMmrComplexTTRSClass, KOVCanonicityConstantFillet))
        record(ReadCylinder(geometry));
    else if (is(KOVMmrPlanarTTRSClass, KOVCanonicityTabSlot) && _nature == KOVMmrNodeTTRS)
        record(ReadTabSlot(_ttrs));
    else if (is(KOVMmrRevoluteTTRSClass, KOVCanonicityCircle))
        record(ReadCircle(geometry));
    else if (is(KOVMmrRevoluteTTRSClass, KOVCanonicityTorus))
        record(ReadTorus(geometry));
    else if (is(KOVMmrRevoluteTTRSClass, KOVCanonicityCone))
        record(ReadCone(geometry));
    else
        return false;
    return true;
}

bool KOVTTRSFeatureOfSize::EvaluatePrismatic()
{
    switch (_canonicity) {
    case KOVCanonicityAngularTabSlot:
        Recorder{*this, _ttrs}(ReadAngularTabSlot(_ttrs));
        return true;
    case KOVCanonicityCylindricalTabSlot:
        // The radius belongs to both cylindrical ends, so it is marked as shared, while the
        // distance between the axes is a single width.
        Recorder{*this, _ttrs, /*several*/ true}(ReadCylinder(KOVTTRSGeometryServices{_ttrs}));
        MeasureAxisDistance(_ttrs);
        return true;
    case KOVCanonicityElongatedPinHole:
        MeasureElongated();
        return true;
    case KOVCanonicityRectangularPinHole:
        MeasureRectangular();
        return true;
    case KOVCanonicityRoundedRectangularPinHole:
        MeasureRoundedRectangular();
        return true;
    default:
        // This shape qualifies without a measurement, so Evaluate answers kYes and the getters
        // return E_FAIL.
        return _canonicity == KOVCanonicityNonCylindricalPinHole;
    }
}

void KOVTTRSFeatureOfSize::MeasureAxisDistance(const KOVITTRS_var& ends)
{
    if (double distance = 0; SUCCEEDED(KOVTTRSGeometryServices{ends}.GetCylTabSlotDistance(distance)))
        _width = Size{distance, ends};
}

void KOVTTRSFeatureOfSize::MeasureElongated()
{
    const std::vector<KOVITTRS_var> members = ComponentsOf<KOVITTRS>(_ttrs);
    if (members.size() != 2)
        return;
    // Either member may be the cylindrical tab slot, so the first that yields a radius is taken,
    // and the width is measured on that same member.
    for (const KOVITTRS_var& member : members) {
        if (double radius = 0; SUCCEEDED(KOVTTRSUtility::GetRadiusOfCylindricalTabSlotTTRS(member, radius))) {
            _diameter = Size{2 * radius, member, /*several*/ true};
            return MeasureAxisDistance(member);
        }
    }
}

void KOVTTRSFeatureOfSize::MeasureRectangular()
{
    const std::vector<KOVITTRS_var> members = ComponentsOf<KOVITTRS>(_ttrs);
    if (members.size() != 2)
        return;
    Recorder{*this, members[0]}(ReadTabSlot(members[0]));
    // Notes just the width, under _secondWidth; passing this reading to the whole Recorder would
    // overwrite the width of the first member.
    if (const Measured second = ReadTabSlot(members[1]))
        Recorder{*this, members[1]}.Note(_secondWidth, second->width, 1);
}

void KOVTTRSFeatureOfSize::MeasureRoundedRectangular()
{
    double radius = 0;
    // Filled as locals and copied after success, so a failed call leaves the sizes empty.
    Size width, secondWidth;
    KOVITTRS_var corners;
    if (FAILED(KOVTTRSUtility::GetDimOfRectRoundPinHoleTTRS(_ttrs, radius, width.value, secondWidth.value,
                                                            corners, width.element, secondWidth.element)))
        return;
    _diameter = Size{2 * radius, corners, /*several*/ true};
    _width = width;
    _secondWidth = secondWidth;
}

bool KOVTTRSFeatureOfSize::EvaluateGroup()
{
    if (_nature != KOVMmrNodeTTRS)
        return false;
    // Stops at the first rule whose bit is set and whose components agree, so the order of the
    // table decides when several bits are set. Rules that fail record nothing, because the
    // Recorder ignores an empty result.
    return std::ranges::any_of(kGroupRules, [&](const GroupRule& rule) {
        const Measured common =
            _admissibleType & rule.type ? CommonValues(ComponentsOf(_ttrs), rule) : std::nullopt;
        Recorder{*this, _ttrs, /*several*/ true}(common);
        return common.has_value();
    });
}

// `size` is a member, which the evaluation may fill.
HRESULT KOVTTRSFeatureOfSize::Report(const std::optional<Size>& size, double& value, KOVITTRS_var& element,
                                     bool& several)
{
    several = false;
    // Evaluate must run before size is tested, and size must stay a reference: a copy made at the
    // call would still be empty on first use. On failure several is false, while value and element
    // are left alone.
    if (Evaluate() != KOVFoS::kYes || !size)
        return E_FAIL;
    value = size->value;
    element = size->element;
    several = size->several;
    return S_OK;
}

HRESULT KOVTTRSFeatureOfSize::GetDiameter(double& value, KOVITTRS_var& element, bool& several)
{
    return Report(_diameter, value, element, several);
}

HRESULT KOVTTRSFeatureOfSize::GetTorusSize(double& value, KOVITTRS_var& element, bool& several)
{
    return Report(_torusSize, value, element, several);
}

HRESULT KOVTTRSFeatureOfSize::GetAngle(double& value, KOVITTRS_var& element, bool& several)
{
    return Report(_angle, value, element, several);
}

HRESULT KOVTTRSFeatureOfSize::GetWidth(double& value, KOVITTRS_var& element, bool& several)
{
    return Report(_width, value, element, several);
}

// Filled by the two rectangular shapes, plain and rounded; other shapes and groups end in E_FAIL
// here.
HRESULT KOVTTRSFeatureOfSize::GetPinHoleSize(double& value, KOVITTRS_var& element, bool& several)
{
    return Report(_secondWidth, value, element, several);
}
