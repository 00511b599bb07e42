// The features that sweep a profile: pads and pockets, shafts and grooves, ribs, and holes.
#include "KOVINUVFeatures.h"
#include "KOVModeling.h"
#include "KOVPrtDefinedFeature.h"
#include "KOVPrtProfileCurves.h"
#include "KOVPrtThreading.h"
#include "KOVStartUp.h"

namespace {

using Effect = KOVPrtSolidFeature::Effect;

// How often the profile was replaced by one with other segments.
constexpr char kEdition[] = "ProfileEdition";

// A swept solid, and the curves from which its sides come.
struct Swept {
    // NameFaces needs both halves of this result: the body for its faces, and the history to trace
    // a face back to the curve it came from.
    KOVModelingResult solid;
    // Kept in profile order, because NameFaces pairs curve i with role i.
    std::vector<KOVCurve_var> curves;
};

// Curves become a wire, the wire a flat face, and the face a solid. The three results are chained
// with Then so that the history leads from the first curves to the final faces. With the history
// of the sweep alone, NameFaces could not look up a side by its curve.
template <class Sweep>
Swept SweepProfile(const KOVGeoFactory_var& factory, const KOVPrtProfile& profile, Sweep sweep)
{
    std::vector<KOVCurve_var> curves = KOVMakeProfileCurves(factory, profile, KOVPrtClosure::Closed);
    const KOVModelingResult wire = KOVMakeWire(curves);
    const KOVModelingResult face = KOVFill(wire.body, profile.plane);
    return {wire.Then(face).Then(sweep(face.body)), std::move(curves)};
}

Swept Extrude(const KOVGeoFactory_var& factory, const KOVPrtProfile& profile, const KOVMathVector& direction,
              double length)
{
    return SweepProfile(factory, profile,
                        [&](const KOVBody_var& face) { return KOVExtrude(face, direction, 0, length); });
}

Swept Revolve(const KOVGeoFactory_var& factory, const KOVPrtRevolution& turned)
{
    return SweepProfile(factory, turned.profile,
                        [&](const KOVBody_var& face) { return KOVRevolve(face, turned.axis, turned.angle); });
}

// The side that comes from each curve takes the role in the same place; the caps are "start" and "end".
KOVNamedBody NameFaces(const Swept& swept, int maker, const std::vector<std::string>& sides)
{
    // The first name a face gets is the one it keeps. The caps therefore go first, then the sides,
    // and whatever is left becomes a "patch". Cells that are not faces are passed over.
    KOVNamedBody named{swept.solid.body};
    const auto name = [&](const KOVCell_var& cell, std::string_view role) {
        if (cell->GetDimension() == kFaceDimension && !named.Find(cell))
            named.Name({cell}, maker, role);
    };

    for (const KOVCell_var& face : swept.solid.body->GetCells(kFaceDimension)) {
        for (const KOVOrigin& origin : swept.solid.history.GetOrigins(face)) {
            if (origin.descent == KOVDescent::Start || origin.descent == KOVDescent::End)
                name(face, origin.descent == KOVDescent::Start ? "start" : "end");
        }
    }
    // There must not be more roles than curves, since the same index reads both. A curve that
    // generated no face simply leaves its role unused.
    for (std::size_t i = 0; i < sides.size(); ++i) {
        for (const KOVCell_var& cell : swept.solid.history.GetResults(swept.curves[i], KOVDescent::Generated))
            name(cell, sides[i]);
    }
    named.NameRemainingFaces(maker, "patch");
    return named;
}

// The depth asked for, or one that comes out behind the solid.
double Depth(double depth, const KOVMathPoint& from, const KOVNamedBody* solid)
{
    // The solid is read only for kThroughAll and must not be null then. With a definite depth it
    // may be missing.
    if (depth != kThroughAll)
        return depth;
    // No point of the box is farther from its centre than half the diagonal, so this length gets
    // past the solid in any direction. For a box of 3 by 4 by 12 the diagonal is 13; from a point
    // 6 away from the centre the result is 19, while the farthest corner is at most 12.5 away.
    const KOVMathBox box = solid->GetBody()->GetBox();
    return from.DistanceTo(box.GetCenter()) + box.GetDiagonal();
}

void CheckProfile(const KOVPrtProfile& profile)
{
    // A profile without vertices is a circle and needs its radius. As soon as there are vertices,
    // the radius is not looked at.
    Require(profile.vertices.empty() ? IsALength(profile.radius) : profile.vertices.size() > 1,
            "A profile needs a radius or at least two vertices.");
}

// A feature whose sides are named after the segments of a profile. When those are no longer the same
// segments, the sides get new names: "side3" must not pass to whatever now comes fourth.
template <class Definition, KOVPrtProfile Definition::*kProfile>
class KOVPrtProfiledFeature : public KOVPrtDefinedFeature<Definition> {
public:
    void SetDefinition(const Definition& definition) override
    {
        // This has to be compared before the base class stores the new definition, as
        // GetDefinition then no longer gives the old one. The first definition has nothing to
        // differ from and does not count as redrawn.
        const bool isRedrawn = this->IsValuated(kDefinitionKey) &&
                               !KOVHaveSameSegments(this->GetDefinition().*kProfile, definition.*kProfile);
        KOVPrtDefinedFeature<Definition>::SetDefinition(definition);
        // The edition only goes up. Going back to earlier segments gives yet another edition, not
        // the earlier names.
        if (isRedrawn)
            this->SetInteger(kEdition, this->GetInteger(kEdition) + 1);
    }

protected:
    // Makes one role for each curve, which keeps the two lists in step for NameFaces. The fourth
    // side is "side3" at edition 0 and "side3v2" at edition 2.
    KOVNamedBody NameSides(const Swept& swept) const
    {
        const int edition = this->GetInteger(kEdition);
        std::vector<std::string> sides;
        for (std::size_t i = 0; i < swept.curves.size(); ++i)
            sides.push_back("side" + std::to_string(i) + (edition == 0 ? "" : "v" + std::to_string(edition)));
        return NameFaces(swept, this->GetId(), sides);
    }
};

template <Effect kEffect>
class KOVPrtPrismFeature final : public KOVPrtProfiledFeature<KOVPrtPrism, &KOVPrtPrism::profile> {
    Effect GetEffect() const override { return kEffect; }

