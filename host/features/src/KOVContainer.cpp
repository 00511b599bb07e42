/*
 * Keeps the features of one container by id and answers questions by interface from cached
 * listings. CaughtUp fills a listing on demand, asking just the features with ids above the last
 * one asked. Forget blanks an entry at once and leaves the sweeping to the next CaughtUp. The
 * revision of a listing moves when a listed member is renamed or forgotten, not when one is added.
 */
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

KOVContainer::Listing::Member* KOVContainer::Listing::Find(int id)
{
    // The binary search relies on the id order of the members. A blanked entry counts as not
    // found, so forgetting an id twice counts it once.
    const auto found = std::ranges::lower_bound(members, id, {}, &Member::id);
    return found != members.end() && found->id == id && found->member ? &*found : nullptr;
}

KOVContainer::Listing& KOVContainer::CaughtUp(const IID& interface)
{
    // The key is the address of the name, not its text, so an interface must give the same name
    // object on each call.
    Listing& listing = _listings[&interface.GetName()];
    // Sweeping here drops all blanked entries in one pass, instead of shifting the vector at each
    // removal.
    if (listing.removed > 0) {
        std::erase_if(listing.members, [](const Listing::Member& entry) { return !entry.member; });
        listing.removed = 0;
    }
    // Each feature is asked once, in id order, so the members stay in id order.
    for (auto next = _features.upper_bound(listing.lastAsked); next != _features.end(); ++next) {
        const auto& [id, feature] = *next;
        listing.lastAsked = id;
        // Adopt takes over the reference that the query returns and drops it at once. The listing
        // keeps a plain pointer, which is why Forget must blank it.
        if (KOVBaseUnknown_var::Adopt(feature->QueryInterface(interface)))
            listing.members.push_back({id, feature.get()});
    }
    return listing;
}

KOVListValKOVBaseUnknown_var KOVContainer::ListMembers(const IID& interface)
{
    return ListMembersFrom(interface, 1);
}

int KOVContainer::CountMembers(const IID& interface)
{
    return static_cast<int>(CaughtUp(interface).members.size());
}

KOVListValKOVBaseUnknown_var KOVContainer::ListMembersFrom(const IID& interface, int position)
{
    if (position < 1)
        KOVThrowOutOfRange(position, CountMembers(interface));
    const std::vector<Listing::Member>& members = CaughtUp(interface).members;
    // Positions start at 1, and one past the end gives an empty list: with 3 members, position 3
    // gives the last one and position 5 is cut to offset 3, the end.
    const auto from = members.begin() + std::min<std::ptrdiff_t>(position - 1, std::ssize(members));
    return KOVListValKOVBaseUnknown_var{std::ranges::subrange(from, members.end()) |
                                        std::views::transform(&Listing::Member::member)};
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
        if (listing.Find(id))
            ++listing.revision;
    }
}

void KOVContainer::Forget(int id)
{
    for (Listing& listing : std::views::values(_listings)) {
        if (Listing::Member* entry = listing.Find(id)) {
            entry->member = nullptr;
            ++listing.removed;
            ++listing.revision;
        }
    }
    // Comes last, since it drops the container's reference, after which the listings must no
    // longer point to the feature.
    _features.erase(id);
}
