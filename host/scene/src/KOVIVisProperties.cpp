/*
 * Stores display properties per pair of property and geometry, except visibility, which is a
 * single flag for the whole object.
 */
#include "KOVIVisProperties.h"

HRESULT KOVVisProperties::GetPropertiesAtt(KOVVisPropertiesValues& values, KOVVisProperty property,
                                           KOVVisGeometry geometry)
{
    const auto found = _values.find({property, geometry});
    // Show always has a value, so it passes even when nothing was found; its case below must not
    // read the iterator.
    if (found == _values.end() && property != KOVVisProperty::Show)
        return E_FAIL;

    switch (property) {
    case KOVVisProperty::Show:
        values.hidden = _hidden;
        break;
    case KOVVisProperty::Color:
        values.red = found->second.red;
        values.green = found->second.green;
        values.blue = found->second.blue;
        break;
    case KOVVisProperty::Opacity:
        values.opacity = found->second.opacity;
        break;
    case KOVVisProperty::Symbol:
        values.symbol = found->second.symbol;
        break;
    case KOVVisProperty::LineType:
        values.lineType = found->second.lineType;
        break;
    case KOVVisProperty::Width:
        values.width = found->second.width;
        break;
    }
    return S_OK;
}

HRESULT KOVVisProperties::SetPropertiesAtt(const KOVVisPropertiesValues& values, KOVVisProperty property,
                                           KOVVisGeometry geometry)
{
    // The geometry is ignored for Show. Otherwise the whole structure is stored, but reading gives
    // back only the fields of the property asked for. A colour set for Line leaves Color for
    // Surface failing.
    if (property == KOVVisProperty::Show)
        _hidden = values.hidden;
    else
        _values[{property, geometry}] = values;
    return S_OK;
}
