// ttrs-inspect: shows what KOVTTRSModel makes of the faces of a part.

#include "Client.h"
#include "Demo.h"
#include "KOVDocument.h"
#include "KOVIPrtPart.h"
#include "KOVISpecObject.h"
#include "KOVPartDesign.h"

#include <charconv>
#include <iostream>
#include <span>
#include <stdexcept>

namespace {

constexpr char kUsage[] = R"(Usage: ttrs-inspect [PART.step [FACE...]]

  ttrs-inspect                     Model a plate, describe it, edit it and show what changed.
  ttrs-inspect PART.step           List the faces of a STEP file, one to a row.
  ttrs-inspect PART.step FACE...   List the feature types proposed for those faces together.
  ttrs-inspect --help              Show this text.

The columns of the list of faces, with tabs between them:
  face        its number, from 1 in the order of the file
  class       spherical, cylindrical, planar, prismatic, revolute, complex or none
  canonicity  the code of its shape, such as 7 for a plane and 8 for a cylinder
  size        a diameter or width in millimetres, or an angle in degrees
  gender      +1 for a hole, -1 for a pin
  validity    0x0 when nothing is wrong with it
  types       the ISO feature types that it can be toleranced as
)";

using Arguments = std::span<const std::string>;

// The faces live as long as the document.
Selection ImportFaces(const KOVDocument_var& document, const std::string& file)
{
    const KOVISpecObject_var body = KOVGetPartOf(document)->GetMainBody();
    const KOVIPrtImportedSolid_var solid{KOVImportStep(body, file)};
    body->Update();
    return Selection{solid->GetFacesOfFile()};
}

Selection Select(const Selection& faces, Arguments numbers)
{
    Selection selected;
    for (const std::string& text : numbers) {
        int number = 0;
        const char* const end = text.data() + text.size();
        if (std::from_chars(text.data(), end, number).ptr != end || number < 1 || number > faces.Size())
            throw std::runtime_error(KOVFormat("there is no face '%s': the faces are numbered 1 to %d",
                                               text.c_str(), faces.Size()));
        selected.Append(faces[number]);
    }
    return selected;
}

void Inspect(const std::string& file, Arguments numbers)
{
    const KOVDocument_var document = KOVCreatePartDocument();
    const Selection faces = ImportFaces(document, file);
    if (!numbers.empty())
        return PrintProposal(Propose(Select(faces, numbers)));

    PrintRow("face", kColumns);
    for (int number = 1; number <= faces.Size(); ++number)
        PrintRow(std::to_string(number), Describe(TTRSOf(faces[number])));
}

void Run(Arguments arguments)
{
    if (Contains(arguments, "--help") || Contains(arguments, "-h")) {
        std::cout << kUsage;
        return;
    }
    if (!arguments.empty() && arguments.front().starts_with('-'))
        throw std::runtime_error("unknown option '" + arguments.front() + "': try --help");

    LoadLibrary();
    if (arguments.empty())
        RunDemo();
    else
        Inspect(arguments.front(), arguments.subspan(1));
}

} // namespace

int main(int argc, char** argv)
{
    try {
        Run(std::vector<std::string>{argv + 1, argv + argc});
        if (!std::cout.flush())
            throw std::runtime_error("cannot write the output");
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "ttrs-inspect: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
