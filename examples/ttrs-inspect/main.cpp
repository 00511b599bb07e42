// ttrs-inspect: shows what KOVTTRSModel makes of the faces of a part.

#include "Client.h"
#include "Demo.h"
#include "KOVRepresentation.h"
#include "KOVStep.h"
#include "KOVStepProduct.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <span>
#include <stdexcept>

namespace {

// Printed as it stands, line breaks included. The list of columns has to be kept in step with
// kColumns and with the headings printed below.
constexpr char kUsage[] = R"(Usage: ttrs-inspect [PART.step [FACE...] | ASSEMBLY.step [PATH:FACE...]]

  ttrs-inspect                          Model a plate, describe it, edit it and show what changed.
  ttrs-inspect PART.step                List the faces of a STEP file of one part, one to a row.
  ttrs-inspect PART.step FACE...        List the feature types proposed for those faces together.
  ttrs-inspect ASSEMBLY.step            List the faces of every part of a STEP assembly, where it is used.
  ttrs-inspect ASSEMBLY.step PATH:FACE...
                                        List the feature types proposed for faces picked in the parts of
                                        an assembly. Faces of several parts are related through an
                                        engineering connection in the assembly.
  ttrs-inspect --help                   Show this text.

The columns of the list of faces, with tabs between them:
  occurrence  only for an assembly: the path of instances that leads to the part, such as Sub.1/Main.2
  face        its number, from 1 in the order of the file, or of its part in an assembly
  class       spherical, cylindrical, planar, prismatic, revolute, complex or none
  canonicity  the code of its shape, such as 7 for a plane and 8 for a cylinder
  size        a diameter or width in millimetres, or an angle in degrees
  gender      +1 for a hole, -1 for a pin
  validity    0x0 when nothing is wrong with it
  types       the ISO feature types that it can be toleranced as
)";

using Arguments = std::span<const std::string>;

// Reads a number from 1 to `count`, and the whole text has to be that number. "3x" fails because
// reading stops before the end. An empty text, or a number too large for an int, leaves `number`
// at 0 and fails the test against 1.
int FaceNumber(const std::string& text, std::size_t count)
{
    int number = 0;
    const char* const end = text.data() + text.size();
    if (std::from_chars(text.data(), end, number).ptr != end || number < 1 ||
        static_cast<std::size_t>(number) > count)
        throw std::runtime_error(
            KOVFormat("there is no face '%s': the faces are numbered 1 to %zu", text.c_str(), count));
    return number;
}

// With numbers, proposes types for those faces taken together; without, prints a row for each
// face.
void InspectPart(const KOVProductReference_var& part, Arguments numbers)
{
    const std::vector<KOVIBRepAccess_var> faces = KOVGetStepFaces(part);
    if (!numbers.empty()) {
        Selection selected;
        // Users count from 1 and the vector from 0, so "1" selects faces[0]. The range has been
        // checked by FaceNumber before the subtraction.
        for (const std::string& text : numbers)
            selected.Append(faces[static_cast<std::size_t>(FaceNumber(text, faces.size())) - 1]);
        return PrintProposal(Propose(selected));
    }

    PrintRow("face", kColumns);
    for (std::size_t number = 1; number <= faces.size(); ++number)
        PrintRow(std::to_string(number), Describe(TTRSOf(faces[number - 1])));
}

// A part where the assembly uses it, and its faces.
struct Use {
    std::string path;
    KOVOccurrence_var occurrence;
    std::vector<KOVIBRepAccess_var> faces;
};

// Walks the tree depth first and adds each use before those below it. A part that is used twice
// gives two entries, each with its own path and occurrence.
void ListUses(const KOVOccurrence_var& occurrence, const std::string& path, std::vector<Use>& uses)
{
    for (const KOVProductInstance_var& instance : occurrence->GetReference()->GetChildren()) {
        const KOVOccurrence_var child = occurrence->GetChild(instance);
        // Only the first level has no slash before it: Main.2 inside Sub.1 becomes "Sub.1/Main.2".
        // Pick compares against this very text.
        const std::string childPath = (path.empty() ? "" : path + "/") + instance->GetAlias();
        if (std::vector<KOVIBRepAccess_var> faces = KOVGetStepFaces(instance->GetReference()); !faces.empty())
            uses.push_back({childPath, child, std::move(faces)});
        // Outside the test for faces, because a subassembly may have none of its own and still
        // lead to parts that do.
        ListUses(child, childPath, uses);
    }
}

// A face as it is picked in an assembly: in one occurrence of its part.
KOVPathElement_var PathIn(const Use& use, const KOVIBRepAccess_var& face)
{
    // Reads from the inside out: first the occurrence in the assembly, then the representation
    // that holds the face, then the face itself.
    return BuildPathOf(face, BuildPathOf(KOVRepReference::Of(face), BuildPathOf(use.occurrence)));
}

