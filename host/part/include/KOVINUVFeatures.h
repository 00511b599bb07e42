// Shape-design features that are built on other features.
#pragma once

#include "KOVHandle.h"

#include <vector>

KOV_DECLARE_HANDLE(KOVISpecObject);

KOV_DECLARE_HANDLE(KOVINUVSplit);
class KOVINUVSplit : public virtual KOVBaseUnknown {
public:
    virtual KOVISpecObject_var GetElementToCut() = 0;
    virtual std::vector<KOVISpecObject_var> GetCuttingElements() = 0;
};

// The piece of an element that is nearest to a reference.
KOV_DECLARE_HANDLE(KOVINUVNear);
class KOVINUVNear : public virtual KOVBaseUnknown {};

// Copies of one face, or of several faces, of a solid.
KOV_DECLARE_HANDLE(KOVINUVExtractSolide);
class KOVINUVExtractSolide : public virtual KOVBaseUnknown {};
KOV_DECLARE_HANDLE(KOVINUVExtractMulti);
class KOVINUVExtractMulti : public virtual KOVBaseUnknown {};

// A sheet that stands for a thin part.
KOV_DECLARE_HANDLE(KOVINUVThickness);
class KOVINUVThickness : public virtual KOVBaseUnknown {
public:
    // In metres.
    virtual HRESULT GetFirstOffset(double& offset) = 0;
    virtual HRESULT GetSecondOffset(double& offset) = 0;
    // +1 when the material lies on the side of the sheet's normal, else -1.
    virtual HRESULT GetOrientation(int& sense) = 0;
};

KOV_DECLARE_HANDLE(KOVINUVOffset);
class KOVINUVOffset : public virtual KOVBaseUnknown {
public:
    // The element that gives the side of the offset; null when it is the sheet's own normal.
    virtual KOVISpecObject_var GetDirectionElement() = 0;
};

// A solid swept along a path.
KOV_DECLARE_HANDLE(KOVISweep);
class KOVISweep : public virtual KOVBaseUnknown {
public:
    // The feature that holds the swept profile.
    virtual KOVISpecObject_var GetProfileElement() = 0;
};
