// Tags every face of a part with one new identifier, which the part records, and the face's number.
#include "KOVCheck.h"
#include "KOVCke.h"
#include "KOVDictionary.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIGeometricalElement.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSTagFacesServices.h"
#include "KOVMmrApplicativeAttributes.h"
#include "KOVPLMInterfaces.h"
#include "KOVUuid.h"

#include <algorithm>

namespace {

constexpr const char* kTagName = "WEPTagIdentifier";
constexpr const char* kPartProperty = "WEPUUIDTagIdentifier";

// The order in which the faces are gathered here decides their numbers in the tags, so changing
// the loops renumbers the faces.
std::vector<KOVIBRepAccess_var> FacesOf(const KOVIPartRequest_var& part)
{
    std::vector<KOVIBRepAccess_var> faces;
    for (const KOVIBodyRequest_var& body : Answering<KOVIBodyRequest>(part->GetAllBodies(""))) {
        for (const KOVIMfGeometryAccess_var& result : Answering<KOVIMfGeometryAccess>(body->GetResults(""))) {
            // The results of a geometrical set may be points and curves.
            std::ranges::copy(Answering<KOVIRSur>(result->GetBRepAccesses()), std::back_inserter(faces));
        }
    }
    return faces;
}

// Counted from 1; 0 when there is none.
int NumberOfFirstFaceWith(const std::vector<KOVIBRepAccess_var>& faces, const KOVUnicodeString& attributeName)
{
    std::vector<KOVMmrFaceAttributes> present;
    if (FAILED(KOVMmrApplicativeAttributes::GetAttributesOnFaces(faces, present)))
        return 0;
    // The list read back is taken to run parallel to the faces: a first match at index 2 is
    // reported as face 3.
    const auto tagged = std::ranges::find_if(present, [&](const KOVMmrFaceAttributes& attributes) {
        return std::ranges::count(attributes, attributeName, &KOVMmrFaceAttribute::name) > 0;
    });
    return tagged == present.end() ? 0 : static_cast<int>(tagged - present.begin()) + 1;
}

} // namespace

class KOVTTRSTagFacesServices : public KOVITTRSTagFacesServices {
public:
    HRESULT TagFaces(const KOVBaseUnknown_var& representation,
                     const KOVUnicodeString& attributeName) override;

    HRESULT NewTagIdentifier(KOVUnicodeString& identifier) override
    {
        // Each call makes a new identifier, so tagging a part a second time does not give the tags
        // it had before.
        identifier = kTagName + KOVNewUuid();
        return S_OK;
    }
};

// On success the result is more than a status: 0, which is S_OK, when no face carried the
// attribute before, otherwise the number of the first face that did. Callers must test it with
// FAILED or SUCCEEDED and not compare it with S_OK.
HRESULT KOVTTRSTagFacesServices::TagFaces(const KOVBaseUnknown_var& representation,
                                          const KOVUnicodeString& attributeName)
{
    const KOVIPsiRepRefApplicativeDataAccess_var data{representation};
    if (!KOVCheckPointer(representation.get()) || !KOVCheckPointer(data))
        return E_UNEXPECTED;
    const KOVIPrtContainer_var container{data->GetApplicativeContainer(kPartContainerType)};
    // A representation without a part container has nothing to tag, which is not an error.
    if (!container)
        return S_OK;
    const KOVIPartRequest_var part{container->GetPart()};
    if (!KOVCheckPointer(part))
        return E_UNEXPECTED;

    KOVUnicodeString identifier;
    if (const KOVIProperty_var properties{part}) {
        NewTagIdentifier(identifier);
        properties->SetProperty(kPartProperty, identifier);
    }
    const std::vector<KOVIBRepAccess_var> faces = FacesOf(part);
    if (faces.empty())
        return S_OK;
    // This has to be read before the new tags are written, or the first face would be found with
    // the tag it has just been given.
    const int firstTagged = NumberOfFirstFaceWith(faces, attributeName);

    const KOVICkeParmFactory_var parameters = KOVCkeGlobalFunctions::GetVolatileFactory();
    std::vector<KOVMmrFaceAttributes> tags;
    // One set of attributes is built per face, in the order of the faces. The third face gets the
    // identifier followed by "#F#3".
    for (std::size_t number = 1; number <= faces.size(); ++number)
        tags.push_back({{attributeName,
                         parameters->CreateString(kTagName, identifier + "#F#" + std::to_string(number))}});
    const HRESULT written = KOVMmrApplicativeAttributes::SetAttributesOnFaces(faces, tags);
    return FAILED(written) ? written : firstTagged;
}

KOV_SERVICE(KOVTTRSTagFacesServices, KOVITTRSTagFacesServices);
