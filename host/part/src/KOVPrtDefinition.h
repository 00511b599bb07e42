// How a feature keeps its definition: as one list of reals, written and read by the same description.
#pragma once

#include "KOVError.h"
#include "KOVISpecAttrAccess.h"
#include "KOVPartDesign.h"

inline constexpr char kDefinitionKey[] = "Definition";
inline const KOVAttrDeclaration kDefinitionAttribute{kDefinitionKey, KOVAttrType::Double, KOVAttrShape::List};

class KOVPrtArchive {
public:
    // Takes a copy, because passing rebuilds the values in place. The list reaches the feature
    // after the whole definition has passed, so an error leaves the old list there.
    template <class Definition>
    static void Write(KOVISpecAttrAccess& feature, Definition definition)
    {
        KOVPrtArchive archive;
        archive.Pass(definition);
        feature.SetDoubles(kDefinitionKey, archive._values);
    }

    // Raises an error when the list is damaged.
    template <class Definition>
    static Definition Read(const KOVISpecAttrAccess& feature)
    {
        KOVPrtArchive archive;
        archive._values = feature.GetDoubles(kDefinitionKey);
        // Having a position is what switches the archive from writing to reading.
        archive._next = 0;
        Definition definition{};
        archive.Pass(definition);
        return definition;
    }

private:
    // The comma fold runs from left to right, so the order of the arguments is the order in the
    // list. For a prism the profile comes first and the length last; swapping them would misread
    // stored prisms.
    template <class... Fields>
    void PassAll(Fields&... fields)
    {
        (Pass(fields), ...);
    }

    void Pass(double& value);
    // A whole number from 0 to `most`.
    int PassWhole(int value, int most);

    void Pass(KOVMathPoint& point) { PassAll(point.x, point.y, point.z); }
    void Pass(KOVMathVector& vector) { PassAll(vector.x, vector.y, vector.z); }
    void Pass(KOVMathLine& line);
    void Pass(KOVMathPlane& plane);
    void Pass(KOVMathAxis& axis);
    void Pass(KOVMathTransformation& transformation);
    void Pass(KOVPrtProfile& profile);
    void Pass(KOVPrtPrism& prism) { PassAll(prism.profile, prism.length); }
    void Pass(KOVPrtRevolution& turned) { PassAll(turned.profile, turned.axis, turned.angle); }
    void Pass(KOVPrtRib& rib) { PassAll(rib.path, rib.radius); }
    void Pass(KOVPrtHole& hole);
    void Pass(KOVPrtChamfer& chamfer);
    void Pass(KOVPrtFillet& fillet) { Pass(fillet.radius); }

    // Grows while writing. When reading it is filled beforehand and stays unchanged, which is why
    // its length can serve as a limit.
    std::vector<double> _values;
    std::optional<std::size_t> _next; // set when reading
};
