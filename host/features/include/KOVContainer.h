// A named part of a document that owns features. Other layers give it interfaces by extending its late type.
#pragma once

#include "KOVCke.h"
#include "KOVIContainer.h"

#include <map>
#include <unordered_map>
#include <vector>

KOV_DECLARE_HANDLE(KOVContainer);
KOV_DECLARE_HANDLE(KOVFeature);

class KOVContainer final : public KOVIContainer, public KOVILinkableObject, public KOVICkeParmFactory {
public:
    // Containers come from KOVDocument::AddContainer.
    KOVContainer(KOVDocument& document, std::string name, std::string_view lateType);

    const std::string& GetName() const { return _name; }
    const KOVMetaClass& GetMetaObject() const override { return _type; }

    // Oldest first.
    std::vector<KOVFeature_var> ListFeatures() const;
    KOVFeature_var FindFeature(int id) const;

    using KOVIContainer::ListMembers;
    KOVListValKOVBaseUnknown_var ListMembers(const IID& interface) override;
    int CountMembers(const IID& interface) override;
    KOVListValKOVBaseUnknown_var ListMembersFrom(const IID& interface, int position) override;
    std::uint64_t GetMembersRevision(const IID& interface) override;
    KOVDocument_var GetDocument() override;
    KOVICkeParm_var CreateLength(const KOVUnicodeString& name, double metres) override;
    KOVICkeParm_var CreateString(const KOVUnicodeString& name, const KOVUnicodeString& value) override;

private:
    friend class KOVDocument;
    friend class KOVFeature;

    // The members that answer one interface, among those up to an id, by id. A removed member leaves a null
    // until the next read, so that a removal costs no more than finding it.
    struct Listing {
        struct Member {
            int id;
            KOVBaseUnknown* member;
        };
        std::vector<Member> members;
        int removed = 0;
        int lastAsked = 0;
        std::uint64_t revision = 0;

        Member* Find(int id);
    };

    // The listing of an interface, with the features added since it was last read.
    Listing& CaughtUp(const IID& interface);
    void Renamed(int id);
    void Forget(int id);

    KOVDocument* _document; // null once the document closes
    std::string _name;
    const KOVMetaClass& _type;
    std::map<int, KOVFeature_var> _features;                   // by id
    std::unordered_map<const std::string*, Listing> _listings; // by interned interface name
};
