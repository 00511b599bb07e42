// Sketches, extrudes, sweeps, trims, thicknesses and translations, with the way back from their results to
// their inputs.
#include "KOVCke.h"
#include "KOVGeoFactory.h"
#include "KOVGeometricOperators.h"
#include "KOVIBRepAccess.h"
#include "KOVIGeometricalElement.h"
#include "KOVModeling.h"
#include "KOVPrtDefinition.h"
#include "KOVPrtFeature.h"
#include "KOVPrtProfileCurves.h"
#include "KOVShapeDesign.h"
#include "KOVStartUp.h"

#include <string>

namespace {

// The one main input: the profile of an extrude, the guide of a sweep, the first element of an
// assembly.
constexpr char kInputKey[] = "Element";
// A plain list of numbers whose meaning goes by position and differs between features. The KOVAdd
// functions at the end write it and the features read it back, so both have to change together.
constexpr char kParametersKey[] = "Parameters";
// The further inputs, in the order given. Some features tell them apart by position, so the order
// has to be kept.
constexpr char kReferencesKey[] = "References";
const KOVAttrDeclaration kInputAttribute{kInputKey, KOVAttrType::SpecObject};
const KOVAttrDeclaration kParametersAttribute{kParametersKey, KOVAttrType::Double, KOVAttrShape::List};
const KOVAttrDeclaration kReferencesAttribute{kReferencesKey, KOVAttrType::SpecObject, KOVAttrShape::List};
// Where the parameters of a feature that may be given a direction hold it: a flag, then the vector.
constexpr std::size_t kDirectionFlag = 0, kDirectionVector = 1, kExtrudeLength = 4;
// Those of a translation: the mode, the direction or first point, the second point, the distance.
constexpr std::size_t kTranslateMode = 0, kFirstVector = 1, kSecondVector = 4, kTranslateDistance = 7;
// Those of a thickness: the two offsets, then the side of the material.
constexpr std::size_t kFirstOffset = 0, kSecondOffset = 1, kMaterialSense = 2;

// A shape feature made from one input, which keeps the history of the operation that made its result.
class KOVPrtDerivedShape : public KOVPrtShapeFeature, public KOVINUVHistory {
public:
    // Leads a cell of the result back to the cells it came from, expressed as elements of the
    // input features. The list is empty for a null result, for one without a cell, and before the
    // feature has been computed.
    std::vector<KOVIBRepAccess_var> GetOrigins(const KOVIBRepAccess_var& result) override
    {
        std::vector<KOVIBRepAccess_var> origins;
        const KOVCell_var cell = result ? result->GetCell() : nullptr;
        if (!_history || !cell)
            return origins;
        // The history names the cell of origin but not the feature that owns it, so each input is
        // asked whether its present result holds that cell. The answers come out by input, the
        // element's before those of the references.
        for (const KOVPrtFeature_var& input : Inputs()) {
            for (const KOVOrigin& origin : _history->GetOrigins(cell)) {
                const KOVCell_var from{origin.input};
                // An input is null when the object there is no part feature, and its result may be
                // null too. Both are passed over.
                const KOVNamedBody* held = from && input ? input->GetResult() : nullptr;
                if (held && held->Find(from))
                    origins.push_back(input->Decode(from));
            }
        }
        return origins;
    }

protected:
    // The element, then the references.
    std::vector<KOVPrtFeature_var> Inputs() const
    {
        std::vector<KOVPrtFeature_var> inputs{KOVPrtFeature_var{GetSpecObject(kInputKey)}};
        for (const KOVISpecObject_var& reference : GetSpecObjects(kReferencesKey))
            inputs.emplace_back(reference);
        return inputs;
    }

    // The same objects in the same order as Inputs, but not converted to part features, so none of
    // them turns null on the way.
    std::vector<KOVISpecObject_var> Elements() const
    {
        std::vector<KOVISpecObject_var> elements{GetSpecObject(kInputKey)};
        std::ranges::copy(GetSpecObjects(kReferencesKey), std::back_inserter(elements));
        return elements;
    }

    std::vector<double> Parameters() const { return GetDoubles(kParametersKey); }

    // Null when there is none.
    KOVISpecObject_var FirstReference() const
    {
        // An absent reference means an empty list, as the KOVAdd functions store no null reference
        // for an optional input.
        const std::vector<KOVISpecObject_var> references = GetSpecObjects(kReferencesKey);
        return references.empty() ? nullptr : references.front();
    }

    // The three parameters from that position on.
    KOVMathVector VectorAt(std::size_t position) const
    {
        // A list that is too short throws std::out_of_range here instead of giving a wrong vector.
        const std::vector<double> values = Parameters();
        return {values.at(position), values.at(position + 1), values.at(position + 2)};
    }

    // Parameters that begin with a flag and a direction: none when the flag is off.
    std::optional<KOVMathVector> GivenDirection() const
    {
        // The flag spares giving the zero vector a special meaning: without a direction the three
        // numbers are still stored, as zeros, so the positions after them stay the same.
        if (Parameters().at(kDirectionFlag) == 0)
            return std::nullopt;
        return VectorAt(kDirectionVector);
    }

    const KOVNamedBody& Input() const { return GetResultOf(GetSpecObject(kInputKey)); }

