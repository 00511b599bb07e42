// The kernel's bare read of a STEP file, as a process of its own and nothing more, which the bench times
// against ttrs-inspect on the same file.
//
//     kernel-read FILE.step
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Reader.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2)
        return EXIT_FAILURE;
    Message::DefaultMessenger()->ChangePrinters().Clear();
    STEPControl_Reader reader;
    if (reader.ReadFile(argv[1]) != IFSelect_RetDone || reader.TransferRoots() == 0)
        return EXIT_FAILURE;
    return reader.OneShape().IsNull() ? EXIT_FAILURE : EXIT_SUCCESS;
}
