// Points, lines, planes and axis systems, and the factory that makes them.
#include "KOVDictionary.h"
#include "KOVGeoFactory.h"
#include "KOVIGeometricalElement.h"
#include "KOVIPrtPart.h"
#include "KOVModeling.h"
#include "KOVMsgCatalog.h"
#include "KOVPrtDefinition.h"
#include "KOVPrtFeature.h"
#include "KOVStartUp.h"
#include "KOVTopologicalOperators.h"

namespace {

// How long a line given by a direction is drawn in a part without faces, and how large an axis system.
constexpr double kLineLength = 100;
constexpr double kAxisSize = 10;

// The one cell of highest dimension in the body of a point, a line or a plane.
KOVCell_var CellOf(const KOVBody_var& body)
{
    return body->GetCells(body->GetDimension()).front();
}

// The geometry must give a body with a cell of its highest dimension, since CellOf takes the first
// without a test. That cell is named by its maker and role, which is how it can be found again.
KOVNamedBody NamedWhole(const KOVGeometry_var& geometry, int maker, std::string_view role)
{
    KOVNamedBody named{KOVMakeBody(geometry)};
    named.Name({CellOf(named.GetBody())}, maker, role);
    return named;
}

class KOVPointFeature final : public KOVPrtShapeFeature, public KOVIMfPoint {
public:
    // The point is kept only in the archived definition, so reading it does not need a built
    // result. The line, the plane and the axis system work the same way.
    KOVMathPoint GetPoint() override { return KOVPrtArchive::Read<KOVMathPoint>(*this); }
    void SetPoint(const KOVMathPoint& point) override { KOVPrtArchive::Write(*this, point); }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        return NamedWhole(GetGeoFactory()->CreatePoint(GetPoint()), GetId(), "point");
    }
};

class KOVLineFeature final : public KOVPrtShapeFeature, public KOVIMfLine {
public:
    KOVMathLine GetLine() override { return KOVPrtArchive::Read<KOVMathLine>(*this); }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        const KOVMathLine line = GetLine();
        // The drawn edge runs from the origin of the line to its point at parameter 1, so the
        // stored line fixes the length as well as the direction.
        KOVNamedBody named =
            NamedWhole(GetGeoFactory()->CreateLine(line.GetOrigin(), line.EvalPoint(1)), GetId(), "line");
        const KOVEdge_var edge{CellOf(named.GetBody())};
        // The end vertices get names of their own, so that each can be referred to apart from the
        // edge.
        named.Name({edge->GetStartVertex()}, GetId(), "start");
        named.Name({edge->GetEndVertex()}, GetId(), "end");
        return named;
    }
};

class KOVPlaneFeature final : public KOVPrtShapeFeature, public KOVIMfPlane, public KOVIMfInfiniteResult {
public:
    KOVMathPlane GetPlane() override { return KOVPrtArchive::Read<KOVMathPlane>(*this); }
    void SetPlane(const KOVMathPlane& plane) override { KOVPrtArchive::Write(*this, plane); }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        return NamedWhole(GetGeoFactory()->CreatePlane(GetPlane()), GetId(), "plane");
    }
};

// The roles of an axis system's cells, which are also their keys in the catalog.
constexpr const char* kOriginRole = "Origin";
constexpr std::array kLineRoles{"XAxis", "YAxis", "ZAxis"};
constexpr std::array kPlaneRoles{"YZPlane", "ZXPlane", "XYPlane"};

