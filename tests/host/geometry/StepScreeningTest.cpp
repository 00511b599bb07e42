// Which STEP files open: real parts, edited here as other systems write them or as damage leaves them. What
// the parser says of what no shape depends on refuses nothing; a shape that the kernel does not make, or
// makes unmeasurable, refuses the file and is named.
#include "GeometryFixture.h"
#include "KOVStep.h"

#include <regex>
#include <set>

using testing::HasSubstr;
using testing::SizeIs;
using testing::ThrowsMessage;

namespace {

const std::filesystem::path kParts = KOV_TEST_DATA "/parts";

// The first occurrence of a text, replaced.
std::string Edited(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Entities added at the end of the data.
std::string Added(const std::string& text, const std::string& entities)
{
    const std::size_t end = text.rfind("ENDSEC;");
    return text.substr(0, end) + entities + "\n" + text.substr(end);
}

// The washer's units, its solid and the representation that holds it, as the kernel wrote them.
constexpr char kRadian[] = "#215 = ( NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) );";
constexpr char kMillimetre[] = "#214 = ( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) );";
constexpr char kSolid[] = "#15 = MANIFOLD_SOLID_BREP('',#16);";
constexpr char kItems[] = "#10 = ADVANCED_BREP_SHAPE_REPRESENTATION('',(#11,#15),#213);";
constexpr char kExponents[] = "#9990 = DIMENSIONAL_EXPONENTS(0.,0.,0.,0.,0.,0.,0.);";
constexpr char kLengthExponents[] = "#9990 = DIMENSIONAL_EXPONENTS(1.,0.,0.,0.,0.,0.,0.);";

// A degree, as some systems write it: the dimensions that the standard asks for are left to be derived.
std::string InDegrees(const std::string& text, const std::string& radian)
{
    const std::string number = radian.substr(0, radian.find(' '));
    return Added(
        Edited(text, radian,
               number + " = ( CONVERSION_BASED_UNIT('DEGREE',#9980) NAMED_UNIT(*) PLANE_ANGLE_UNIT() );"),
        "#9980 = PLANE_ANGLE_MEASURE_WITH_UNIT(PLANE_ANGLE_MEASURE(1.745329251994E-2),#9981);\n"
        "#9981 = ( NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) );");
}

// The leader of a note among the items of the representation of the solid, with its curve and style.
std::string WithLeader(const std::string& text)
{
    return Added(Edited(text, kItems, "#10 = ADVANCED_BREP_SHAPE_REPRESENTATION('',(#11,#15,#9975),#213);"),
                 "#9970 = CARTESIAN_POINT('',(20.,0.,0.));\n"
                 "#9971 = CARTESIAN_POINT('',(30.,10.,0.));\n"
                 "#9972 = POLYLINE('',(#9970,#9971));\n"
                 "#9973 = CURVE_STYLE('',#9976,POSITIVE_LENGTH_MEASURE(0.1),#9977);\n"
                 "#9974 = PRESENTATION_STYLE_ASSIGNMENT((#9973));\n"
                 "#9975 = (ANNOTATION_CURVE_OCCURRENCE() ANNOTATION_OCCURRENCE() "
                 "DRAUGHTING_ANNOTATION_OCCURRENCE() GEOMETRIC_REPRESENTATION_ITEM() LEADER_CURVE() "
                 "REPRESENTATION_ITEM('') STYLED_ITEM((#9974),#9972));\n"
                 "#9976 = DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');\n"
                 "#9977 = COLOUR_RGB('',0.,1.,0.);");
}

class StepScreening : public GeometryFixture {
protected:
    std::size_t FaceCount(const std::string& text) const
    {
        return KOVParseStep(_factory, text)->GetCells(kFaceDimension).size();
    }

    const std::string _washer = KOVLoadStepText(kParts / "washer_plain.step");
};

} // namespace

TEST_F(StepScreening, WhatTheParserSaysOfWhatNoShapeDependsOnRefusesNothing)
{
    const std::size_t faces = FaceCount(_washer);
    const std::pair<const char*, std::string> sound[]{
        {"a degree whose dimensions are left to be derived", InDegrees(_washer, kRadian)},
        {"no name for the solid", Edited(_washer, kSolid, "#15 = MANIFOLD_SOLID_BREP($,#16);")},
        {"the dimensions of the radian given",
         Added(
             Edited(_washer, kRadian, "#215 = ( NAMED_UNIT(#9990) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) );"),
             kExponents)},
        {"the leader of a note among the items", WithLeader(_washer)},
        {"no authorisation in the header", Edited(_washer, "'FreeCAD','Unknown');", "'FreeCAD',$);")},
    };
    for (const auto& [name, text] : sound) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FaceCount(text), faces);
    }
}

