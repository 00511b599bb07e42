// Shape-design features that are built on other features.
#pragma once

#include "KOVHandle.h"
#include "KOVMathPlane.h"

#include <optional>
#include <utility>
#include <vector>

KOV_DECLARE_HANDLE(KOVIBRepAccess);
KOV_DECLARE_HANDLE(KOVISpecObject);

// Leads from a cell of a feature's result to the cells of its inputs from which it was made.
KOV_DECLARE_HANDLE(KOVINUVHistory);
class KOVINUVHistory : public virtual KOVBaseUnknown {
public:
    // The support of each access is the input. They come in the order of the inputs.
    virtual std::vector<KOVIBRepAccess_var> GetOrigins(const KOVIBRepAccess_var& result) = 0;
};

KOV_DECLARE_HANDLE(KOVISketch);
class KOVISketch : public virtual KOVBaseUnknown {
public:
    // The origin, the horizontal and the vertical direction, taken from the support; nothing once it is gone.
    virtual std::optional<KOVMathPlane> GetAbsoluteAxis() = 0;
};

KOV_DECLARE_HANDLE(KOVINUVExtrude);
class KOVINUVExtrude : public virtual KOVBaseUnknown {
public:
    virtual KOVISpecObject_var GetProfile() = 0;
    // Nothing when it is automatic: the normal of the profile's sketch.
    virtual std::optional<KOVMathVector> GetDirection() = 0;
};

KOV_DECLARE_HANDLE(KOVINUVProject);
class KOVINUVProject : public virtual KOVBaseUnknown {
public:
    virtual KOVISpecObject_var GetProfile() = 0;
    virtual KOVISpecObject_var GetProjectionSupport() = 0;
    // Nothing for a projection along the normal of the support.
    virtual std::optional<KOVMathVector> GetDirection() = 0;
};

// A feature whose inputs all play the same part.
KOV_DECLARE_HANDLE(KOVINUVCombination);
class KOVINUVCombination : public virtual KOVBaseUnknown {
public:
    virtual std::vector<KOVISpecObject_var> GetElements() = 0;
};

class KOVINUVTrim : public virtual KOVINUVCombination {};
class KOVINUVFilletBiTangent : public virtual KOVINUVCombination {};
class KOVINUVAssemble : public virtual KOVINUVCombination {};
class KOVINUVIntersect : public virtual KOVINUVCombination {};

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

// A copy of an element, moved or deformed. References are point, line, plane or axis-system features, or
// B-rep elements.
KOV_DECLARE_HANDLE(KOVINUVTransformation);
class KOVINUVTransformation : public virtual KOVBaseUnknown {
public:
    virtual KOVISpecObject_var GetElement() = 0;
};

// Moved by a vector.
KOV_DECLARE_HANDLE(KOVINUVTranslate);
class KOVINUVTranslate : public virtual KOVINUVTransformation {
public:
    enum Mode { kDirectionAndDistance = 0, kTwoPoints = 1, kCoordinates = 2 };

    virtual Mode GetMode() = 0;
    // By mode: the direction and the distance, in metres; two points, in millimetres; three coordinates, in
    // metres.
    virtual KOVMathVector GetDirection() = 0;
    virtual double GetDistance() = 0;
    virtual std::pair<KOVMathPoint, KOVMathPoint> GetPoints() = 0;
    virtual KOVMathVector GetCoordinates() = 0;
};

// Mirrored in a plane, turned half round a line, or reversed through a point.
KOV_DECLARE_HANDLE(KOVINUVSymmetry);
class KOVINUVSymmetry : public virtual KOVINUVTransformation {
public:
    virtual KOVBaseUnknown_var GetReference() = 0;
};

KOV_DECLARE_HANDLE(KOVINUVRotate);
class KOVINUVRotate : public virtual KOVINUVTransformation {
public:
    virtual KOVBaseUnknown_var GetAxis() = 0;
    // In radians, counter-clockwise about the axis.
    virtual double GetAngle() = 0;
};

// About a point, or across a plane.
KOV_DECLARE_HANDLE(KOVINUVScaling);
class KOVINUVScaling : public virtual KOVINUVTransformation {
public:
    virtual KOVBaseUnknown_var GetReference() = 0;
    virtual double GetRatio() = 0;
};

// A ratio along each direction of an axis system.
KOV_DECLARE_HANDLE(KOVINUVAffinity);
class KOVINUVAffinity : public virtual KOVINUVTransformation {
public:
    virtual KOVBaseUnknown_var GetAxisSystem() = 0;
    virtual KOVMathVector GetRatios() = 0;
};

// Carried from one axis system onto another.
KOV_DECLARE_HANDLE(KOVINUVAxisToAxis);
class KOVINUVAxisToAxis : public virtual KOVINUVTransformation {
public:
    virtual KOVBaseUnknown_var GetReferenceAxisSystem() = 0;
    virtual KOVBaseUnknown_var GetTargetAxisSystem() = 0;
};

// A solid or a sheet swept along a path.
KOV_DECLARE_HANDLE(KOVISweep);
class KOVISweep : public virtual KOVBaseUnknown {
public:
    // The feature that holds the swept profile.
    virtual KOVISpecObject_var GetProfileElement() = 0;
};
