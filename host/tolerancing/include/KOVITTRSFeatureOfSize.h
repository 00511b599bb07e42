// The sizes of a TTRS, for dimensioning.
//
// Each operation gives a value, the TTRS that carries it, and whether several elements share it; E_FAIL when
// the TTRS has no such size. With `respecified` the size is that of the TTRS's first feature type, under the
// redefined feature of size; without, it is the one that the analysis of the geometry finds.
#pragma once

#include "KOVITTRS.h"

KOV_DECLARE_HANDLE(KOVITTRSFeatureOfSize);

class KOVITTRSFeatureOfSize : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GetDiameter(double& value, KOVITTRS_var& element, bool& several, bool respecified) = 0;
    // The diameter of the centre circle; GetDiameter gives that of the tube.
    virtual HRESULT GetTorusSize(double& value, KOVITTRS_var& element, bool& several, bool respecified) = 0;
    virtual HRESULT GetAngle(double& value, KOVITTRS_var& element, bool& several, bool respecified) = 0;
    virtual HRESULT GetWidth(double& value, KOVITTRS_var& element, bool& several, bool respecified) = 0;
    // The second width of a rectangular pin or hole.
    virtual HRESULT GetPinHoleSize(double& value, KOVITTRS_var& element, bool& several, bool respecified) = 0;
};