    // For results that are the input cut or moved: the cells go on under the names they had in the
    // input. Remake is the counterpart for results that need names of their own. Both store the
    // history that GetOrigins reads, so a Compute that uses neither has to set it itself.
    KOVNamedBody Keep(const KOVNamedBody& input, const KOVModelingResult& made)
    {
        _history = made.history;
        KOVNamedBody named{made.body};
        named.Inherit(input, made.history);
        return named;
    }

    // Cells of a new surface are this feature's own, named after those of the input they come from, so that
    // a selection in them leads to this feature and not to the input, which still shows its own.
    KOVNamedBody Remake(const KOVNamedBody& input, const KOVModelingResult& made, std::string_view role,
                        KOVDescent descent = KOVDescent::Kept)
    {
        // The role tells these names apart, and the descent chooses which links of the history are
        // followed: cells kept from the input by default, or cells generated from it, as for a
        // projection.
        _history = made.history;
        KOVNamedBody named{made.body};
        named.NameAfter(input, made.history, descent, GetId(), role);
        return named;
    }

    // Empty until the first computation, then the history of the operation behind the present
    // result. GetOrigins depends on it.
    std::optional<KOVHistory> _history;
};

// Has no input, so it is not a derived shape and keeps no history for GetOrigins. Its whole
// definition is the archived profile.
class KOVPrtSketchFeature final : public KOVPrtShapeFeature, public KOVISketch {
public:
    // Always has a value for a sketch. An extrude without a direction of its own takes the normal
    // of this plane.
    std::optional<KOVMathPlane> GetAbsoluteAxis() override { return Profile().plane; }

private:
    KOVPrtProfile Profile() const { return KOVPrtArchive::Read<KOVPrtProfile>(*this); }

    std::optional<KOVNamedBody> Compute() override
    {
        const KOVPrtProfile profile = Profile();
        // A profile with vertices is drawn open, so no side joins the last vertex to the first:
        // four vertices give three segments. Without vertices the profile is a circle.
        const auto closure = profile.vertices.empty() ? KOVPrtClosure::Closed : KOVPrtClosure::Open;
        const std::vector<KOVCurve_var> curves = KOVMakeProfileCurves(GetGeoFactory(), profile, closure);
        const KOVModelingResult wire = KOVMakeWire(curves);
        KOVNamedBody named{wire.body};
        // The history of the wire is asked by curve, which ties each name to the place of its side
        // in the profile: "segment0" runs from the first vertex to the second.
        for (std::size_t i = 0; i < curves.size(); ++i)
            named.Name(wire.history.GetResults(curves[i]), GetId(), "segment" + std::to_string(i));
        return named;
    }
};

// Sweeps its profile along a straight line. The direction is the given one or, failing that, the
// normal of the profile's sketch plane.
class KOVPrtExtrudeFeature final : public KOVPrtDerivedShape, public KOVINUVExtrude {
public:
    KOVISpecObject_var GetProfile() override { return GetSpecObject(kInputKey); }

    std::optional<KOVMathVector> GetDirection() override { return GivenDirection(); }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        const KOVNamedBody& profile = Input();
        // Null when the profile is a shape other than a sketch; there is then no plane to take a
        // normal from, and a direction must be given.
        const KOVISketch_var sketch{GetProfile()};
        const std::optional<KOVMathPlane> plane = sketch ? sketch->GetAbsoluteAxis() : std::nullopt;
        const std::optional<KOVMathVector> given = GetDirection();
        if (!given && !plane)
            KOVThrow("An automatic extrude needs a sketch");
        // The test above makes sure that plane has a value whenever given has none.
        const KOVMathDirection direction{given ? *given : plane->GetNormal()};
        const KOVModelingResult made =
            KOVExtrude(profile.GetBody(), direction, 0, Parameters().at(kExtrudeLength));
        _history = made.history;
        KOVNamedBody named{made.body};
        // Three passes are needed because one cell of the profile can give several: an edge gives
        // a side face, but also an edge at the start and one at the end. The roles keep their
        // names apart.
        named.NameAfter(profile, made.history, KOVDescent::Generated, GetId(), "side");
        named.NameAfter(profile, made.history, KOVDescent::Start, GetId(), "start");
        named.NameAfter(profile, made.history, KOVDescent::End, GetId(), "end");
        return named;
    }
};

// It stands for a thin part: the sheet stays as it is, and carries the two offsets of the material.
class KOVPrtThicknessFeature final : public KOVPrtDerivedShape, public KOVINUVThickness {
public:
    // The offset is handed out as stored. When the parameter is missing the call returns E_FAIL
    // and leaves the argument as it was.
    HRESULT GetFirstOffset(double& offset) override { return Read(kFirstOffset, offset); }
    HRESULT GetSecondOffset(double& offset) override { return Read(kSecondOffset, offset); }
    HRESULT GetOrientation(int& sense) override
    {
        // Reduces the stored number to a sign: -3 gives -1, while 0 and anything above give 1. If
        // the parameter is missing the sense is 1, together with the failure code.
        double value = 1;
        const HRESULT read = Read(kMaterialSense, value);
        sense = value < 0 ? -1 : 1;
        return read;
    }

private:
    // Reports a position past the end as a failure code rather than by an exception, unlike the
    // other features, which read with at().
    HRESULT Read(std::size_t position, double& value) const
    {
        const std::vector<double> values = Parameters();
        if (position >= values.size())
            return E_FAIL;
        value = values[position];
        return S_OK;
    }

