// An RGE that older documents hold as an extension of another feature: it designates its geometry through the
// one connector of its connection.
#include "KOVDictionary.h"
#include "KOVIConnector.h"
#include "KOVISpecAttrAccess.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

// The class comes from a stored attribute and the geometry from the connection. GetMathRGE joins
// the two into the mathematical form that composition works with.
class KOVERGEExtConnection : public KOVIRGE {
public:
    HRESULT GetTTRSClass(KOVMmrTTRSClass& ttrsClass) override;
    HRESULT GetRepresentations(KOVPoint_var&, KOVLine_var&, KOVPlane_var&) override { return E_FAIL; }
    HRESULT GetReferencedGeometry(KOVBaseUnknown_var& element) override;
    HRESULT Reserved() override { return E_FAIL; }
    HRESULT SetReferencedGeometry(const KOVBaseUnknown_var& element) override;
    HRESULT GetMathRGE(std::unique_ptr<KOVMathRGE>& mathRGE) override;

private:
    static constexpr const char* kRole = "RGEFamily";
};

KOV_EXTENSION(KOVERGEExtConnection, KOVLateType::kRGEExtension, KOVIRGE);

HRESULT KOVERGEExtConnection::GetTTRSClass(KOVMmrTTRSClass& ttrsClass)
{
    // Set before the tests, so a caller that ignores the result finds no class and not a leftover
    // one.
    ttrsClass = KOVMmrNoTTRSClass;
    const KOVISpecAttrAccess_var attributes{this};
    if (!attributes || !attributes->HasKey(KOVAttr::kTTRSClass))
        return E_FAIL;
    ttrsClass = KOVTTRSClassOfCode(attributes->GetInteger(KOVAttr::kTTRSClass));
    return S_OK;
}

HRESULT KOVERGEExtConnection::GetReferencedGeometry(KOVBaseUnknown_var& element)
{
    const KOVIConnectionLegacy_var connection{this};
    if (!connection)
        return E_FAIL;
    const std::vector<KOVBaseUnknown_var> connected = connection->ListConnected(connection->ListRoles());
    // Exactly one connector is accepted. With none, or with two, the designation would be missing
    // or ambiguous, so the call fails and element is not touched.
    if (connected.size() != 1)
        return E_FAIL;
    element = connected.front();
    return S_OK;
}

HRESULT KOVERGEExtConnection::SetReferencedGeometry(const KOVBaseUnknown_var& element)
{
    const KOVIConnector_var connector{element};
    const KOVIConnection_var connection{this};

    // The new connector comes first, so that one that is refused costs nothing.
    if (!connector || !connection || FAILED(connection->Connect(kRole, connector)))
        return E_FAIL;
    for (const KOVBaseUnknown_var& former : connection->ListConnected()) {
        // The list now holds the new connector beside the former ones, so it has to be passed over
        // here. What remains is the single connection that GetReferencedGeometry demands.
        if (former != element)
            connection->Disconnect(kRole, former);
    }
    return S_OK;
}

HRESULT KOVERGEExtConnection::GetMathRGE(std::unique_ptr<KOVMathRGE>& mathRGE)
{
    // The class decides which mathematical form is made, so without one there is nothing to build.
    const KOVMmrTTRSClass ttrsClass = ClassOf(this);
    if (ttrsClass == KOVMmrNoTTRSClass)
        return E_FAIL;

    KOVMathPoint point;
    KOVMathLine line;
    KOVMathPlane plane;
    KOVTTRSServices::GetGeometries(this, point, line, plane);

    KOVRGEGeometryServices geometry;
    geometry.SetSearchedType(KOVRGEGeometry::kCylinder);
    // For the cylindrical class, the axis of a cylinder that a sheet edge stands for replaces the
    // line. If the search or the axis fails, the line from GetGeometries is kept.
    if (KOVMathAxis axis; ttrsClass == KOVMmrCylindricalTTRSClass &&
                          SUCCEEDED(geometry.SearchGeometry(this, /*onlyProjected*/ true)) &&
                          SUCCEEDED(geometry.GetSurfaceAxis(axis)))
        line = {axis.GetOrigin(), axis.GetThirdDirection()};

    mathRGE = KOVMathRGE::Create(ttrsClass, point, line, plane);
    return S_OK;
}
