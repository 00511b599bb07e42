/*
 * Builds a document from its JSON text and throws at the first thing that does not fit.
 * ReadDocument makes the containers, features and attributes and notes links within the document
 * as pending, because a target may come later in the text; AttachLinks connects them once all
 * features exist. Last, the features saved as up to date are made current. The result is not yet
 * an open document: KOVDocument::Open lets it join the session.
 */
#include "KOVDocumentReader.h"

#include "KOVDocument.h"
#include "KOVFeatureStore.h"
#include "KOVOsmEarlyEmulator.h"
#include "KOVStartUp.h"

#include <limits>
#include <span>

namespace {

// Ids and stamps go on counting from what a document holds, so they must leave room.
constexpr int kLargestCount = 1 << 30;

// The keys that the writer gives each kind of object. The lists of values and the optional words may be left
// out; any other key is a misspelt one, whose value would read as left out.
using Keys = std::span<const std::string_view>;
constexpr std::string_view kDocumentKeys[]{"type", "uuid", "lastId", "containers"};
constexpr std::string_view kContainerKeys[]{"name", "type", "features"};
constexpr std::string_view kFeatureKeys[]{"id", "type", "name", "alias", "upToDate", "stamp", "attributes"};
constexpr std::string_view kAttributeKeys[]{"name",     "type",    "shape",   "mode", "block",
                                            "integers", "doubles", "strings", "links"};
constexpr std::string_view kLinkKeys[]{"kind", "id", "document", "stamp"};

// Throws the modeler's own error, not a JSON exception, so it passes through the catch in Read
// unchanged.
void Require(bool sound, const char* otherwise)
{
    if (!sound)
        KOVThrow(KOVFormat("the document is damaged (%s)", otherwise));
}

void RequireKeys(const Json& object, Keys keys, const char* holder)
{
    Require(object.is_object(), "an entry is not an object");
    for (const auto& item : object.items()) {
        if (std::ranges::find(keys, item.key()) == keys.end())
            KOVThrow(KOVFormat("the document is damaged (%s has the unknown key \"%s\")", holder,
                               item.key().c_str()));
    }
}

// A type that this version declares, by a startup or by the hooks of its early data. A feature of another
// type could be read, but not what it stands for.
void RequireKnownType(const std::string& type)
{
    // Hooks alone are enough, because KOVCreateEarlySpec makes features of types without a
    // startup.
    if (!KOVStartUp::Find(type) && !KOVOsmEarlyEmulator::Find(type))
        KOVThrow(
            KOVFormat("the document holds a feature of the type \"%s\", which this version does not know",
                      type.c_str()));
}

int IntegerOf(const Json& json)
{
    // Converting to int drops high bits silently, and the comparison as double reveals it:
    // 4294967297 becomes 1 as an int, which differs. The first test refuses 1.5 and also 1.0,
    // which parses as a floating-point number.
    Require(json.is_number_integer() && json.get<double>() == json.get<int>(), "an integer is out of range");
    return json.get<int>();
}

int CountOf(const Json& json)
{
    const int count = IntegerOf(json);
    // The limit is 1073741824, so an int can still count up about as many times again before it
    // overflows.
    Require(count >= 0 && count <= kLargestCount, "an id or a stamp is out of range");
    return count;
}

double DoubleOf(const Json& json)
{
    using Limits = std::numeric_limits<double>;
    // A number compares unequal to the words and falls through. Any other text reaches
    // get<double>, which throws, and Read reports the document as damaged.
    if (json == kInfinityWord)
        return Limits::infinity();
    if (json == kMinusInfinityWord)
        return -Limits::infinity();
    return json == kNotANumberWord ? Limits::quiet_NaN() : json.get<double>();
}

const std::string& TextOf(const Json& json)
{
    // The reference points into the parsed JSON, so a text that must outlive the reading has to be
    // copied. Anything but a string throws.
    return json.get_ref<const std::string&>();
}

// The items of an array; none when the object does not have it.
const Json::array_t& ItemsOf(const Json& object, const char* key)
{
    // Static, because a reference to it is returned. A key that is present but holds no array
    // throws instead of reading as empty.
    static const Json::array_t kNone;
    return object.contains(key) ? object.at(key).get_ref<const Json::array_t&>() : kNone;
}

template <class Enum, std::size_t Count>
Enum ValueOf(const Json& json, const KOVSpelling<Enum, Count>& spelling)
{
    // Finds the row by its word: "slots" in kShapeWords gives KOVAttrShape::Slots.
    const auto found = std::ranges::find(spelling, TextOf(json), &std::pair<Enum, std::string_view>::second);
    Require(found != spelling.end(), "a type or a mode is unknown");
    return found->first;
}

} // namespace

KOVDocument_var KOVDocumentReader::Read(const std::string& text)
{
    KOVDocumentReader reader;
    try {
        reader.ReadDocument(Json::parse(text));
    } catch (const Json::exception& exception) {
        // Gives a syntax error, a missing key or a value of the wrong kind the same form as the
        // reader's own checks.
        Require(false, exception.what());
    }
    // Needs no JSON any more: the pending links hold ids and positions, not references into the
    // parsed text.
    reader.AttachLinks();

    // Only now has the update clock passed every stamp of the document.
    for (const KOVFeature_var& feature : reader._document->ListFeatures()) {
        // ReadFeature set this state directly, just to note the saved flag; stale features need
        // nothing more.
        if (feature->_state == KOVFeature::State::Current)
            feature->MakeCurrent();
    }
    return reader._document;
}

