// Tags the faces of a part, for annotations that must survive changes of its topology.
// The service is created by the name "KOVTTRSTagFacesServices".
#pragma once

#include "KOVHandle.h"
#include "KOVUnicodeString.h"

KOV_DECLARE_HANDLE(KOVITTRSTagFacesServices);
class KOVITTRSTagFacesServices : public virtual KOVBaseUnknown {
public:
    // Gives every face an attribute of that name, made of a new identifier and the face's number.
    // A positive result is the number of the first face that had such an attribute already.
    virtual HRESULT TagFaces(const KOVBaseUnknown_var& representation,
                             const KOVUnicodeString& attributeName) = 0;

    virtual HRESULT NewTagIdentifier(KOVUnicodeString& identifier) = 0;
};
