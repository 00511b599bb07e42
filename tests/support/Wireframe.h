// Point, line and plane features in the tree of a part, where they can be selected.
#pragma once

#include "KOVISpecObject.h"
#include "KOVIWireframe.h"
#include "Shapes.h"

inline KOVISpecObject_var InTree(const KOVISpecObject_var& feature)
{
    KOVINUVProceduralView_var(feature)->InsertInProceduralView();
    return feature;
}

inline KOVISpecObject_var PointFeature(const Part& part, const KOVMathPoint& point)
{
    return InTree(KOVINUVFactory_var(part.Container())->CreatePoint(point));
}

inline KOVISpecObject_var LineFeature(const Part& part, const KOVMathLine& line)
{
    const KOVINUVFactory_var factory{part.Container()};
    return InTree(factory->CreateLine(line.GetOrigin(), line.GetDirection()));
}

inline KOVISpecObject_var PlaneFeature(const Part& part, const KOVMathPlane& plane)
{
    const KOVINUVFactory_var factory{part.Container()};
    return InTree(factory->CreatePlane(plane));
}

// The plane z = height.
inline KOVISpecObject_var PlaneFeature(const Part& part, double height)
{
    return PlaneFeature(part, {{0, 0, height}, KOVMathK});
}
