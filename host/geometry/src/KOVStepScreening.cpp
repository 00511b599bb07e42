#include "KOVStepScreening.h"

#include "KOVFaceMass.h"
#include "KOVKernel.h"
#include "KOVStepReading.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Interface_CheckTool.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_Graph.hxx>
#include <Interface_ReportEntity.hxx>
#include <Interface_ShareTool.hxx>
#include <Precision.hxx>
#include <StepBasic_ConversionBasedUnitAndSolidAngleUnit.hxx>
#include <StepBasic_NamedUnit.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionRelationship.hxx>
#include <StepBasic_SiUnitAndSolidAngleUnit.hxx>
#include <StepBasic_SolidAngleUnit.hxx>
#include <StepData_UndefinedEntity.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepGeom_Circle.hxx>
#include <StepGeom_ConicalSurface.hxx>
#include <StepGeom_CylindricalSurface.hxx>
#include <StepGeom_Direction.hxx>
#include <StepGeom_Ellipse.hxx>
#include <StepGeom_SphericalSurface.hxx>
#include <StepGeom_ToroidalSurface.hxx>
#include <StepGeom_Vector.hxx>
#include <StepRepr_Representation.hxx>
#include <StepRepr_RepresentationContext.hxx>
#include <StepRepr_RepresentationMap.hxx>
#include <StepRepr_RepresentationRelationship.hxx>
#include <StepShape_ContextDependentShapeRepresentation.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
#include <StepShape_ShapeRepresentation.hxx>
#include <StepShape_SolidModel.hxx>
#include <StepShape_TopologicalRepresentationItem.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <Transfer_TransientProcess.hxx>
#include <gp.hxx>

#include <cmath>
#include <functional>
#include <numeric>
#include <regex>
#include <set>
#include <span>

namespace {

constexpr char kDamaged[] = "The STEP file is damaged: ";
constexpr char kHoldsNoEntity[] = "The STEP file holds no entity.";

// --- What the shapes are made of ------------------------------------------------------------------------

// Where the shapes start: their representations, and the relations and usages that place them.
bool IsShapeRoot(const Handle(Standard_Type) & type)
{
    return KOVIsAnyOf(type, {STANDARD_TYPE(StepShape_ShapeRepresentation),
                             STANDARD_TYPE(StepShape_ShapeDefinitionRepresentation),
                             STANDARD_TYPE(StepShape_ContextDependentShapeRepresentation),
                             STANDARD_TYPE(StepRepr_RepresentationRelationship),
                             STANDARD_TYPE(StepBasic_ProductDefinitionRelationship),
                             STANDARD_TYPE(StepBasic_ProductDefinition)});
}

bool IsSolidAngleUnit(const Handle(Standard_Type) & type)
{
    return KOVIsAnyOf(type, {STANDARD_TYPE(StepBasic_SiUnitAndSolidAngleUnit),
                             STANDARD_TYPE(StepBasic_ConversionBasedUnitAndSolidAngleUnit),
                             STANDARD_TYPE(StepBasic_SolidAngleUnit)});
}

// A unit that cannot be read might be the unit of length, so it counts.
bool ScalesShapes(const Handle(Standard_Type) & unit)
{
    return unit->SubType(STANDARD_TYPE(StepData_UndefinedEntity)) ||
           (unit->SubType(STANDARD_TYPE(StepBasic_NamedUnit)) && !IsSolidAngleUnit(unit));
}

// The entities whose values can make a shape unmeasurable.
enum class Measured : std::uint8_t {
    Nothing,
    Point,
    Direction,
    Vector,
    Circle,
    Ellipse,
    Cylinder,
    Cone,
    Sphere,
    Torus
};

Measured MeasuredAs(const Handle(Standard_Type) & type)
{
    const std::pair<Handle(Standard_Type), Measured> kinds[]{
        {STANDARD_TYPE(StepGeom_CartesianPoint), Measured::Point},
        {STANDARD_TYPE(StepGeom_Direction), Measured::Direction},
        {STANDARD_TYPE(StepGeom_Vector), Measured::Vector},
        {STANDARD_TYPE(StepGeom_Circle), Measured::Circle},
        {STANDARD_TYPE(StepGeom_Ellipse), Measured::Ellipse},
        {STANDARD_TYPE(StepGeom_CylindricalSurface), Measured::Cylinder},
        {STANDARD_TYPE(StepGeom_ConicalSurface), Measured::Cone},
        {STANDARD_TYPE(StepGeom_SphericalSurface), Measured::Sphere},
        {STANDARD_TYPE(StepGeom_ToroidalSurface), Measured::Torus},
    };
    for (const auto& [kind, measured] : kinds) {
        if (type->SubType(kind))
            return measured;
    }
    return Measured::Nothing;
}

// What the screening needs to know of an entity by its type.
struct EntityKind {
    bool shapeRoot = false;
    bool context = false;
    bool scalesShapes = false;
    Measured measured = Measured::Nothing;
};

EntityKind KindOf(const Handle(Standard_Type) & type)
{
    return {.shapeRoot = IsShapeRoot(type),
            .context = type->SubType(STANDARD_TYPE(StepRepr_RepresentationContext)),
            .scalesShapes = ScalesShapes(type),
            .measured = MeasuredAs(type)};
}

// What each entity refers to, by number. The graph keeps, for each entity, those that refer to it, found when
// it was built by asking every entity for its references: turned round, that table tells what each refers to
// without asking the entities again, which took longer than all the rest of the screening.
class References {
public:
    explicit References(const Interface_Graph& graph)
    {
        const Handle(TColStd_HArray1OfListOfInteger)& referrers = graph.SharingTable();
        const int count = graph.Size();
        _starts.assign(static_cast<std::size_t>(count) + 2, 0);
        const auto eachReference = [&](const auto& take) {
            for (int referred = 1; referred <= count; ++referred) {
                for (const int referrer : referrers->Value(referred))
                    take(referrer, referred);
            }
        };
        eachReference([&](int referrer, int) { ++_starts[static_cast<std::size_t>(referrer) + 1]; });
        std::partial_sum(_starts.begin(), _starts.end(), _starts.begin());
        _referred.resize(_starts.back());
        std::vector<std::size_t> next{_starts.begin(), _starts.end() - 1};
        eachReference([&](int referrer, int referred) {
            _referred[next[static_cast<std::size_t>(referrer)]++] = referred;
        });
    }