    std::optional<KOVNamedBody> Compute() override
    {
        const KOVNamedBody& sheet = Input();
        // The empty transformation leaves the geometry in place. The point of the step is a body
        // with cells of its own, which can then carry names of this feature.
        return Remake(sheet, KOVTransform(sheet.GetBody(), {}, GetGeoFactory()), "thin");
    }
};

// The sheet moved along its normals; the reference, when there is one, gives the side.
class KOVPrtOffsetFeature final : public KOVPrtDerivedShape, public KOVINUVOffset {
public:
    KOVISpecObject_var GetDirectionElement() override { return FirstReference(); }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        const KOVNamedBody& sheet = Input();
        // The distance is stored in metres and the operator works in millimetres: 0.002 becomes 2.
        // The sign is passed on unchanged.
        return Remake(sheet, KOVOffset(sheet.GetBody(), kMillimetresPerMetre * Parameters().at(0)), "offset");
    }
};

// A copy of its element under a transformation that its parameters and references give.
class KOVPrtTransformedShape : public KOVPrtDerivedShape, public virtual KOVINUVTransformation {
public:
    KOVISpecObject_var GetElement() override { return GetSpecObject(kInputKey); }

protected:
    // The one thing a subclass has to supply. It is asked for at each computation, so it follows
    // changes of the parameters and of the references.
    virtual KOVMathTransformation Transformation() = 0;

    // Counts from 0, and throws std::out_of_range when there are fewer references. Handing back
    // the base interface lets the caller ask for a point, a line, a plane or an axis system.
    KOVBaseUnknown_var Reference(std::size_t position) const
    {
        return GetSpecObjects(kReferencesKey).at(position);
    }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        const KOVNamedBody& element = Input();
        // The copy keeps the names of the element, so a name found in the element also finds its
        // image here.
        return Keep(element, KOVTransform(element.GetBody(), Transformation(), GetGeoFactory()));
    }
};

// Converts the reference and raises an error if it is no axis system, so callers need no test of
// their own.
KOVMathAxis AxisOf(const KOVBaseUnknown_var& reference)
{
    const KOVIMf3DAxisSystem_var axis{reference};
    if (!axis)
        KOVThrow("The reference is no axis system");
    return axis->GetMathAxis();
}

// One list of eight numbers serves three modes. The vector at position 1 is a direction, a first
// point or a set of coordinates, so a getter gives a sensible answer only in the mode it belongs
// to.
class KOVPrtTranslateFeature final : public KOVPrtTransformedShape, public KOVINUVTranslate {
public:
    // The mode is stored as a number among the other parameters. A number outside the listed modes
    // survives the cast and is refused in Transformation.
    Mode GetMode() override { return static_cast<Mode>(Parameters().at(kTranslateMode)); }
    KOVMathVector GetDirection() override { return VectorAt(kFirstVector); }
    double GetDistance() override { return Parameters().at(kTranslateDistance); }
    std::pair<KOVMathPoint, KOVMathPoint> GetPoints() override
    {
        // The points are stored as vectors from the origin, so adding each to the default point
        // gives the position back.
        return {KOVMathPoint{} + VectorAt(kFirstVector), KOVMathPoint{} + VectorAt(kSecondVector)};
    }
    KOVMathVector GetCoordinates() override { return VectorAt(kFirstVector); }

private:
    KOVMathTransformation Transformation() override
    {
        switch (GetMode()) {
        case kDirectionAndDistance:
            // The vector gives the direction and the distance the length: a distance of 0.01
            // metres along the z axis moves the element by 10 millimetres.
            return KOVMathTransformation::Translation(kMillimetresPerMetre * GetDistance() *
                                                      KOVMathDirection{GetDirection()});
        case kTwoPoints: {
            const auto [from, to] = GetPoints();
            // The difference of the two points is used as it stands, without the factor from
            // metres that the two other modes apply.
            return KOVMathTransformation::Translation(to - from);
        }
        case kCoordinates:
            return KOVMathTransformation::Translation(kMillimetresPerMetre * GetCoordinates());
        }
        // Reached when the stored number matches none of the modes.
        KOVThrow("Unknown mode of translation");
    }
};

// A reference that is no point, line or plane feature may be one vertex, edge or face: a B-rep element, or a
// feature whose result is that one cell.
KOVCell_var CellOfReference(const KOVBaseUnknown_var& reference)
{
    // A B-rep element answers at once with its own cell, which may be of any dimension. The
    // callers convert it to the kind they need and get null if it is another.
    if (const KOVIBRepAccess_var access{reference})
        return access->GetCell();
    const KOVIGeometricalElement_var element{reference};
    const KOVBody_var body = element ? element->GetBodyResult() : nullptr;
    // Covers three cases: no geometrical element, an empty body with a negative dimension, and a
    // body without cells of its own dimension.
    if (!body || body->GetDimension() < 0 || body->GetCells(body->GetDimension()).empty())
        return nullptr;
    // Takes the first cell of the highest dimension: the edge of a one-edge wire, not its
    // vertices. Of a result with several such cells the others are not looked at.
    return body->GetCells(body->GetDimension()).front();
}

// Tries a point feature first, then a vertex. Anything else gives no value rather than an error,
// so that a caller can go on to try a line or a plane.
std::optional<KOVMathPoint> PointOfReference(const KOVBaseUnknown_var& reference)
{
    if (const KOVIMfPoint_var point{reference})
        return point->GetPoint();
    const KOVVertex_var vertex{CellOfReference(reference)};
    return vertex ? std::optional{vertex->GetMathPoint()} : std::nullopt;
}

