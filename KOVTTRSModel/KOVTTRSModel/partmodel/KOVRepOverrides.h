// Gives a representation the colours, lines and symbols of an element's visualisation properties.
#pragma once

class KOV3DBagRep;
class KOVIVisProperties;

// Changes the bag's own children. A property that the element lacks keeps the value it had for the child
// before, which starts at 0.
void ApplyOverrides(KOV3DBagRep& bag, KOVIVisProperties& properties);