    std::span<const int> Of(int number) const
    {
        const auto at = static_cast<std::size_t>(number);
        return std::span{_referred}.subspan(_starts[at], _starts[at + 1] - _starts[at]);
    }

private:
    std::vector<std::size_t> _starts; // where the references of each entity start in _referred
    std::vector<int> _referred;
};

} // namespace

// By entity number: what the shapes are made of, all that their roots refer to. A context is followed only
// to its units of length and angle, which scale the shapes.
class KOVStepScreening::ShapeEntities {
public:
    ShapeEntities(const Handle(Interface_InterfaceModel) & model, const Handle(Interface_HGraph) & graph)
        : _model(model), _graph(IsOfModel(graph, model) ? graph : new Interface_HGraph{model}),
          _kinds(static_cast<std::size_t>(model->NbEntities()) + 1),
          _used(static_cast<std::size_t>(model->NbEntities()) + 1, false)
    {
        KOVStepKinds<EntityKind> kinds{KindOf};
        std::vector<int> pending;
        const auto visit = [&](int number) {
            if (!_used[static_cast<std::size_t>(number)]) {
                _used[static_cast<std::size_t>(number)] = true;
                pending.push_back(number);
            }
        };
        for (int number = 1; number <= model->NbEntities(); ++number) {
            if (const Handle(Standard_Transient)& entity = model->Value(number); !entity.IsNull())
                _kinds[static_cast<std::size_t>(number)] = kinds.Of(entity);
            if (KindAt(number).shapeRoot)
                visit(number);
        }
        const References references{Graph()};
        while (!pending.empty()) {
            const int number = pending.back();
            pending.pop_back();
            const bool isContext = KindAt(number).context;
            for (const int referred : references.Of(number)) {
                if (!isContext || KindAt(referred).scalesShapes)
                    visit(referred);
            }
        }
    }

    // A number beyond the model as it was read is none of its shapes.
    bool Use(int number) const
    {
        return number > 0 && static_cast<std::size_t>(number) < _used.size() &&
               _used[static_cast<std::size_t>(number)];
    }
    const Interface_Graph& Graph() const { return _graph->Graph(); }
    const Handle(Interface_HGraph) & SharedGraph() const { return _graph; }

    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        for (int number = 1; number <= _model->NbEntities(); ++number) {
            if (Use(number))
                visit(number, _model->Value(number), KindAt(number));
        }
    }