// An edge that is not straight gives its tangent at its middle.
std::optional<KOVMathLine> LineOfReference(const KOVBaseUnknown_var& reference)
{
    if (const KOVIMfLine_var line{reference})
        return line->GetLine();
    const KOVEdge_var edge{CellOfReference(reference)};
    if (!edge)
        return std::nullopt;
    // A straight edge may run against its line. Multiplying by the orientation, +1 or -1, makes
    // the direction follow the edge, which decides the sense of a rotation about it.
    if (const KOVLine_var line{edge->GetCurve()}) {
        const KOVMathLine straight = line->GetMathLine();
        return KOVMathLine{straight.GetOrigin(), edge->GetOrientation() * straight.GetDirection()};
    }
    // The middle is that of the parameter range, which on an uneven curve need not be the middle
    // of its length.
    const double middle = edge->GetLimits().At(0.5);
    return KOVMathLine{edge->GetCurve()->EvalPoint(middle),
                       KOVMathDirection{edge->GetCurve()->EvalFirstDeriv(middle)}};
}

// Gives a plane for a plane feature or a flat face, and no value for a curved face, an edge or a
// vertex.
std::optional<KOVMathPlane> PlaneOfReference(const KOVBaseUnknown_var& reference)
{
    if (const KOVIMfPlane_var plane{reference})
        return plane->GetPlane();
    const KOVFace_var face{CellOfReference(reference)};
    // The null surface handed on when there is no face makes the plane null as well, so one test
    // covers both cases.
    const KOVPlane_var plane{face ? face->GetSurface() : nullptr};
    if (!plane)
        return std::nullopt;
    const KOVMathPlane flat = plane->GetMathPlane();
    // The normal has to follow the face. Turning round just the first direction does this and
    // keeps the axes right-handed: with first x and second y the normal is z, with -x and y it is
    // -z.
    return face->GetOrientation() > 0
               ? flat
               : KOVMathPlane{flat.GetOrigin(), -flat.GetFirstDirection(), flat.GetSecondDirection()};
}

// The kind of the reference chooses the symmetry: a mirror in a plane, a half turn about a line,
// or an inversion through a point.
class KOVPrtSymmetryFeature final : public KOVPrtTransformedShape, public KOVINUVSymmetry {
public:
    KOVBaseUnknown_var GetReference() override { return Reference(0); }

private:
    KOVMathTransformation Transformation() override
    {
        const KOVBaseUnknown_var reference = GetReference();
        if (const auto plane = PlaneOfReference(reference))
            return KOVMathTransformation::Reflection(*plane);
        // An edge reference arrives here because it yields no plane. A half turn is the same in
        // both senses, so the direction of the line does not matter.
        if (const auto line = LineOfReference(reference))
            return KOVMathTransformation::Rotation(*line, KOVPI);
        // Scaling by -1 sends each point to the far side of the centre: about (1, 0, 0), the point
        // (3, 0, 0) goes to (-1, 0, 0).
        if (const auto point = PointOfReference(reference))
            return KOVMathTransformation::Scaling(*point, -1);
        KOVThrow("A symmetry needs a plane, a line or a point");
    }
};

// Turns the element about a line feature or an edge. A curved edge serves through the tangent at
// its middle.
class KOVPrtRotateFeature final : public KOVPrtTransformedShape, public KOVINUVRotate {
public:
    KOVBaseUnknown_var GetAxis() override { return Reference(0); }
    // In radians, as it goes straight to the same operator that takes KOVPI for a half turn.
    double GetAngle() override { return Parameters().at(0); }

private:
    KOVMathTransformation Transformation() override
    {
        const auto line = LineOfReference(GetAxis());
        if (!line)
            KOVThrow("A rotation needs a line");
        return KOVMathTransformation::Rotation(*line, GetAngle());
    }
};

// About a point the whole shape grows evenly; from a plane it is stretched along the normal alone.
class KOVPrtScalingFeature final : public KOVPrtTransformedShape, public KOVINUVScaling {
public:
    KOVBaseUnknown_var GetReference() override { return Reference(0); }
    double GetRatio() override { return Parameters().at(0); }

private:
    KOVMathTransformation Transformation() override
    {
        const KOVBaseUnknown_var reference = GetReference();
        if (const auto point = PointOfReference(reference))
            return KOVMathTransformation::Scaling(*point, GetRatio());
        if (const auto plane = PlaneOfReference(reference)) {
            const KOVMathPlane across = *plane;
            // The axes are built from the plane so that the third is its normal, and the ratio
            // stands third to match. With the plane z = 0 and a ratio of 2, the point (1, 1, 3)
            // goes to (1, 1, 6).
            return KOVMathTransformation::Affinity({across.GetOrigin(), across.GetFirstDirection(),
                                                    across.GetSecondDirection(), across.GetNormal()},
                                                   {1, 1, GetRatio()});
        }
        KOVThrow("A scaling needs a point or a plane");
    }
};

// Stretches by three ratios, one along each axis of the referenced system and about its origin.
// The ratios are the first three parameters, in the order x, y, z.
class KOVPrtAffinityFeature final : public KOVPrtTransformedShape, public KOVINUVAffinity {
public:
    KOVBaseUnknown_var GetAxisSystem() override { return Reference(0); }
    KOVMathVector GetRatios() override { return VectorAt(0); }

private:
    KOVMathTransformation Transformation() override
    {
        return KOVMathTransformation::Affinity(AxisOf(GetAxisSystem()), GetRatios());
    }
};

