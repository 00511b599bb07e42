// The reader of product structures: the kernel's document reader, in a module that the translating process
// loads only for a file that has a product structure.

#include "KOVKernel.h"
#include "KOVStepReading.h"

#include <BRep_Builder.hxx>
#include <BinTools.hxx>
#include <Interface_InterfaceModel.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepBasic_ProductDefinitionRelationship.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDF_Tool.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <functional>
#include <map>
#include <sstream>

namespace {

constexpr char kHoldsNoShape[] = "The STEP file holds no shape.";

// The answers of the translating process, as the host reads them back. Texts go with their length before
// them.
class AnswerWriter {
public:
    explicit AnswerWriter(std::ostream& out) : _out(out) {}
    void Number(double value) { _out << KOVFormat("%.17g ", value); }
    void Text(const std::string& text) { _out << text.size() << ':' << text; }

private:
    std::ostream& _out;
};

std::string ProductName(const Handle(StepBasic_ProductDefinition) & definition)
{
    if (definition.IsNull() || definition->Formation().IsNull() ||
        definition->Formation()->OfProduct().IsNull())
        return "";
    const Handle(TCollection_HAsciiString) name = definition->Formation()->OfProduct()->Name();
    return name.IsNull() ? "" : name->ToCString();
}

// The document reader would follow a product that contains itself for ever.
void RefuseCycles(const Handle(Interface_InterfaceModel) & model)
{
    std::map<StepBasic_ProductDefinition*, std::vector<Handle(StepBasic_ProductDefinition)>> children;
    KOVStepKinds<bool> relations{[](const Handle(Standard_Type) & type) {
        return type->SubType(STANDARD_TYPE(StepBasic_ProductDefinitionRelationship));
    }};
    for (int number = 1; number <= model->NbEntities(); ++number) {
        const Handle(Standard_Transient)& entity = model->Value(number);
        if (entity.IsNull() || !relations.Of(entity))
            continue;
        const auto& usage = static_cast<const StepBasic_ProductDefinitionRelationship&>(*entity);
        if (usage.RelatingProductDefinition().IsNull() || usage.RelatedProductDefinition().IsNull())
            continue;
        children[usage.RelatingProductDefinition().get()].push_back(usage.RelatedProductDefinition());
    }
    enum class Mark { Open, Done };
    std::map<StepBasic_ProductDefinition*, Mark> marks;
    const std::function<void(const Handle(StepBasic_ProductDefinition)&)> walk = [&](const auto& definition) {
        const auto [mark, fresh] = marks.try_emplace(definition.get(), Mark::Open);
        if (!fresh) {
            if (mark->second == Mark::Open)
                throw KOVStepRefusal{"The STEP file is damaged: the product \"" + ProductName(definition) +
                                     "\" contains itself."};
            return;
        }
        for (const Handle(StepBasic_ProductDefinition) & child : children[definition.get()])
            walk(child);
        mark->second = Mark::Done;
    };
    for (const auto& [parent, ignored] : children)
        walk(parent);
}

std::string NameOf(const TDF_Label& label)
{
    Handle(TDataStd_Name) name;
    if (!label.FindAttribute(TDataStd_Name::GetID(), name))
        return "";
    return TCollection_AsciiString{name->Get()}.ToCString();
}

// Shapes in the kernel's exact format, as the translating process hands them back.
std::string BytesOf(const TopoDS_Shape& shape)
{
    std::ostringstream bytes;
    BinTools::Write(shape, bytes);
    return std::move(bytes).str();
}

void WritePosition(AnswerWriter& out, const gp_Trsf& place)
{
    for (int column = 1; column <= 4; ++column) {
        for (int row = 1; row <= 3; ++row)
            out.Number(place.Value(row, column));
    }
}

// Lists each definition after those that it instantiates, each once.
class StructureWriter {
public:
    explicit StructureWriter(Handle(XCAFDoc_ShapeTool) shapes) : _shapes(std::move(shapes)) {}

    // How often the roots use a part that has geometry. The definitions of a file in which one part is used
    // once are not written: the file is that part.
    int CountPartUses(const TDF_LabelSequence& roots)
    {
        int uses = 0;
        for (const TDF_Label& root : roots)
            uses += CountPartUses(root);
        return uses;
    }