KOVPathElement_var Pick(const std::vector<Use>& uses, const std::string& pick)
{
    constexpr char kHowToPick[] = "pick a face as PATH:FACE, with a path from the list of faces";
    // The last colon separates the two, so a path may contain colons: "A:1/B.1:3" is face 3 of
    // "A:1/B.1".
    const std::size_t colon = pick.rfind(':');
    if (colon == std::string::npos)
        throw std::runtime_error("the pick '" + pick + "' names no face: " + kHowToPick);
    const std::string path = pick.substr(0, colon);
    // The path has to match in full. If two uses had the same path, the first one listed would be
    // taken.
    const auto use = std::ranges::find(uses, path, &Use::path);
    if (use == uses.end())
        throw std::runtime_error("there is no part '" + path + "' in the assembly: " + kHowToPick);
    const std::string number = pick.substr(colon + 1);
    // The number is checked against the faces of this part alone, as the numbering starts again at
    // 1 for each use.
    return PathIn(*use, use->faces[static_cast<std::size_t>(FaceNumber(number, use->faces.size())) - 1]);
}

void InspectAssembly(const KOVProductReference_var& root, Arguments picks)
{
    std::vector<Use> uses;
    ListUses(root->GetRootOccurrence(), "", uses);
    if (!picks.empty()) {
        Selection selected;
        for (const std::string& pick : picks)
            selected.Append(Pick(uses, pick));
        // The root is given as the context even when all the picks lie in one part.
        return PrintProposal(Propose(selected, BuildPathOf(root->GetRootOccurrence())));
    }

    // PrintRow takes the first column apart from the rest, so "occurrence" is the label and "face"
    // leads the cells, as in the rows below.
    std::vector<std::string> header{"face"};
    header.insert(header.end(), kColumns.begin(), kColumns.end());
    PrintRow("occurrence", header);
    for (const Use& use : uses) {
        for (std::size_t number = 1; number <= use.faces.size(); ++number) {
            std::vector<std::string> cells{std::to_string(number)};
            // The face is given with its occurrence, so the TTRS is asked for where the part is
            // used and not for the part by itself.
            const std::vector<std::string> description = Describe(TTRSOf(PathIn(use, use.faces[number - 1])));
            cells.insert(cells.end(), description.begin(), description.end());
            PrintRow(use.path, cells);
        }
    }
}

// The products live as long as the root, which is given back.
KOVProductReference_var Inspect(const std::string& file, Arguments arguments)
{
    // The library is loaded while the translator reads the file, before any part is made of it.
    KOVOpenWhileReading(LibraryPath());
    KOVProductReference_var root = KOVReadStepProduct(file);
    // Must come before the faces are inspected, since that is when TTRSs are first asked for. A
    // library that cannot be loaded is reported here.
    LoadLibrary();
    // What the other arguments mean depends on this: plain face numbers for a single part,
    // PATH:FACE for an assembly.
    if (root->GetChildren().empty())
        InspectPart(root, arguments);
    else
        InspectAssembly(root, arguments);
    return root;
}

// What was read, if anything, for the program to keep to its end.
KOVProductReference_var Run(Arguments arguments)
{
    // Tested before anything else, so asking for help works in any position, even after a file
    // name.
    if (Contains(arguments, "--help") || Contains(arguments, "-h")) {
        std::cout << kUsage;
        return {};
    }
    // Only the first argument can be taken for an option. A later one such as "-3" is read as a
    // face and refused there.
    if (!arguments.empty() && arguments.front().starts_with('-'))
        throw std::runtime_error("unknown option '" + arguments.front() + "': try --help");

    if (arguments.empty()) {
        LoadLibrary();
        RunDemo();
        return {};
    }
    // There is at least one argument here, so the rest can be taken. An empty rest means that all
    // the faces are listed.
    return Inspect(arguments.front(), arguments.subspan(1));
}

// Under the address sanitizer, the program ends as programs do, so that what it leaks is reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kEndsAtOnce = false;
#else
constexpr bool kEndsAtOnce = true;
#endif

} // namespace

int main(int argc, char** argv)
{
    try {
        // The vector of arguments lives only until Run returns, and Run works on a view of it, so
        // nothing that it gives back may refer to the arguments.
        const KOVProductReference_var kept = Run(std::vector<std::string>{argv + 1, argv + argc});
        // Output that could not be written, as on a full disk, may only show when the buffer is
        // emptied. Testing here turns it into a failure instead of a silent success.
        if (!std::cout.flush())
            throw std::runtime_error("cannot write the output");
        // Once its output is written the program is done: the products that it read, the kernel's and the
        // library's tables go with its memory, rather than being taken apart one by one first.
        if (kEndsAtOnce) {
            std::cerr.flush();
            // _Exit need not write out what is still buffered, so this has to come first. A null
            // argument flushes every open C output stream, not just the standard output.
            if (std::fflush(nullptr) != 0)
                throw std::runtime_error("cannot write the output");
            // Runs no destructors, so `kept` is never released on this path.
            std::_Exit(EXIT_SUCCESS);
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // Rows printed before the error stay in the output; the message goes to standard error and
        // the exit status tells of the failure.
        std::cerr << "ttrs-inspect: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