// The kernel resolves the units so written: the file says 45 and 60 in degrees, or its lengths in
// centimetres with their dimensions given.
TEST_F(StepScreening, UnitsThatTheParserComplainsOfStillScaleTheShapes)
{
    const std::string nut = KOVLoadStepText(kParts / "nut_hex_m5.step");
    // In degrees, to the thousandth that the file gives.
    const auto halfAngles = [&](const std::string& text) {
        std::multiset<double> angles;
        for (const KOVFace_var& face : FacesOn<KOVCone>(KOVParseStep(_factory, text)))
            angles.insert(
                std::round(KOVToDegrees(KOVCone_var { face->GetSurface() } -> GetHalfAngle()) * 1e3) / 1e3);
        return angles;
    };
    const std::multiset<double> angles = halfAngles(nut);
    ASSERT_TRUE(angles.contains(45) && angles.contains(60)) << testing::PrintToString(angles);
    const std::string degrees =
        std::regex_replace(std::regex_replace(InDegrees(nut, "#1521 = ( NAMED_UNIT(*) PLANE_ANGLE_UNIT() "
                                                             "SI_UNIT($,.RADIAN.) );"),
                                              std::regex{R"(,0\.785398163397\);)"}, ",45.);"),
                           std::regex{R"(,1\.047197673205\);)"}, ",60.);");
    EXPECT_EQ(halfAngles(degrees), angles);

    const double volume = Volume(KOVParseStep(_factory, _washer));
    const std::string centimetres = Added(
        Edited(_washer, kMillimetre, "#214 = ( LENGTH_UNIT() NAMED_UNIT(#9990) SI_UNIT(.CENTI.,.METRE.) );"),
        kLengthExponents);
    EXPECT_NEAR(Volume(KOVParseStep(_factory, centimetres)), 1000 * volume, 1e-6 * volume);
}

TEST_F(StepScreening, AShapeThatTheKernelDoesNotMakeOrMakesUnmeasurableRefusesTheFileAndIsNamed)
{
    // The washer's outer cylinder, and the line of its seam.
    const std::string outside = "#32 = CYLINDRICAL_SURFACE('',#33,7.9375);";
    const auto radius = [&](const char* value) {
        return Edited(_washer, outside, std::string{"#32 = CYLINDRICAL_SURFACE('',#33,"} + value + ");");
    };
    const std::string pin = KOVLoadStepText(kParts / "pushpin_drawing.step");
    const std::string nut = KOVLoadStepText(kParts / "nut_hex_m5.step");
    const std::pair<std::string, const char*> damaged[]{
        {radius("-5."), "entity #32: the radius -5 is not a positive finite length."},
        {radius("1.E308"), "entity #32: the radius 1e+308"},
        {radius("-0."), "entity #32: the radius -0"},
        // Positive, but so small that the face has no area.
        {radius("1.E-320"), "entity #17: the face has no area."},
        // A radius that the parser cannot read would be taken for none.
        {radius("$"), "entity #32: Parameter n0.3 (radius) not a Real."},
        {Edited(_washer, "#30 = DIRECTION('',(0.,0.,1.));", "#30 = DIRECTION('',(0.,0.,0.));"),
         "entity #30: the direction has no length."},
        // A circle of the drawing pin's head, and a cone of the nut that does not open.
        {Edited(pin, "#42 = CIRCLE('',#43,17.178999666338);", "#42 = CIRCLE('',#43,-5.);"), "entity #42"},
        {Edited(nut, "#43 = CONICAL_SURFACE('',#44,2.5,0.785398163397);",
                "#43 = CONICAL_SURFACE('',#44,2.5,0.);"),
         "entity #43: the semi-angle 0 makes no cone."},
        // A solid of a type that the kernel does not know.
        {Edited(_washer, kSolid, "#15 = MANIFOLD_SOLID_BRAP('',#16);"), "entity #10"},
        {_washer.substr(0, _washer.find("DATA;")) + "DATA;\nENDSEC;\nEND-ISO-10303-21;\n",
         "The STEP file holds no entity."},
    };
    for (const auto& [text, complaint] : damaged)
        EXPECT_THAT([&] { KOVParseStep(_factory, text); }, ThrowsMessage<KOVException>(HasSubstr(complaint)));
    EXPECT_EQ(_factory->GetCount(), 0u);
}

// Every value of the file is sound, but the transfer makes nothing of a cone that opens beyond a right angle,
// and says so.
TEST_F(StepScreening, WhatTheTransferDoesNotMakeIsNamed)
{
    const std::string nut = KOVLoadStepText(kParts / "nut_hex_m5.step");
    const std::string wide = Edited(nut, "#43 = CONICAL_SURFACE('',#44,2.5,0.785398163397);",
                                    "#43 = CONICAL_SURFACE('',#44,2.5,2.);");
    EXPECT_THAT([&] { KOVParseStep(_factory, wide); },
                ThrowsMessage<KOVException>(HasSubstr("entity #43: Surface has not been created.")));
}
