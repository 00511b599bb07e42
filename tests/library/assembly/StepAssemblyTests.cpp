// STEP assemblies opened as products: the structure is the one that the kernel's document reader reports,
// each face answers as the same face of the file read as one part, and faces of two occurrences are related
// through an engineering connection of the assembly.
#include "Assembly.h"
#include "KOVCell.h"
#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVGeoFactory.h"
#include "KOVGeometricOperators.h"
#include "KOVIGeometricalElement.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSAdvisorServices.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVITTRSFeatureOfSize.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVIWEPTTRS.h"
#include "KOVImport.h"
#include "KOVPartDesign.h"
#include "KOVRelationScope.h"
#include "KOVRepresentation.h"
#include "KOVStep.h"
#include "KOVStepProduct.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDF_Tool.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp.hxx>
#include <gp_Quaternion.hxx>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <unordered_set>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::ThrowsMessage;
using testing::UnorderedElementsAre;

namespace {

// KOV_TEST_DATA is joined to "/parts" as a neighbouring string literal, so the build has to define
// it with its quotes.
const std::filesystem::path kParts = KOV_TEST_DATA "/parts";

// --- What the kernel's document reader says of a file ---------------------------------------------------

struct KernelProduct {
    std::string name;
    std::string label; // the same for each use of one definition
    bool isAssembly = false;
    // The type holds itself by value, which a vector permits while its element is still
    // incomplete. A definition used twice is therefore unfolded twice, and only the equal labels
    // tell that the two copies are one product. The transformation is the place of the child in
    // this product, not in the root.
    std::vector<std::pair<KernelProduct, gp_Trsf>> instances;
};

class KernelDocument {
public:
    // Reads the whole file at once, and the document stays open until the object is destroyed. The
    // checks are EXPECT, so a file that cannot be read is reported here and the constructor still
    // goes on to the end.
    explicit KernelDocument(const std::filesystem::path& file)
    {
        // The default messenger is shared by the whole process, so its printers stay removed after
        // this object is gone.
        Message::DefaultMessenger()->ChangePrinters().Clear();
        XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", _document);
        STEPCAFControl_Reader reader;
        // ExpectStructure compares these names with the aliases of the products, so names have to
        // be read along with the shapes.
        reader.SetNameMode(true);
        EXPECT_EQ(reader.ReadFile(file.c_str()), IFSelect_RetDone);
        EXPECT_TRUE(reader.Transfer(_document));
        _shapes = XCAFDoc_DocumentTool::ShapeTool(_document->Main());
    }
    // The destructor closes the document, so a copy would close it a second time.
    KernelDocument(const KernelDocument&) = delete;
    KernelDocument& operator=(const KernelDocument&) = delete;
    ~KernelDocument() { XCAFApp_Application::GetApplication()->Close(_document); }

    // The result holds strings and transformations by value and no label or handle. It can
    // therefore outlive the document, as it does where the tests call this on a temporary.
    std::vector<KernelProduct> Roots() const
    {
        TDF_LabelSequence roots;
        // Free shapes are those that no assembly uses as a component, hence the tops of the
        // structure.
        _shapes->GetFreeShapes(roots);
        std::vector<KernelProduct> products;
        for (const TDF_Label& root : roots)
            products.push_back(ProductOf(root));
        return products;
    }

private:
    // Goes down the structure by recursion. A component is only a placed reference: the name, the
    // label and the children come from the shape that it refers to, the place from the component
    // itself. A simple part has no components, which ends the recursion.
    KernelProduct ProductOf(const TDF_Label& label) const
    {
        KernelProduct product;
        TCollection_AsciiString entry;
        TDF_Tool::Entry(label, entry);
        // The entry is the path of tags to the label in the document's tree. It is the same
        // whichever component leads here, so it serves as the identity of the definition.
        product.label = entry.ToCString();
        // A label that carries no name leaves the product's name empty.
        if (Handle(TDataStd_Name) name; label.FindAttribute(TDataStd_Name::GetID(), name))
            product.name = TCollection_AsciiString{name->Get()}.ToCString();
        product.isAssembly = _shapes->IsAssembly(label);
        TDF_LabelSequence components;
        _shapes->GetComponents(label, components);
        for (const TDF_Label& component : components) {
            TDF_Label referred;
            _shapes->GetReferredShape(component, referred);
            product.instances.emplace_back(ProductOf(referred),
                                           _shapes->GetLocation(component).Transformation());
        }
        return product;
    }