class KOVPrtAxisToAxisFeature final : public KOVPrtTransformedShape, public KOVINUVAxisToAxis {
public:
    // The order of the two references carries the meaning: the first is where the element stands,
    // the second where it goes. Swapping them gives the inverse move.
    KOVBaseUnknown_var GetReferenceAxisSystem() override { return Reference(0); }
    KOVBaseUnknown_var GetTargetAxisSystem() override { return Reference(1); }

private:
    KOVMathTransformation Transformation() override
    {
        // Read from the right: the inverse brings a point into the coordinates of the reference
        // system, and the target then places these. With parallel axes and origins at x = 1 and x
        // = 5, a point at x = 2 has the coordinate 1 and lands at x = 6.
        return KOVMathTransformation{AxisOf(GetTargetAxisSystem())} *
               KOVMathTransformation{AxisOf(GetReferenceAxisSystem())}.ComputeInverse();
    }
};

// The profile is the element; the support, a sheet, the reference.
class KOVPrtProjectFeature final : public KOVPrtDerivedShape, public KOVINUVProject {
public:
    KOVISpecObject_var GetProfile() override { return GetSpecObject(kInputKey); }
    KOVISpecObject_var GetProjectionSupport() override { return GetSpecObjects(kReferencesKey).at(0); }
    // No value means a projection along the normal of the support.
    std::optional<KOVMathVector> GetDirection() override { return GivenDirection(); }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        const KOVNamedBody& profile = Input();
        const KOVNamedBody& support = GetResultOf(GetProjectionSupport());
        std::optional<KOVMathVector> direction = GetDirection();
        if (!direction) {
            // The first face gives the normal for the whole projection, so without a direction the
            // support should be flat throughout. A support without faces ends in the same error as
            // a curved one.
            const std::vector<KOVCell_var>& faces = support.GetBody()->GetCells(kFaceDimension);
            const KOVPlane_var plane{faces.empty() ? nullptr : KOVFace_var(faces.front())->GetSurface()};
            if (!plane)
                KOVThrow("A projection along the normal needs a planar support");
            direction = plane->GetMathPlane().GetNormal();
        }
        // The results are named after the cells of the profile and not after the support.
        // GetOrigins still looks in both, since the support is among the references.
        return Remake(profile, KOVProject(profile.GetBody(), support.GetBody(), *direction), "projection",
                      KOVDescent::Generated);
    }
};

// The element is cut by the references; every piece stays.
class KOVPrtSplitFeature final : public KOVPrtDerivedShape, public KOVINUVSplit {
public:
    KOVISpecObject_var GetElementToCut() override { return GetSpecObject(kInputKey); }
    std::vector<KOVISpecObject_var> GetCuttingElements() override { return GetSpecObjects(kReferencesKey); }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        std::vector<KOVBody_var> tools;
        for (const KOVISpecObject_var& cutter : GetCuttingElements())
            tools.push_back(GetResultOf(cutter).GetBody());
        // The pieces keep the names of the element they were cut from. The cutters serve as tools
        // and pass on no names.
        return Keep(Input(), KOVSplit(Input().GetBody(), tools));
    }
};

// Joins the element and all references into one body. Unlike the features with one main input, it
// takes names from every element.
class KOVPrtAssembleFeature final : public KOVPrtDerivedShape, public KOVINUVAssemble {
public:
    std::vector<KOVISpecObject_var> GetElements() override { return Elements(); }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        std::vector<KOVBody_var> bodies;
        for (const KOVISpecObject_var& element : Elements())
            bodies.push_back(GetResultOf(element).GetBody());
        // One operation joins all the bodies, so a single history covers them and can serve each
        // element in turn.
        const KOVModelingResult made = KOVAssemble(bodies);
        _history = made.history;
        KOVNamedBody named{made.body};
        // Each pass names the cells that come from that element. Keep cannot be used here, as it
        // inherits from one input.
        for (const KOVISpecObject_var& element : Elements())
            named.Inherit(GetResultOf(element), made.history);
        return named;
    }
};

// Where the element and the reference cross.
class KOVPrtIntersectFeature final : public KOVPrtDerivedShape, public KOVINUVIntersect {
public:
    std::vector<KOVISpecObject_var> GetElements() override { return Elements(); }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        // The first element names the result. The reference gives no names but can still be
        // reached through GetOrigins.
        const KOVNamedBody& element = Input();
        return Remake(
            element,
            KOVIntersect(element.GetBody(), GetResultOf(GetSpecObjects(kReferencesKey).at(0)).GetBody()),
            "intersection", KOVDescent::Generated);
    }
};

