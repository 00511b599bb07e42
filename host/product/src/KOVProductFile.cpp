/*
 * Saves a product structure as one JSON file with the documents beside it in the same folder, and
 * reads it back. The writer goes depth first and lists children before the references that place
 * them; the reader depends on that order, since it looks up each child by identifier and takes the
 * last reference as the root. Objects already in the session are reused instead of being read
 * again. Steps inside report failure by throwing, and the two entry points turn that into the last
 * error and a result code.
 */
#include "KOVProductFile.h"

#include "KOVDocument.h"
#include "KOVDocumentFile.h"
#include "KOVError.h"
#include "KOVRepresentation.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Compared as a whole on reading, so changing this text makes the files written before it
// unreadable.
constexpr char kFormat[] = "KOVProduct 1";

// Identifiers come from the file being read, so they must not be able to lead out of its folder.
fs::path DocumentFile(const fs::path& folder, const KOVUnicodeString& identifier)
{
    // An empty identifier needs its own test, because the character search finds nothing wrong in
    // it and the file would be called just ".kovdoc".
    if (identifier.empty() ||
        identifier.find_first_not_of("0123456789abcdefABCDEF-") != KOVUnicodeString::npos)
        KOVThrow("\"" + identifier + "\" is not the identifier of a document.");
    return folder / (identifier + ".kovdoc");
}

void ThrowIfFailed(HRESULT result)
{
    // Call this directly on the result of the failing step, since it raises whatever the last
    // error is at that moment.
    if (FAILED(result))
        KOVGetLastError()->raise();
}

using Coordinates = std::array<double, 3>;

Json ToJson(const KOVMathTransformation& position)
{
    const auto& [i, j, k] = position.GetMatrix().columns;
    Json columns;
    // Four columns are written, the three of the matrix and then the translation: a pure shift by
    // (5, 0, 0) gives [[1,0,0],[0,1,0],[0,0,1],[5,0,0]].
    for (const KOVMathVector& column : {i, j, k, position.GetVector()})
        columns.push_back(Coordinates{column.x, column.y, column.z});
    return columns;
}

KOVMathTransformation ToPosition(const Json& columns)
{
    const auto column = [&](int index) {
        // A missing column or coordinate makes the JSON library throw, which ends the whole
        // reading.
        const auto [x, y, z] = columns.at(index).get<Coordinates>();
        return KOVMathVector{x, y, z};
    };
    const KOVMath3x3Matrix matrix{{column(0), column(1), column(2)}};
    // Refuses a matrix that flattens space, such as one with the columns (1,0,0), (2,0,0),
    // (0,0,1). The comparison is exact, so mirrored or scaled matrices pass.
    if (matrix.Determinant() == 0)
        KOVThrow("An instance has no valid position.");
    return {matrix, column(3)};
}

// Runs a block that reads or writes a file, and turns whatever stops it into the last error.
template <class Block>
HRESULT Attempt(const char* verb, const fs::path& file, Block&& block)
{
    try {
        block();
        return S_OK;
    } catch (const std::exception& error) {
        return KOVSetLastError(KOVFormat("Cannot %s the product %s: %s", verb, file.c_str(), error.what()));
    }
}

} // namespace

// Lists each reference after those that it instantiates, so the root comes last.
class KOVProductFile::Writer {
public:
    explicit Writer(fs::path folder) : _folder(std::move(folder)) {}

    Json Write(const KOVProductReference_var& root)
    {
        WriteReference(root);
        return {{"format", kFormat}, {"references", _references}};
    }

private:
    static Json Describe(KOVPLMComponent& component)
    {
        return {{"id", component.GetIdentifier()},
                {"name", component.GetAlias()},
                {"modified", component.GetModifiedTime().time_since_epoch().count()}};
    }

    void WriteReference(const KOVProductReference_var& reference)
    {
        // A reference placed many times is written once: a bolt used four times gives one record
        // and four instance entries.
        if (!_written.insert(reference).second)
            return;
        Json record = Describe(*reference);
        record["type"] = reference->IsA();
        record["readOnly"] = reference->IsReadOnly();
        // Both arrays are written even when empty, because the reader fetches them with at(),
        // which throws on a missing key. Only "connections" may be absent.
        record["instances"] = record["representations"] = Json::array();

        for (const KOVProductInstance_var& instance : reference->GetChildren()) {
            // The child's record must be in the list before this one is appended. If R places A
            // and B, and both place P, the order becomes P, A, B, R.
            WriteReference(instance->GetReference());
            Json& entry = record["instances"].emplace_back(Describe(*instance));
            entry["of"] = instance->GetReference()->GetIdentifier();
            entry["position"] = ToJson(instance->GetPosition());
        }
        for (const KOVRepInstance_var& instance : reference->GetRepInstances()) {
            WriteDocument(*instance->GetRepresentation());
            record["representations"].emplace_back(Describe(*instance))["of"] =
                Describe(*instance->GetRepresentation());
        }
        if (const KOVDocument_var& connections = reference->GetConnections()) {
            ThrowIfFailed(connections->Save(DocumentFile(_folder, connections->GetUuid())));
            record["connections"] = connections->GetUuid();
        }
        _references.push_back(std::move(record));
    }

