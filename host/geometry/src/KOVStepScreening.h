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

#include <Interface_HGraph.hxx>
#include <Interface_InterfaceModel.hxx>
#include <TopoDS_Shape.hxx>
#include <XSControl_TransferReader.hxx>

#include <memory>
#include <optional>
#include <string>

// Both checks judge the entities that the shapes are made of, found once in the model that the parser read;
// the transfer leaves that model as it is.
class KOVStepScreening {
public:
    // The graph of the model's entities is the reader's own, which its transfer follows too, so that it is
    // built once; one is made when there is none.
    KOVStepScreening(const Handle(Interface_InterfaceModel) & model, const Handle(Interface_HGraph) & graph);
    KOVStepScreening(KOVStepScreening&&) noexcept;
    ~KOVStepScreening();

    std::optional<std::string> ParserFault() const;
    // The shapes are those of the transfer of this model, placed or not.
    std::optional<std::string> TransferFault(const Handle(XSControl_TransferReader) & transfer,
                                             const TopoDS_Shape& shapes) const;

    class ShapeEntities; // defined, and used, in the source alone

private:
    Handle(Interface_InterfaceModel) _model;
    std::unique_ptr<const ShapeEntities> _shapes; // none in a model of no entity
};
