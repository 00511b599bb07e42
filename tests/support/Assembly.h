// Assemblies of catalogue parts for the tests.
//
//     Assembly root{"R"};
//     KOVOccurrence_var pin = root.Add(Pin(10, 30), "P.1", At(30, 30, 20));
//     KOVISpecObject_var copy = KOVImportInContext(PathIn(pin, face), other);
#pragma once

#include "KOVImport.h"
#include "KOVMCXInterfaces.h"
#include "KOVProduct.h"
#include "Shapes.h"

// A handle on a product: copies are the same assembly.
class Assembly {
public:
    explicit Assembly(const std::string& name) : _product(KOVNew<KOVProductReference>(name)) {}
    explicit Assembly(KOVProductReference_var product) : _product(std::move(product)) {}

    // Gives the occurrence of the new instance in this assembly.
    KOVOccurrence_var Add(const Part& part, const std::string& name,
                          const KOVMathTransformation& position = {});
    KOVOccurrence_var Add(const Assembly& child, const std::string& name,
                          const KOVMathTransformation& position = {});
    void Remove(const std::string& name);

    // By the names of its instances: "S.1/P.1". Throws when there is none.
    KOVOccurrence_var operator[](const std::string& path) const;

    const KOVProductReference_var& Product() const { return _product; }
    std::vector<KOVIMCXAssemblyBase_var> Connections() const;

private:
    KOVProductReference_var _product;
};

// A block A.1 (100 x 60 x 20) at the origin, a pin P.1 (diameter 10, 30 high) standing on it at (30, 30), and
// an empty part N.1, moved and turned, for imports. All three are in the root R.
struct BlockAndPin {
    BlockAndPin();

    KOVIBRepAccess_var Top() const { return block.FaceAt({50, 30, 20}); }
    KOVIBRepAccess_var Wall() const { return pin.FaceAt({0, 5, 15}); }
    KOVISpecObject_var ImportTop() const;
    KOVISpecObject_var ImportWall() const;

    Part block = Block(100, 60, 20), pin = Pin(10, 30), skeleton;
    Assembly root{"R"};
};

// A folder for a saved product, deleted with this object.
class ProductFolder {
public:
    ProductFolder();
    ~ProductFolder();

    // Both throw on failure.
    void Save(const Assembly& assembly) const;
    Assembly Open(KOVRepresentationLoadMode mode = KOVLoadModeEdit) const;

    std::filesystem::path File() const { return _scratch.path / "root.product"; }

private:
    ScratchFile _scratch;
};

KOVMathTransformation At(double x, double y, double z);

// The document of an occurrence's part; null unless it is loaded.
KOVDocument_var PartDocumentOf(const KOVOccurrence_var& occurrence);

// The selection of a face or a feature in one occurrence of its part.
KOVPathElement_var PathIn(const KOVOccurrence_var& occurrence, const KOVBaseUnknown_var& selected);

// The PLO of an occurrence, or of a selection in it.
KOVIPrdLinkableObjectMediator_var PLOOf(const KOVOccurrence_var& occurrence,
                                        const KOVBaseUnknown_var& selected = nullptr);

// The names of a PLO's instances, as "S.1/P.1"; and that text for each impact of a connection.
std::string InstanceNames(const KOVBaseUnknown_var& plo);
std::vector<std::string> ImpactsOf(const KOVBaseUnknown_var& mcx);

// The first face of a shape feature, such as an import.
KOVIBRepAccess_var FaceOf(const KOVISpecObject_var& feature);
