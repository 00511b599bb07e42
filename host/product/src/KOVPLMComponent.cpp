#include "KOVPLMComponent.h"

#include "KOVUuid.h"

#include <unordered_map>

namespace {

// A document that is open twice gives two representations one identifier, hence the lists.
using Session = std::unordered_map<KOVUnicodeString, std::vector<KOVPLMComponent*>>;

// Never destroyed: components held by static objects leave it after the statics of this file have gone.
Session& TheSession()
{
    static Session* const session = new Session;
    return *session;
}

KOVPLMTime NextTime()
{
    static KOVPLMTime last;
    last = std::max(KOVPLMTime::clock::now(), last + KOVPLMTime::duration{1});
    return last;
}

class KOVPLMIdentificator : public KOVIAdpPLMIdentificator {
public:
    explicit KOVPLMIdentificator(KOVUnicodeString identifier) : _identifier(std::move(identifier)) {}
    const KOVUnicodeString& GetIdentifier() const override { return _identifier; }

private:
    KOVUnicodeString _identifier;
};

} // namespace

KOVIAdpPLMIdentificator_var KOVMakePLMIdentificator(const KOVUnicodeString& identifier)
{
    return KOVNew<KOVPLMIdentificator>(identifier);
}

KOVPLMComponent::KOVPLMComponent(KOVUnicodeString name, KOVUnicodeString identifier)
    : _identifier(identifier.empty() ? KOVNewUuid() : std::move(identifier)), _name(std::move(name)),
      _modified(NextTime())
{
    TheSession()[_identifier].push_back(this);
}

KOVPLMComponent::~KOVPLMComponent()
{
    LeaveSession();
}

std::vector<KOVBaseUnknown_var> KOVPLMComponent::FindAll(const KOVUnicodeString& identifier)
{
    std::vector<KOVBaseUnknown_var> components;
    if (const auto found = TheSession().find(identifier); found != TheSession().end()) {
        // Through a weak reference, which has expired for a component that is being destroyed.
        for (const KOVPLMComponent* component : found->second | std::views::reverse) {
            if (KOVBaseUnknown_var alive = component->_self.Lock())
                components.push_back(std::move(alive));
        }
    }
    return components;
}

void KOVPLMComponent::MarkModified()
{
    _modified = NextTime();
}

void KOVPLMComponent::Restore(KOVUnicodeString identifier, KOVPLMTime modified)
{
    LeaveSession();
    _identifier = std::move(identifier);
    _modified = modified;
    TheSession()[_identifier].push_back(this);
}

void KOVPLMComponent::LeaveSession()
{
    const auto entry = TheSession().find(_identifier);
    std::erase(entry->second, this);
    if (entry->second.empty())
        TheSession().erase(entry);
}
