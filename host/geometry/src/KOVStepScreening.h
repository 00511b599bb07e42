// Whether a STEP file that the kernel has read may open: what its parser says of the entities that make
// shapes, then what its transfer made of them. Each answers the reason to refuse the file, naming the entity,
// or nothing.
//
// The kernel's own reading decides. A complaint of the parser about what no shape depends on (a name, a
// unit's dimensions, a note beside the shapes) refuses nothing; a reference to an entity that is not there,
// or a value of a shape that could not be read, does, before the transfer follows it. After the transfer, a
// shape that it did not make, or made unmeasurable, refuses the file; one that the kernel merely mended
// (tolerances, gaps, the order of edges) does not.
#pragma once

#include <Interface_InterfaceModel.hxx>
#include <TopoDS_Shape.hxx>
#include <XSControl_TransferReader.hxx>

#include <optional>
#include <string>

std::optional<std::string> KOVStepParserFault(const Handle(Interface_InterfaceModel) & model);

// The shapes are those of the transfer, placed or not.
std::optional<std::string> KOVStepTransferFault(const Handle(XSControl_TransferReader) & transfer,
                                                const TopoDS_Shape& shapes);