    void Check(const KOVPrtPrism& prism) const override
    {
        CheckProfile(prism.profile);
        // Only a pocket may go through all, so a pad never asks Depth to measure a solid.
        Require(IsALength(prism.length) || (kEffect == Effect::Removes && prism.length == kThroughAll),
                "A pad or a pocket needs a length.");
    }

    KOVNamedBody Make(const KOVPrtPrism& prism, const KOVNamedBody* solid) override
    {
        const KOVMathPlane& plane = prism.profile.plane;
        // A pad grows along the normal of its plane and a pocket cuts against it. With the normal
        // (0, 0, 1), the pocket goes towards (0, 0, -1).
        const KOVMathVector direction = (kEffect == Effect::Adds ? 1 : -1) * plane.GetNormal();
        // The origin can stand for the whole profile here: all points of the plane have the same
        // way to go along the normal.
        return NameSides(Extrude(GetGeoFactory(), prism.profile, direction,
                                 Depth(prism.length, plane.GetOrigin(), solid)));
    }
};

template <Effect kEffect>
class KOVPrtRevolutionFeature final
    : public KOVPrtProfiledFeature<KOVPrtRevolution, &KOVPrtRevolution::profile> {
    Effect GetEffect() const override { return kEffect; }

    void Check(const KOVPrtRevolution& turned) const override
    {
        CheckProfile(turned.profile);
        // The angle is in radians. The tolerance lets through a full turn that rounding has made
        // slightly too large.
        Require(turned.angle > 0 && turned.angle <= 2 * KOVPI + KOVGetDefaultTolerance().angleResolution,
                "The angle of a revolution lies between nothing and a full turn.");
    }

    KOVNamedBody Make(const KOVPrtRevolution& turned, const KOVNamedBody*) override
    {
        return NameSides(Revolve(GetGeoFactory(), turned));
    }
};

class KOVPrtRibFeature final : public KOVPrtProfiledFeature<KOVPrtRib, &KOVPrtRib::path>, public KOVISweep {
    Effect GetEffect() const override { return Effect::Adds; }
    // The rib has no separate element for its profile, so it answers with itself.
    KOVISpecObject_var GetProfileElement() override { return this; }

    void Check(const KOVPrtRib& rib) const override
    {
        // CheckProfile would not do here, as it also accepts a circle, which has no vertices. The
        // vertices also ensure that Make finds a first curve.
        Require(rib.path.vertices.size() > 1 && IsALength(rib.radius), "A rib needs a path and a radius.");
    }

