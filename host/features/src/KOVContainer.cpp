#include "KOVContainer.h"

#include "KOVDocument.h"
#include "KOVFeature.h"
#include "KOVMetaClass.h"

KOVContainer::KOVContainer(KOVDocument& document, std::string name, std::string_view lateType)
    : _document(&document), _name(std::move(name)), _type(KOVMetaClass::Named(lateType))
{}

std::vector<KOVFeature_var> KOVContainer::ListFeatures() const
{
    const auto features = std::views::values(_features);
    return {features.begin(), features.end()};
}

KOVFeature_var KOVContainer::FindFeature(int id) const
{
    const auto found = _features.find(id);
    return found == _features.end() ? nullptr : found->second;
}

KOVListValKOVBaseUnknown_var KOVContainer::ListMembers(const IID& interface)
{
    Listing& listing = _listings[&interface.GetName()];
    for (auto next = _features.upper_bound(listing.lastAsked); next != _features.end(); ++next) {
        const auto& [id, feature] = *next;
        listing.lastAsked = id;
        if (KOVBaseUnknown_var::Adopt(feature->QueryInterface(interface)))
            listing.members.emplace(id, feature.get());
    }
    return KOVListValKOVBaseUnknown_var{std::views::values(listing.members)};
}

std::uint64_t KOVContainer::GetMembersRevision(const IID& interface)
{
    return _listings[&interface.GetName()].revision;
}

KOVDocument_var KOVContainer::GetDocument()
{
    return _document;
}

void KOVContainer::Renamed(int id)
{
    for (Listing& listing : std::views::values(_listings)) {
        if (listing.members.contains(id))
            ++listing.revision;
    }
}

void KOVContainer::Forget(int id)
{
    for (Listing& listing : std::views::values(_listings)) {
        if (listing.members.erase(id) > 0)
            ++listing.revision;
    }
    _features.erase(id);
}
