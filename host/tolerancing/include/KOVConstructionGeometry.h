// The geometry that annotations add to a part: the centre, axis or plane of a TTRS, and the axis and end
// planes of a thread. Each is a feature of the part that follows its TTRS, has no result while that has
// none to give, and can be toleranced like any other point, line or plane.
#pragma once

#include "KOVAttribute.h"
#include "KOVITTRSGeometryMdlAccess.h"

KOV_DECLARE_HANDLE(KOVISpecObject);

// The super type of the points, lines and planes.
inline constexpr char kConstructionElementType[] = "VAQConstructionGeometry";

// The values of "GeomType".
enum KOVConstructionGeomType : int {
    KOVCGPoint = 0,
    KOVCGLine = 1,
    KOVCGPlane = 2,
    KOVCGThread = 16,
    KOVCGThreadAxis = 17,
    KOVCGUpperThreadPlane = 18,
    KOVCGLowerThreadPlane = 19,
    KOVCGNoGeomType = 100
};

namespace KOVAttr {
inline constexpr KOVAttrKey kSourceTTRS = "TTRS";
inline constexpr KOVAttrKey kGeomType = "GeomType";
// Of the axis of a thread: the drafting connector on the thread's technological result.
inline constexpr KOVAttrKey kPartThread = "PartThread";
} // namespace KOVAttr

// The point, the line or the plane among the reference elements of a TTRS of a part. Null when it has none.
KOVISpecObject_var KOVAddConstructionGeometry(const KOVITTRS_var& ttrs, KOVConstructionGeomType type);

// A "VAQCGThread". It also answers KOVITTRSHeigthAlongRGELineDirection, with the depth of the thread.
KOV_DECLARE_HANDLE(KOVIConstructionThread);
class KOVIConstructionThread : public virtual KOVBaseUnknown {
public:
    virtual KOVISpecObject_var GetAxis() = 0;
    // Across the start of the thread, and across its end. They face the same way, as no material lies
    // between.
    virtual KOVISpecObject_var GetUpperPlane() = 0;
    virtual KOVISpecObject_var GetLowerPlane() = 0;

    // Respecifies the support on the axis as this thread, which it follows from then on.
    virtual HRESULT DeclareAsThread(const KOVITTRS_var& axisSupport) = 0;
};

// That of a thread or a threaded hole on the TTRS of its cylinder, made on first request. Null for another
// feature, and for a TTRS of another part.
KOVIConstructionThread_var KOVGetConstructionThread(const KOVITTRS_var& cylinder,
                                                    const KOVISpecObject_var& thread);
