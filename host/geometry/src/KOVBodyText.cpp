/*
 * Turns a body into the kernel's own text format and back; only the shape is written, so reading
 * rebuilds the body with no surface records and `keepsSolidSide` false.
 */
#include "KOVBodyText.h"

#include "KOVBodyBuilder.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>

#include <sstream>

namespace {

constexpr std::string_view kHeading = " Topology V";

} // namespace

std::string KOVBodyToText(const KOVBody_var& body)
{
    return CallKernel("The writing of the body", [&] {
        std::ostringstream text;
        BRepTools::Write(ModelOf(body), text, /*triangles*/ false, /*normals*/ false,
                         TopTools_FormatVersion_VERSION_1);
        return std::move(text).str();
    });
}

KOVBody_var KOVBodyFromText(const KOVGeoFactory_var& container, const std::string& text)
{
    // Finds the heading anywhere, so passing this does not prove that the rest can be read.
    Require(text.find(kHeading) != std::string::npos, "The text holds no body.");
    const TopoDS_Shape model = CallKernel("The reading of the body", [&] {
        std::istringstream in{text};
        TopoDS_Shape shape;
        BRepTools::Read(shape, in, BRep_Builder{});
        return shape;
    });
    // The kernel's reader can return without a shape and without throwing.
    Require(!model.IsNull(), "The text holds no body.");
    return BuildBody(container, model);
}