private:
    // The reader's graph is of the model that it read.
    static bool IsOfModel(const Handle(Interface_HGraph) & graph,
                          const Handle(Interface_InterfaceModel) & model)
    {
        return !graph.IsNull() && graph->Graph().Model() == model &&
               graph->Graph().Size() == model->NbEntities() && !graph->Graph().SharingTable().IsNull();
    }

    const EntityKind& KindAt(int number) const { return _kinds[static_cast<std::size_t>(number)]; }

    Handle(Interface_InterfaceModel) _model;
    Handle(Interface_HGraph) _graph;
    std::vector<EntityKind> _kinds;
    std::vector<bool> _used;
};

namespace {

using ShapeEntities = KOVStepScreening::ShapeEntities;

std::string Refusal(const Handle(Interface_InterfaceModel) & model, int number, const std::string& why)
{
    const Handle(TCollection_HAsciiString) label = model->StringLabel(model->Value(number));
    return kDamaged + std::string{"entity "} +
           (label.IsNull() ? "#" + std::to_string(number) : label->ToCString()) + ": " + why + ".";
}

// --- What the parser says ---------------------------------------------------------------------------------

bool Says(const char* report, std::string_view words)
{
    return std::string_view{report}.find(words) != std::string_view::npos;
}

// The kernel makes no shape of a text, and derives the dimensions of a unit from its kind.
bool IsText(const char* report)
{
    return Says(report, "not a quoted String");
}

bool IsDimensionsOfUnit(const Handle(Standard_Transient) & entity, const char* report)
{
    return entity->IsKind(STANDARD_TYPE(StepBasic_NamedUnit)) && Says(report, "(dimensions)");
}

// An entity that the kernel cannot read holds a shape when it leads, through other such entities, to the
// topology of one: it might be a solid whose type is misspelt.
bool LeadsToShape(const Interface_Graph& graph, const Handle(Standard_Transient) & unreadable,
                  std::set<const Standard_Transient*>& seen)
{
    if (!seen.insert(unreadable.get()).second)
        return false;
    for (Interface_EntityIterator shared = graph.Shareds(unreadable); shared.More(); shared.Next()) {
        const Handle(Standard_Transient)& entity = shared.Value();
        if (entity->IsKind(STANDARD_TYPE(StepShape_TopologicalRepresentationItem)) ||
            entity->IsKind(STANDARD_TYPE(StepShape_SolidModel)) ||
            entity->IsKind(STANDARD_TYPE(StepRepr_RepresentationMap)))
            return true;
        if (entity->IsKind(STANDARD_TYPE(StepData_UndefinedEntity)) && LeadsToShape(graph, entity, seen))
            return true;
    }
    return false;
}

// Notes, callouts and their styles, which the kernel does not know, among the items of a representation: its
// transfer passes over them.
bool IsNoteBesideShapes(const Interface_Graph& graph, const Handle(Standard_Transient) & entity,
                        const char* report)
{
    if (!entity->IsKind(STANDARD_TYPE(StepRepr_Representation)) || !Says(report, "Entity has illegal type"))
        return false;
    std::set<const Standard_Transient*> seen;
    for (Interface_EntityIterator shared = graph.Shareds(entity); shared.More(); shared.Next()) {
        if (shared.Value()->IsKind(STANDARD_TYPE(StepData_UndefinedEntity)) &&
            LeadsToShape(graph, shared.Value(), seen))
            return false;
    }
    return true;
}

// The kernel keeps what presents a part, its texts, styles and drawings, in one package of its own, and makes
// no shape of them.
bool Presents(const Handle(Standard_Transient) & entity)
{
    return std::string_view{entity->DynamicType()->Name()}.starts_with("StepVisual_");
}

// The first complaint of a check that changes a shape.
const char* FaultOfShape(const ShapeEntities& shapes, const Handle(Standard_Transient) & entity,
                         const Handle(Interface_Check) & check)
{
    if (Presents(entity))
        return nullptr;
    for (int fail = 1; fail <= check->NbFails(); ++fail) {
        const char* report = check->CFail(fail);
        if (!IsText(report) && !IsDimensionsOfUnit(entity, report) &&
            !IsNoteBesideShapes(shapes.Graph(), entity, report))
            return report;
    }
    return nullptr;
}

// The parser reports what it could not resolve for the whole file, naming the entity that holds the reference
// as "Ent.Id.#12". A report that names none, such as a syntax error, counts for every entity. A reference in
// a list is named by the list, as "Ent.Id.#-3"; the entity that holds the list is then reported on its own,
// and judged as such.
bool ConcernsShapes(const Handle(Interface_InterfaceModel) & model, const std::string& report,
                    const ShapeEntities& shapes)
{
    constexpr std::string_view kEntity = "Ent.Id.";
    constexpr std::string_view kList = "#-";
    const std::size_t at = report.find(kEntity);
    if (at == std::string::npos)
        return true;
    const std::size_t start = at + kEntity.size();
    if (report.compare(start, kList.size(), kList) == 0)
        return false;
    const std::size_t end = report.find_first_not_of("#0123456789", start);
    const std::string label = report.substr(start, end == std::string::npos ? end : end - start);
    const int number = model->NextNumberForLabel(label.c_str());
    return number <= 0 || shapes.Use(number);
}

// The parser names a reference to an entity that is not there in its own words: "Unresolved Reference,
// Ent.Id.#12 Param.n0 5 (Id.#99)".
std::string Plainly(const std::string& report)
{
    static const std::regex unresolved{R"(Unresolved Reference, Ent\.Id\.(#\d+).*\(Id\.(#\d+)\))"};
    std::smatch match;
    if (!std::regex_search(report, match, unresolved))
        return report;
    return "entity " + match[1].str() + " refers to " + match[2].str() + ", which the file does not hold";
}

// --- What the transfer made
// ----------------------------------------------------------------------------------

// Beyond this the kernel takes a value for infinite.
bool IsFinite(double value)
{
    return std::isfinite(value) && std::abs(value) < Precision::Infinite();
}

bool IsPositiveLength(double value)
{
    return value > 0 && IsFinite(value);
}

std::optional<std::string> BadLength(const char* what, double value, bool zeroAllowed = false)
{
    if (IsPositiveLength(value) || (zeroAllowed && value == 0 && !std::signbit(value)))
        return std::nullopt;
    return KOVFormat("the %s %g is not a %s finite length", what, value,
                     zeroAllowed ? "non-negative" : "positive");
}

// A point or a direction, by the number of its coordinates and the value of each.
std::optional<std::string> BadRatios(const char* what, int count, const std::function<double(int)>& ratio,
                                     bool zeroAllowed)
{
    double norm = 0;
    for (int index = 1; index <= count; ++index) {
        const double value = ratio(index);
        if (!IsFinite(value))
            return KOVFormat("the %s has the coordinate %g, which is not finite", what, value);
        norm += value * value;
    }
    if (!zeroAllowed && !(std::sqrt(norm) > gp::Resolution()))
        return KOVFormat("the %s has no length", what);
    return std::nullopt;
}

// What makes a shape unmeasurable before the kernel builds it: a direction of no length, a radius or length
// that is not positive and finite, a cone that does not open, a point beyond what the kernel takes for
// finite. A cone may have its apex on its placement, and a vector may have no magnitude, as a line takes only
// its direction. The entity is of the kind given.
std::optional<std::string> UnmeasurableValue(const Standard_Transient& entity, Measured kind)
{
    switch (kind) {
    case Measured::Nothing:
        return std::nullopt;
    case Measured::Point: {
        const auto& point = static_cast<const StepGeom_CartesianPoint&>(entity);
        return BadRatios(
            "point", point.NbCoordinates(), [&](int index) { return point.CoordinatesValue(index); },
            /*zeroAllowed*/ true);
    }
    case Measured::Direction: {
        const auto& direction = static_cast<const StepGeom_Direction&>(entity);
        return BadRatios(
            "direction", direction.NbDirectionRatios(),
            [&](int index) { return direction.DirectionRatiosValue(index); }, /*zeroAllowed*/ false);
    }
    case Measured::Vector:
        return BadLength("magnitude", static_cast<const StepGeom_Vector&>(entity).Magnitude(),
                         /*zeroAllowed*/ true);
    case Measured::Circle:
        return BadLength("radius", static_cast<const StepGeom_Circle&>(entity).Radius());
    case Measured::Ellipse: {
        const auto& ellipse = static_cast<const StepGeom_Ellipse&>(entity);
        if (auto bad = BadLength("semi-axis", ellipse.SemiAxis1()))
            return bad;
        return BadLength("semi-axis", ellipse.SemiAxis2());
    }
    case Measured::Cylinder:
        return BadLength("radius", static_cast<const StepGeom_CylindricalSurface&>(entity).Radius());
    case Measured::Cone: {
        const auto& cone = static_cast<const StepGeom_ConicalSurface&>(entity);
        if (!(std::abs(cone.SemiAngle()) > 0) || !IsFinite(cone.SemiAngle()))
            return KOVFormat("the semi-angle %g makes no cone", cone.SemiAngle());
        return BadLength("radius", cone.Radius(), /*zeroAllowed*/ true);
    }
    case Measured::Sphere:
        return BadLength("radius", static_cast<const StepGeom_SphericalSurface&>(entity).Radius());
    case Measured::Torus: {
        const auto& torus = static_cast<const StepGeom_ToroidalSurface&>(entity);
        if (auto bad = BadLength("major radius", torus.MajorRadius()))
            return bad;
        return BadLength("minor radius", torus.MinorRadius());
    }
    }
    return std::nullopt;
}

// The transfer says in its warnings, too, that it made nothing of an entity, or that it took a default for
// a unit that it could not resolve. Its other warnings tell what it mended.
constexpr std::string_view kNothingMade[]{"not mapped",    "not translated", "not been created",
                                          "not done",      "skipped",        "scipped",
                                          "default taken", "default unit",   "location ignored"};

bool SaysNothingMade(const char* warning)
{
    return std::ranges::any_of(kNothingMade, [&](std::string_view words) { return Says(warning, words); });
}

// The kernel starts its messages with a space.
std::string Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string{} : std::string{text.substr(start)};
}