    Handle(TDocStd_Document) _document;
    Handle(XCAFDoc_ShapeTool) _shapes;
};

// Counts the leaves of the structure, a part once for each use. In the assembly that WriteAssembly
// makes, "Sub" gives 2 (block and pin) and the second block 1, so 3 in all. An assembly without
// instances counts 0.
int PartUses(const KernelProduct& product)
{
    if (!product.isAssembly)
        return 1;
    int uses = 0;
    for (const auto& [child, place] : product.instances)
        uses += PartUses(child);
    return uses;
}

// The kernel numbers rows from 1 to 3 and columns from 1 to 4. The first three columns are the
// images of the axes, and the fourth is the translation. The matrix here is built from columns
// too, so nothing is transposed.
KOVMathTransformation FromKernel(const gp_Trsf& place)
{
    const auto column = [&](int c) {
        return KOVMathVector{place.Value(1, c), place.Value(2, c), place.Value(3, c)};
    };
    return {KOVMath3x3Matrix{{column(1), column(2), column(3)}}, column(4)};
}

// Two placements agree when they take the origin and the unit points to the same places.
double Distance(const KOVMathTransformation& a, const KOVMathTransformation& b)
{
    // Four points that do not lie in one plane fix an affine map, so a result of 0 means the same
    // placement. The result is a length: a turn of 0.001 radian about z moves the unit points on x
    // and y by about 0.001.
    double farthest = 0;
    for (const KOVMathPoint& point :
         {KOVMathO, KOVMathO + KOVMathI, KOVMathO + KOVMathJ, KOVMathO + KOVMathK})
        farthest = std::max(farthest, (a * point).DistanceTo(b * point));
    return farthest;
}

// The products that a function adds to the kernel's document, written by its STEP writer.
void WriteKernelDocument(const std::filesystem::path& file,
                         const std::function<void(const Handle(XCAFDoc_ShapeTool) &)>& addProducts)
{
    Message::DefaultMessenger()->ChangePrinters().Clear();
    Handle(TDocStd_Document) document;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    addProducts(shapes);
    // Adding components records references. The compound shapes of the assemblies are brought in
    // line with them here, which has to be done before the writer takes the document.
    shapes->UpdateAssemblies();

    STEPCAFControl_Writer writer;
    EXPECT_TRUE(writer.Transfer(document));
    EXPECT_EQ(writer.Write(file.c_str()), IFSelect_RetDone);
    // The checks above do not return on failure, so the document is closed even if the transfer or
    // the writing failed.
    XCAFApp_Application::GetApplication()->Close(document);
}

// A part "Block" used twice, once in the sub-assembly "Sub" beside a "Pin", which stands apart from it at
// (60, 15); "Sub" is turned and moved.
void WriteAssembly(const std::filesystem::path& file, const gp_Trsf& subPlace)
{
    // The block has one label and two components refer to it, which is what makes it one
    // definition with two uses. The order of the calls counts as well, because ExpectStructure
    // compares instances by their index: "Sub" holds block then pin, and "Top" holds "Sub" then
    // block.
    WriteKernelDocument(file, [&](const Handle(XCAFDoc_ShapeTool) & shapes) {
        const auto named = [](const TDF_Label& label, const char* name) {
            TDataStd_Name::Set(label, name);
            return label;
        };
        const TDF_Label block =
            named(shapes->AddShape(BRepPrimAPI_MakeBox(40, 30, 10).Shape(), false), "Block");
        const TDF_Label pin = named(shapes->AddShape(BRepPrimAPI_MakeCylinder(3, 25).Shape(), false), "Pin");
        // A new shape is an empty label. It becomes an assembly through the components added to it
        // below.
        const TDF_Label sub = named(shapes->NewShape(), "Sub");
        gp_Trsf apart;
        apart.SetTranslation({60, 15, 0});
        shapes->AddComponent(sub, block, TopLoc_Location{});
        shapes->AddComponent(sub, pin, TopLoc_Location{apart});
        const TDF_Label top = named(shapes->NewShape(), "Top");
        shapes->AddComponent(top, sub, TopLoc_Location{subPlace});
        shapes->AddComponent(top, block, TopLoc_Location{});
    });
}

gp_Trsf TurnedAndMoved()
{
    gp_Trsf place;
    // The turn is 0.7 radian about a skew axis, and the move comes after it. Since no coordinate
    // axis is left in place, a transposed matrix, or a move made before the turn, would give
    // different points.
    place.SetTransformation(gp_Quaternion{gp_Vec{1, 2, 3}.Normalized(), 0.7}, gp_Vec{100, -20, 35});
    return place;
}

// --- What the library says of a face -----------------------------------------------------------------

std::string Answers(const KOVITTRS_var& ttrs)
{
    // Gathers what the library tells of a TTRS into one text, so that two faces are compared by a
    // single string and a mismatch shows both answers in full. The variables start with neutral
    // values, and the return codes of the queries for class, canonicity and gender are not looked
    // at.
    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    ttrs->GetTTRSClass(ttrsClass);
    KOVMmrTTRSSurfaceCanonicity canonicity = KOVCanonicityUnknown;
    KOVITTRSAdvanced_var(ttrs)->GetSurfaceCanonicity(canonicity);
    KOVTTRSGenderRedefinedType gender = KOVGender::kNone;
    KOVIWEPTTRS_var(ttrs)->GetRedefinedGender(gender);
    double size = 0;
    KOVITTRS_var carrier;
    bool several = false;
    const KOVITTRSFeatureOfSize_var sizes{ttrs};
    // The first query that succeeds gives the size: the diameter, else the width, else the angle.
    // The && stops at the first success, so a later query cannot overwrite a size already found.
    if (FAILED(sizes->GetDiameter(size, carrier, several, false)) &&
        FAILED(sizes->GetWidth(size, carrier, several, false)))
        sizes->GetAngle(size, carrier, several, false);

    KOVITTRSAdvisorServices_var advisor;
    EXPECT_EQ(CreateKOVITTRSAdvisorServices(advisor), S_OK);
    // The call is given a pointer and no count, with a null after the one TTRS.
    const std::array<KOVITTRS_var, 2> alone{ttrs, nullptr};
    KOVRawCollint codes;
    KOVListValKOVUnicodeString names;
    advisor->GetAdmissibleFeatureTypes(alone.data(), codes, names, KOVWordingISO);
    std::string types;
    // The library's list counts from 1 and includes its size as the last index.
    for (int i = 1; i <= codes.Size(); ++i)
        types += " " + std::to_string(codes[i]);
    // The size is rounded to four decimals, so the tiny differences that a placement brings into
    // the numbers seldom show in the text.
    return KOVFormat("class %d canonicity %d size %.4f gender %d types%s", ttrsClass, canonicity, size,
                     gender, types.c_str());
}

// A face as it is picked in an assembly.
KOVPathElement_var PathIn(const KOVOccurrence_var& occurrence, const KOVIBRepAccess_var& face)
{
    // Built from the inside of the expression outwards: the occurrence first, then the reference
    // to the representation that holds the face, then the face. Each call extends the path it is
    // given, so the same face picked in two occurrences gives two different paths.
    return BuildPathOf(face, BuildPathOf(KOVRepReference::Of(face), BuildPathOf(occurrence)));
}

// Multiplies the positions from the outermost instance inwards, so a point of the part passes
// through the innermost position first. For "Sub.1/Pin.1" the product is the place of "Sub" times
// that of the pin. The root occurrence goes through no instance and keeps the initial
// transformation.
KOVMathTransformation PlaceOf(const KOVOccurrence_var& occurrence)
{
    KOVMathTransformation place;
    for (const KOVProductInstance_var& instance : occurrence->GetInstances())
        place = place * instance->GetPosition();
    return place;
}

KOVMathPoint InnerPoint(const KOVIBRepAccess_var& face)
{
    // A point inside the face, in the coordinates of its own part. A point on an edge would not
    // do, since it lies on two faces and FaceThrough could pick either.
    const KOVFace_var cell{face->GetCells().front()};
    return cell->GetInnerPoint();
}

// The file read as one part, as it always was.
class WholeFile {
public:
    // The import only adds a feature to the main body. The body has to be updated before the faces
    // are asked for, as the update is what computes the solid.
    explicit WholeFile(const std::filesystem::path& file)
    {
        const KOVISpecObject_var body = KOVGetPartOf(_document)->GetMainBody();
        const KOVIPrtImportedSolid_var solid{KOVImportStep(body, file)};
        body->Update();
        _faces = solid->GetFacesOfFile();
    }

    std::size_t Count() const { return _faces.size(); }

