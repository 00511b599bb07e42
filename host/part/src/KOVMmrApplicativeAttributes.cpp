/*
 * Keeps named text parameters on the faces of a part, inside an attribute list of the part itself.
 * A call gathers the parts of its faces in a map of stores, reads a part's list when its first
 * face turns up, and works on that copy. Reading hands out fresh parameters made from the stored
 * texts. Writing changes the copies first and puts them back into the parts after the last face
 * has been accepted.
 */
#include "KOVMmrApplicativeAttributes.h"

#include "KOVCke.h"
#include "KOVIPrtPart.h"
#include "KOVISpecAttrAccess.h"
#include "KOVMechanicalPart.h"

#include <map>
#include <unordered_map>

namespace {

// The attributes of one part. They are stored as a list of texts, four for each: the name of the face, the
// name of the attribute, and the name and the value of its parameter.
class Store {
public:
    explicit Store(const KOVISpecAttrAccess_var& part)
    {
        const int size = part->GetListSize(kFaceAttributesKey);
        // The list counts from 1. With 8 texts the groups start at 1 and 5; with 6 the second
        // group would end at 8, so it is left out.
        for (int first = 1; first + kTexts - 1 <= size; first += kTexts) {
            const auto text = [&](int offset) { return part->GetString(kFaceAttributesKey, first + offset); };
            // When a face holds the same attribute name twice, the later group wins.
            _faces[text(0)][text(1)] = {text(2), text(3)};
        }
    }

    KOVMmrFaceAttributes Get(const std::string& face)
    {
        const KOVICkeParmFactory_var factory = KOVCkeGlobalFunctions::GetVolatileFactory();
        KOVMmrFaceAttributes attributes;
        // Looking up an unknown face adds an empty entry, which WriteTo turns into no texts at
        // all.
        for (const auto& [name, parameter] : _faces[face])
            attributes.push_back({name, factory->CreateString(parameter.name, parameter.value)});
        return attributes;
    }

    void Set(const std::string& face, const KOVMmrFaceAttributes& attributes)
    {
        // This merges: an attribute of the same name is replaced, and those not mentioned stay. An
        // empty list therefore removes nothing.
        for (const auto& [name, parameter] : attributes)
            _faces[face][name] = {parameter->Name(), *parameter->AsString()};
    }

    void WriteTo(const KOVISpecAttrAccess_var& part) const
    {
        // The store holds the whole list, so the old texts must go first or they would be there
        // twice.
        part->ResetList(kFaceAttributesKey);
        for (const auto& [face, attributes] : _faces) {
            for (const auto& [name, parameter] : attributes) {
                // The order of the four texts must match the offsets that the constructor reads.
                for (const std::string& text : {face, name, parameter.name, parameter.value})
                    part->SetString(kFaceAttributesKey, text);
            }
        }
    }

private:
    static constexpr int kTexts = 4;

    struct Parameter {
        std::string name, value;
    };

    std::map<std::string, std::map<std::string, Parameter>> _faces;
};

// The stores of the parts that a call touches, each read once.
using Stores = std::unordered_map<KOVISpecAttrAccess_var, Store>;

Store* StoreOf(const KOVIBRepAccess_var& face, Stores& stores)
{
    // An access that is not a face in this sense leads to no part, and both public calls then
    // answer E_INVALIDARG.
    const KOVISpecAttrAccess_var part{KOVAnswers<KOVIRSur>(face) ? KOVGetPartOf(face->GetSupport())
                                                                 : nullptr};
    // A second face of the same part gets the existing store, with the changes made so far.
    // Elements of an unordered_map stay in place when it grows, so the pointer holds for the whole
    // call.
    return part ? &stores.try_emplace(part, part).first->second : nullptr;
}

bool HasText(const KOVMmrFaceAttribute& attribute)
{
    // Set dereferences the text of the parameter, so this test has to come before it.
    return attribute.value && attribute.value->AsString();
}

} // namespace

HRESULT KOVMmrApplicativeAttributes::GetAttributesOnFaces(const std::vector<KOVIBRepAccess_var>& faces,
                                                          std::vector<KOVMmrFaceAttributes>& attributes)
{
    Stores stores;
    std::vector<KOVMmrFaceAttributes> found;
    for (const KOVIBRepAccess_var& face : faces) {
        Store* store = StoreOf(face, stores);
        if (!store)
            return E_INVALIDARG;
        found.push_back(store->Get(face->GetBRepName()));
    }
    // Handed over at the end, so that a bad face leaves the caller's list unchanged.
    attributes = std::move(found);
    return S_OK;
}

HRESULT KOVMmrApplicativeAttributes::SetAttributesOnFaces(const std::vector<KOVIBRepAccess_var>& faces,
                                                          const std::vector<KOVMmrFaceAttributes>& attributes)
{
    if (faces.size() != attributes.size())
        return E_INVALIDARG;

    Stores stores;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        Store* store = StoreOf(faces[i], stores);
        if (!store || !std::ranges::all_of(attributes[i], HasText))
            return E_INVALIDARG;
        store->Set(faces[i]->GetBRepName(), attributes[i]);
    }
    // No part is written until all faces and values have passed; a rejected call changes none of
    // them.
    for (const auto& [part, store] : stores)
        store.WriteTo(part);
    return S_OK;
}