    void WriteDocument(KOVRepReference& representation)
    {
        const fs::path file = DocumentFile(_folder, representation.GetIdentifier());
        // A document in memory is saved from there; one that is not held is copied as a file. The
        // copy is skipped when source and target are the same file, as copy_file fails on that,
        // and existence is tested first because equivalent compares existing files.
        if (const KOVDocument_var document = representation.HeldDocument())
            ThrowIfFailed(document->Save(file));
        else if (!fs::exists(file) || !fs::equivalent(representation._file, file))
            fs::copy_file(representation._file, file, fs::copy_options::overwrite_existing);
        // From now on the representation loads from the saved place, and a later save to another
        // folder copies from here.
        representation._file = file;
    }

    fs::path _folder;
    Json _references;
    std::unordered_set<KOVProductReference_var> _written;
};

class KOVProductFile::Reader {
public:
    explicit Reader(fs::path folder) : _folder(std::move(folder)) {}

    KOVProductReference_var Read(const Json& structure, KOVRepresentationLoadMode mode)
    {
        // A missing format reads as "" and is refused. An empty list is refused too, since the
        // root is taken with back().
        if (structure.value("format", "") != kFormat || structure.at("references").empty())
            KOVThrow("The file holds no product.");
        for (const Json& record : structure.at("references")) {
            // A reference already in the session wins over its record, so what the file says about
            // its instances, name or position is not applied.
            const auto shared = KOVPLMComponent::Find<KOVProductReference>(record.at("id"));
            _references.push_back(shared ? shared : ReadReference(record));
        }

        // Only now: the features of a document may look for their place in the structure as they are read.
        for (const KOVRepReference_var& representation : _representations)
            ThrowIfFailed(representation->SetLoadMode(mode));
        return _references.back();
    }

private:
    static void Restore(KOVPLMComponent& component, const Json& record)
    {
        component.Restore(record.at("id"),
                          KOVPLMTime{KOVPLMTime::duration{record.at("modified").get<KOVPLMTime::rep>()}});
    }

    KOVProductReference_var ReadReference(const Json& record)
    {
        const auto reference = KOVNew<KOVProductReference>(record.at("name").get<KOVUnicodeString>(),
                                                           record.at("type").get<std::string>());
        for (const Json& entry : record.at("instances")) {
            // Finds only references that are in the session already or whose records came earlier
            // in the file.
            const auto child = KOVPLMComponent::Find<KOVProductReference>(entry.at("of"));
            if (!child)
                KOVThrow("An instance is of an unknown product.");
            Restore(*reference->AddInstance(child, entry.at("name"), ToPosition(entry.at("position"))),
                    entry);
        }
        for (const Json& entry : record.at("representations")) {
            // Built directly and not through AddRepresentation, which needs a document, while here
            // only the identifier and the file name are known.
            const auto instance = KOVNew<KOVRepInstance>(reference, ReadRepresentation(entry.at("of")),
                                                         entry.at("name").get<KOVUnicodeString>());
            Restore(*reference->_repInstances.emplace_back(instance), entry);
        }
        if (record.contains("connections")) {
            ThrowIfFailed(
                KOVDocument::Open(DocumentFile(_folder, record.at("connections")), reference->_connections));
        }
        // Must follow the instances, because AddInstance refuses on a read-only reference.
        reference->SetReadOnly(record.at("readOnly"));
        // Comes last because AddInstance marks the reference as modified, and the saved time has
        // to stand. The restored identifier is what later records find this reference by.
        Restore(*reference, record);
        return reference;
    }

    KOVRepReference_var ReadRepresentation(const Json& record)
    {
        const KOVUnicodeString identifier = record.at("id");
        // A shared representation does not join _representations, so its load mode stays as the
        // session has it.
        if (KOVRepReference_var shared = KOVPLMComponent::Find<KOVRepReference>(identifier))
            return shared;
        const auto representation = KOVNew<KOVRepReference>(identifier, DocumentFile(_folder, identifier),
                                                            record.at("name").get<KOVUnicodeString>());
        Restore(*representation, record);
        return _representations.emplace_back(representation);
    }

    fs::path _folder;
    // Holds the references just read until a parent instance or the caller does.
    std::vector<KOVProductReference_var> _references;
    std::vector<KOVRepReference_var> _representations;
};

HRESULT KOVProductFile::Save(const KOVProductReference_var& root, const fs::path& file)
{
    if (!root)
        return E_INVALIDARG;
    return Attempt("save", file, [&] {
        // The writer saves the documents first, so if one of them fails the structure file is not
        // touched. The path is made absolute because a bare file name has an empty parent path.
        const Json structure = Writer{fs::absolute(file).parent_path()}.Write(root);
        KOVWriteDocumentFile(file, structure.dump(1));
    });
}

HRESULT KOVProductFile::Open(const fs::path& file, KOVProductReference_var& root,
                             KOVRepresentationLoadMode mode)
{
    if (mode > KOVLoadModeCoarseVisualization)
        return E_INVALIDARG;
    return Attempt("open", file, [&] {
        // Assigned only when everything has been read, so a failed opening leaves the caller's
        // root unchanged.
        root = Reader{fs::absolute(file).parent_path()}.Read(Json::parse(KOVReadDocumentFile(file)), mode);
    });
}
