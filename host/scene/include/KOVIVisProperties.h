// How an object is shown: hidden or not, and with which colours, lines and symbols.
#pragma once

#include "KOVHandle.h"

#include <map>

KOV_DECLARE_HANDLE(KOVIGraphicProperties);
KOV_DECLARE_HANDLE(KOVIVisProperties);

class KOVIGraphicProperties : public virtual KOVBaseUnknown {
public:
    virtual bool IsDisplayed() = 0;
};

enum class KOVVisProperty { Color = 0, Opacity = 1, Symbol = 2, LineType = 3, Width = 4, Show = 7 };
enum class KOVVisGeometry { Whole = 0, Surface = 1, Line = 3, Marker = 4 };

struct KOVVisPropertiesValues {
    bool hidden = false;
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    unsigned opacity = 0;
    unsigned lineType = 0;
    unsigned width = 0;
    unsigned symbol = 0;
};

// Each operation touches only the values of the property asked for.
class KOVIVisProperties : public virtual KOVBaseUnknown {
public:
    // Fails when the property has no value for that kind of geometry.
    virtual HRESULT GetPropertiesAtt(KOVVisPropertiesValues& values, KOVVisProperty property,
                                     KOVVisGeometry geometry) = 0;
    virtual HRESULT SetPropertiesAtt(const KOVVisPropertiesValues& values, KOVVisProperty property,
                                     KOVVisGeometry geometry) = 0;
};

// Properties kept for the session: inherit it, or register it as an extension. An object starts shown,
// with no other property set.
class KOVVisProperties : public KOVIVisProperties, public KOVIGraphicProperties {
public:
    HRESULT GetPropertiesAtt(KOVVisPropertiesValues& values, KOVVisProperty property,
                             KOVVisGeometry geometry) override;
    HRESULT SetPropertiesAtt(const KOVVisPropertiesValues& values, KOVVisProperty property,
                             KOVVisGeometry geometry) override;
    bool IsDisplayed() override { return !_hidden; }

private:
    bool _hidden = false;
    std::map<std::pair<KOVVisProperty, KOVVisGeometry>, KOVVisPropertiesValues> _values;
};
