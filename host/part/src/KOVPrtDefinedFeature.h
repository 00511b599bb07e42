// A feature of a solid that is defined by one plain value.
#pragma once

#include "KOVPrtDefinition.h"
#include "KOVPrtFeature.h"
#include "KOVSpecServices.h"
#include "KOVStartUp.h"

inline void Require(bool condition, const char* complaint)
{
    if (!condition)
        KOVThrow(complaint);
}

inline bool IsALength(double value)
{
    // Strictly greater, so zero, negative values and NaN are no lengths.
    return value > KOVGetDefaultTolerance().resolution;
}

template <class Definition>
class KOVPrtDefinedFeature : public KOVPrtSolidFeature, public virtual KOVIPrtDefinedBy<Definition> {
public:
    Definition GetDefinition() const override { return KOVPrtArchive::Read<Definition>(*this); }

    void SetDefinition(const Definition& definition) override
    {
        // Checked before writing, so that a refused definition leaves the stored one as it was.
        Check(definition);
        KOVPrtArchive::Write(*this, definition);
    }

    // Closed to subclasses, which supply the overload below; it gets a definition that has been
    // read and checked.
    KOVNamedBody Make(const KOVNamedBody* solid) final
    {
        const Definition definition = GetDefinition();
        // Reading proves that the list is complete and in range, not that the values make sense
        // together.
        Check(definition);
        return Make(definition, solid);
    }

protected:
    // Raises an error for a definition that makes no sense.
    virtual void Check(const Definition& definition) const = 0;
    virtual KOVNamedBody Make(const Definition& definition, const KOVNamedBody* solid) = 0;
};

// Adds the feature to the history first and defines it there; position 0 puts it at the end. If
// the definition is refused, the feature is taken out again before the error goes on to the
// caller, so the body keeps no undefined feature.
template <class Definition>
KOVPrtSolidFeature_var AddDefinedFeature(const KOVISpecObject_var& body, const KOVStartUp& startUp,
                                         const Definition& definition, int position)
{
    const KOVPrtSolidFeature_var feature = KOVAddSolidFeature(body, startUp.GetDefinition().type, position);
    RMQTkCompatCtx context;
    if (!context.Run([&] { KOVHandle<KOVIPrtDefinedBy<Definition>>(feature)->SetDefinition(definition); })) {
        KOVRemoveFeature(feature);
        context.Rethrow();
    }
    return feature;
}
