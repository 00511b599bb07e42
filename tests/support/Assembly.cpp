/*
 * Builds assemblies from parts and finds things in them again for the tests. An occurrence comes
 * from adding an instance or from a path of names; selections, PLOs and imports are then made from
 * an occurrence together with geometry of its part. Saving and opening go through a scratch folder
 * that lives as long as its object. Failures of the product calls become exceptions, so a test
 * stops where its setup went wrong.
 */
#include "Assembly.h"

#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVError.h"
#include "KOVIGeometricalElement.h"
#include "KOVProductFile.h"
#include "KOVRepresentation.h"

KOVOccurrence_var Assembly::Add(const Part& part, const std::string& name,
                                const KOVMathTransformation& position)
{
    // A part has a product of its own, so it is added like any child assembly and both overloads
    // share one way.
    return Add(Assembly{part.Product()}, name, position);
}

KOVOccurrence_var Assembly::Add(const Assembly& child, const std::string& name,
                                const KOVMathTransformation& position)
{
    return _product->GetRootOccurrence()->GetChild(_product->AddInstance(child._product, name, position));
}

void Assembly::Remove(const std::string& name)
{
    // The last instance of the occurrence is the one that carries the given name. An unknown name
    // already throws in the lookup.
    if (FAILED(_product->RemoveInstance((*this)[name]->GetInstances().back())))
        KOVThrow("Cannot remove " + name);
}

KOVOccurrence_var Assembly::operator[](const std::string& path) const
{
    KOVOccurrence_var occurrence = _product->GetRootOccurrence();
    // Goes down one level for each name. For S.1/P.1 it finds S.1 among the children of the root,
    // then P.1 among those of S.1. If two children have the same name, the first is taken.
    for (const std::string& name : KOVSplit(path, "/")) {
        const std::vector<KOVProductInstance_var>& children = occurrence->GetReference()->GetChildren();
        const auto child = std::ranges::find(children, name, &KOVProductInstance::GetAlias);
        if (child == children.end())
            KOVThrow("No occurrence " + path);
        occurrence = occurrence->GetChild(*child);
    }
    return occurrence;
}

std::vector<KOVIMCXAssemblyBase_var> Assembly::Connections() const
{
    return KOVCreateMCXAssemblyManager::CreateAssemblyManager(_product)->ListMCX();
}

// The block is 20 high, so z = 20 puts the foot of the pin on its top face. The import functions
// look the instances up by these names.
BlockAndPin::BlockAndPin()
{
    root.Add(block, "A.1");
    root.Add(pin, "P.1", At(30, 30, 20));
    root.Add(skeleton, "N.1", Placements().back());
}

KOVISpecObject_var BlockAndPin::ImportTop() const
{
    // The face belongs to the part and says nothing about its position. The path through A.1 adds
    // that, and N.1 is the part that receives the copy.
    return KOVImportInContext(PathIn(root["A.1"], Top()), root["N.1"]);
}

KOVISpecObject_var BlockAndPin::ImportWall() const
{
    return KOVImportInContext(PathIn(root["P.1"], Wall()), root["N.1"]);
}

ProductFolder::ProductFolder()
{
    // Creates one level only, so the parent folder has to exist.
    std::filesystem::create_directory(_scratch.path);
}

ProductFolder::~ProductFolder()
{
    // With an error code remove_all does not throw for a file that cannot be deleted. An exception
    // leaving a destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(_scratch.path, ignored);
}

void ProductFolder::Save(const Assembly& assembly) const
{
    if (FAILED(KOVProductFile::Save(assembly.Product(), File())))
        KOVGetLastError()->raise();
}

Assembly ProductFolder::Open(KOVRepresentationLoadMode mode) const
{
    KOVProductReference_var root;
    if (FAILED(KOVProductFile::Open(File(), root, mode)))
        KOVGetLastError()->raise();
    return Assembly{root};
}

KOVMathTransformation At(double x, double y, double z)
{
    return KOVMathTransformation::Translation({x, y, z});
}

KOVDocument_var PartDocumentOf(const KOVOccurrence_var& occurrence)
{
    // Takes the first representation of the part; at() throws for a product without one.
    return occurrence->GetReference()->GetRepInstances().at(0)->GetDocument();
}

KOVPathElement_var PathIn(const KOVOccurrence_var& occurrence, const KOVBaseUnknown_var& selected)
{
    // Read from the inside out: the path of the occurrence, extended by the representation that
    // holds the selection, extended by the selection itself.
    return BuildPathOf(selected, BuildPathOf(KOVRepReference::Of(selected), BuildPathOf(occurrence)));
}

KOVIPrdLinkableObjectMediator_var PLOOf(const KOVOccurrence_var& occurrence,
                                        const KOVBaseUnknown_var& selected)
{
    KOVIPLOInfoFactory_var factory;
    KOVInstantiateComponent("KOVPrdLOFactory", factory);
    // Without a selection the path ends at the occurrence.
    return factory->GetPLOOfPath(selected ? PathIn(occurrence, selected) : BuildPathOf(occurrence), nullptr);
}

std::string InstanceNames(const KOVBaseUnknown_var& plo)
{
    std::string names;
    const KOVIPrdLinkableObjectMediator_var mediator{plo};
    // Objects that do not answer KOVIAlias are left out. The separator goes before each name but
    // the first.
    for (const KOVIAlias_var& instance : Answering<KOVIAlias>(mediator->GetPathOfFirstInstances()))
        names += (names.empty() ? "" : "/") + instance->GetAlias();
    return names;
}

std::vector<std::string> ImpactsOf(const KOVBaseUnknown_var& mcx)
{
    const KOVIMCXAssemblyBase_var connection{mcx};
    std::vector<std::string> impacts;
    // Impacts are numbered from 1 up to and including the count.
    for (int index = 1; index <= connection->GetImpactCount(); ++index)
        impacts.push_back(InstanceNames(connection->GetImpactPLO(index)));
    return impacts;
}

KOVIBRepAccess_var FaceOf(const KOVISpecObject_var& feature)
{
    const KOVIMfGeometryAccess_var geometry{feature};
    // Throws for a feature without faces instead of returning null.
    return geometry->GetBRepAccesses().at(0);
}
