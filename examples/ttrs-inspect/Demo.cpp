/*
 * Runs one scenario from end to end: it builds a plate, picks faces by points, lets the library
 * propose and create a TTRS for each feature, then edits the plate. The same TTRS handles are kept
 * across the edit and described again, so the differences printed are those that the TTRSs took
 * from the model. The picks are worked out from the dimensions before the edit, and are used only
 * before it.
 */
#include "Demo.h"

#include "Client.h"
#include "KOVBody.h"
#include "KOVDocument.h"
#include "KOVGeometricOperators.h"
#include "KOVIGeometricalElement.h"
#include "KOVIPrtPart.h"
#include "KOVISpecObject.h"
#include "KOVPartDesign.h"

#include <iostream>

namespace {

// Also the height of the top face: the plate is drawn at z = 0, and the holes, the slot and the
// boss all start at z = 20.
constexpr double kThickness = 20;
constexpr double kSlotDepth = 10;

KOVMathPlane Level(const KOVMathPoint& origin)
{
    return {origin, KOVMathI, KOVMathJ};
}

KOVPrtProfile Rectangle(const KOVMathPoint& corner, double length, double width)
{
    // The points are measured from the corner, which is the origin of the plane, so the outline
    // starts at {0, 0} wherever the rectangle lies.
    return KOVPrtProfile::Polygon(Level(corner), {{0, 0}, {length, 0}, {length, width}, {0, width}});
}

KOVPrtPrism Slot(double width)
{
    // The rectangle runs from y = -1 to 61, past both sides of the 60 wide plate, so the slot is
    // open at both ends. One wall stays at x = 100; the other is at 108 for a width of 8 and moves
    // to 112 for 12.
    return {Rectangle({100, -1, kThickness}, width, 62), kSlotDepth};
}

KOVPrtPrism Boss(double diameter)
{
    return {KOVPrtProfile::Circle(Level({50, 30, kThickness}), diameter / 2), /*height*/ 12};
}

KOVPrtHole Hole(double x, double y, double diameter)
{
    return {.entry = {x, y, kThickness}, .direction = -KOVMathK, .diameter = diameter};
}

// The host's share: a part, its features, and faces picked by where they are.
class Plate {
public:
    Plate()
    {
        KOVAddPad(_body, {Rectangle(KOVMathO, 120, 60), kThickness});
        // Handles are kept only for the three features that Edit changes.
        _firstHole = KOVIPrtHoleDefinition_var{KOVAddHole(_body, Hole(20, 15, 8))};
        KOVAddHole(_body, Hole(80, 15, 8));
        KOVAddHole(_body, Hole(80, 45, 8));
        KOVAddHole(_body, Hole(20, 45, 8));
        _slot = KOVIPrtPrism_var{KOVAddPocket(_body, Slot(8))};
        _boss = KOVIPrtPrism_var{KOVAddPad(_body, Boss(16))};
        Update();
    }

    void Edit()
    {
        // Only this hole grows. The other three keep their diameter of 8, so the TTRS of the four
        // holes then covers unequal ones.
        _firstHole->SetDefinition(Hole(20, 15, 10));
        _slot->SetDefinition(Slot(12));
        _boss->SetDefinition(Boss(20));
        Update();
    }

    // Gives one face for each point, in the same order. The nearest face is taken however far away
    // it is, so a point should lie on the face that is meant and clear of its edges.
    Selection FacesAt(const std::vector<KOVMathPoint>& points) const
    {
        const KOVIGeometricalElement_var result{_body};
        const KOVBody_var solid = result->GetBodyResult();
        Selection faces;
        for (const KOVMathPoint& point : points) {
            const auto distance = [&](const KOVCell_var& face) {
                return KOVJEBNearestPoint(point, face).DistanceTo(point);
            };
            faces.Append(KOVBRepDecodeCellInBody(
                std::ranges::min(solid->GetCells(kFaceDimension), {}, distance), solid));
        }
        return faces;
    }

private:
    // Rebuilds the solid, and with it every TTRS on its faces.
    void Update()
    {
        const KOVISpecObject_var part{KOVGetPartOf(_document)};
        part->Update();
    }

    // Must be declared before _body, whose initialiser reads it: members are initialised in the
    // order of their declaration.
    KOVDocument_var _document = KOVCreatePartDocument();
    KOVISpecObject_var _body = KOVGetPartOf(_document)->GetMainBody();
    KOVIPrtHoleDefinition_var _firstHole;
    KOVIPrtPrism_var _slot, _boss;
};

struct Feature {
    std::string name;
    std::vector<KOVMathPoint> picks;
    KOVITTRS_var ttrs;
    std::vector<std::string> description;
};

void PrintChanges(const Feature& feature)
{
    const std::vector<std::string> now = Describe(feature.ttrs);
    // There is no return after this row because none is needed: when the descriptions are equal,
    // the loop below finds nothing to print.
    if (now == feature.description)
        PrintRow(feature.name, {"unchanged"});
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        if (now[i] != feature.description[i])
            PrintRow(feature.name, {kColumns[i], feature.description[i] + " -> " + now[i]});
    }
}

} // namespace

void RunDemo()
{
    Plate plate;
    // Each pick lies on a wall, halfway along its height. The first hole has its centre at x = 20
    // and a radius of 4, hence 24; the boss has its centre at 50 and a radius of 8, hence 58. The
    // slot needs both of its walls, and the four holes are taken as one group.
    std::vector<Feature> features{
        {"top", {{5, 30, 20}}},
        {"holes", {{24, 15, 10}, {84, 15, 10}, {84, 45, 10}, {24, 45, 10}}},
        {"slot", {{100, 30, 15}, {108, 30, 15}}},
        {"boss", {{58, 30, 26}}},
    };
    std::cout << "A plate of 120 x 60 x 20 mm, with four holes of diameter 8, a slot 8 wide and a boss of "
                 "diameter 16.\n";

    for (Feature& feature : features) {
        std::cout << "\nThe " << feature.name << " can be toleranced as:\n";
        const Selection faces = plate.FacesAt(feature.picks);
        const std::vector<FeatureType> types = Propose(faces);
        PrintProposal(types);
        const auto proposed = std::ranges::find_if(types, &FeatureType::proposed);
        // When no type is marked as proposed, kNone is what is asked for.
        feature.ttrs = Choose(faces, proposed == types.end() ? KOVFeatureType::kNone : proposed->code);
    }

    std::cout << "\nThe TTRSs of the proposed types:\n";
    PrintRow("feature", kColumns);
    // A loop of its own, so that every TTRS exists before the first is described. These
    // descriptions are what PrintChanges compares with after the edit.
    for (Feature& feature : features) {
        feature.description = Describe(feature.ttrs);
        PrintRow(feature.name, feature.description);
    }

    std::cout << "\nOne hole is opened to 10, the slot to 12, and the boss grows to 20. After the update:\n";
    plate.Edit();
    for (const Feature& feature : features)
        PrintChanges(feature);
}
