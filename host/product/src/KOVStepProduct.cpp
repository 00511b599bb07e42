// From the structure that the STEP reading gives to products, instances and part documents.
#include "KOVStepProduct.h"

#include "KOVDocument.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIPrtPart.h"
#include "KOVISpecObject.h"
#include "KOVPartDesign.h"
#include "KOVRepresentation.h"
#include "KOVStep.h"

#include <map>

namespace {

KOVDocument_var PartDocument(const KOVStepShapes& shapes)
{
    const KOVDocument_var document = KOVCreatePartDocument();
    const KOVISpecObject_var body = KOVGetPartOf(document)->GetMainBody();
    // The shapes go into the main body, which is updated before the document is handed on.
    KOVImportStepShapes(body, shapes);
    body->Update();
    return document;
}

// Everything is made before anything is handed out, so a failure leaves nothing behind.
KOVProductReference_var MakeProducts(const KOVStepStructure& structure, const std::string& fileName)
{
    std::vector<KOVProductReference_var> references;
    for (const KOVStepDefinition& definition : structure.definitions) {
        // An unnamed definition takes the file name without extension, so "bolt.stp" gives "bolt".
        const KOVUnicodeString name = definition.name.empty() ? fileName : definition.name;
        // A definition with shapes becomes a part, and its instances are not looked at.
        if (definition.shapes) {
            references.push_back(KOVProductReference::OfPart(name, PartDocument(*definition.shapes)));
            continue;
        }
        const auto assembly = KOVNew<KOVProductReference>(name);
        // Counted by name, so that two products of one name still give paths that differ.
        std::map<KOVUnicodeString, int> uses;
        for (const KOVStepInstance& instance : definition.instances) {
            // The index points into the products made so far, so a definition has to come after
            // those it places. A later or negative index makes at() throw.
            const KOVProductReference_var& child =
                references.at(static_cast<std::size_t>(instance.definition));
            // Two placements of "Bolt" become "Bolt.1" and "Bolt.2", also when they come from two
            // definitions of that name.
            const KOVUnicodeString alias =
                child->GetAlias() + "." + std::to_string(++uses[child->GetAlias()]);
            if (!assembly->AddInstance(child, alias, instance.position))
                KOVThrow("The STEP file is damaged: the product \"" + name + "\" contains itself.");
        }
        references.push_back(assembly);
    }
    // The last definition is the root, so the structure must hold at least one.
    return references.back();
}

} // namespace

KOVProductReference_var KOVReadStepProduct(const std::filesystem::path& file)
{
    return MakeProducts(KOVParseStepStructure(KOVLoadStepText(file)), file.stem().string());
}

std::vector<KOVIBRepAccess_var> KOVGetStepFaces(const KOVProductReference_var& part)
{
    if (!part || part->GetRepInstances().empty())
        return {};
    // Only the first representation is considered, and a part whose document is not available
    // gives an empty list.
    const KOVDocument_var document = part->GetRepInstances().front()->GetDocument();
    const KOVIPrtPart_var loaded = document ? KOVGetPartOf(document) : nullptr;
    if (!loaded)
        return {};
    const KOVIDescendants_var body{loaded->GetMainBody()};
    KOVListValKOVISpecObject_var solids;
    body->GetAllChildren(IIDOf<KOVIPrtImportedSolid>(), solids);
    if (solids.IsEmpty())
        return {};
    // This list counts from 1, so the index takes the first imported solid.
    const KOVIPrtImportedSolid_var solid{solids[1]};
    return solid->GetFacesOfFile();
}