// Builds three planes, three lines and a point as one body. Compute names each cell by its role in
// the result and also lists the pairs in _roles: lookups by role go through the result, lookups by
// cell through _roles.
class KOVAxisSystemFeature final : public KOVPrtFeature,
                                   public KOVIMf3DAxisSystem,
                                   public KOVIMfInfiniteResult {
public:
    HRESULT IsASolid() override { return E_FAIL; }
    HRESULT IsAShape() override { return S_OK; }

    KOVMathAxis GetMathAxis() override { return KOVPrtArchive::Read<KOVMathAxis>(*this); }
    void SetMathAxis(const KOVMathAxis& axis) override { KOVPrtArchive::Write(*this, axis); }

    KOVIBRepAccess_var GetAxisLine(int number) override { return Numbered(kLineRoles, number); }
    KOVIBRepAccess_var GetAxisPlane(int number) override { return Numbered(kPlaneRoles, number); }
    KOVIBRepAccess_var GetOriginPoint() override { return Element(kOriginRole); }

    std::string GetCellName(const KOVCell_var& cell) override
    {
        const auto found = std::ranges::find(_roles, cell, &Role::cell);
        if (!GetResult() || found == _roles.end())
            return {};
        return KOVMsgCatalog::BuildMessage("AxisSystemNLS", found->name);
    }

private:
    struct Role {
        KOVCell_var cell;
        const char* name;
    };

    // Null while there is no result, or when the result has no cell of that role under the id of
    // this feature.
    KOVIBRepAccess_var Element(const char* role)
    {
        const KOVNamedBody::Entry* entry = GetResult() ? GetResult()->FindRole(GetId(), role) : nullptr;
        return entry ? Decode(entry->cells.front()) : nullptr;
    }

    KOVIBRepAccess_var Numbered(const std::array<const char*, 3>& roles, int number)
    {
        // Numbers count from 1, as the roles are listed: 1 gives XAxis or YZPlane, 3 gives ZAxis
        // or XYPlane. Numbers outside 1 to 3 give null.
        return number >= 1 && number <= std::ssize(roles) ? Element(roles[number - 1]) : nullptr;
    }

    std::optional<KOVNamedBody> Compute() override
    {
        const KOVGeoFactory_var factory = GetGeoFactory();
        const KOVMathAxis axis = GetMathAxis();
        const KOVMathPoint& origin = axis.GetOrigin();
        const auto& directions = axis.GetDirections();
        // Planes use these limits both ways and so measure 20 by 20 around the origin, while lines
        // start at the origin and are 10 long.
        const KOVCrvLimits side{-kAxisSize, kAxisSize};

        // Compute runs again at later updates, and the pairs of an earlier build would otherwise
        // stay beside the new ones.
        _roles.clear();
        const auto add = [&](const KOVGeometry_var& geometry, const char* role) {
            _roles.push_back({CellOf(KOVMakeBody(geometry)), role});
        };
        for (std::size_t k = 0; k < directions.size(); ++k) {
            // Plane k is the one across direction k. For k = 0 the first direction is Y and the
            // second X x Y = Z, which gives YZPlane; k = 1 gives Z and X, and k = 2 wraps around
            // to X and Y. This order must match kPlaneRoles.
            const KOVMathVector& first = directions[(k + 1) % directions.size()];
            add(factory->CreatePlane({origin, first, Cross(directions[k], first)}, {side, side}),
                kPlaneRoles[k]);
            add(factory->CreateLine(origin, origin + kAxisSize * directions[k]), kLineRoles[k]);
        }
        add(factory->CreatePoint(origin), kOriginRole);

        std::vector<KOVCell_var> cells;
        std::ranges::transform(_roles, std::back_inserter(cells), &Role::cell);
        // The cells gathered in _roles are joined into one body, and the loop below names them by
        // the same handles. The axis also becomes the placement of the result.
        KOVNamedBody named{KOVJEBCreateTopCreateDomains(factory, cells), KOVMathTransformation{axis}};
        for (const Role& role : _roles)
            named.Name({role.cell}, GetId(), role.name);
        return named;
    }

    void BeforeRemove() override
    {
        // The pairs hold handles to cells of the result, so they are dropped along with it.
        KOVPrtFeature::BeforeRemove();
        _roles.clear();
    }

    std::vector<Role> _roles;
};

template <class Feature>
KOVStartUp::Definition Declare(const char* type, const char* superType)
{
    return {.type = type,
            .superType = superType,
            .attributes = {kDefinitionAttribute},
            .make = KOVMakeFeature<Feature>};
}

const KOVStartUp kPoint{Declare<KOVPointFeature>("NUVPoint", kShapeFeatureType)};
const KOVStartUp kLine{Declare<KOVLineFeature>("NUVLine", kShapeFeatureType)};
const KOVStartUp kPlane{Declare<KOVPlaneFeature>("NUVPlane", kShapeFeatureType)};
const KOVStartUp kAxisSystem{Declare<KOVAxisSystemFeature>("AxisSystem", kMechanicalFeatureType)};