// A profile swept along a guide, the element. Without a profile element it sweeps a circle of the radius,
// square to the guide where the guide begins.
class KOVPrtSweepFeature final : public KOVPrtDerivedShape, public KOVISweep {
public:
    // Null when the sweep has no profile element; Compute then builds the circle itself.
    KOVISpecObject_var GetProfileElement() override { return FirstReference(); }

private:
    // The circle stands at an end of the guide, square to it.
    KOVBody_var ImplicitProfile(const KOVBody_var& guide) const
    {
        // Looks through the edges of the guide for a free end, and takes the first that it finds,
        // trying the start of each edge before its end.
        for (const KOVCell_var& cell : guide->GetCells(kEdgeDimension)) {
            const KOVEdge_var edge{cell};
            for (const bool atStart : {true, false}) {
                const KOVVertex_var end = atStart ? edge->GetStartVertex() : edge->GetEndVertex();
                // A vertex inside the guide touches two edges and is passed over; a free end
                // touches one. A closed guide has no free end, so the loops run out and the error
                // below is raised.
                if (guide->GetNeighbours(end).size() != 1)
                    continue;
                const KOVCrvLimits limits = edge->GetLimits();
                const KOVMathVector tangent =
                    edge->GetCurve()->EvalFirstDeriv(atStart ? limits.low : limits.high);
                // The tangent of the guide serves as the normal of the plane, which puts the
                // circle square to the guide and centred on its end.
                const KOVMathPlane across{end->GetMathPoint(), tangent};
                // The radius is the first parameter, in metres: 0.005 gives a circle of 5
                // millimetres.
                return KOVMakeWire(
                           {GetGeoFactory()->CreateCircle(across, kMillimetresPerMetre * Parameters().at(0))})
                    .body;
            }
        }
        KOVThrow("A sweep without a profile needs an open guide");
    }

    std::optional<KOVNamedBody> Compute() override
    {
        const KOVNamedBody& guide = Input();
        const KOVISpecObject_var profileElement = GetProfileElement();
        // A pointer because the profile is optional; the implicit circle belongs to no feature and
        // has no names to pass on.
        const KOVNamedBody* profile = profileElement ? &GetResultOf(profileElement) : nullptr;
        const KOVModelingResult made =
            KOVSweep(profile ? profile->GetBody() : ImplicitProfile(guide.GetBody()), guide.GetBody());
        _history = made.history;
        KOVNamedBody named{made.body};
        // Has to come before the naming by stretches, which takes just the faces left without a
        // name.
        if (profile)
            named.NameAfter(*profile, made.history, KOVDescent::Generated, GetId(), "side", kFaceDimension);
        // The faces of a circle, or of a single profile edge, are known by the stretch of the guide.
        const std::vector<KOVCell_var>& stretches = guide.GetBody()->GetCells(kEdgeDimension);
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            std::vector<KOVCell_var> faces = made.history.GetResults(stretches[i], KOVDescent::Generated);
            // Faces already named after the profile are dropped, so that they do not get a second
            // name. With the implicit circle nothing is named yet and all the faces of a stretch
            // remain: a guide of three edges gives "stretch0" to "stretch2".
            std::erase_if(faces, [&](const KOVCell_var& face) { return named.Find(face) != nullptr; });
            named.Name(faces, GetId(), "stretch" + std::to_string(i));
        }
        return named;
    }
};

// Two sheets cut by each other. Of each, the pieces on one side of the other are kept: the side of the
// other's normal for a sense of +1, the opposite side for -1. The kept pieces are joined.
class KOVPrtTrimFeature final : public KOVPrtDerivedShape, public KOVINUVTrim {
public:
    // The order is that of the two senses: the element goes with the first, the reference with the
    // second.
    std::vector<KOVISpecObject_var> GetElements() override { return Elements(); }

private:
    // +1 when the inner point of a piece lies along the normal of the nearest face of a sheet, else -1.
    static int SideOf(const KOVFace_var& piece, const KOVBody_var& sheet)
    {
        // A point inside the piece is used because its border may lie on the other sheet, where
        // the height is zero and tells no side.
        const KOVMathPoint inner = piece->GetInnerPoint();
        std::optional<std::pair<double, double>> nearest; // the distance, and the height along the normal
        for (const KOVCell_var& cell : sheet->GetCells(kFaceDimension)) {
            const KOVFace_var face{cell};
            // Takes the foot of the point on each face of the sheet and keeps the nearest. With a
            // sheet in z = 0 whose normal is +z, the inner point (1, 1, 3) has its foot at (1, 1,
            // 0) and a height of 3, so the side is +1.
            const KOVMathPoint foot = KOVJEBNearestPoint(inner, face);
            const std::vector<KOVSurParam> at = KOVJEBCreateProjection(foot, face);
            const double distance = inner.DistanceTo(foot);
            // A face on which the foot has no parameters is left out, as its normal could not be
            // evaluated. Of two faces at the same distance the first stays.
            if (!at.empty() && (!nearest || distance < nearest->first))
                nearest = std::pair{distance, Dot(inner - foot, face->EvalNormal(at.front()))};
        }
        if (!nearest)
            KOVThrow("A piece of a trimmed sheet lies beyond the other sheet");
        // A height of exactly zero counts as the opposite side, -1.
        return nearest->second > 0 ? 1 : -1;
    }

    // Cuts one sheet by the other and keeps the pieces on the wanted side. The other sheet is a
    // tool here and does not enter the result.
    static KOVModelingResult KeptPieces(const KOVBody_var& sheet, const KOVBody_var& other, int sense)
    {
        const KOVModelingResult cut = KOVSplit(sheet, {other});
        std::vector<KOVCell_var> kept;
        for (const KOVCell_var& piece : cut.body->GetCells(kFaceDimension)) {
            // The sense must be exactly 1 or -1, because SideOf returns nothing else: any other
            // number matches no piece and leads to the error below.
            if (SideOf(KOVFace_var{piece}, other) == sense)
                kept.push_back(piece);
        }
        if (kept.empty())
            KOVThrow("A trim keeps nothing of a sheet");
        // Chaining the two histories makes the origins lead from the kept pieces to the sheet as
        // it was before the cut, which is what the inputs hold.
        return cut.Then(KOVExtract(cut.body, kept));
    }