// Some of the kernel's warnings say nothing at all.
std::string ReasonIn(const char* complaint)
{
    constexpr const char* kNoReason = "the translator gives no reason";
    const std::string reason = Trimmed(complaint);
    return reason.empty() ? kNoReason : reason;
}

std::optional<std::string> FaultOfTransfer(const Handle(Transfer_TransientProcess) & process,
                                           const ShapeEntities& shapes)
{
    const Handle(Interface_InterfaceModel)& model = process->Model();
    Interface_CheckIterator checks = process->CheckList(/*erronly*/ false);
    for (checks.Start(); checks.More(); checks.Next()) {
        const Handle(Interface_Check)& check = checks.Value();
        int number = checks.Number();
        if (number <= 0 && check->HasEntity())
            number = model->Number(check->Entity());
        if (number > 0 && !shapes.Use(number))
            continue;
        const char* complaint = check->NbFails() > 0 ? check->CFail(1) : nullptr;
        for (int warning = 1; !complaint && warning <= check->NbWarnings(); ++warning) {
            if (SaysNothingMade(check->CWarning(warning)))
                complaint = check->CWarning(warning);
        }
        if (!complaint)
            continue;
        const std::string why = ReasonIn(complaint);
        if (number <= 0)
            return kDamaged + why + ".";
        return Refusal(model, number, why);
    }
    return std::nullopt;
}