    KOVNamedBody Make(const KOVPrtRib& rib, const KOVNamedBody*) override
    {
        const KOVGeoFactory_var factory = GetGeoFactory();
        const std::vector<KOVCurve_var> curves = KOVMakeProfileCurves(factory, rib.path, KOVPrtClosure::Open);
        const KOVModelingResult path = KOVMakeWire(curves);

        const KOVCurve_var& first = curves.front();
        const KOVMathVector tangent = first->EvalFirstDeriv(first->GetLimits().low);
        const KOVMathVector up = rib.path.plane.GetNormal();
        // Both axes of the circle are perpendicular to the tangent, so the disc stands square to
        // the start of the path. With the tangent (1, 0, 0) and up (0, 0, 1), the second axis is
        // (0, -1, 0), and the normal of the two points along the path.
        const auto circle =
            KOVPrtProfile::Circle({first->GetStartPoint(), up, Cross(tangent, up)}, rib.radius);

        const KOVModelingResult disc = KOVFill(
            KOVMakeWire(KOVMakeProfileCurves(factory, circle, KOVPrtClosure::Closed)).body, circle.plane);
        const KOVModelingResult tube = KOVSweep(disc.body, path.body);

        // The sides are named after the path, whose edges the sweep knows in place of its curves.
        Swept swept{tube, curves};
        // Joins the two histories by hand: from curve to edge in the wire, then from edge to side
        // in the tube. Without these entries NameFaces would find nothing under the curves, and
        // the sides would end up as "patch".
        for (const KOVCurve_var& curve : curves) {
            for (const KOVCell_var& edge : path.history.GetResults(curve)) {
                for (const KOVCell_var& side : tube.history.GetResults(edge, KOVDescent::Generated))
                    swept.solid.history.Add(side, {KOVDescent::Generated, curve});
            }
        }
        // The edition follows the path only, so a new radius leaves the names of the sides as they
        // are.
        return NameSides(swept);
    }
};

// Its roles are fixed words and not numbered segments, so it needs no edition and derives from
// KOVPrtDefinedFeature directly.
class KOVPrtHoleFeature final : public KOVPrtDefinedFeature<KOVPrtHole>,
                                public KOVPrtThreading,
                                public KOVIPrtThreadedHole {
    Effect GetEffect() const override { return Effect::Removes; }

    bool Answers(const IID& iid) const override
    {
        // The class implements these interfaces whether or not the hole has a thread, so the
        // answer must depend on the thread. Other interfaces are left to the base class.
        const bool isAboutThread =
            iid == IIDOf<KOVIPrtThreadStandard>() || iid == IIDOf<KOVIPrtThreadedHole>();
        return isAboutThread ? GetThread().has_value() : KOVPrtDefinedFeature::Answers(iid);
    }

    // Without a thread, this gives the value of a default KOVPrtThread.
    bool HasLeftHandThread() override { return GetThread().value_or(KOVPrtThread{}).leftHanded; }
    KOVThreadNature GetThreadNature() override { return KOVThreadTap; }

    const KOVNamedBody::Entry* FindThreadedFace(const KOVNamedBody& solid) const override
    {
        // Relies on Make using the role "wall" for every kind of hole. Renaming it there means
        // renaming it here.
        return solid.FindRole(GetId(), "wall");
    }

    void Check(const KOVPrtHole& hole) const override
    {
        Require(!hole.direction.IsNull() && IsALength(hole.diameter),
                "A hole needs a direction and a diameter.");
        // Without a head, a head depth left in the definition must not count.
        const double headDepth = hole.head == KOVPrtHoleHead::None ? 0 : hole.headDepth;
        // The depth is measured from the entry and includes the head: a depth of 10 with a head of
        // 4 leaves 6 for the wall. kThroughAll is a marker and is tested before any arithmetic.
        Require(hole.depth == kThroughAll || IsALength(hole.depth - headDepth),
                "The hole is not deep enough.");
        Require(hole.head == KOVPrtHoleHead::None ||
                    (IsALength(headDepth) && IsALength(hole.headDiameter - hole.diameter)),
                "The head of a hole needs a depth, and is wider than the hole.");
    }

    // The wall and the ends have the same names with and without a head.
    KOVNamedBody Make(const KOVPrtHole& hole, const KOVNamedBody* solid) override
    {
        // The solid is dereferenced for every hole, so it must not be null here, even when the
        // depth is definite.
        StartThreadNear(hole.entry, *solid);
        const KOVMathDirection down = hole.direction;
        const KOVMathVector across = down.AnyOrthogonal();
        const double radius = hole.diameter / 2, depth = Depth(hole.depth, hole.entry, solid);
        if (hole.head == KOVPrtHoleHead::None) {
            const auto circle = KOVPrtProfile::Circle({hole.entry, across, Cross(down, across)}, radius);
            // The single curve of the circle gives the wall, and NameFaces adds "start" at the
            // entry and "end" at the bottom.
            return NameFaces(Extrude(GetGeoFactory(), circle, down, depth), GetId(), {"wall"});
        }

        // Drawn upwards, the wall gets the axis that it has without a head, and its edges keep their hands.
        const double headRadius = hole.headDiameter / 2;
        // Each vertex is a distance from the axis and a depth below the entry. A hole of diameter
        // 8 and depth 20, with a head of 14 by 5, gives (7, 0), (0, 0), (0, 20), (4, 20), (4, 5).
        std::vector<KOVPrtVertex> outline{
            {headRadius, 0}, {0, 0}, {0, depth}, {radius, depth}, {radius, hole.headDepth}};
        // Role i belongs to the segment from vertex i to the next one, so both lists must change
        // together. The segment on the axis sweeps out no face, but its role has to hold the
        // place.
        std::vector<std::string> sides{"start", "axis", "end", "wall"};
        if (hole.head == KOVPrtHoleHead::Counterbore) {
            // The extra vertex, (7, 5) in the example, makes a flat seat from (4, 5) and then a
            // straight side up to (7, 0).
            outline.push_back({headRadius, hole.headDepth});
            sides.insert(sides.end(), {"seat", "counterbore"});
        } else {
            // No vertex is added: the segment that closes the outline, from (4, 5) to (7, 0), is
            // itself the slope of the cone.
            sides.emplace_back("countersink");
        }
        const auto profile = KOVPrtProfile::Polygon({hole.entry, across, down}, outline);
        return NameFaces(Revolve(GetGeoFactory(), {profile, {hole.entry, down}}), GetId(), sides);
    }
};

// A feature with its own attributes passes them in place of the edition, as the hole does. The
// attribute for the definition is added in either case.
template <class Feature>
KOVStartUp::Definition
Declare(const char* type, std::vector<KOVAttrDeclaration> attributes = {{kEdition, KOVAttrType::Integer}})
{
    attributes.push_back(kDefinitionAttribute);
    return {.type = type,
            .superType = kSolidFeatureType,
            .attributes = std::move(attributes),
            .make = KOVMakeFeature<Feature>};
}

// These objects also tell AddDefinedFeature which type to create, so each KOVAdd function below
// must pass the one that matches its definition.
const KOVStartUp kPad{Declare<KOVPrtPrismFeature<Effect::Adds>>("Pad")};
const KOVStartUp kPocket{Declare<KOVPrtPrismFeature<Effect::Removes>>("Pocket")};
const KOVStartUp kShaft{Declare<KOVPrtRevolutionFeature<Effect::Adds>>("Shaft")};
const KOVStartUp kGroove{Declare<KOVPrtRevolutionFeature<Effect::Removes>>("Groove")};
const KOVStartUp kRib{Declare<KOVPrtRibFeature>("Rib")};
const KOVStartUp kHole{Declare<KOVPrtHoleFeature>("Hole", KOVPrtThreading::Attributes())};

} // namespace

