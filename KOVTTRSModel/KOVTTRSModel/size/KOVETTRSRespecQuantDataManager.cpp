// Stores the measures of a TTRS, in the groups that its class and canonicity allow.
#include "KOVDictionary.h"
#include "KOVIEarlySpec.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSRespecQuantDataManager.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

namespace {

// A run of attributes with consecutive numbers, and the shapes that carry it.
struct Group {
    // Nodes shuts out a TTRS that isn't a node before its shape or walls are looked at; Any makes
    // no such demand.
    enum class Carriers { Any, Nodes };
    // A second way to qualify, tried when the shape isn't listed. None leaves the decision to the
    // shapes alone.
    enum class Walls { None, BetweenSurfaces, BetweenCircles };
    // Both parts must match. Canonicity tells apart shapes of one class, such as the five
    // prismatic ones below.
    struct Shape {
        KOVMmrTTRSClass ttrsClass;
        KOVMmrTTRSSurfaceCanonicity canonicity;
        bool operator==(const Shape&) const = default;
    };

    // Points into an array of names. Read and Write step on from here by one for each value, so
    // the array must hold at least as many names from this point as there are values.
    const KOVAttrKey* firstName;
    Carriers carriers;
    // May be empty, as for kAngles; then only the walls can qualify a TTRS.
    std::vector<Shape> shapes;
    Walls walls = Walls::None; // the nodes of constant thickness that carry it too
};

using enum Group::Carriers;
using enum Group::Walls;

constexpr Group::Shape kSphere{KOVMmrSphericalTTRSClass, KOVCanonicitySphere};
constexpr Group::Shape kCylinder{KOVMmrCylindricalTTRSClass, KOVCanonicityCylinder};
constexpr Group::Shape kTabSlot{KOVMmrPlanarTTRSClass, KOVCanonicityTabSlot};
constexpr Group::Shape kAngularTabSlot{KOVMmrPrismaticTTRSClass, KOVCanonicityAngularTabSlot};
constexpr Group::Shape kCylindricalTabSlot{KOVMmrPrismaticTTRSClass, KOVCanonicityCylindricalTabSlot};
constexpr Group::Shape kElongated{KOVMmrPrismaticTTRSClass, KOVCanonicityElongatedPinHole};
constexpr Group::Shape kRectangular{KOVMmrPrismaticTTRSClass, KOVCanonicityRectangularPinHole};
constexpr Group::Shape kRoundedRectangular{KOVMmrPrismaticTTRSClass, KOVCanonicityRoundedRectangularPinHole};
constexpr Group::Shape kCircle{KOVMmrRevoluteTTRSClass, KOVCanonicityCircle};
constexpr Group::Shape kTorus{KOVMmrRevoluteTTRSClass, KOVCanonicityTorus};
constexpr Group::Shape kCone{KOVMmrRevoluteTTRSClass, KOVCanonicityCone};
constexpr Group::Shape kMixedRevolution{KOVMmrRevoluteTTRSClass, KOVCanonicityMixedRevolution};
constexpr Group::Shape kCircularSweep{KOVMmrComplexTTRSClass, KOVCanonicityCircularSweep};

// Groups with the same first name share attributes: kAreas, kAreasPair and kAreasB all begin at
// kFoSAreas[0], so a value set through one lands where the others read. The groups differ in who
// may use them and in how many values they take.
const Group kAreas{&KOVAttr::kFoSAreas[0], Nodes, {kTabSlot, kAngularTabSlot, kElongated}, BetweenSurfaces};
const Group kAreasPair{&KOVAttr::kFoSAreas[0], Any, {kSphere, kCylinder, kTorus, kCone, kCircularSweep}};
const Group kAreasB{&KOVAttr::kFoSAreas[0], Nodes, {kRectangular, kRoundedRectangular}};
// Index 4 is the fifth name, so area5 to area8 use indices 4 to 7, right after the four of
// kAreasB. Both groups list the same shapes and must go on doing so for these to have all eight.
const Group kAreas5to8{&KOVAttr::kFoSAreas[4], Nodes, {kRectangular, kRoundedRectangular}};
// No shape qualifies by itself: the TTRS must be a node whose wall lies between circles.
const Group kAngles{&KOVAttr::kFoSAngles[0], Nodes, {}, BetweenCircles};
const Group kAngles3{&KOVAttr::kFoSAngles[0], Any, {kSphere, kCylinder, kMixedRevolution, kCircularSweep}};
const Group kAngle{&KOVAttr::kFoSAngles[0], Any, {kCircle}};
const Group kAnglesB{&KOVAttr::kFoSAngles[0], Any, {kTorus}};
// Continues kAnglesB for the torus: indices 0 to 3 there, 4 and 5 here, six angles in all.
const Group kAngles5to6{&KOVAttr::kFoSAngles[4], Any, {kTorus}};
const Group kLengths{&KOVAttr::kFoSLengths[0], Nodes, {kCylindricalTabSlot, kElongated}};
// Only the elongated shape goes on to a second run of lengths; the cylindrical tab slot, listed
// beside it in kLengths, stops at four.
const Group kLengths5to8{&KOVAttr::kFoSLengths[4], Nodes, {kElongated}};
const Group kLengthsB{&KOVAttr::kFoSLengths[0], Nodes, {kRectangular, kRoundedRectangular}};
const Group kLengthsC{&KOVAttr::kFoSLengths[0], Any, {kCylinder, kCone}};

// Tells whether a node is a wall of constant thickness, and of which kind. Planar and classless
// nodes are ruled out before any geometry is computed.
Group::Walls WallKindOf(const KOVITTRS_var& node, KOVMmrTTRSClass ttrsClass)
{
    if (ttrsClass == KOVMmrPlanarTTRSClass || ttrsClass == KOVMmrNoTTRSClass)
        return None;
    KOVTTRSGeometryServices geometry{node};
    double thickness = 0;
    // The check fills thickness, so it must run before the comparison. With a precision of 0.001,
    // a thickness of 0.001 is no wall and 0.002 is one. If the precision is unknown, the largest
    // double takes its place and no thickness exceeds it.
    if (!geometry.CheckThicknessCaseForFOSComputation(thickness) ||
        thickness <= geometry.LengthPrecision().value_or(KOVdoubleMax))
        return None;
    // Only revolute nodes are tested for circles; a revolute node that fails the test counts as a
    // wall between surfaces, like the other classes.
    return ttrsClass == KOVMmrRevoluteTTRSClass && geometry.CheckTTRSbetweenCircles() ? BetweenCircles
                                                                                      : BetweenSurfaces;
}

} // namespace

