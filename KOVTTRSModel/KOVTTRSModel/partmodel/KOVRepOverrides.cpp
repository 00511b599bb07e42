/*
 * Walks the children of a bag and writes the colour, line style or symbol read from the properties
 * into their graphic attributes. Surfaces are treated face by face, custom representations by
 * their first item. Values beyond the largest allowed are replaced by a fixed one rather than cut
 * down to the limit.
 */
#include "KOVRepOverrides.h"

#include "KOVIVisProperties.h"
#include "KOVRep.h"

namespace {

using Attributes = KOVGraphicAttributeSet;
using enum KOVVisProperty;

constexpr unsigned kLargestChannel = 255;
constexpr unsigned kLargestLineType = 63;
constexpr unsigned kLargestWidth = 55;
constexpr unsigned kPlainLine = 1; // solid, and thin

// A red of 300 becomes 0 and not 255, while an opacity of 300 becomes opaque.
unsigned AtMost(unsigned largest, unsigned value, unsigned otherwise)
{
    return value <= largest ? value : otherwise;
}

void Recolor(Attributes& attributes, const KOVVisPropertiesValues& values)
{
    // The flags for other sources of colour have to go before the own colour is set, and the index
    // must say true colour for the channels below to count.
    attributes.flags &= ~(Attributes::kHighlighted | Attributes::kInheritedColor | Attributes::kLowIntensity);
    attributes.flags |= Attributes::kOwnColor;
    attributes.Set(Attributes::kColorIndex, Attributes::kTrueColor);
    attributes.red = AtMost(kLargestChannel, values.red, 0);
    attributes.green = AtMost(kLargestChannel, values.green, 0);
    attributes.blue = AtMost(kLargestChannel, values.blue, 0);
    attributes.alpha = AtMost(kLargestChannel, values.opacity, Attributes::kOpaque);
}

} // namespace

void ApplyOverrides(KOV3DBagRep& bag, KOVIVisProperties& properties)
{
    KOVVisPropertiesValues values;
    const auto read = [&](KOVVisGeometry geometry, std::initializer_list<KOVVisProperty> wanted) {
        for (const KOVVisProperty property : wanted)
            properties.GetPropertiesAtt(values, property, geometry);
    };

    for (const KOVRep_var& child : bag.GetChildren()) {
        if (const KOVSurfacicRep_var surface{child}) {
            read(KOVVisGeometry::Surface, {Color, Opacity});
            // All faces of a surface share the one set of values read above.
            for (KOVLeafRep::Item& face : surface->GetItems()) {
                Recolor(face.attributes, values);
                face.attributes.flags |= Attributes::kOwnOpacity;
            }
        } else if (const KOV3DCustomRep_var custom{child}; custom && !custom->GetItems().empty()) {
            auto& [primitive, attributes] = custom->GetItems().front();
            if (KOVAnswers<KOV3DLineGP>(primitive)) {
                read(KOVVisGeometry::Line, {Color, LineType, Width});
                Recolor(attributes, values);
                attributes.Set(Attributes::kLineType, AtMost(kLargestLineType, values.lineType, kPlainLine));
                attributes.Set(Attributes::kLineWidth, AtMost(kLargestWidth, values.width, kPlainLine));
            } else if (const KOV3DMarkerGP_var marker{primitive}) {
                read(KOVVisGeometry::Marker, {Color, Symbol});
                Recolor(attributes, values);
                // The symbol is set on the marker primitive, unlike the colour, which goes to the
                // item's attributes.
                marker->SetSymbolType(values.symbol);
            }
        }
    }
}