    // The face on which a point lies.
    KOVIBRepAccess_var FaceThrough(const KOVMathPoint& point) const
    {
        // The distance to a face is the least over its cells. A face without cells keeps the
        // greatest double and so loses against a face that has one.
        const auto distance = [&](const KOVIBRepAccess_var& face) {
            double nearest = std::numeric_limits<double>::max();
            for (const KOVCell_var& cell : face->GetCells())
                nearest = std::min(nearest, KOVJEBNearestPoint(point, cell).DistanceTo(point));
            return nearest;
        };
        // Takes the nearest face, and the first of them on a tie. The list must not be empty,
        // because std::ranges::min needs at least one element.
        const KOVIBRepAccess_var face = std::ranges::min(_faces, {}, distance);
        // Some face is nearest to even a far point. Only this limit tells that the point lies on
        // it.
        EXPECT_LT(distance(face), 1e-4) << "no face of the file passes through " << point;
        return face;
    }

private:
    // Initialised before the constructor's body runs, which imports the file into it, and kept as
    // long as the faces that come from it.
    KOVDocument_var _document = KOVCreatePartDocument();
    std::vector<KOVIBRepAccess_var> _faces;
};

// Each face of each occurrence answers as the face of the whole file through which it passes, once placed.
void ExpectFacesAsInTheirPart(const KOVProductReference_var& root, const std::filesystem::path& file)
{
    // Matches faces by place, not by name or order. A point inside each face is brought into the
    // root's coordinates and looked up among the faces of the whole file, and then both faces must
    // give the same answers.
    const WholeFile whole{file};
    std::size_t count = 0;
    std::unordered_set<KOVIBRepAccess_var> matched;
    // A std::function and not a plain lambda, since the body calls itself by name. It walks
    // occurrences rather than references, so a part used twice is visited twice, each time with
    // its own place.
    const std::function<void(const KOVOccurrence_var&)> visit = [&](const KOVOccurrence_var& occurrence) {
        for (const KOVIBRepAccess_var& face : KOVGetStepFaces(occurrence->GetReference())) {
            ++count;
            const KOVIBRepAccess_var same = whole.FaceThrough(PlaceOf(occurrence) * InnerPoint(face));
            matched.insert(same);
            EXPECT_EQ(Answers(Support(PathIn(occurrence, face))), Answers(Support(same)))
                << face->GetBRepName() << " of " << occurrence->GetAlias();
        }
        for (const KOVProductInstance_var& instance : occurrence->GetReference()->GetChildren())
            visit(occurrence->GetChild(instance));
    };
    visit(root->GetRootOccurrence());
    // The two counts together make the matching one to one. A missing face lowers count, and two
    // faces that land on the same face of the file lower matched. For the assembly written here
    // the faces are 6 + 6 + 3 = 15.
    EXPECT_EQ(count, whole.Count());
    EXPECT_EQ(matched.size(), whole.Count());
}

void ExpectStructure(const KOVProductReference_var& product, const KernelProduct& kernel,
                     std::map<std::string, KOVProductReference_var>& definitions)
{
    // Compares both trees side by side, instance by instance in the same order. The map is shared
    // by the whole walk and ties each kernel label to the product first met for it.
    EXPECT_EQ(product->GetAlias(), kernel.name);
    // An existing entry is kept, so known is the product of the first use and fresh tells whether
    // this is that use. For a later use it is enough that the product is the same one: its inside
    // has been compared already.
    const auto [known, fresh] = definitions.try_emplace(kernel.label, product);
    EXPECT_EQ(known->second, product) << "one reference for each definition";
    if (!fresh)
        return;
    // Representations belong to parts only: an assembly must have none, and a part at least one.
    EXPECT_EQ(product->GetRepInstances().empty(), kernel.isAssembly);
    // Stops this call before the loop, which would otherwise index past the shorter list. The
    // caller goes on with the next instance.
    ASSERT_EQ(product->GetChildren().size(), kernel.instances.size()) << kernel.name;
    for (std::size_t i = 0; i < kernel.instances.size(); ++i) {
        const KOVProductInstance_var& instance = product->GetChildren()[i];
        const auto& [child, place] = kernel.instances[i];
        // Positions are compared within the parent, as both sides store them, so an error does not
        // add up over the levels.
        EXPECT_LT(Distance(instance->GetPosition(), FromKernel(place)), 1e-9);
        ExpectStructure(instance->GetReference(), child, definitions);
    }
}

// The assemblies of the real parts, and one that the kernel writes here.
class StepAssembly : public testing::TestWithParam<std::string> {
protected:
    std::filesystem::path File() const
    {
        // "written" names no file of the test data: that assembly is written on the spot into the
        // fixture's scratch file. Other parameters are file names below kParts.
        if (GetParam() != "written")
            return kParts / GetParam();
        WriteAssembly(_written.path, TurnedAndMoved());
        return _written.path;
    }

private:
    const ScratchFile _written;
};

TEST_P(StepAssembly, HasTheProductsInstancesAndPlacementsThatTheKernelReadsAndFacesAsInItsPart)
{
    const std::filesystem::path file = File();
    const std::vector<KernelProduct> roots = KernelDocument{file}.Roots();
    // ExpectStructure takes one root, and front() below needs the list not to be empty.
    ASSERT_THAT(roots, SizeIs(1));
    const KOVProductReference_var root = KOVReadStepProduct(file);

    if (PartUses(roots.front()) == 1) {
        // One part used once opens as that part, as it always did.
        EXPECT_TRUE(root->GetChildren().empty());
        EXPECT_EQ(KOVGetStepFaces(root).size(), WholeFile{file}.Count());
        return;
    }
    std::map<std::string, KOVProductReference_var> definitions;
    ExpectStructure(root, roots.front(), definitions);
    ExpectFacesAsInTheirPart(root, file);
}

INSTANTIATE_TEST_SUITE_P(, StepAssembly,
                         testing::Values("asm_shaft_support.step", "bearing_square_flange.step",
                                         "bracket_motor_mount.step", "flange_dn15.step", "written"),
                         [](const auto& info) {
                             // Test names take letters, digits and underscores, so the ending goes
                             // with its dot, and the underscores are dropped too:
                             // "bearing_square_flange.step" becomes "bearingsquareflange".
                             // "written" has no dot: find gives npos and substr keeps the whole
                             // name.
                             std::string name = info.param.substr(0, info.param.find('.'));
                             std::erase(name, '_');
                             return name;
                         });

// The real file of a part used once by a product above it, whose representation is made to hold the part's
// solid too, itself or through the part's representation related to it with no placement: the product is no
// longer a mere holder of its part, and the file opens as the assembly that the kernel's document reader
// makes of it.
TEST(StepAssemblies, OpenAsAnAssemblyAProductThatUsesOnePartAndHoldsASolidOfItsOwn)
{
    // Each text to replace has to match the file to the letter, with its line breaks and the
    // blanks before them. If it is not found, the ASSERT_NE below ends the test.
    const struct {
        std::string from, to;
    } edits[] = {
        {"#10 = SHAPE_REPRESENTATION('',(#11,#15),#19);",
         "#10 = SHAPE_REPRESENTATION('',(#11,#15,#26),#19);"},
        {"#1762 = ( REPRESENTATION_RELATIONSHIP('','',#25,#10) "
         "\nREPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(#1763) "
         "\nSHAPE_REPRESENTATION_RELATIONSHIP() );",
         "#1762 = SHAPE_REPRESENTATION_RELATIONSHIP('','',#25,#10);"},
    };
    const std::size_t partFaces = KOVGetStepFaces(KOVReadStepProduct(kParts / "flange_dn15.step")).size();
    for (const auto& [from, to] : edits) {
        SCOPED_TRACE(to);
        std::string text = KOVLoadStepText(kParts / "flange_dn15.step");
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        const ScratchFile file;
        // The stream is a temporary, closed at the end of the statement, so the whole text is in
        // the file before a reader opens it.
        std::ofstream{file.path} << text.replace(at, from.size(), to);

        const std::vector<KernelProduct> roots = KernelDocument{file.path}.Roots();
        ASSERT_THAT(roots, SizeIs(1));
        // The product's own solid now counts as a use beside that of the part, which makes 2 where
        // the unedited file has 1.
        ASSERT_EQ(PartUses(roots.front()), 2);
        const KOVProductReference_var root = KOVReadStepProduct(file.path);
        std::map<std::string, KOVProductReference_var> definitions;
        ExpectStructure(root, roots.front(), definitions);
        std::size_t faces = 0;
        for (const KOVProductInstance_var& instance : root->GetChildren())
            faces += KOVGetStepFaces(instance->GetReference()).size();
        // Both instances hold the same solid, once as the product's own and once as the part's,
        // hence twice the faces of the part.
        EXPECT_EQ(faces, 2 * partFaces);
    }
}

TEST(StepAssemblies, UseOneReferenceForADefinitionUsedTwiceAndPlaceEachUse)
{
    const ScratchFile file;
    WriteAssembly(file.path, TurnedAndMoved());
    const Assembly top{KOVReadStepProduct(file.path)};
    EXPECT_EQ(top.Product()->GetAlias(), "Top");
    // An instance is called after its product, with a number that counts within its parent. Both
    // uses of the block are therefore "Block.1", one in "Top" and one in "Sub".
    const KOVOccurrence_var sub = top["Sub.1"], block = top["Block.1"], inSub = top["Sub.1/Block.1"];
    EXPECT_EQ(sub->GetReference()->GetAlias(), "Sub");
    EXPECT_EQ(block->GetReference(), inSub->GetReference());
    EXPECT_THAT(block->GetReference()->GetUses(), SizeIs(2));

    // The pin stands at (60, 15, 0) of the sub-assembly, which is turned and moved.
    const KOVOccurrence_var pin = top["Sub.1/Pin.1"];
    // Computed from the kernel's transformation and the pin's offset alone, so it checks PlaceOf
    // and the positions read from the file independently of each other's code.
    const KOVMathPoint foot = FromKernel(TurnedAndMoved()) * KOVMathPoint{60, 15, 0};
    EXPECT_THAT(PlaceOf(pin) * KOVMathO, IsNear(foot));
    const KOVMathPoint corner{40, 30, 10};
    // The block directly under "Top" was added with an empty location, so its far corner stays at
    // (40, 30, 10).
    EXPECT_THAT(PlaceOf(block) * corner, IsNear(corner));

    // The part cannot hold a relation between two of its own uses.
    KOVITTRSFactoryTTRS_var factory;
    ASSERT_EQ(KOVInstantiateComponent(kTTRSFactoryComponent, factory), S_OK);
    const KOVIBRepAccess_var face = KOVGetStepFaces(block->GetReference()).front();
    KOVITTRS_var node;
    // Both paths end in the same face of the same part and differ only in the occurrence. The
    // refusal must leave no node, a message that names the reason, and no connection in the
    // assembly.
    EXPECT_TRUE(FAILED(factory->CreateTTRSFromSelection({PathIn(block, face), PathIn(inSub, face)}, node,
                                                        nullptr, 0, KOVTTRSNodeOfSupports,
                                                        BuildPathOf(top.Product()->GetRootOccurrence()))));
    EXPECT_FALSE(node);
    EXPECT_THAT(KOVGetLastError()->GetNLSMessage(), HasSubstr("two uses of one part"));
    EXPECT_THAT(top.Connections(), testing::IsEmpty());
}

// Products side by side in a root "Top", each used once; a null shape stands for a product with no geometry,
// as a placeholder or a part that is only named.
void WriteProducts(const std::filesystem::path& file,
                   const std::vector<std::pair<const char*, TopoDS_Shape>>& parts)
{
    WriteKernelDocument(file, [&](const Handle(XCAFDoc_ShapeTool) & shapes) {
        const TDF_Label top = shapes->NewShape();
        TDataStd_Name::Set(top, "Top");
        for (const auto& [name, shape] : parts) {
            TopoDS_Compound nothing;
            // A compound is null until it is made. Made but left empty, it is a shape without
            // geometry, which can be given a label and a name like the others.
            BRep_Builder{}.MakeCompound(nothing);
            // The false keeps a shape as one part. With true, a compound would be taken apart into
            // an assembly.
            const TDF_Label part = shapes->AddShape(shape.IsNull() ? nothing : shape, false);
            TDataStd_Name::Set(part, name);
            shapes->AddComponent(top, part, TopLoc_Location{});
        }
    });
}

TEST(StepAssemblies, TakeAProductWithNoGeometryForNoPart)
{
    const TopoDS_Shape block = BRepPrimAPI_MakeBox(40, 30, 10).Shape(), nothing;
    gp_Trsf apart;
    apart.SetTranslation({60, 15, 0});
    // WriteProducts places its parts without moving them, so the pin is moved in its own geometry.
    // The block ends at x = 40 and the pin spans x = 57 to 63. No face of one touches the other,
    // and FaceThrough finds one face for each point.
    const TopoDS_Shape pin = BRepPrimAPI_MakeCylinder(3, 25).Shape().Moved(apart);

    // Beside two parts, it is a product with no instance and no face.
    const ScratchFile file;
    WriteProducts(file.path, {{"Block", block}, {"Note", nothing}, {"Pin", pin}});
    const Assembly top{KOVReadStepProduct(file.path)};
    ASSERT_THAT(top.Product()->GetChildren(), SizeIs(3));
    const KOVProductReference_var note = top["Note.1"]->GetReference();
    EXPECT_EQ(note->GetAlias(), "Note");
    EXPECT_TRUE(note->GetChildren().empty());
    EXPECT_TRUE(KOVGetStepFaces(note).empty());
    EXPECT_THAT(KOVGetStepFaces(top["Pin.1"]->GetReference()), SizeIs(3));
    ExpectFacesAsInTheirPart(top.Product(), file.path);
    const ProductFolder folder;
    folder.Save(top);
    const Assembly reopened = folder.Open();
    EXPECT_TRUE(reopened["Note.1"]->GetReference()->GetChildren().empty());
    EXPECT_THAT(KOVGetStepFaces(reopened["Block.1"]->GetReference()), SizeIs(6));

    // Beside one part, the file is that part.
    const ScratchFile onePart;
    // The empty product comes first, so taking simply the first child would yield a part without
    // faces.
    WriteProducts(onePart.path, {{"Note", nothing}, {"Block", block}});
    const KOVProductReference_var part = KOVReadStepProduct(onePart.path);
    EXPECT_TRUE(part->GetChildren().empty());
    EXPECT_THAT(KOVGetStepFaces(part), SizeIs(6));

    // Alone, there is nothing to open.
    const ScratchFile none;
    WriteProducts(none.path, {{"Note", nothing}, {"Memo", nothing}});
    EXPECT_THAT([&] { KOVReadStepProduct(none.path); },
                ThrowsMessage<KOVException>(HasSubstr("The STEP file holds no shape.")));
}

TEST(StepAssemblies, BringAFaceOfATurnedSubAssemblyWhereItLies)
{
    // "Sub" turned a quarter about x, so that (x, y, z) goes to (x, -z, y), and moved by (100, 0, 0).
    gp_Trsf place;
    place.SetRotation(gp::OX(), M_PI / 2);
    // This replaces only the translation and keeps the turn. The order matters, since SetRotation
    // sets the whole transformation and would wipe out a move set before it.
    place.SetTranslationPart({100, 0, 0});
    const ScratchFile file;
    WriteAssembly(file.path, place);
    const Assembly top{KOVReadStepProduct(file.path)};
    const KOVOccurrence_var block = top["Block.1"], pin = top["Sub.1/Pin.1"];
    // Finds a face by its centroid in the part's own coordinates. If none is within 1e-6, the
    // failure is recorded and a null face returned.
    const auto faceAt = [](const KOVOccurrence_var& occurrence, const KOVMathPoint& centre) {
        for (const KOVIBRepAccess_var& face : KOVGetStepFaces(occurrence->GetReference())) {
            if (face->GetCells().front()->GetCentroid().DistanceTo(centre) < 1e-6)
                return face;
        }
        ADD_FAILURE() << "no face of " << occurrence->GetAlias() << " about " << centre;
        return KOVIBRepAccess_var{};
    };
    // The top of the block and the end of the pin, each in its own part.
    const KOVIBRepAccess_var blockTop = faceAt(block, {20, 15, 10}), pinEnd = faceAt(pin, {0, 0, 25});

    KOVITTRSFactoryTTRS_var factory;
    ASSERT_EQ(KOVInstantiateComponent(kTTRSFactoryComponent, factory), S_OK);
    // Relates the two faces and returns the centroid of the import that this makes. The face
    // picked first decides which part receives the other: own comes first, so the import of face
    // is looked up in into, and the centroid is in the coordinates of that part.
    const auto centreOfImport = [&](const KOVOccurrence_var& from, const KOVIBRepAccess_var& face,
                                    const KOVOccurrence_var& into, const KOVIBRepAccess_var& own) {
        KOVITTRS_var node;
        EXPECT_EQ(factory->CreateTTRSFromSelection({PathIn(into, own), PathIn(from, face)}, node, nullptr, 0,
                                                   KOVTTRSNodeOfSupports,
                                                   BuildPathOf(top.Product()->GetRootOccurrence())),
                  S_OK);
        const KOVIMfGeometryAccess_var import{KOVFindImportInContext(PathIn(from, face), into)};
        return import->GetBRepAccesses().at(0)->GetCells().front()->GetCentroid();
    };
    // The pin's end, (60, 15, 25) in the sub-assembly, lies at (160, -25, 15) in the block's part, which is
    // in place; the block's top, (20, 15, 10), at (-80, 10, -15) in the sub-assembly, so (-140, -5, -15) in
    // the pin's part.
    EXPECT_THAT(centreOfImport(pin, pinEnd, block, blockTop), IsNear(KOVMathPoint{160, -25, 15}));
    // The way back undoes the steps in reverse. (20, 15, 10) less the move is (-80, 15, 10), the
    // turn back takes (x, y, z) to (x, z, -y) and gives (-80, 10, -15), and less the pin's offset
    // (60, 15, 0) it is (-140, -5, -15).
    EXPECT_THAT(centreOfImport(block, blockTop, pin, pinEnd), IsNear(KOVMathPoint{-140, -5, -15}));
}

TEST(StepAssemblies, RecordTheConnectionOfTwoFacesInTheProductThatHoldsBoth)
{
    const ScratchFile file;
    WriteAssembly(file.path, TurnedAndMoved());
    const Assembly top{KOVReadStepProduct(file.path)};
    const KOVOccurrence_var block = top["Sub.1/Block.1"], pin = top["Sub.1/Pin.1"];
    const std::vector<KOVIBRepAccess_var> pinFaces = KOVGetStepFaces(pin->GetReference());
    // The cylindrical face is found by the class of its TTRS, so the test does not depend on the
    // order of the pin's faces.
    const auto cylinder = std::ranges::find_if(
        pinFaces, [](const auto& face) { return StoredClass(Support(face)) == KOVMmrCylindricalTTRSClass; });
    ASSERT_NE(cylinder, pinFaces.end());

    KOVITTRSFactoryTTRS_var factory;
    ASSERT_EQ(KOVInstantiateComponent(kTTRSFactoryComponent, factory), S_OK);
    KOVITTRS_var node;
    // Simply the first face of the block; the test does not depend on which one it is.
    const KOVIBRepAccess_var bottom = KOVGetStepFaces(block->GetReference()).front();
    ASSERT_EQ(factory->CreateTTRSFromSelection({PathIn(block, bottom), PathIn(pin, *cylinder)}, node, nullptr,
                                               0, KOVTTRSNodeOfSupports,
                                               BuildPathOf(top.Product()->GetRootOccurrence())),
              S_OK);
    // Although the context given is the root, the connection goes to "Sub", the innermost product
    // that holds both occurrences. The root stays without one.
    EXPECT_THAT(top.Connections(), testing::IsEmpty());
    const Assembly sub{KOVReferenceOf(top["Sub.1"])};
    ASSERT_THAT(sub.Connections(), SizeIs(1));
    // The impacts are named as seen from "Sub", without the "Sub.1/" that the paths from the root
    // carry.
    EXPECT_THAT(ImpactsOf(sub.Connections().front()), UnorderedElementsAre("Block.1", "Pin.1"));
}

// --- The support SK8 and its screw ---------------------------------------------------------------------

constexpr char kScrew[] = "Screw_M4x14_ISO4762_8,8_A2K001";

// Reads the real assembly afresh for each test and offers picks of its two parts. Relate leaves
// TTRSs, imports and connections in root, so a test counts only what it has made itself.
class ShaftSupport : public testing::Test {
protected:
    // The screw's shank, Ø4, and the wall of the support's hole through which it passes, on one axis.
    KOVPathElement_var Shank() const { return PathIn(root[std::string{kScrew} + ".1"], FaceOf("Screw", 3)); }
    KOVPathElement_var Wall() const { return PathIn(root["Main.1"], FaceOf("Main", 10)); }

