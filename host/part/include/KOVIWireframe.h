// Points, lines, planes and axis systems: features that are given by their coordinates.
#pragma once

#include "KOVHandle.h"
#include "KOVMathAxis.h"
#include "KOVMathPlane.h"

#include <string>

KOV_DECLARE_HANDLE(KOVCell);
KOV_DECLARE_HANDLE(KOVIBRepAccess);
KOV_DECLARE_HANDLE(KOVISpecObject);

KOV_DECLARE_HANDLE(KOVIMfPoint);
class KOVIMfPoint : public virtual KOVBaseUnknown {
public:
    virtual KOVMathPoint GetPoint() = 0;
    virtual void SetPoint(const KOVMathPoint& point) = 0;
};

KOV_DECLARE_HANDLE(KOVIMfLine);
class KOVIMfLine : public virtual KOVBaseUnknown {
public:
    // From the start, with the end at parameter 1.
    virtual KOVMathLine GetLine() = 0;
};

KOV_DECLARE_HANDLE(KOVIMfPlane);
class KOVIMfPlane : public virtual KOVBaseUnknown {
public:
    virtual KOVMathPlane GetPlane() = 0;
    virtual void SetPlane(const KOVMathPlane& plane) = 0;
};

// Every point, line and plane of this modeler is a shape-design feature ("NUVPoint", "NUVLine", "NUVPlane").
using KOVINUVPoint = KOVIMfPoint;
using KOVINUVPoint_var = KOVIMfPoint_var;
using KOVINUVLine = KOVIMfLine;
using KOVINUVLine_var = KOVIMfLine_var;
using KOVINUVPlane = KOVIMfPlane;
using KOVINUVPlane_var = KOVIMfPlane_var;

// The feature "AxisSystem". Its result holds its origin, three lines and three planes.
KOV_DECLARE_HANDLE(KOVIMf3DAxisSystem);
class KOVIMf3DAxisSystem : public virtual KOVBaseUnknown {
public:
    virtual KOVMathAxis GetMathAxis() = 0;
    virtual void SetMathAxis(const KOVMathAxis& axis) = 0;

    // Numbered 1 to 3, else null. Plane k is normal to direction k.
    virtual KOVIBRepAccess_var GetAxisLine(int number) = 0;
    virtual KOVIBRepAccess_var GetAxisPlane(int number) = 0;
    virtual KOVIBRepAccess_var GetOriginPoint() = 0;

    // The message of catalog "AxisSystemNLS" for a cell of the result: "Origin", "XAxis", "XYPlane"...
    // Empty for any other cell.
    virtual std::string GetCellName(const KOVCell_var& cell) = 0;
};

// Answered by the container of a part. The features come built and without father.
KOV_DECLARE_HANDLE(KOVINUVFactory);
class KOVINUVFactory : public virtual KOVBaseUnknown {
public:
    virtual KOVISpecObject_var CreatePoint(const KOVMathPoint& point) = 0;
    // Null when the two points coincide.
    virtual KOVISpecObject_var CreateLine(const KOVMathPoint& start, const KOVMathPoint& end) = 0;
    virtual KOVISpecObject_var CreateLine(const KOVMathPoint& origin, const KOVMathVector& direction) = 0;
    virtual KOVISpecObject_var CreatePlane(const KOVMathPlane& plane) = 0;
    // An axis system becomes a child of the part at once.
    virtual KOVISpecObject_var CreateAxisSystem(const KOVMathAxis& axis) = 0;
};

// Answered by every shape-design feature.
KOV_DECLARE_HANDLE(KOVINUVProceduralView);
class KOVINUVProceduralView : public virtual KOVBaseUnknown {
public:
    // Puts the feature in the part's tree: under the father, or else in the default geometrical set.
    virtual HRESULT InsertInProceduralView(const KOVISpecObject_var& father = {}) = 0;
};
