// What every stored object of a product structure has: an identifier under which the session knows it, a name
// and a time of last change.
#pragma once

#include "KOVFeatureInterfaces.h"
#include "KOVPLMInterfaces.h"
#include "KOVPathElement.h"

class KOVPLMComponent : public KOVIPLMComponent, public KOVIAlias, public KOVIBuildPath {
public:
    ~KOVPLMComponent() override;

    // The latest component of a class that is in session under an identifier, or null.
    template <class Component>
    static KOVHandle<Component> Find(const KOVUnicodeString& identifier)
    {
        const auto found = Answering<Component>(FindAll(identifier));
        return found.empty() ? nullptr : found.front();
    }

    const KOVUnicodeString& GetIdentifier() const override { return _identifier; }
    KOVPLMTime GetModifiedTime() const override { return _modified; }
    void MarkModified() override;

    void SetAlias(const KOVUnicodeString& alias) override { _name = alias; }
    KOVUnicodeString GetAlias() override { return _name; }

protected:
    // Without an identifier it gets a new one.
    explicit KOVPLMComponent(KOVUnicodeString name, KOVUnicodeString identifier = {});

    // The latest first.
    static std::vector<KOVBaseUnknown_var> FindAll(const KOVUnicodeString& identifier);

private:
    friend class KOVProductFile;

    void Restore(KOVUnicodeString identifier, KOVPLMTime modified);
    void LeaveSession();

    KOVBaseUnknown_WR _self{this};
    KOVUnicodeString _identifier;
    KOVUnicodeString _name;
    KOVPLMTime _modified;
};
