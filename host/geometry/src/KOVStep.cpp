#include "KOVStep.h"

#include "KOVBodyBuilder.h"

#include <Interface_Check.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>

#include <fstream>
#include <sstream>

namespace {

constexpr std::string_view kOpening = "ISO-10303-21";
constexpr std::string_view kClosing = "END-ISO-10303-21";

// The translator reports on standard output.
void SilenceKernel()
{
    Message::DefaultMessenger()->ChangePrinters().Clear();
}

} // namespace

std::string KOVLoadStepText(const std::filesystem::path& file)
{
    std::error_code ignored;
    std::ifstream in{file, std::ios::binary};
    if (!in || !std::filesystem::is_regular_file(file, ignored))
        KOVThrow("The STEP file " + file.string() + " is missing or cannot be read.");

    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

KOVBody_var KOVReadStep(const KOVGeoFactory_var& container, const std::filesystem::path& file)
{
    return KOVParseStep(container, KOVLoadStepText(file));
}

KOVBody_var KOVParseStep(const KOVGeoFactory_var& container, const std::string& text)
{
    Require(!text.empty(), "The STEP file is empty.");
    Require(text.find(kOpening) != std::string::npos, "The file is not a STEP file.");
    Require(text.rfind(kClosing) != std::string::npos, "The STEP file is truncated.");

    const TopoDS_Shape shape = CallKernel("The reading of the STEP file", [&] {
        SilenceKernel();
        STEPControl_Reader reader;
        std::istringstream in{text};

        // The parser skips what it cannot read, which would give a part with faces missing.
        Require(reader.ReadStream("STEP", in) == IFSelect_RetDone &&
                    !reader.Model()->GlobalCheck()->HasFailed(),
                "The STEP file is damaged.");
        reader.TransferRoots();
        return reader.OneShape();
    });
    Require(!SubShapes(shape, TopAbs_VERTEX).empty(), "The STEP file holds no shape.");
    return BuildBody(container, shape);
}

void KOVWriteStep(const KOVBody_var& body, const std::filesystem::path& file, KOVClosedFaces closedFaces)
{
    CallKernel("The writing of the STEP file", [&] {
        SilenceKernel();
        const TopoDS_Shape shape = closedFaces == KOVClosedFaces::Whole
                                       ? ModelOf(body)
                                       : ShapeOfDomains(body->GetDomains(), OwnShape);
        STEPControl_Writer writer;
        if (writer.Transfer(shape, STEPControl_AsIs) != IFSelect_RetDone ||
            writer.Write(file.c_str()) != IFSelect_RetDone)
            KOVThrow("The STEP file " + file.string() + " cannot be written.");
    });
}
