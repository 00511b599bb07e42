#include "KOVDocumentWriter.h"

#include "KOVDocument.h"
#include "KOVFeatureStore.h"
#include "KOVOsmEarlyEmulator.h"

namespace {

template <class Enum, std::size_t Count>
std::string_view WordFor(Enum value, const KOVSpelling<Enum, Count>& spelling)
{
    for (const auto& [each, word] : spelling) {
        if (each == value)
            return word;
    }
    KOVThrow("an attribute has an unknown type or mode");
}

Json DoubleToJson(double value)
{
    if (std::isfinite(value))
        return value;
    return std::isnan(value) ? kNotANumberWord : value > 0 ? kInfinityWord : kMinusInfinityWord;
}

} // namespace

std::string KOVDocumentWriter::Write(const KOVDocument& document)
{
    for (const KOVFeature_var& feature : document.ListFeatures()) {
        if (KOVOsmEarlyEmulator* emulator = KOVOsmEarlyEmulator::Find(feature->IsA()))
            emulator->BeforeStream(feature);
    }
    try {
        return KOVDocumentWriter{document}.DocumentToJson().dump() + '\n';
    } catch (const Json::type_error&) {
        KOVThrow("a name or a string is not valid UTF-8");
    }
}

Json KOVDocumentWriter::DocumentToJson() const
{
    Json containers = Json::array();
    for (const KOVContainer_var& container : _document.ListContainers()) {
        Json features = Json::array();
        for (const KOVFeature_var& feature : container->ListFeatures())
            features.push_back(FeatureToJson(*feature));
        containers.push_back(
            {{"name", container->GetName()}, {"type", container->IsA()}, {"features", std::move(features)}});
    }
    return {{"type", _document.IsA()},
            {"uuid", _document.GetUuid()},
            {"lastId", _document._lastId},
            {"containers", std::move(containers)}};
}

Json KOVDocumentWriter::FeatureToJson(KOVFeature& feature) const
{
    Json json{{"id", feature._id},       {"type", feature.IsA()},
              {"name", feature._name},   {"upToDate", feature.IsUpToDate()},
              {"stamp", feature._stamp}, {"attributes", Json::array()}};
    for (const KOVFeature::Attribute& attribute : feature._attributes)
        json["attributes"].push_back(AttributeToJson(attribute));
    if (feature._alias)
        json["alias"] = *feature._alias;
    return json;
}

Json KOVDocumentWriter::AttributeToJson(const KOVFeature::Attribute& attribute) const
{
    const KOVAttrDeclaration& declaration = *attribute.declaration;
    Json json{{"name", declaration.name},
              {"type", WordFor(declaration.type, kTypeWords)},
              {"shape", WordFor(declaration.shape, kShapeWords)},
              {"mode", WordFor(declaration.mode, kModeWords)}};
    if (!declaration.blockType.empty())
        json["block"] = declaration.blockType;
    for (const int value : attribute.integers)
        json["integers"].push_back(value);
    for (const double value : attribute.doubles)
        json["doubles"].push_back(DoubleToJson(value));
    for (const std::string& value : attribute.strings)
        json["strings"].push_back(value);
    for (const KOVFeature::Link& link : attribute.links)
        json["links"].push_back(LinkToJson(link));
    return json;
}

Json KOVDocumentWriter::LinkToJson(const KOVFeature::Link& link) const
{
    if (link.IsEmpty())
        return nullptr;

    const KOVDocument_var home = link.target ? link.target->GetDocument() : nullptr;
    const KOVFeatureAddress address =
        link.target ? KOVFeatureAddress{home->GetUuid(), link.target->_id, link.target->_stamp}
                    : *link.address;
    Json json{{"kind", WordFor(link.kind, kLinkWords)}, {"id", address.id}};
    if (home.get() != &_document) {
        json["document"] = address.document;
        json["stamp"] = address.stamp;
    }
    return json;
}