// The host's own measure, which takes the forms in closed form along one parameter and fewer points than the
// kernel's rule in each span of a spline: the kernel is slow on both.
double AreaOf(const TopoDS_Face& face)
{
    if (IsMeasuredByBoundary(face))
        return MassOfFace(face).area;
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face, properties);
    return properties.Mass();
}

// A face of no area, or of one that the kernel takes for infinite, has no measure. Each face of the part is
// weighed once, however often it is placed.
std::optional<std::string> UnmeasurableFace(const Handle(XSControl_TransferReader) & transfer,
                                            const TopoDS_Shape& shapes)
{
    const double kNoArea = Precision::Confusion() * Precision::Confusion();
    TopTools_IndexedMapOfShape faces;
    for (TopExp_Explorer face{shapes, TopAbs_FACE}; face.More(); face.Next())
        faces.Add(face.Current().Located(TopLoc_Location{}));
    for (int index = 1; index <= faces.Extent(); ++index) {
        const TopoDS_Shape& face = faces(index);
        const double area = AreaOf(TopoDS::Face(face));
        if (area > kNoArea && IsFinite(area))
            continue;
        const std::string why = area > kNoArea ? KOVFormat("the face has an area of %g", area)
                                               : std::string{"the face has no area"};
        const Handle(Interface_InterfaceModel)& model = transfer->Model();
        for (const TopoDS_Shape& placed : {face, shapes}) {
            const Handle(Standard_Transient) entity = transfer->EntityFromShapeResult(placed, 1);
            if (!entity.IsNull() && model->Number(entity) > 0)
                return Refusal(model, model->Number(entity), why);
        }
        return kDamaged + why + ".";
    }
    return std::nullopt;
}

} // namespace