    std::optional<KOVNamedBody> Compute() override
    {
        const std::vector<KOVISpecObject_var> elements = Elements();
        const KOVNamedBody &first = GetResultOf(elements.at(0)), &second = GetResultOf(elements.at(1));
        const std::vector<double> senses = Parameters();
        const KOVModelingResult firstKept =
            KeptPieces(first.GetBody(), second.GetBody(), static_cast<int>(senses.at(0)));
        // The second sheet is cut by the whole first sheet and not by what was kept of it, so the
        // two cuts do not depend on each other.
        const KOVModelingResult secondKept =
            KeptPieces(second.GetBody(), first.GetBody(), static_cast<int>(senses.at(1)));
        // Origins in the pieces of one sheet pass the other's history unchanged.
        const KOVModelingResult made =
            firstKept.Then(secondKept.Then(KOVAssemble({firstKept.body, secondKept.body})));
        _history = made.history;
        KOVNamedBody named{made.body};
        // Names come from both sheets through the one chained history, which starts at the cells
        // of the original sheets.
        named.Inherit(first, made.history);
        named.Inherit(second, made.history);
        return named;
    }
};

// Fills in what the shape features have in common, so that an entry below gives just its class,
// its type name and its attributes.
template <class Feature>
KOVStartUp::Definition Declare(const char* type, const std::vector<KOVAttrDeclaration>& attributes)
{
    return {.type = type,
            .superType = kShapeFeatureType,
            .attributes = attributes,
            .make = KOVMakeFeature<Feature>};
}

// Has to stay above the entries that use it and below the three attributes it copies, since the
// objects of this file are built in the order of their definitions.
const std::vector<KOVAttrDeclaration> kDerivedAttributes{kInputAttribute, kParametersAttribute,
                                                         kReferencesAttribute};
// The sketch has no element or parameters: its one attribute is the archived definition that
// Profile reads.
const KOVStartUp kSketch{Declare<KOVPrtSketchFeature>("NUVSketch", {kDefinitionAttribute})};
// The extrude and the thickness declare no references, because they work on their one input alone.
const KOVStartUp kExtrude{
    Declare<KOVPrtExtrudeFeature>("NUVExtrude", {kInputAttribute, kParametersAttribute})};
const KOVStartUp kThickness{
    Declare<KOVPrtThicknessFeature>("NUVThickness", {kInputAttribute, kParametersAttribute})};
const KOVStartUp kTranslate{Declare<KOVPrtTranslateFeature>("NUVTranslate", kDerivedAttributes)};
const KOVStartUp kSymmetry{Declare<KOVPrtSymmetryFeature>("NUVSymmetry", kDerivedAttributes)};
const KOVStartUp kRotate{Declare<KOVPrtRotateFeature>("NUVRotate", kDerivedAttributes)};
const KOVStartUp kScaling{Declare<KOVPrtScalingFeature>("NUVScaling", kDerivedAttributes)};
const KOVStartUp kAffinity{Declare<KOVPrtAffinityFeature>("NUVAffinity", kDerivedAttributes)};
const KOVStartUp kOffset{Declare<KOVPrtOffsetFeature>("NUVOffset", kDerivedAttributes)};
const KOVStartUp kProject{Declare<KOVPrtProjectFeature>("NUVProject", kDerivedAttributes)};
const KOVStartUp kSplit{Declare<KOVPrtSplitFeature>("NUVSplit", kDerivedAttributes)};
const KOVStartUp kAssemble{Declare<KOVPrtAssembleFeature>("NUVAssemble", kDerivedAttributes)};
const KOVStartUp kIntersect{Declare<KOVPrtIntersectFeature>("NUVIntersect", kDerivedAttributes)};
const KOVStartUp kAxisToAxis{Declare<KOVPrtAxisToAxisFeature>("NUVAxisToAxis", kDerivedAttributes)};
const KOVStartUp kSweep{Declare<KOVPrtSweepFeature>("NUVSweep", kDerivedAttributes)};
const KOVStartUp kTrim{Declare<KOVPrtTrimFeature>("NUVTrim", kDerivedAttributes)};

// In the tree, and up to date; a definition that the modeller cannot take raises its error.
KOVISpecObject_var Add(const KOVIContainer_var& container, const KOVStartUp& startUp,
                       const KOVISpecObject_var& input, const std::vector<double>& parameters,
                       const std::vector<KOVISpecObject_var>& references = {})
{
    const KOVFeature_var feature{KOVCreatePrtFeature(container, startUp.GetDefinition().type)};
    feature->SetSpecObject(kInputKey, input);
    feature->SetDoubles(kParametersKey, parameters);
    // Positions in an attribute list start at 1, so the size plus one appends. The references come
    // back in the order given, and the first is position 0 of the vector that the features read.
    for (const KOVISpecObject_var& reference : references)
        feature->SetSpecObject(kReferencesKey, reference, feature->GetListSize(kReferencesKey) + 1);
    // The feature enters the tree before it is computed, so it is already there when Update raises
    // an error.
    KOVINUVProceduralView_var(feature)->InsertInProceduralView();
    feature->Update();
    return feature;
}

} // namespace

KOVISpecObject_var KOVAddSketch(const KOVIContainer_var& container, const KOVPrtProfile& profile)
{
    const KOVFeature_var feature{KOVCreatePrtFeature(container, kSketch.GetDefinition().type)};
    // A sketch has neither input nor parameters, so it does not go through Add. The profile must
    // be written before the update, which reads it back.
    KOVPrtArchive::Write(*feature, profile);
    KOVINUVProceduralView_var(feature)->InsertInProceduralView();
    feature->Update();
    return feature;
}