// Each getter and setter names a group and lists its values in attribute order; Read and Write do
// the rest. Both ask Carries first, so a TTRS that doesn't fit the group gets E_FAIL with no
// attribute read or written. To change who may use a pair of methods, change its group, not the
// methods.
class KOVETTRSRespecQuantDataManager : public KOVITTRSRespecQuantDataManager {
public:
    HRESULT GetFoSAreas(double* area1, double* area2, double* area3, double* area4) override;
    HRESULT SetFoSAreas(double area1, double area2, double area3, double area4) override;
    HRESULT GetFoSAreasPair(double* area1, double* area2) override;
    HRESULT SetFoSAreasPair(double area1, double area2) override;
    HRESULT GetFoSAreasB(double* area1, double* area2, double* area3, double* area4) override;
    HRESULT SetFoSAreasB(double area1, double area2, double area3, double area4) override;
    HRESULT GetFoSAreas5to8(double* area5, double* area6, double* area7, double* area8) override;
    HRESULT SetFoSAreas5to8(double area5, double area6, double area7, double area8) override;
    HRESULT GetFoSAngles(double* angle1, double* angle2, double* angle3, double* angle4) override;
    HRESULT SetFoSAngles(double angle1, double angle2, double angle3, double angle4) override;
    HRESULT GetFoSAngles3(double* angle1, double* angle2, double* angle3) override;
    HRESULT SetFoSAngles3(double angle1, double angle2, double angle3) override;
    HRESULT GetFoSAngle(double* angle1) override;
    HRESULT SetFoSAngle(double angle1) override;
    HRESULT GetFoSAnglesB(double* angle1, double* angle2, double* angle3, double* angle4) override;
    HRESULT SetFoSAnglesB(double angle1, double angle2, double angle3, double angle4) override;
    HRESULT GetFoSAngles5to6(double* angle5, double* angle6) override;
    HRESULT SetFoSAngles5to6(double angle5, double angle6) override;
    HRESULT GetFoSLengths(double* length1, double* length2, double* length3, double* length4) override;
    HRESULT SetFoSLengths(double length1, double length2, double length3, double length4) override;
    HRESULT GetFoSLengths5to8(double* length5, double* length6, double* length7, double* length8) override;
    HRESULT SetFoSLengths5to8(double length5, double length6, double length7, double length8) override;
    HRESULT GetFoSLengthsB(double* length1, double* length2, double* length3, double* length4) override;
    HRESULT SetFoSLengthsB(double length1, double length2, double length3, double length4) override;
    HRESULT GetFoSLengthsC(double* length1, double* length2, double* length3, double* length4) override;
    HRESULT SetFoSLengthsC(double length1, double length2, double length3, double length4) override;

private:
    // The shape is read once, so each query gets an object of its own.
    void OnAttached() override;
    bool ServesForLife() const override { return false; }

