// What every stored object of a product structure has: an identifier under which the session knows it, a name
// and a time of last change.
#pragma once

#include "KOVFeatureInterfaces.h"
#include "KOVPLMInterfaces.h"
#include "KOVPathElement.h"

class KOVPLMComponent : public KOVIPLMComponent, public KOVIAlias, public KOVIBuildPath {
public:
    ~KOVPLMComponent() override;

    // The component in session under an identifier, or null.
    static KOVIPLMComponent_var Find(const KOVUnicodeString& identifier);

    const KOVUnicodeString& GetIdentifier() const override { return _identifier; }
    KOVPLMTime GetModifiedTime() const override { return _modified; }
    void MarkModified() override;

    void SetAlias(const KOVUnicodeString& alias) override { _name = alias; }
    KOVUnicodeString GetAlias() override { return _name; }

protected:
    // Without an identifier it gets a new one.
    explicit KOVPLMComponent(KOVUnicodeString name, KOVUnicodeString identifier = {});

private:
    friend class KOVProductFile;

    void Restore(KOVUnicodeString identifier, KOVPLMTime modified);

    KOVUnicodeString _identifier;
    KOVUnicodeString _name;
    KOVPLMTime _modified;
};