void KOVDocumentReader::ReadDocument(const Json& json)
{
    RequireKeys(json, kDocumentKeys, "the document");
    // Uses the constructor, not Create, which would give a new uuid and join the session before
    // the reading has succeeded.
    _document = KOVDocument_var::Adopt(new KOVDocument(TextOf(json.at("type")), TextOf(json.at("uuid"))));
    // Set before the features are read, because ReadFeature checks their ids against it.
    _document->_lastId = CountOf(json.at("lastId"));
    for (const Json& entry : ItemsOf(json, "containers")) {
        RequireKeys(entry, kContainerKeys, "a container");
        const KOVContainer_var container =
            _document->AddContainer(TextOf(entry.at("name")), TextOf(entry.at("type")));
        Require(container != nullptr, "two containers have one name");
        for (const Json& feature : ItemsOf(entry, "features"))
            ReadFeature(feature, *container);
    }
}

void KOVDocumentReader::ReadFeature(const Json& json, KOVContainer& container)
{
    RequireKeys(json, kFeatureKeys, "a feature");
    const int id = CountOf(json.at("id"));
    // With a lastId of 7, the ids 1 to 7 are accepted, each once in the whole document and not
    // just in its container. An 8 is refused, since counting on from 7 would give it out again.
    Require(id > 0 && id <= _document->_lastId && !_document->FindFeature(id), "a feature has a wrong id");

    const std::string& type = TextOf(json.at("type"));
    RequireKnownType(type);
    // The saved attributes are added one by one below, so the allocated feature must not bring any
    // of the same name: AddAttribute would refuse the saved one.
    const KOVFeature_var feature = KOVFeature::Allocate(type, TextOf(json.at("name")), &container, id);
    if (json.contains("alias"))
        feature->_alias = TextOf(json.at("alias"));
    feature->SetUpdateStamp(CountOf(json.at("stamp")));
    if (json.at("upToDate").get<bool>())
        feature->_state = KOVFeature::State::Current;
    for (const Json& attribute : ItemsOf(json, "attributes"))
        ReadAttribute(attribute, *feature);
}

void KOVDocumentReader::ReadAttribute(const Json& json, KOVFeature& feature)
{
    RequireKeys(json, kAttributeKeys, "an attribute");
    const KOVAttrDeclaration declaration{TextOf(json.at("name")), ValueOf(json.at("type"), kTypeWords),
                                         ValueOf(json.at("shape"), kShapeWords),
                                         ValueOf(json.at("mode"), kModeWords), json.value("block", "")};
    Require(SUCCEEDED(feature.AddAttribute(declaration)), "two attributes have one name");

    // AddAttribute puts the new attribute at the end, and ReadLink counts on that too. The
    // reference holds because no attribute is added before the cells are read.
    KOVFeature::Attribute& attribute = feature._attributes.back();
    for (const Json& cell : ItemsOf(json, "integers"))
        attribute.integers.push_back(IntegerOf(cell));
    for (const Json& cell : ItemsOf(json, "doubles"))
        attribute.doubles.push_back(DoubleOf(cell));
    for (const Json& cell : ItemsOf(json, "strings"))
        attribute.strings.push_back(TextOf(cell));
    for (const Json& cell : ItemsOf(json, "links"))
        ReadLink(cell, feature);
}

// Appends a cell to the feature's last attribute.
void KOVDocumentReader::ReadLink(const Json& json, KOVFeature& feature)
{
    std::vector<KOVFeature::Link>& links = feature._attributes.back().links;
    // The cell is appended before the null test, so an empty cell keeps its place: in a list of
    // null and a link, the link stays at index 1.
    KOVFeature::Link& link = links.emplace_back();
    if (json.is_null())
        return;

    RequireKeys(json, kLinkKeys, "a link");
    link.kind = ValueOf(json.at("kind"), kLinkWords);
    const int target = CountOf(json.at("id"));
    if (json.contains("document")) {
        // A father and its children belong to one document, so a component link may not carry a
        // document's uuid.
        Require(link.kind != KOVLinkKind::Component, "a child lies in another document");
        // Only the address is kept here, since the other document may not be open. ResumeLinksInto
        // looks for the target when the documents meet in the session.
        link.address = std::make_unique<KOVFeatureAddress>(TextOf(json.at("document")), target,
                                                           CountOf(json.at("stamp")));
    } else {
        // Notes positions, not addresses, because both vectors can still grow and move their
        // elements. The first cell of the second attribute is noted as attribute 1, cell 0.
        _links.push_back({&feature, feature._attributes.size() - 1, links.size() - 1, target});
    }
}

void KOVDocumentReader::AttachLinks()
{
    for (const PendingLink& pending : _links) {
        KOVFeature::Attribute& attribute = pending.holder->_attributes[pending.attribute];
        KOVFeature::Link& link = attribute.links[pending.cell];
        const KOVFeature_var target = _document->FindFeature(pending.target);
        // Just ids without a document get here, so the target must be among the features read.
        Require(target != nullptr, "a link leads nowhere");
        // Looks for a father given by an earlier link of this loop: if features 3 and 4 both claim
        // 5 as a component, the second claim is refused.
        const bool secondFather = link.kind == KOVLinkKind::Component && target->_father;
        // Asked before each Attach, with the earlier links already in place, so a link is judged
        // against the tree built so far.
        Require(pending.holder->CanLinkTo(target.get(), link.kind) && !secondFather,
                "the features do not form a tree");
        pending.holder->Attach(attribute, link, *target, link.kind);
    }
}