KOVStepScreening::KOVStepScreening(const Handle(Interface_InterfaceModel) & model,
                                   const Handle(Interface_HGraph) & graph)
    : _model(model)
{
    if (!model.IsNull() && model->NbEntities() > 0)
        _shapes = std::make_unique<const ShapeEntities>(model, graph);
}

KOVStepScreening::KOVStepScreening(KOVStepScreening&&) noexcept = default;
KOVStepScreening::~KOVStepScreening() = default;

namespace {

// What the parser, and the check of the entity's kind, say of one entity of the model: as the kernel's list
// of the checks of the whole file has it, without the check of the file's header that comes with that list
// and takes a pass over every entity of the file. None where the model kept both checks and neither failed.
Handle(Interface_Check) CheckOf(const Handle(Interface_InterfaceModel) & model, int number,
                                Interface_CheckTool& tool, const Interface_ShareTool& share)
{
    // The model keeps both checks of nearly every entity of a sound file empty: then there is nothing to
    // gather.
    const auto failed = [](const Handle(Interface_Check) & check) {
        return !check.IsNull() && check->HasFailed();
    };
    if (model->HasSemanticChecks() && !failed(model->Check(number, /*syntactic*/ true)) &&
        !failed(model->Check(number, /*syntactic*/ false)))
        return {};
    const Handle(Standard_Transient) entity = model->Value(number);
    const Handle(Interface_Check) check = new Interface_Check(entity);
    check->GetMessages(model->Check(number, /*syntactic*/ true));
    if (model->HasSemanticChecks()) {
        check->GetMessages(model->Check(number, /*syntactic*/ false));
    } else {
        Handle(Interface_Check) verified = new Interface_Check(entity);
        tool.FillCheck(entity, share, verified);
        check->GetMessages(verified);
    }
    return check;
}

} // namespace

std::optional<std::string> KOVStepScreening::ParserFault() const
{
    if (!_shapes)
        return kHoldsNoEntity;
    const ShapeEntities& shapes = *_shapes;
    const Handle(Interface_Check) global = _model->GlobalCheck();
    for (int fail = 1; fail <= global->NbFails(); ++fail) {
        const char* report = global->CFail(fail);
        if (!IsText(report) && ConcernsShapes(_model, report, shapes))
            return kDamaged + Plainly(report) + ".";
    }

    // Each entity that the shapes use, as the parser and the check of its kind find it. An entity that the
    // parser could not read at all is judged where it is used.
    Interface_CheckTool tool{shapes.SharedGraph()};
    const Interface_ShareTool share{shapes.SharedGraph()};
    for (int number = 1; number <= _model->NbEntities(); ++number) {
        if (!shapes.Use(number))
            continue;
        const Handle(Interface_Check) check = CheckOf(_model, number, tool, share);
        if (check.IsNull() || !check->HasFailed())
            continue;
        if (const char* fault = FaultOfShape(shapes, _model->Value(number), check))
            return Refusal(_model, number, fault);
    }
    return std::nullopt;
}

std::optional<std::string> KOVStepScreening::TransferFault(const Handle(XSControl_TransferReader) & transfer,
                                                           const TopoDS_Shape& shapes) const
{
    if (!_shapes)
        return kHoldsNoEntity;
    std::optional<std::string> fault;
    _shapes->ForEach([&](int number, const Handle(Standard_Transient) & entity, const EntityKind& kind) {
        if (!fault && kind.measured != Measured::Nothing) {
            if (const std::optional<std::string> why = UnmeasurableValue(*entity, kind.measured))
                fault = Refusal(_model, number, *why);
        }
    });
    if (!fault)
        fault = FaultOfTransfer(transfer->TransientProcess(), *_shapes);
    if (!fault)
        fault = UnmeasurableFace(transfer, shapes);
    return fault;
}