// Each public method turns its input into one definition and hands it to Create, which makes,
// fills and builds the feature. Degenerate input gives null instead of an error.
class KOVENUVFactory final : public KOVINUVFactory {
public:
    KOVISpecObject_var CreatePoint(const KOVMathPoint& point) override { return Create(kPoint, point); }
    KOVISpecObject_var CreatePlane(const KOVMathPlane& plane) override { return Create(kPlane, plane); }

    KOVISpecObject_var CreateLine(const KOVMathPoint& start, const KOVMathPoint& end) override
    {
        // Points that coincide would make a line without length or direction.
        return start.IsSame(end) ? nullptr : Create(kLine, KOVMathLine{start, end});
    }

    // From the origin, or from before it, across all the faces of the part.
    KOVISpecObject_var CreateLine(const KOVMathPoint& origin, const KOVMathVector& direction) override
    {
        if (direction.IsNull())
            return nullptr;
        // From here on the direction has length 1, so the products below are distances along the
        // line. A null vector has no direction to take and is turned away first.
        const KOVMathDirection along{direction};
        const KOVMathBox box = FacesBox();
        if (box.IsEmpty())
            return CreateLine(origin, origin + kLineLength * along);

        // Each corner is projected on the line and the span widened to take it in. Corners from
        // -30 to 50 give a line that starts 30 before the origin and ends 50 after it.
        KOVCrvLimits span;
        for (const KOVMathPoint& corner : Corners(box)) {
            const double position = Dot(corner - origin, along);
            span = {std::min(span.low, position), std::max(span.high, position)};
        }
        // Faces that lie flat across the direction, level with the origin, leave a span of nearly
        // no length. CreateLine could then refuse its two ends as the same point, so the span gets
        // the default length.
        if (span.GetLength() <= KOVGetDefaultTolerance().resolution)
            span.high = span.low + kLineLength;
        return CreateLine(origin + span.low * along, origin + span.high * along);
    }

    KOVISpecObject_var CreateAxisSystem(const KOVMathAxis& axis) override
    {
        const KOVISpecObject_var feature = Create(kAxisSystem, axis);
        // The part itself must also list the axis system among its features; the other kinds made
        // here skip this step.
        if (const KOVISpecAttrAccess_var part{KOVGetPartOf(feature)})
            part->SetSpecObject(kFeatureListKey, feature);
        return feature;
    }

private:
    // Of the faces of every body and geometrical set, as last built.
    KOVMathBox FacesBox()
    {
        // The box stays empty when no element has a result with faces, and CreateLine tests for
        // that. Wireframe without faces does not count.
        KOVMathBox box;
        const KOVIPrtContainer_var container{this};
        const KOVIPartRequest_var part{container->GetPart()};
        for (const KOVIGeometricalElement_var& element :
             Answering<KOVIGeometricalElement>(part->GetAllBodies(kMfDefault3DView))) {
            if (const KOVBody_var result = element->GetBodyResult()) {
                for (const KOVCell_var& face : result->GetCells(kFaceDimension))
                    box.AddInside(face->GetBox());
            }
        }
        return box;
    }

    static std::array<KOVMathPoint, 8> Corners(const KOVMathBox& box)
    {
        const KOVMathPoint &low = box.GetLow(), &high = box.GetHigh();
        std::array<KOVMathPoint, 8> corners;
        // The three low bits of i choose low or high for x, y and z. For i = 5, binary 101, the
        // corner has high x, low y and high z.
        for (std::size_t i = 0; i < corners.size(); ++i)
            corners[i] = {i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z};
        return corners;
    }

    // Null, with nothing left behind, when the coordinates are out of range.
    template <class Definition>
    KOVISpecObject_var Create(const KOVStartUp& startUp, const Definition& definition)
    {
        // The feature has to exist before its definition can be written and built. If either step
        // fails, it is removed again, so callers see a built feature or null.
        const KOVFeature_var feature{
            KOVCreatePrtFeature(KOVIContainer_var{this}, startUp.GetDefinition().type)};
        const bool isBuilt = KOVGuarded([&] {
            KOVPrtArchive::Write(*feature, definition);
            feature->Update();
        });
        if (isBuilt)
            return feature;
        feature->Remove(kOrdinaryRemoval);
        return nullptr;
    }
};

} // namespace

// The factory is attached to the part container, which is why its methods can turn this into a
// container handle.
KOV_EXTENSION(KOVENUVFactory, kPartContainerType, KOVINUVFactory);