    // Numbers count from 1 in the order of KOVGetStepFaces, so number 3 is at index 2. A number
    // out of range, 0 included, makes at() throw. Any name other than "Main" stands for the screw.
    KOVIBRepAccess_var FaceOf(const std::string& part, int number) const
    {
        const KOVOccurrence_var occurrence =
            part == "Main" ? root["Main.1"] : root[std::string{kScrew} + ".1"];
        return KOVGetStepFaces(occurrence->GetReference()).at(static_cast<std::size_t>(number) - 1);
    }

    KOVPathElement_var Context() const { return BuildPathOf(root.Product()->GetRootOccurrence()); }

    // The order of the picks matters: the part of the first keeps the node and receives an import
    // of the second face. The checks do not stop the test, so a caller that needs the node has to
    // check it.
    KOVITTRS_var Relate(const KOVPathElement_var& a, const KOVPathElement_var& b) const
    {
        KOVITTRSFactoryTTRS_var factory;
        EXPECT_EQ(KOVInstantiateComponent(kTTRSFactoryComponent, factory), S_OK);
        KOVITTRS_var node;
        EXPECT_EQ(
            factory->CreateTTRSFromSelection({a, b}, node, nullptr, 0, KOVTTRSNodeOfSupports, Context()),
            S_OK);
        return node;
    }