    // Not const, because it may fill _wallKind.
    bool Carries(const Group& group);

    // Both give the result of the last value.
    HRESULT Read(const Group& group, std::initializer_list<double*> values);
    HRESULT Write(const Group& group, std::initializer_list<double> values);

    // Until OnAttached has run, this pair matches no group, and WallKindOf gives None for its
    // class.
    Group::Shape _shape{KOVMmrNoTTRSClass, KOVCanonicityUnknown};
    bool _isNode = false;
    // Empty means not worked out yet; None means worked out and found to be no wall. Keeping the
    // two apart avoids repeating the geometry for nodes without walls.
    std::optional<Group::Walls> _wallKind; // costly, and seldom needed
};

KOV_EXTENSION(KOVETTRSRespecQuantDataManager, KOVLateType::kTTRS, KOVITTRSRespecQuantDataManager);

void KOVETTRSRespecQuantDataManager::OnAttached()
{
    // Later calls don't refresh these values or _wallKind, so this object doesn't notice a change
    // of class or canonicity.
    _shape = {ClassOf(GetImpl()), CanonicityOf(GetImpl())};
    _isNode = IsNode(GetImpl());
}

// Tries the cheap tests first: node, then shape, then wall. A cylindrical node with a wall isn't
// in the shapes of kAreas but qualifies as BetweenSurfaces; for kAngles the stored kind is
// compared again and fails, as that group wants BetweenCircles.
bool KOVETTRSRespecQuantDataManager::Carries(const Group& group)
{
    if (!GetImpl() || (group.carriers == Nodes && !_isNode))
        return false;
    if (Contains(group.shapes, _shape))
        return true;
    // Spares groups without walls the geometry computation.
    if (group.walls == None)
        return false;
    if (!_wallKind)
        _wallKind = WallKindOf(KOVITTRS_var{this}, _shape.ttrsClass);
    return _wallKind == group.walls;
}

// Fills each value that has both a target and an attribute, and leaves the other targets as they
// were. If the second of four attributes is absent and the fourth present, the result is S_OK and
// the second target keeps its old content, so S_OK speaks for the last value only.
HRESULT KOVETTRSRespecQuantDataManager::Read(const Group& group, std::initializer_list<double*> values)
{
    if (!Carries(group))
        return E_FAIL;
    const KOVISpecAttrAccess_var attributes{this};
    // Stands if the list is empty; otherwise each value replaces it.
    HRESULT result = E_FAIL;
    const KOVAttrKey* name = group.firstName;
    for (double* value : values) {
        // A null target is skipped without asking for its attribute.
        result = value && attributes->Carries(*name) ? S_OK : E_FAIL;
        if (SUCCEEDED(result))
            *value = attributes->GetDouble(*name);
        // Advances for skipped values too, so that each target stays matched with its own name:
        // the third value of kAreas5to8 is always index 6.
        ++name;
    }
    return result;
}