KOVISpecObject_var KOVAddPad(const KOVISpecObject_var& body, const KOVPrtPrism& pad, int position)
{
    return AddDefinedFeature(body, kPad, pad, position);
}

// The plane of the profile should have its normal pointing out of the material, since the cut goes
// the other way. The length may be kThroughAll.
KOVISpecObject_var KOVAddPocket(const KOVISpecObject_var& body, const KOVPrtPrism& pocket, int position)
{
    return AddDefinedFeature(body, kPocket, pocket, position);
}

KOVISpecObject_var KOVAddShaft(const KOVISpecObject_var& body, const KOVPrtRevolution& shaft, int position)
{
    return AddDefinedFeature(body, kShaft, shaft, position);
}

KOVISpecObject_var KOVAddGroove(const KOVISpecObject_var& body, const KOVPrtRevolution& groove, int position)
{
    return AddDefinedFeature(body, kGroove, groove, position);
}

// The path is left open: its last vertex is not joined to the first.
KOVISpecObject_var KOVAddRib(const KOVISpecObject_var& body, const KOVPrtRib& rib, int position)
{
    return AddDefinedFeature(body, kRib, rib, position);
}

KOVISpecObject_var KOVAddHole(const KOVISpecObject_var& body, const KOVPrtHole& hole, int position)
{
    return AddDefinedFeature(body, kHole, hole, position);
}