    void Write(const TDF_LabelSequence& roots, std::ostream& answer)
    {
        int root = -1;
        if (roots.Length() == 1) {
            root = Add(roots.First());
        } else {
            Definition together{.name = "", .shapes = "", .instances = {}};
            for (const TDF_Label& free : roots)
                together.instances.push_back({Add(free), gp_Trsf{}});
            _definitions.push_back(std::move(together));
            root = static_cast<int>(_definitions.size()) - 1;
        }
        Require(root == static_cast<int>(_definitions.size()) - 1, kKOVStepDamaged);

        answer << kKOVStepStructureFollows;
        AnswerWriter out{answer};
        out.Number(static_cast<double>(_definitions.size()));
        for (const Definition& definition : _definitions) {
            out.Text(definition.name);
            out.Text(definition.shapes);
            out.Number(static_cast<double>(definition.instances.size()));
            for (const auto& [child, place] : definition.instances) {
                out.Number(child);
                WritePosition(out, place);
            }
        }
    }

private:
    struct Definition {
        std::string name;
        std::string shapes; // in the kernel's exact format; empty for no part
        std::vector<std::pair<int, gp_Trsf>> instances;
    };

    TDF_Label Referred(const TDF_Label& label) const
    {
        TDF_Label referred = label;
        if (_shapes->IsReference(label))
            _shapes->GetReferredShape(label, referred);
        return referred;
    }

    // A product with no geometry, such as a placeholder or a part that is only named, is no use of a part.
    bool HoldsShape(const TDF_Label& definition) const
    {
        return !SubShapes(_shapes->GetShape(definition), TopAbs_VERTEX).empty();
    }

    int CountPartUses(const TDF_Label& label)
    {
        const TDF_Label definition = Referred(label);
        if (!_shapes->IsAssembly(definition))
            return HoldsShape(definition) ? 1 : 0;
        TDF_LabelSequence components;
        _shapes->GetComponents(definition, components);
        int uses = 0;
        for (const TDF_Label& component : components)
            uses += CountPartUses(component);
        return uses;
    }

    int Add(const TDF_Label& label)
    {
        const TDF_Label definition = Referred(label);
        const std::string key = Entry(definition);
        if (const auto known = _numbers.find(key); known != _numbers.end())
            return known->second;

        Definition added{.name = NameOf(definition), .shapes = "", .instances = {}};
        if (_shapes->IsAssembly(definition)) {
            TDF_LabelSequence components;
            _shapes->GetComponents(definition, components);
            for (const TDF_Label& component : components)
                added.instances.push_back({Add(component), _shapes->GetLocation(component).Transformation()});
        } else if (HoldsShape(definition)) {
            added.shapes = BytesOf(_shapes->GetShape(definition));
        }
        _definitions.push_back(std::move(added));
        return _numbers[key] = static_cast<int>(_definitions.size()) - 1;
    }

    static std::string Entry(const TDF_Label& label)
    {
        TCollection_AsciiString entry;
        TDF_Tool::Entry(label, entry);
        return entry.ToCString();
    }

    Handle(XCAFDoc_ShapeTool) _shapes;
    std::vector<Definition> _definitions;
    std::map<std::string, int> _numbers;
};

// The shapes of the roots, each part once in its place.
TopoDS_Shape AllShapes(const Handle(XCAFDoc_ShapeTool) & shapes, const TDF_LabelSequence& roots)
{
    TopoDS_Compound all;
    BRep_Builder builder;
    builder.MakeCompound(all);
    for (const TDF_Label& root : roots)
        builder.Add(all, shapes->GetShape(root));
    return all;
}

} // namespace

// In the translating process: the product structure, as the kernel's document reader gives it. Looked up by
// its name; its type is checked against the host's pointer to it.
extern "C" void KOVAnswerStepStructure(const std::string& text, std::ostream& answer)
{
    [[maybe_unused]] const KOVStepStructureAnswer checked = &KOVAnswerStepStructure;
    // The translating process ends once it has answered, and the reader and its document go with its memory:
    // taken apart first, they would keep the answer waiting.
    STEPCAFControl_Reader& reader = *new STEPCAFControl_Reader;
    reader.SetNameMode(true);
    reader.SetColorMode(false);
    reader.SetLayerMode(false);
    const KOVStepScreening screening = KOVReadStepModel(reader.ChangeReader(), text);
    RefuseCycles(reader.ChangeReader().Model());

    Handle(TDocStd_Document)& document = *new Handle(TDocStd_Document);
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    if (!reader.Transfer(document))
        throw KOVStepRefusal{kKOVStepDamaged};
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    TDF_LabelSequence roots;
    shapes->GetFreeShapes(roots);
    KOVCheckStepTransfer(reader.ChangeReader(), screening, AllShapes(shapes, roots));
    if (roots.IsEmpty())
        throw KOVStepRefusal{kHoldsNoShape};

    StructureWriter structure{shapes};
    const int uses = structure.CountPartUses(roots);
    if (uses == 0)
        throw KOVStepRefusal{kHoldsNoShape};
    if (uses == 1) {
        // The file is that part: every shape of the file, placed, as the plain reader gives it.
        answer << kKOVStepOnePart;
        BinTools::Write(reader.ChangeReader().OneShape(), answer);
    } else {
        structure.Write(roots, answer);
    }
}