// Makes sure of both quantitative blocks, then sets the values in order.
HRESULT KOVETTRSRespecQuantDataManager::Write(const Group& group, std::initializer_list<double> values)
{
    if (!Carries(group))
        return E_FAIL;
    const KOVIEarlySpec_var feature{this};
    for (const auto& [blockType, block] :
         {std::pair{KOVBlock::kQuantitative, KOVAttr::kQuantitativeBloc},
          std::pair{KOVBlock::kQuantitative02, KOVAttr::kQuantitativeBloc02}}) {
        // Both blocks are ensured before the first value is set, whatever the group. A block that
        // already exists isn't added again, so repeated writes are fine.
        if (!feature->HasAttribute(block))
            feature->AddAttribute(blockType, block, KOVAttrMode::Input, /*isList*/ false, /*select*/ true);
    }

    const KOVISpecAttrAccess_var attributes{this};
    HRESULT result = E_FAIL;
    const KOVAttrKey* name = group.firstName;
    // A value that can't be set doesn't stop the later ones, and earlier ones aren't undone. Only
    // the last result is returned.
    for (const double value : values)
        result = attributes->SetDouble(*name++, value);
    return result;
}

// A tab slot must be a node to be answered here; otherwise Carries refuses it before its shape is
// compared.
HRESULT KOVETTRSRespecQuantDataManager::GetFoSAreas(double* area1, double* area2, double* area3,
                                                    double* area4)
{
    return Read(kAreas, {area1, area2, area3, area4});
}

HRESULT KOVETTRSRespecQuantDataManager::SetFoSAreas(double area1, double area2, double area3, double area4)
{
    return Write(kAreas, {area1, area2, area3, area4});
}

HRESULT KOVETTRSRespecQuantDataManager::GetFoSAreasPair(double* area1, double* area2)
{
    return Read(kAreasPair, {area1, area2});
}

// Sets indices 0 and 1 only; what indices 2 and 3 may hold stays as it is.
HRESULT KOVETTRSRespecQuantDataManager::SetFoSAreasPair(double area1, double area2)
{
    return Write(kAreasPair, {area1, area2});
}

HRESULT KOVETTRSRespecQuantDataManager::GetFoSAreasB(double* area1, double* area2, double* area3,
                                                     double* area4)
{
    return Read(kAreasB, {area1, area2, area3, area4});
}

HRESULT KOVETTRSRespecQuantDataManager::SetFoSAreasB(double area1, double area2, double area3, double area4)
{
    return Write(kAreasB, {area1, area2, area3, area4});
}

HRESULT KOVETTRSRespecQuantDataManager::GetFoSAreas5to8(double* area5, double* area6, double* area7,
                                                        double* area8)
{
    return Read(kAreas5to8, {area5, area6, area7, area8});
}

// Doesn't touch the first four areas: setting all eight takes SetFoSAreasB as well, in either
// order.
HRESULT KOVETTRSRespecQuantDataManager::SetFoSAreas5to8(double area5, double area6, double area7,
                                                        double area8)
{
    return Write(kAreas5to8, {area5, area6, area7, area8});
}

// Depends on the wall kind alone, so for a node this may be the call that computes it; later calls
// on the same object reuse it.
HRESULT KOVETTRSRespecQuantDataManager::GetFoSAngles(double* angle1, double* angle2, double* angle3,
                                                     double* angle4)
{
    return Read(kAngles, {angle1, angle2, angle3, angle4});
}

HRESULT KOVETTRSRespecQuantDataManager::SetFoSAngles(double angle1, double angle2, double angle3,
                                                     double angle4)
{
    return Write(kAngles, {angle1, angle2, angle3, angle4});
}