KOVISpecObject_var KOVAddExtrude(const KOVIContainer_var& container, const KOVISpecObject_var& profile,
                                 const std::optional<KOVMathVector>& direction, double length)
{
    const KOVMathVector along = direction.value_or(KOVMathVector{});
    // Without a direction the list begins with four zeros: the flag and an unused vector. They
    // keep the length at position 4.
    return Add(container, kExtrude, profile, {direction ? 1.0 : 0.0, along.x, along.y, along.z, length});
}

KOVISpecObject_var KOVAddThickness(const KOVIContainer_var& container, const KOVISpecObject_var& sheet,
                                   double firstOffset, double secondOffset, int sense)
{
    // The sense is stored as a number with the offsets, and GetOrientation turns it back into a
    // sign.
    return Add(container, kThickness, sheet, {firstOffset, secondOffset, static_cast<double>(sense)});
}

KOVISpecObject_var KOVAddTranslate(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                   KOVINUVTranslate::Mode mode, const KOVMathVector& first,
                                   const KOVMathVector& second, double distance)
{
    // All eight numbers are stored whatever the mode, so each keeps its fixed position. Those that
    // the mode does not use have no effect on the result.
    return Add(
        container, kTranslate, element,
        {static_cast<double>(mode), first.x, first.y, first.z, second.x, second.y, second.z, distance});
}

KOVISpecObject_var KOVAddSymmetry(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                  const KOVISpecObject_var& reference)
{
    // No parameters are needed: the kind of the reference decides what the symmetry does.
    return Add(container, kSymmetry, element, {}, {reference});
}

KOVISpecObject_var KOVAddRotate(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                const KOVISpecObject_var& axis, double angle)
{
    return Add(container, kRotate, element, {angle}, {axis});
}

KOVISpecObject_var KOVAddScaling(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                 const KOVISpecObject_var& reference, double ratio)
{
    return Add(container, kScaling, element, {ratio}, {reference});
}

KOVISpecObject_var KOVAddAffinity(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                  const KOVISpecObject_var& axisSystem, const KOVMathVector& ratios)
{
    return Add(container, kAffinity, element, {ratios.x, ratios.y, ratios.z}, {axisSystem});
}

KOVISpecObject_var KOVAddAxisToAxis(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                    const KOVISpecObject_var& from, const KOVISpecObject_var& to)
{
    // The system to leave goes first and the one to reach second, as the feature reads them by
    // position.
    return Add(container, kAxisToAxis, element, {}, {from, to});
}

KOVISpecObject_var KOVAddProjection(const KOVIContainer_var& container, const KOVISpecObject_var& profile,
                                    const KOVISpecObject_var& support,
                                    const std::optional<KOVMathVector>& direction)
{
    const KOVMathVector along = direction.value_or(KOVMathVector{});
    // The same start of the list as for an extrude, flag and then vector, which lets both features
    // read it through GivenDirection.
    return Add(container, kProject, profile, {direction ? 1.0 : 0.0, along.x, along.y, along.z}, {support});
}

KOVISpecObject_var KOVAddSplit(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                               const std::vector<KOVISpecObject_var>& cutters)
{
    // The cutters become the references, and may be several; the element alone is the input whose
    // names live on.
    return Add(container, kSplit, element, {}, cutters);
}

KOVISpecObject_var KOVAddAssemble(const KOVIContainer_var& container,
                                  const std::vector<KOVISpecObject_var>& elements)
{
    // The first element becomes the input and the others the references: {a, b, c} is stored as a
    // and {b, c}, and Elements puts them together again in that order. An empty list has no first
    // element and cannot be assembled.
    return Add(container, kAssemble, elements.at(0), {}, {elements.begin() + 1, elements.end()});
}

KOVISpecObject_var KOVAddIntersect(const KOVIContainer_var& container, const KOVISpecObject_var& first,
                                   const KOVISpecObject_var& second)
{
    return Add(container, kIntersect, first, {}, {second});
}

KOVISpecObject_var KOVAddOffset(const KOVIContainer_var& container, const KOVISpecObject_var& sheet,
                                double distance, const KOVISpecObject_var& side)
{
    // The side is stored only when there is one, so that FirstReference sees an empty list and not
    // a null entry.
    return Add(container, kOffset, sheet, {distance},
               side ? std::vector{side} : std::vector<KOVISpecObject_var>{});
}

KOVISpecObject_var KOVAddSweep(const KOVIContainer_var& container, const KOVISpecObject_var& profile,
                               const KOVISpecObject_var& guide, double radius)
{
    // The guide is the element here, although the profile comes first among the arguments. The
    // radius is always stored but is read only when there is no profile.
    return Add(container, kSweep, guide, {radius},
               profile ? std::vector{profile} : std::vector<KOVISpecObject_var>{});
}

KOVISpecObject_var KOVAddTrim(const KOVIContainer_var& container, const KOVISpecObject_var& first,
                              const KOVISpecObject_var& second, int firstSense, int secondSense)
{
    // The two senses stand in the order of the two sheets. Each says which side of the other sheet
    // is kept, and has to be 1 or -1.
    return Add(container, kTrim, first, {static_cast<double>(firstSense), static_cast<double>(secondSense)},
               {second});
}
