// What a size or a location dimension needs of a TTRS: the component "KOVTTRSSizeAndLocationServices".
#pragma once

#include "KOVList.h"
#include "KOVMathAxis.h"
#include "KOVMathPlane.h"
#include "KOVTTRSFeatureTypeCodes.h"

KOV_DECLARE_HANDLE(KOVIMf3DAxisSystem);
KOV_DECLARE_HANDLE(KOVITTRS);
KOV_DECLARE_HANDLE(KOVITTRSSizeAndLocationServices);
KOV_DECLARE_HANDLE(KOVPathElement);

// What is measured in a frame, whose directions are X, Y and Z here. For a prismatic or a complex TTRS the
// three angles are successive turns that take the frame onto the directions of the TTRS.
enum KOVTTRSLocationType : int {
    KOVLocationAlongX = 0,
    KOVLocationAlongY = 1,
    KOVLocationAlongZ = 2,
    KOVLocationAboutX = 3, // from Y
    KOVLocationAboutY = 4, // from X
    KOVLocationAboutZ = 5  // from X
};

constexpr bool IsLinearLocation(KOVTTRSLocationType type)
{
    return type >= KOVLocationAlongX && type <= KOVLocationAlongZ;
}

constexpr bool IsAngularLocation(KOVTTRSLocationType type)
{
    return type >= KOVLocationAboutX && type <= KOVLocationAboutZ;
}

class KOVITTRSSizeAndLocationServices : public virtual KOVBaseUnknown {
public:
    // Of the first face or edge of a round TTRS; E_FAIL for any other.
    virtual HRESULT GetDiameter(const KOVITTRS_var& ttrs, double& diameter) = 0;

    // The type that the advisor proposes for a selection, and the TTRS of that type in the target.
    virtual HRESULT ChooseFeatureType(const KOVListValKOVBaseUnknown_var* selection,
                                      const KOVBaseUnknown_var& target, const KOVPathElement_var& contextPath,
                                      KOVITTRS_var& ttrs, KOVTTRSFeatureType& featureType) = 0;

    // Most names come after a count: "4 cylinders".
    virtual HRESULT GetFeatureTypeName(const KOVITTRS_var& ttrs, KOVTTRSFeatureType featureType,
                                       KOVUnicodeString& name) = 0;

    // A signed distance, or an angle of at most a right angle. In these four operations S_FALSE says that
    // the location is zero, and E_FAIL that the TTRS has no such location.
    virtual HRESULT ComputeLocation(const KOVIMf3DAxisSystem_var& frame, KOVTTRSLocationType locationType,
                                    const KOVITTRS_var& located, double& value) = 0;

    // Adds the measured point or lines to the part, and gives a TTRS of them to attach the dimension to. That
    // TTRS represents the node of `located` and `reference`.
    virtual HRESULT ComputeLocationForPath(const KOVIMf3DAxisSystem_var& frame,
                                           KOVTTRSLocationType locationType, const KOVITTRS_var& located,
                                           const KOVBaseUnknown_var& reference,
                                           const KOVPathElement_var& path, KOVMathPlane& plane,
                                           KOVITTRS_var& dimensionTTRS) = 0;

    // The geometry to draw the dimension with. Only S_OK writes it.
    virtual HRESULT ComputeLinearLocation(const KOVIMf3DAxisSystem_var& frame,
                                          KOVTTRSLocationType locationType, const KOVITTRS_var& located,
                                          KOVMathPlane& plane, KOVMathPoint& locatedPoint,
                                          KOVMathPoint& referencePoint) = 0;
    virtual HRESULT ComputeAngularLocation(const KOVIMf3DAxisSystem_var& frame,
                                           KOVTTRSLocationType locationType, const KOVITTRS_var& located,
                                           KOVMathPlane& plane, KOVMathLine& referenceLine,
                                           KOVMathLine& locatedLine) = 0;

    // The TTRS of an element of the frame: the X, Y or Z axis for a linear type, and the XY, YZ or ZX plane
    // for an angular one.
    virtual HRESULT CreateFrameReferenceTTRS(const KOVIMf3DAxisSystem_var& frame,
                                             KOVTTRSLocationType locationType, const KOVPathElement_var& path,
                                             KOVBaseUnknown_var& ttrs) = 0;

    // The axis system that up to three TTRSs, in a KOVIUnknownList by precedence, give to `ttrs`. It may add
    // the node of the first two to their set.
    virtual HRESULT GetTTRSAxis(const KOVITTRS_var& ttrs, const KOVBaseUnknown_var& ttrsList,
                                KOVMathAxis& axis) = 0;

    // The same tree in the set of `part`, from the paths of its RGEs in a context. Null when any is missing.
    virtual HRESULT CreateTTRSFromPath(const KOVITTRS_var& ttrs, const KOVPathElement_var& contextPath,
                                       const KOVPathElement_var& factoryPath, const KOVBaseUnknown_var& part,
                                       KOVITTRS_var& result) = 0;

    // In the set of the first component.
    virtual HRESULT CreateTTRS(const KOVListValKOVBaseUnknown_var& components, KOVITTRS_var& ttrs) = 0;

    // In the set of the part of the geometry.
    virtual HRESULT CreateTTRSFromGeometry(const KOVBaseUnknown_var& geometry,
                                           const KOVPathElement_var& contextPath, int factoryOption,
                                           KOVBaseUnknown_var& ttrs) = 0;
};