    // Counts the features of type "ContextualImport" in the default geometrical set of the screw's
    // part. Imports made in the support's part would not appear here.
    std::ptrdiff_t ImportsIntoTheScrew() const
    {
        const KOVIDescendants_var imports{
            KOVGetPartOf(PartDocumentOf(root[std::string{kScrew} + ".1"]))->GetDefaultGeometricalSet()};
        KOVListValKOVISpecObject_var made;
        imports->GetAllChildren(IIDOf<KOVISpecObject>(), made);
        return std::ranges::count(made, std::string{"ContextualImport"}, &KOVISpecObject::GetType);
    }

    // Demands exactly one connection, between the two parts. The assembly is a parameter because
    // the reopened one is checked in the same way.
    static void ExpectConnected(const Assembly& assembly)
    {
        const std::vector<KOVIMCXAssemblyBase_var> connections = assembly.Connections();
        ASSERT_THAT(connections, SizeIs(1));
        EXPECT_THAT(ImpactsOf(connections.front()),
                    UnorderedElementsAre(std::string{kScrew} + ".1", "Main.1"));
    }

    Assembly root{KOVReadStepProduct(kParts / "asm_shaft_support.step")};
};

TEST_F(ShaftSupport, IsAProductOfAScrewMovedAndASupportInPlace)
{
    EXPECT_EQ(root.Product()->GetAlias(), "SK8");
    ASSERT_THAT(root.Product()->GetChildren(), SizeIs(2));
    const KOVOccurrence_var screw = root[std::string{kScrew} + ".1"], main = root["Main.1"];
    EXPECT_EQ(screw->GetReference()->GetAlias(), kScrew);
    // The screw is moved along its own axis too, hence the 4 in x, while the support stays where
    // it was modelled.
    EXPECT_THAT(screw->GetPosition().GetVector(), IsNear(KOVMathVector{4, 21.75, 7}));
    EXPECT_TRUE(main->GetPosition().IsIdentity());
    EXPECT_THAT(KOVGetStepFaces(screw->GetReference()), SizeIs(15));
    EXPECT_THAT(KOVGetStepFaces(main->GetReference()), SizeIs(30));
}

TEST_F(ShaftSupport, RelatesTheShankAndTheWallThroughAConnectionOfTheAssembly)
{
    // Both are cylinders of diameter 4 on the axis through (0, 21.75, 7) along x: composed, they are one
    // cylindrical TTRS.
    const KOVITTRS_var node = Relate(Shank(), Wall());
    ASSERT_TRUE(node);
    EXPECT_EQ(StoredClass(node), KOVMmrCylindricalTTRSClass);
    EXPECT_EQ(Stored(node, "AssocCase"), 331);
    ExpectConnected(root);

    // The wall comes into the screw's part once, however often it is related.
    Relate(Shank(), Wall());
    EXPECT_EQ(ImportsIntoTheScrew(), 1);
    ExpectConnected(root);

    // Puts into words what must survive saving: for each instance its names and its place, then
    // the answers of each face. With 15 and 30 faces that makes 2 + 45 = 47 texts. The point (1,
    // 2, 3) has three different coordinates, so a turn or a swap of axes shows as well as a move.
    const auto answersOf = [](const Assembly& assembly) {
        std::vector<std::string> answers;
        for (const KOVProductInstance_var& instance : assembly.Product()->GetChildren()) {
            const KOVOccurrence_var occurrence = assembly[instance->GetAlias()];
            answers.push_back(KOVFormat(
                "%s of %s at %s", instance->GetAlias().c_str(), instance->GetReference()->GetAlias().c_str(),
                testing::PrintToString(PlaceOf(occurrence) * KOVMathPoint{1, 2, 3}).c_str()));
            for (const KOVIBRepAccess_var& face : KOVGetStepFaces(instance->GetReference()))
                answers.push_back(Answers(Support(PathIn(occurrence, face))));
        }
        return answers;
    };
    // Taken after relating the faces, so that both sides of the comparison include the relation.
    const std::vector<std::string> before = answersOf(root);

    const ProductFolder folder;
    folder.Save(root);
    const Assembly reopened = folder.Open();
    EXPECT_EQ(reopened.Product()->GetAlias(), "SK8");
    EXPECT_EQ(answersOf(reopened), before);
    ExpectConnected(reopened);
    // The shank was picked first, so the node was kept in the screw's part and is looked for
    // there.
    const KOVDocument_var screwPart = PartDocumentOf(reopened[std::string{kScrew} + ".1"]);
    KOVITTRSSetManagementServices_var services;
    ASSERT_EQ(CreateKOVITTRSSetManagementServices(services), S_OK);
    KOVITTRSSet_var set;
    ASSERT_EQ(services->GetTTRSSet(KOVGetPartOf(screwPart), KOVTTRSSetMode::FindOnly, set), S_OK);
    KOVListValKOVBaseUnknown_var ttrss;
    ASSERT_EQ(set->GetAggregatedTTRSs(ttrss), S_OK);
    const auto nodes = Answering<KOVITTRS>(ttrss);
    // The node is recognised by its nature and not by its position in the set, which the file need
    // not preserve.
    const auto reread = std::ranges::find(nodes, KOVMmrNodeTTRS, &KOVITTRS::GetNature);
    ASSERT_NE(reread, nodes.end());
    EXPECT_EQ(StoredClass(*reread), KOVMmrCylindricalTTRSClass);
    EXPECT_EQ(Stored(*reread, "AssocCase"), 331);
}

TEST_F(ShaftSupport, HasFeatureTypesProposedForFacesOfTwoOccurrences)
{
    KOVITTRSAdvisorServices_var advisor;
    ASSERT_EQ(CreateKOVITTRSAdvisorServices(advisor), S_OK);
    const KOVListValKOVBaseUnknown_var picks{Shank(), Wall()};
    KOVRawCollint codes;
    KOVListValKOVUnicodeString names;
    int proposed = KOVAdvisorNoProposal;
    // Faces of two occurrences mean nothing to the advisor without the product that holds both.
    // The same call succeeds once the context is set.
    EXPECT_EQ(advisor->GetProposedFeatureTypes(&picks, codes, names, proposed, nullptr, KOVWordingISO, 4),
              E_FAIL);
    advisor->SetContext(Context());
    {
        // What the advisor makes for a proposal lasts until this scope ends. The connection is
        // therefore checked inside the braces, and its absence after them.
        const KOVRelationScope scope;
        EXPECT_EQ(advisor->GetProposedFeatureTypes(&picks, codes, names, proposed, nullptr, KOVWordingISO, 4),
                  S_OK);
        EXPECT_NE(proposed, KOVAdvisorNoProposal);
        ExpectConnected(root);
    }
    // The advisor has removed the TTRSs that it made, and what was made for them goes with them.
    EXPECT_THAT(root.Connections(), testing::IsEmpty());
    EXPECT_EQ(ImportsIntoTheScrew(), 0);

    // A TTRS that is kept keeps its import and its connection.
    {
        const KOVRelationScope scope;
        // Made by the factory and not by the advisor, so the end of the scope leaves it in place.
        ASSERT_TRUE(Relate(Shank(), Wall()));
    }
    EXPECT_EQ(ImportsIntoTheScrew(), 1);
    ExpectConnected(root);

    // The TTRS is mirrored in the connection once, however often it is asked for. A proposal for the shank
    // and another wall of the support, in the same connection, takes only its own MAX and MSXs out again.
    const auto held = [&] {
        return KOVIMCXBase_var
        {
            root.Connections().at(0)
            } -> ListChildren().size();
    };
    const std::size_t before = held();
    // The same picks once more, through the advisor and then through the factory. Both must find
    // what is there and add nothing.
    advisor->GetProposedFeatureTypes(&picks, codes, names, proposed, nullptr, KOVWordingISO, 4);
    Relate(Shank(), Wall());
    EXPECT_EQ(held(), before);
    {
        const KOVRelationScope scope;
        const KOVListValKOVBaseUnknown_var other{Shank(), PathIn(root["Main.1"], FaceOf("Main", 1))};
        advisor->GetProposedFeatureTypes(&other, codes, names, proposed, nullptr, KOVWordingISO, 4);
        ExpectConnected(root);
        // Inside the scope the proposal for the other wall adds children to the one connection.
        // After it, the count must be back at the earlier value exactly.
        EXPECT_GT(held(), before);
    }
    EXPECT_EQ(held(), before);
    EXPECT_EQ(ImportsIntoTheScrew(), 1);
    ExpectConnected(root);
}

// --- Damaged structures --------------------------------------------------------------------------------

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Replaces the first match only. If there is none, the failure names the text sought, and
    // replace then throws because npos lies beyond the end.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(StepAssemblies, ADamagedStructureSaysWhatIsWrongAndMakesNothing)
{
    const std::string good = KOVLoadStepText(kParts / "asm_shaft_support.step");
    // The second use, of "Main" (#2952), made to point at a definition that is not there, or at the root (#5)
    // which holds it.
    const std::string use = "NEXT_ASSEMBLY_USAGE_OCCURRENCE('2','=>[0:1:1:2]','',#5,#2952,$);";
    // Each case is the whole file with a single change, paired with a part of the message it must
    // bring. In the first, #2961 is the changed use itself: the message names the entity that
    // refers, and not only the missing one.
    const std::pair<std::string, const char*> cases[]{
        {Replaced(good, use, "NEXT_ASSEMBLY_USAGE_OCCURRENCE('2','=>[0:1:1:2]','',#5,#99999,$);"),
         "damaged: entity #2961 refers to #99999, which the file does not hold."},
        {Replaced(good, use, "NEXT_ASSEMBLY_USAGE_OCCURRENCE('2','=>[0:1:1:2]','',#5,#5,$);"),
         "\"SK8\" contains itself"},
        // A cone of one part that opens beyond a right angle, which the kernel cannot make: the part would
        // lose a face, or all of them.
        {Replaced(good, "#46 = CONICAL_SURFACE('',#47,1.999,4.999958333958E-03);",
                  "#46 = CONICAL_SURFACE('',#47,1.999,2.);"),
         "damaged: entity #46: Surface has not been created."},
    };
    const ScratchFile file;
    for (const auto& [text, complaint] : cases) {
        // Opening the stream empties the file, so one scratch file serves the cases in turn.
        std::ofstream{file.path} << text;
        EXPECT_THAT([&] { KOVReadStepProduct(file.path); },
                    ThrowsMessage<KOVException>(HasSubstr(complaint)));
    }
}

TEST(StepAssemblies, ADamagedFileOpensOrSaysWhyAndNeverStopsTheHost)
{
    const std::string good = KOVLoadStepText(kParts / "asm_shaft_support.step");
    // The seed is fixed, so a failure returns on the next run. With another standard library the
    // distributions may draw other places and characters.
    std::mt19937 random{5};
    const ScratchFile file;
    for (int damage = 0; damage < 16; ++damage) {
        std::string text = good;
        // Leaves room for the 48 characters overwritten below: the last one is at most at size -
        // 17. The text must have at least 64 characters, or the unsigned difference would wrap
        // around.
        const std::size_t at = std::uniform_int_distribution<std::size_t>{0, text.size() - 64}(random);
        // Overwrites in place with printable ASCII, so the length stays the same. The characters
        // are drawn as int, since the distribution is not defined for char.
        for (std::size_t i = at; i < at + 48; ++i)
            text[i] = static_cast<char>(std::uniform_int_distribution<int>{' ', '~'}(random));
        std::ofstream{file.path} << text;
        SCOPED_TRACE(testing::Message() << "damage at " << at);
        // Either outcome passes: a product, or a KOVException that speaks of the STEP file. An
        // exception of another type is not caught here and fails the test.
        try {
            EXPECT_TRUE(KOVReadStepProduct(file.path));
        } catch (const KOVException& error) {
            EXPECT_THAT(error.what(), HasSubstr("STEP file"));
        }
    }
}

// --- Time and keeping --------------------------------------------------------------------------------

// A root "Top" that holds a number of uses of the washer, side by side.
void WriteWashers(const std::filesystem::path& file, int count)
{
    // ASSERT_EQ returns from this function only. The caller goes on, with a file that was not
    // written.
    STEPControl_Reader reader;
    ASSERT_EQ(reader.ReadFile((kParts / "washer_plain.step").c_str()), IFSelect_RetDone);
    reader.TransferRoots();
    const TopoDS_Shape washer = reader.OneShape();
    constexpr int kRow = 100;
    constexpr double kPitch = 20;
    WriteKernelDocument(file, [&](const Handle(XCAFDoc_ShapeTool) & shapes) {
        // The washer is added once and each component refers to that label, so the file holds one
        // shape however many uses there are.
        const TDF_Label top = shapes->NewShape(), part = shapes->AddShape(washer, false);
        TDataStd_Name::Set(top, "Top");
        TDataStd_Name::Set(part, "Washer");
        for (int use = 0; use < count; ++use) {
            gp_Trsf place;
            // Fills rows of 100 along x, 20 apart. Use 250, counted from 0, is in column 50 of row
            // 2 and stands at (1000, 40, 0).
            place.SetTranslation({kPitch * (use % kRow), kPitch * (use / kRow), 0});
            shapes->AddComponent(top, part, TopLoc_Location{place});
        }
    });
}

double SecondsOfTheKernelsRead(const std::filesystem::path& file)
{
    const auto start = std::chrono::steady_clock::now();
    // The constructor does all the reading. The time is taken before the object is destroyed, so
    // closing the document is not counted.
    const KernelDocument read{file};
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Seconds(std::chrono::milliseconds time)
{
    // The conversion to a duration of double keeps the fraction: 1500 ms give 1.5.
    return std::chrono::duration<double>(time).count();
}

TEST(StepAssemblies, AreGivenTheTimeThatTheirInstancesTake)
{
    // Measured here, so that a sanitized build or a busy machine is measured as it is.
    constexpr int kUses = 1000;
    constexpr double kMargin = 3;
    const ScratchFile file;
    WriteWashers(file.path, kUses);
    const double kernel = SecondsOfTheKernelsRead(file.path);
    const std::string text = KOVLoadStepText(file.path);
    // The allowance is worked out from the text alone, without reading the shapes, and has to
    // exceed three times what the kernel has just taken.
    EXPECT_GT(Seconds(KOVStepReadingAllowance(text)), kMargin * kernel);

    const Assembly top{KOVReadStepProduct(file.path)};
    ASSERT_THAT(top.Product()->GetChildren(), SizeIs(kUses));
    // The last number exists only if each of the 1000 uses became an instance of its own.
    EXPECT_THAT(KOVGetStepFaces(top["Washer.1000"]->GetReference()), SizeIs(4));

    // Bytes that are no work, as a long name, add no time.
    const std::string washer = KOVLoadStepText(kParts / "washer_plain.step");
    // Puts a name of 16,777,216 characters into the header. The allowance must stay exactly equal,
    // so it cannot depend on the length of the text.
    const std::string named =
        Replaced(washer, "FILE_NAME(", "FILE_NAME('" + std::string(1 << 24, 'x') + "',");
    EXPECT_EQ(KOVStepReadingAllowance(named), KOVStepReadingAllowance(washer));
}

TEST(StepAssemblies, KeepTheShapesOfTheirPartsExactlyAndSayWhenKeptShapesAreDamaged)
{
    const ScratchFile file;
    WriteAssembly(file.path, TurnedAndMoved());
    const ProductFolder folder;
    folder.Save(Assembly{KOVReadStepProduct(file.path)});
    // The reopened assembly is a temporary that lasts until the end of this statement, which
    // covers the whole comparison.
    ExpectFacesAsInTheirPart(folder.Open().Product(), file.path);

    // The document checks its own contents; the shapes are checked again as they are read.
    const KOVStepStructure structure = KOVParseStepStructure(KOVLoadStepText(file.path));
    const auto block = std::ranges::find(structure.definitions, "Block", &KOVStepDefinition::name);
    ASSERT_NE(block, structure.definitions.end());
    const std::string kept = KOVStepShapesText(*block->shapes);
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    // The undamaged text must first read back as the six faces of the box. Otherwise the failures
    // below would prove nothing about the damage.
    EXPECT_THAT(KOVReadStepShapesText(factory, kept)->GetCells(kFaceDimension), SizeIs(6));
    // Half the length, rounded down to a multiple of 4: a length of 1002 gives 501 and then 500.
    // The cut thus falls between groups of four characters, and the damage is not betrayed by an
    // odd length.
    const std::size_t middle = kept.size() / 2 / 4 * 4;
    // The first text loses its second half. The second keeps its length and has eight characters
    // changed in the middle, so a check of the length alone would not notice it.
    const std::string cases[]{kept.substr(0, middle), std::string{kept}.replace(middle, 8, "AAAAAAAA"),
                              "not kept shapes", ""};
    for (const std::string& damaged : cases) {
        EXPECT_THAT(
            [&] { KOVReadStepShapesText(factory, damaged); },
            ThrowsMessage<KOVException>(HasSubstr("The shapes that the document keeps are damaged.")));
    }
}

} // namespace
