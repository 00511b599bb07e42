// The measures of a TTRS on which the feature-of-size rules decide, in groups. A group that does not belong
// to the class and canonicity of the TTRS gives E_FAIL, as does reading one that was never written.
//
// Areas and lengths come in pairs (part, whole). Angles are in degrees.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVITTRSRespecQuantDataManager);

class KOVITTRSRespecQuantDataManager : public virtual KOVBaseUnknown {
public:
    // Nodes: tabs and slots, elongated pins and holes, and walls of constant thickness.
    virtual HRESULT GetFoSAreas(double* area1, double* area2, double* area3, double* area4) = 0;
    virtual HRESULT SetFoSAreas(double area1, double area2, double area3, double area4) = 0;

    // Spheres, cylinders, tori, cones and circular sweeps.
    virtual HRESULT GetFoSAreasPair(double* area1, double* area2) = 0;
    virtual HRESULT SetFoSAreasPair(double area1, double area2) = 0;

    // Nodes: rectangular pins and holes, one group for each pair of sides.
    virtual HRESULT GetFoSAreasB(double* area1, double* area2, double* area3, double* area4) = 0;
    virtual HRESULT SetFoSAreasB(double area1, double area2, double area3, double area4) = 0;
    virtual HRESULT GetFoSAreas5to8(double* area5, double* area6, double* area7, double* area8) = 0;
    virtual HRESULT SetFoSAreas5to8(double area5, double area6, double area7, double area8) = 0;

    // Nodes: a constant thickness between circles.
    virtual HRESULT GetFoSAngles(double* angle1, double* angle2, double* angle3, double* angle4) = 0;
    virtual HRESULT SetFoSAngles(double angle1, double angle2, double angle3, double angle4) = 0;

    // Spheres, cylinders, mixed revolutions and circular sweeps.
    virtual HRESULT GetFoSAngles3(double* angle1, double* angle2, double* angle3) = 0;
    virtual HRESULT SetFoSAngles3(double angle1, double angle2, double angle3) = 0;

    // Circles.
    virtual HRESULT GetFoSAngle(double* angle1) = 0;
    virtual HRESULT SetFoSAngle(double angle1) = 0;

    // Tori: around the tube, then around the axis.
    virtual HRESULT GetFoSAnglesB(double* angle1, double* angle2, double* angle3, double* angle4) = 0;
    virtual HRESULT SetFoSAnglesB(double angle1, double angle2, double angle3, double angle4) = 0;
    virtual HRESULT GetFoSAngles5to6(double* angle5, double* angle6) = 0;
    virtual HRESULT SetFoSAngles5to6(double angle5, double angle6) = 0;

    // Nodes: cylindrical tabs and slots, elongated pins and holes.
    virtual HRESULT GetFoSLengths(double* length1, double* length2, double* length3, double* length4) = 0;
    virtual HRESULT SetFoSLengths(double length1, double length2, double length3, double length4) = 0;

    // Nodes: elongated pins and holes.
    virtual HRESULT GetFoSLengths5to8(double* length5, double* length6, double* length7, double* length8) = 0;
    virtual HRESULT SetFoSLengths5to8(double length5, double length6, double length7, double length8) = 0;

    // Nodes: rectangular pins and holes.
    virtual HRESULT GetFoSLengthsB(double* length1, double* length2, double* length3, double* length4) = 0;
    virtual HRESULT SetFoSLengthsB(double length1, double length2, double length3, double length4) = 0;

    // Cylinders and cones.
    virtual HRESULT GetFoSLengthsC(double* length1, double* length2, double* length3, double* length4) = 0;
    virtual HRESULT SetFoSLengthsC(double length1, double length2, double length3, double length4) = 0;
};
