// Feature connectors and connections, through which older documents designate geometry.
#pragma once

#include "KOVHandle.h"
#include "KOVMathTransformation.h"
#include "KOVUnicodeString.h"

#include <optional>
#include <string_view>
#include <vector>

KOV_DECLARE_HANDLE(KOVIConnector);
KOV_DECLARE_HANDLE(KOVIConnection);
KOV_DECLARE_HANDLE(KOVIConnectionLegacy);
KOV_DECLARE_HANDLE(KOVIContainer);
KOV_DECLARE_HANDLE(KOVIPLMNavOccurrence);

// An element of a part, as seen in one product.
class KOVIConnector : public virtual KOVBaseUnknown {
public:
    // Each is null when it cannot be reached.
    virtual KOVBaseUnknown_var GetConnectedElement() = 0;
    virtual KOVBaseUnknown_var GetProduct() = 0;

    // Places the element in the frame of the connector's owner.
    virtual std::optional<KOVMathTransformation> GetTransformation() = 0;

    // The geometries that the element has of its own (a datum's plane, a wire's curves; not the faces of a
    // solid), each once, that answer the interface of that class name: "KOVGeometry", "KOVPoint", "KOVCurve"
    // or "KOVSurface"; none for another. They stay in the element's frame: `placement` is what
    // GetTransformation gave, and without one the element is not seen, so it carries nothing.
    virtual std::vector<KOVBaseUnknown_var> ListGeometries(std::string_view className,
                                                           const KOVMathTransformation* placement) = 0;
};

// A new connector feature on a B-rep access or a feature, as an occurrence shows it; without an occurrence,
// as it is drawn. It also answers KOVIBuildPath, KOVIPathAccess and KOVIMove. Null for any other element.
KOVIConnector_var KOVCreateConnector(const KOVIContainer_var& container, const KOVBaseUnknown_var& element,
                                     const KOVIPLMNavOccurrence_var& occurrence = {});

// The super type of the features that extend another one by a connection. They answer the two interfaces
// below and KOVIOsmExtension, whose base object is kept under the key.
inline constexpr char kConnectionExtensionType[] = "KOVConnectionExtension";
inline constexpr char kBaseObjectKey[] = "BaseObject";

// Connectors held under roles. A connector outlives its connections.
class KOVIConnection : public virtual KOVBaseUnknown {
public:
    virtual std::vector<KOVBaseUnknown_var> ListConnected() = 0;
    virtual HRESULT Connect(const KOVUnicodeString& role, const KOVIConnector_var& connector) = 0;
    virtual HRESULT Disconnect(const KOVUnicodeString& role, const KOVBaseUnknown_var& connector) = 0;
};

class KOVIConnectionLegacy : public virtual KOVBaseUnknown {
public:
    virtual std::vector<KOVUnicodeString> ListRoles() = 0;
    virtual std::vector<KOVBaseUnknown_var> ListConnected(const std::vector<KOVUnicodeString>& roles) = 0;
};