HRESULT KOVETTRSRespecQuantDataManager::GetFoSAngles3(double* angle1, double* angle2, double* angle3)
{
    return Read(kAngles3, {angle1, angle2, angle3});
}

// Takes shapes that kAngles doesn't list, and needs no node. The fourth angle is left alone.
HRESULT KOVETTRSRespecQuantDataManager::SetFoSAngles3(double angle1, double angle2, double angle3)
{
    return Write(kAngles3, {angle1, angle2, angle3});
}

HRESULT KOVETTRSRespecQuantDataManager::GetFoSAngle(double* angle1)
{
    return Read(kAngle, {angle1});
}

// For circles only; writes index 0, the same attribute as angle1 of the other angle setters that
// start there.
HRESULT KOVETTRSRespecQuantDataManager::SetFoSAngle(double angle1)
{
    return Write(kAngle, {angle1});
}

HRESULT KOVETTRSRespecQuantDataManager::GetFoSAnglesB(double* angle1, double* angle2, double* angle3,
                                                      double* angle4)
{
    return Read(kAnglesB, {angle1, angle2, angle3, angle4});
}

HRESULT KOVETTRSRespecQuantDataManager::SetFoSAnglesB(double angle1, double angle2, double angle3,
                                                      double angle4)
{
    return Write(kAnglesB, {angle1, angle2, angle3, angle4});
}

HRESULT KOVETTRSRespecQuantDataManager::GetFoSAngles5to6(double* angle5, double* angle6)
{
    return Read(kAngles5to6, {angle5, angle6});
}

// A torus has its first four angles from SetFoSAnglesB; this call sets indices 4 and 5 without
// checking that those exist.
HRESULT KOVETTRSRespecQuantDataManager::SetFoSAngles5to6(double angle5, double angle6)
{
    return Write(kAngles5to6, {angle5, angle6});
}

HRESULT KOVETTRSRespecQuantDataManager::GetFoSLengths(double* length1, double* length2, double* length3,
                                                      double* length4)
{
    return Read(kLengths, {length1, length2, length3, length4});
}

HRESULT KOVETTRSRespecQuantDataManager::SetFoSLengths(double length1, double length2, double length3,
                                                      double length4)
{
    return Write(kLengths, {length1, length2, length3, length4});
}

HRESULT KOVETTRSRespecQuantDataManager::GetFoSLengths5to8(double* length5, double* length6, double* length7,
                                                          double* length8)
{
    return Read(kLengths5to8, {length5, length6, length7, length8});
}

// A cylindrical tab slot fails here although SetFoSLengths accepts it.
HRESULT KOVETTRSRespecQuantDataManager::SetFoSLengths5to8(double length5, double length6, double length7,
                                                          double length8)
{
    return Write(kLengths5to8, {length5, length6, length7, length8});
}

HRESULT KOVETTRSRespecQuantDataManager::GetFoSLengthsB(double* length1, double* length2, double* length3,
                                                       double* length4)
{
    return Read(kLengthsB, {length1, length2, length3, length4});
}

// The same attributes as SetFoSLengths, open to rectangular and rounded rectangular nodes instead.
HRESULT KOVETTRSRespecQuantDataManager::SetFoSLengthsB(double length1, double length2, double length3,
                                                       double length4)
{
    return Write(kLengthsB, {length1, length2, length3, length4});
}

HRESULT KOVETTRSRespecQuantDataManager::GetFoSLengthsC(double* length1, double* length2, double* length3,
                                                       double* length4)
{
    return Read(kLengthsC, {length1, length2, length3, length4});
}

// Cylinders and cones qualify whether or not they are nodes, unlike the shapes of the other length
// groups.
HRESULT KOVETTRSRespecQuantDataManager::SetFoSLengthsC(double length1, double length2, double length3,
                                                       double length4)
{
    return Write(kLengthsC, {length1, length2, length3, length4});
}
